/*
 * Builds and paints a band of set thickness along a two-point line. Every change of points or
 * thickness rebuilds the shape by stroking the axis with a plain pen of that width, and Draw fills
 * and then outlines that path. While the line is still being drawn it shows a length read-out in
 * place of selection marks. A ghost paints only its outline path. The thickness is saved after the
 * two points and read back in the same order.
 */
#include "objects/HollowLine.h"

#include "core/Settings.h"
#include "core/StringTable.h"
#include "platform/File.h"
#include "platform/Graphics.h"

using namespace platform;

CHollowLine::CHollowLine(const Pen *pen, const Brush *brush)
    : CAbstractLine(pen, brush), m_thickness(settings().HollowLineThickness)
{
    SetKindFlags(ObjectFlags::NoFont);
}

QString CHollowLine::GetTypeName() const
{
    return LoadString(IDS_TYPE_HOLLOW_LINE);
}

std::unique_ptr<CDrawObject> CHollowLine::Clone() const
{
    auto copy = std::make_unique<CHollowLine>(m_pen.get(), m_brush.get());
    CloneLineInto(*copy);
    copy->m_thickness = m_thickness;
    return copy;
}

void CHollowLine::SetThickness(float thickness)
{
    NoteChange();
    m_thickness = thickness;
    RebuildShape();
}

void CHollowLine::RebuildShape()
{
    // Plain flat ends: the band stops square at the two points whatever the outline pen's caps.
    Rebuild(Pen(0xFF000000, m_thickness));
}

void CHollowLine::InflateTrackedBounds()
{
    RebuildShape();
    // Grows the freshly rebuilt bounds by one unit on each side, so a box 10 by 4 becomes 12 by 6.
    m_bounds.Inflate(1.0f, 1.0f);
}

void CHollowLine::TrackPoint(PointF point)
{
    NoteChange();
    CAbstractLine::TrackPoint(point);
    m_angle = Direction();
}

void CHollowLine::FinishShape()
{
    RebuildShape();
}

void CHollowLine::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible)
        return;
    EnsureTwoPoints();
    if (IsComplete() && IsGhost()) {
        DrawGhostPath(*g, m_path, m_brush != nullptr);
        return;
    }
    if (m_brush)
        g->FillPath(*m_brush, m_path);
    if (m_pen)
        g->DrawPath(*m_pen, m_path);
    if (!IsComplete()) {
        if (settings().ShowDimensions)
            DrawReadoutAtMiddle(*g);
        return;
    }
    DrawSelectionMarks(*g);
}

bool CHollowLine::HitTest(PointF point, int mode)
{
    return CDrawObject::HitTest(point, mode);
}

bool CHollowLine::Save(CFile *file) const
{
    return CDrawObject::Save(file) && file && SaveTwoPoints(*file) && file->WriteFloat(m_thickness);
}

bool CHollowLine::Load(CFile *file)
{
    NoteChange();
    if (!CDrawObject::Load(file) || !file || !LoadTwoPoints(*file) || !file->ReadFloat(m_thickness))
        return false;
    // The record holds exactly two points, so the count is set to match before the shape is
    // rebuilt from them.
    m_pointCount = 2;
    RebuildShape();
    return true;
}
