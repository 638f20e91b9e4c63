/*
 * Holds what both text kinds share: a string laid out in a box spanned by two points, kept as
 * top-left then bottom-right. Creation runs in two steps: FinishCreate accepts the dragged box,
 * and FinishCreateText later takes the typed string, builds the kind's glyph path in that box and
 * completes the object; ReopenText sends a finished text back to the second step. Drawing picks
 * one of three looks (drag preview, ghost, placed) from the Complete and ghost state. Hit tests
 * use the box bounds rather than the glyph path, and handle drags go through MoveBoxPoints.
 */
#include "objects/AbstractText.h"

#include "platform/File.h"
#include "objects/DragBoxPen.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectRecord.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace
{
constexpr ARGB GhostBoxColor = 0xFFFFFFFF;
} // namespace

CAbstractText::CAbstractText()
{
    SetKindFlags(0);
}

CAbstractText::CAbstractText(const Pen *pen, const Brush *brush, const Font *font, int alignment, bool vertical)
    : CDrawObject(pen, brush)
{
    SetKindFlags(0);
    if (font)
        m_font = font->Clone();
    m_textAlignment = alignment;
    SetFlag(ObjectFlags::VerticalText, vertical);
}

StringFormat CAbstractText::TextFormat() const
{
    StringFormat format;
    // Stored values outside 0..2 are clamped first, so a 5 read from a file aligns like 2.
    const int a = std::clamp(m_textAlignment, 0, 2);
    format.SetAlignment(StringAlignment(a));
    if (HasFlag(ObjectFlags::VerticalText))
        format.SetFormatFlags(StringFormatFlagsDirectionRightToLeft | StringFormatFlagsDirectionVertical);
    return format;
}

bool CAbstractText::FinishCreate(bool interactive)
{
    // The drag's width and height read-outs are cleared so they are not painted once the box is
    // set.
    NoteChange();
    (void)interactive;
    if (m_side) {
        m_side->widthText.clear();
        m_side->heightText.clear();
    }
    // A box with no area refuses creation; any other box is accepted and waits for its text.
    if (ObjectGeometry::IsEmptyArea(m_bounds)) {
        return RefuseCreation();
    }
    // Not complete yet: the text is still to be typed.
    return true;
}

// Puts the two points back in top-left, bottom-right order after a drag that crossed the opposite
// edge, e.g. (10,5),(2,8) becomes (2,5),(10,8). A missing point is added first so both indices
// exist.
void CAbstractText::NormalizeBoxPoints()
{
    if (m_points.size() < 2)
        m_points.resize(2);
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    m_points[0] = PointF(std::min(a.X, b.X), std::min(a.Y, b.Y));
    m_points[1] = PointF(std::max(a.X, b.X), std::max(a.Y, b.Y));
}

CAbstractText::RectF CAbstractText::TextBox() const
{
    // Without two points there is no typed box, so the current bounds stand in for it.
    if (m_points.size() < 2)
        return m_bounds;
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    return RectF(std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
}

void CAbstractText::ReopenText()
{
    NoteChange();
    // The bounds go back to the bare box, dropping anything a drag added around it, and clearing
    // Complete makes Draw show the drag preview while the text is retyped.
    m_bounds = TextBox();
    SetFlag(ObjectFlags::Complete, false);
}

bool CAbstractText::FinishCreateText(const QString &text)
{
    NoteChange();
    // An object that is already complete keeps its text; the string passed in is ignored.
    if (IsComplete())
        return true;
    if (m_points.size() < 2) {
        // No box was ever dragged: nothing to lay the text out in.
        return RefuseCreation();
    }
    m_points.shrink_to_fit();
    NormalizeBoxPoints();
    m_text = text;
    // An empty string leaves the object waiting for text and reports failure.
    if (text.isEmpty()) {
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    // The box is the one the points span. The bounds a drag leaves behind may also hold the
    // read-out beside it, which is no part of the text's box.
    m_bounds = TextBox();
    // The old path is cleared so the new layout does not add to earlier glyphs; the bounds are
    // then taken from the built path.
    m_path.Reset();
    BuildTextPath(m_bounds);
    RefreshBounds();
    return CompleteIfNotEmpty();
}

void CAbstractText::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible)
        return;
    // Unfinished objects show the drag box with its read-outs, ghosts a faded copy, and placed
    // objects the full text.
    if (!IsComplete())
        DrawTextPreview(*g);
    else if (IsGhost())
        DrawTextGhost(*g);
    else
        DrawTextNormal(*g);
}

void CAbstractText::DrawTextPreview(Graphics &g)
{
    if (m_points.size() < 2)
        return;
    g.DrawRectangle(DragBoxPen(), ObjectGeometry::RectFromPoints(m_points[0], m_points[1]));
    DrawCreationReadouts(g);
}

void CAbstractText::DrawTextGhost(Graphics &g)
{
    // With a pen the box is filled white; the glyphs take the ghost pen's colour instead of the
    // brush.
    if (m_pen)
        g.FillRectangle(Brush(GhostBoxColor), m_bounds);
    if (m_brush)
        DrawGlyphs(g, Brush(m_ghostPen.GetColor()));
}

void CAbstractText::DrawTextNormal(Graphics &g)
{
    if (m_pen)
        g.FillRectangle(Brush(m_pen->GetColor()), m_bounds);
    if (m_brush)
        PaintWithBrush(g, [&] { DrawGlyphs(g, *m_brush); });
    // Read-outs and handles are drawn after the glyphs so they stay on top.
    if (!IsSelected())
        return;
    DrawResizeReadouts(g);
    DrawHandles(g);
}

bool CAbstractText::IntersectsRect(RectF rect, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    // A hit test takes no handle, so no earlier handle choice stays active.
    SetHandle(HandleId::None);
    return m_bounds.IntersectsWith(rect) || rect.Contains(m_bounds);
}

bool CAbstractText::HitTest(PointF point, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    // The box is tested rather than the glyph path, so a click between glyphs still hits the text.
    return ObjectGeometry::PointInRect(m_bounds, point);
}

void CAbstractText::MoveBoxPoints(PointF d, const RectF *box)
{
    if (m_points.size() < 2)
        m_points.resize(2);
    PointF &p0 = m_points[0];
    PointF &p1 = m_points[1];
    // Corner handles resize the box; the Reshape flag and every other handle move the whole box.
    const bool corner = !HasFlag(ObjectFlags::Reshape) && HandleId::IsCorner(m_currentHandle);
    if (corner && box) {
        // Each coordinate moves in proportion to its distance from the edge that stays, so the
        // box scales with the group around it.
        constexpr float e = 0.0001f;
        const RectF &r = *box;
        const bool leftStays = m_currentHandle == HandleId::BottomRight || m_currentHandle == HandleId::TopRight;
        const bool topStays = m_currentHandle == HandleId::BottomLeft || m_currentHandle == HandleId::BottomRight;
        const float fixedX = leftStays ? r.X : r.X + r.Width;
        const float fixedY = topStays ? r.Y : r.Y + r.Height;
        // Worked case: box (0,0,100,50), BottomRight handle, delta (10,5): both fixed edges are 0,
        // fx and fy are about 0.1, so a point at (100,50) goes to (110,55) and one at (0,0) stays.
        // The tiny e keeps a zero-width or zero-height box from dividing by zero.
        const float fx = d.X / (r.Width + e);
        const float fy = d.Y / (r.Height + e);
        for (PointF *p : {&p0, &p1}) {
            p->X += std::fabs(p->X - fixedX) * fx;
            p->Y += std::fabs(p->Y - fixedY) * fy;
        }
    } else if (corner) {
        switch (m_currentHandle) {
        case HandleId::TopLeft:
            p0 = p0 + d;
            break;
        case HandleId::BottomLeft:
            p0.X += d.X;
            p1.Y += d.Y;
            break;
        case HandleId::BottomRight:
            p1 = p1 + d;
            break;
        default:
            // This default handles TopRight: the right edge follows X and the top edge follows Y.
            p1.X += d.X;
            p0.Y += d.Y;
            break;
        }
    } else {
        p0 = p0 + d;
        p1 = p1 + d;
    }
    NormalizeBoxPoints();
}

void CAbstractText::CloneTextInto(CAbstractText &copy) const
{
    copy.m_text = m_text;
    // The string is copied here; the base copies lock and selection state, points and caps.
    CloneBaseInto(copy, CloneLockAndSelect | ClonePoints | CloneCaps);
}

bool CAbstractText::SaveText(CFile &file) const
{
    // LoadText reads back this one counted string, so the two must stay in step.
    return ObjectRecord::WriteCountedString(file, m_text);
}

bool CAbstractText::LoadText(CFile &file)
{
    return ObjectRecord::ReadCountedString(file, m_text);
}
