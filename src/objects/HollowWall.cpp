/*
 * Builds, paints and stores a hollow wall: a band stroked along the axis with the pen's wall ends,
 * plus an inside path, which is the band narrowed by a pen width on each side. RebuildShape
 * recomputes both paths together, and SetThickness and SetPen go through it. A placed wall fills
 * and outlines its band, then repaints its inside together with the insides of the joining walls
 * that CHollowWallJoins finds, which hides the outlines where walls continue one another.
 * Thickness and fill descriptor follow the common wall record, in that order.
 */
#include "objects/HollowWall.h"

#include "core/Settings.h"
#include "core/StringTable.h"
#include "objects/HollowWallJoins.h"
#include "objects/PropertiesForms.h"
#include "platform/File.h"
#include "platform/Graphics.h"

#include <cmath>

using namespace platform;

namespace
{
// Twice the signed area enclosed by the path's figures (positive when they turn clockwise on the
// y-down screen).
double signedArea(const Path &path)
{
    const std::span<const PointF> p = path.Points();
    const std::span<const uint8_t> t = path.Types();
    double sum = 0.0;
    size_t start = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // A figure ends at the last point or where the next point starts a new figure; its closing
        // edge runs back to the figure's first point, and the next figure starts after it.
        const bool last = i + 1 == p.size() || (t[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        const PointF next = last ? p[start] : p[i + 1];
        // For the square (0,0), (2,0), (2,2), (0,2) the terms are 0, 4, 4 and 0, summing to 8,
        // twice its area of 4.
        sum += double(p[i].X) * next.Y - double(next.X) * p[i].Y;
        if (last)
            start = i + 1;
    }
    return sum;
}
} // namespace

CHollowWall::CHollowWall()
{
    m_thickness = settings().HollowWallThickness;
}

CHollowWall::CHollowWall(const Pen *pen, const Brush *brush, const Font *font, int wallEnd, bool belowRight)
    : CAbstractWall(pen, brush, font, wallEnd, belowRight), m_thickness(settings().HollowWallThickness),
      m_fillDescriptor(fillDescriptor())
{
}

QString CHollowWall::GetTypeName() const
{
    return LoadString(IDS_TYPE_WALL);
}

void CHollowWall::ShowProperties()
{
    ShowLineProperties(*this, LoadString(IDS_TYPE_HOLLOW_WALL));
}

std::unique_ptr<CDrawObject> CHollowWall::Clone() const
{
    auto copy =
        std::make_unique<CHollowWall>(m_pen.get(), m_brush.get(), m_font.get(), m_wallEnd, DimensionBelowRight());
    CloneWallInto(*copy);
    copy->m_thickness = m_thickness;
    copy->m_innerPath = m_innerPath;
    copy->m_innerBounds = m_innerBounds;
    copy->m_fillDescriptor = m_fillDescriptor;
    return copy;
}

void CHollowWall::SetThickness(float thickness)
{
    NoteChange();
    m_thickness = thickness;
    RebuildShape();
}

void CHollowWall::RebuildShape()
{
    // The band is the axis stroked at the full thickness with the wall ends of the pen.
    Pen stroke = WallStroke(m_thickness);
    Rebuild(stroke);

    const float w = PenWidth();
    m_innerPath.Reset();
    m_innerBounds = RectF();
    // With thickness 4.5 and a pen 1 wide the inside is 2.5 wide; a pen 2.25 wide or more leaves
    // none, so HasInside is false and the wall joins nothing.
    const float inner = m_thickness - 2 * w;
    if (inner > 0.0f) {
        PointF a = Start();
        PointF b = End();
        // Flat ends would leave the inside open at the ends of the band; pulling it in by a pen
        // width lets the outline close them.
        if ((int(stroke.GetStartCap()) & 0xF) == 0) {
            // Each end moves a pen width inward along the axis: for an axis from x 0 to x 10 with
            // w 1, c is -1, so a goes to 1 and b to 9. The length is never zero here, since each
            // step runs only when the ends differ on that axis.
            const float length = std::hypot(b.X - a.X, b.Y - a.Y);
            if (a.X != b.X) {
                const float c = (a.X - b.X) / length * w;
                a.X -= c;
                b.X += c;
            }
            if (a.Y != b.Y) {
                const float c = (a.Y - b.Y) / length * w;
                a.Y -= c;
                b.Y += c;
            }
        }
        stroke.SetWidth(inner);
        WidenSegment(m_innerPath, a, b, stroke);
        if (m_innerPath.GetPointCount() > 0)
            m_innerBounds = m_innerPath.GetBounds();
        // The joins are filled as one path by the winding rule, which needs every inside to turn
        // the same way, so anticlockwise results are reversed.
        if (signedArea(m_innerPath) < 0.0)
            m_innerPath.Reverse();
    }
}

void CHollowWall::InflateTrackedBounds()
{
    RebuildShape();
    m_bounds.Inflate(1.0f, 1.0f);
}

bool CHollowWall::JoinsStyleOf(const CHollowWall &other) const
{
    // A wall without an inside never joins. The pens match when both are absent or share a colour,
    // whatever their widths.
    if (!other.HasInside())
        return false;
    const bool samePen =
        (!m_pen && !other.m_pen) || (m_pen && other.m_pen && m_pen->GetColor() == other.m_pen->GetColor());
    return samePen && m_fillDescriptor == other.m_fillDescriptor;
}

void CHollowWall::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible)
        return;
    EnsureTwoPoints();
    if (!IsComplete()) {
        if (m_brush)
            g->FillPath(*m_brush, m_path);
        if (m_pen)
            g->DrawPath(*m_pen, m_path);
        if (settings().ShowDimensions)
            DrawReadoutAtMiddle(*g);
        return;
    }
    if (IsGhost()) {
        DrawGhostPath(*g, m_path, m_brush != nullptr);
        DrawWallDimension(*g, true);
        return;
    }
    DrawPlaced(*g);
}

void CHollowWall::DrawPlaced(Graphics &g)
{
    AlignTextureToBounds();
    if (m_brush)
        g.FillPath(*m_brush, m_path);
    if (m_pen)
        g.DrawPath(*m_pen, m_path);
    if (m_brush && HasInside()) {
        const std::vector<CHollowWall *> joins = CHollowWallJoins::Find(*this);
        // Painting the joined insides over this wall's outline removes the outline wherever
        // another wall continues it. The insides all turn the same way, so one path filled by
        // the winding rule covers exactly their union, without the cost of merging the areas.
        Path inside(FillModeWinding);
        inside.AddPath(m_innerPath, false);
        for (const CHollowWall *other : joins)
            inside.AddPath(other->m_innerPath, false);
        g.FillPath(*m_brush, inside);
        // Handles of selected joining walls are drawn again, after the inside fill that is painted
        // over them.
        for (CHollowWall *other : joins) {
            if (other->IsSelected())
                other->DrawHandles(g);
        }
    }
    DrawWallDimension(g, false);
    DrawSelectionMarks(g);
}

CDrawObject::RectF CHollowWall::PaintedExtent() const
{
    RectF extent = CAbstractWall::PaintedExtent();
    // The extent grows only under the same conditions in which Draw reaches DrawPlaced and paints
    // joins; the handle size passed is the handle extent plus one.
    if (m_visible && IsComplete() && !IsGhost() && m_brush && HasInside())
        RectF::Union(extent, extent, CHollowWallJoins::ReachOfJoins(*this, HandleExtent() + 1.0f));
    return extent;
}

bool CHollowWall::HitTest(PointF point, int mode)
{
    return CDrawObject::HitTest(point, mode);
}

void CHollowWall::SetPen(const Pen *pen)
{
    NoteChange();
    if (!pen || !m_pen)
        return;
    m_pen->SetWidth(pen->GetWidth());
    m_pen->SetColor(pen->GetColor());
    m_ghostPen.SetWidth(pen->GetWidth());
    // The inside depends on the pen width.
    if (IsComplete())
        RebuildShape();
}

void CHollowWall::SetPenColor(const Pen *fallback, ARGB color)
{
    NoteChange();
    CDrawObject::SetPenColor(fallback, color);
    ApplyWallEnd();
}

void CHollowWall::SetBrush(const Brush *brush)
{
    NoteChange();
    CDrawObject::SetBrush(brush);
    m_fillDescriptor = fillDescriptor();
}

bool CHollowWall::SaveMore(CFile &file) const
{
    if (!file.WriteFloat(m_thickness))
        return false;
    // The descriptor is written word by word after the thickness, and LoadMore reads it in the
    // same order; the first failed write stops the save.
    for (quint32 word : m_fillDescriptor.words) {
        if (!file.WriteUInt32(word))
            return false;
    }
    return true;
}

bool CHollowWall::LoadMore(CFile &file)
{
    if (!file.ReadFloat(m_thickness))
        return false;
    for (quint32 &word : m_fillDescriptor.words) {
        if (!file.ReadUInt32(word))
            return false;
    }
    return true;
}
