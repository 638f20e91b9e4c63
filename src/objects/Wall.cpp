/*
 * A wall is the line between two points stroked with its own pen, and its outline and bounds come
 * from that stroke. The shape is rebuilt when the thickness changes on a complete wall. Drawing
 * has three states: still being placed, ghost, and finished. Only a finished wall shows selection
 * marks.
 */
#include "objects/Wall.h"

#include "core/Settings.h"
#include "core/StringTable.h"
#include "platform/Graphics.h"

using namespace platform;

namespace
{
constexpr float NewWallWidth = 3.0f;
} // namespace

CWall::CWall()
{
    SetKindFlags(ObjectFlags::NoFill);
}

CWall::CWall(const Pen *pen, const Brush *brush, const Font *font, int wallEnd, bool belowRight)
    : CAbstractWall(pen, brush, font, wallEnd, belowRight)
{
    SetKindFlags(ObjectFlags::NoFill);
    // The ghost pen gets the same thickness, so a ghost draws as wide as the wall.
    if (m_pen) {
        m_pen->SetWidth(NewWallWidth);
        m_ghostPen.SetWidth(NewWallWidth);
    }
}

QString CWall::GetTypeName() const
{
    return LoadString(IDS_TYPE_WALL);
}

std::unique_ptr<CDrawObject> CWall::Clone() const
{
    // No brush is passed because a wall has no fill; the Reshape flag is copied separately.
    auto copy = std::make_unique<CWall>(m_pen.get(), nullptr, m_font.get(), m_wallEnd, DimensionBelowRight());
    CloneWallInto(*copy);
    copy->SetFlag(ObjectFlags::Reshape, HasFlag(ObjectFlags::Reshape));
    return copy;
}

void CWall::RebuildShape()
{
    // The wall ends belong to the stroke, so they are part of the outline and of the bounds.
    Rebuild(WallStroke(m_pen ? m_pen->GetWidth() : NewWallWidth));
}

void CWall::InflateTrackedBounds()
{
    const float w = PenWidth();
    m_bounds.Inflate(w, w);
}

void CWall::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible)
        return;
    EnsureTwoPoints();
    if (!IsComplete()) {
        if (m_pen)
            g->DrawLine(*m_pen, Start(), End());
        if (settings().ShowDimensions)
            DrawReadoutAtMiddle(*g);
        return;
    }
    if (IsGhost()) {
        if (m_pen) {
            // A copy of the wall pen keeps its width and ends and takes only the ghost colour.
            Pen ghost(*m_pen);
            ghost.SetColor(m_ghostPen.GetColor());
            g->DrawLine(ghost, Start(), End());
        }
        DrawWallDimension(*g, true);
        return;
    }
    if (m_pen)
        g->DrawLine(*m_pen, Start(), End());
    DrawWallDimension(*g, false);
    DrawSelectionMarks(*g);
}

void CWall::SetPen(const Pen *pen)
{
    NoteChange();
    if (!pen || !m_pen)
        return;
    // Only the width is copied, into both pens; the shape is rebuilt only for a complete wall.
    m_pen->SetWidth(pen->GetWidth());
    m_ghostPen.SetWidth(pen->GetWidth());
    if (IsComplete())
        RebuildShape();
}

void CWall::SetPenColor(const Pen *fallback, ARGB color)
{
    // Colour requests are ignored, so the wall keeps its colour.
    NoteChange();
    (void)fallback;
    (void)color;
}
