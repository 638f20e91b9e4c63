/*
 * The rounded rectangle rebuilds its whole path from its two corner points at every tracked move
 * and once more on finishing, so the preview and the final shape come from the same code. Until it
 * is complete it draws that live path; after that it draws as a plain box.
 */
#include "objects/RndRectangle.h"

#include "core/StringTable.h"
#include "objects/ObjectGeometry.h"

using ObjectGeometry::RectFromPoints;

namespace
{
constexpr float CornerShare = 0.15f;
}

std::unique_ptr<CDrawObject> CRndRectangle::Clone() const
{
    auto copy = std::make_unique<CRndRectangle>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CRndRectangle::GetTypeName() const
{
    return LoadString(IDS_TYPE_ROUNDED_RECTANGLE);
}

void CRndRectangle::BuildRoundedPath()
{
    m_path.Reset();
    if (m_points.size() < 2)
        return;
    const RectF box = RectFromPoints(m_points[0], m_points[1]);
    const float x = box.X;
    const float y = box.Y;
    const float right = box.X + box.Width;
    const float bottom = box.Y + box.Height;
    // The radii follow the box: a box 100 wide and 40 tall gets corners 15 wide and 6 tall.
    const float rx = CornerShare * box.Width;
    const float ry = CornerShare * box.Height;
    // The outline runs down the left side, along the bottom, up the right side and back along the
    // top, with a quarter arc between each pair of sides.
    m_path.AddLine(x, y + ry, x, bottom - ry);
    m_path.AddArc(x, bottom - 2 * ry, 2 * rx, 2 * ry, -180.0f, -90.0f);
    m_path.AddLine(x + rx, bottom, right - rx, bottom);
    m_path.AddArc(right - 2 * rx, bottom - 2 * ry, 2 * rx, 2 * ry, 90.0f, -90.0f);
    m_path.AddLine(right, bottom - ry, right, y + ry);
    m_path.AddArc(right - 2 * rx, y, 2 * rx, 2 * ry, 0.0f, -90.0f);
    m_path.AddLine(right - rx, y, x + rx, y);
    m_path.AddArc(x, y, 2 * rx, 2 * ry, -90.0f, -90.0f);
    m_path.CloseAllFigures();
}

void CRndRectangle::TrackPoint(PointF point)
{
    NoteChange();
    CRectangle::TrackPoint(point);
    BuildRoundedPath();
}

bool CRndRectangle::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    // Fewer than two points cannot span a box, so the creation is refused with an empty path.
    if (m_points.size() < 2) {
        m_path.Reset();
        return RefuseCreation();
    }
    BuildRoundedPath();
    RefreshBounds();
    return CompleteIfNotEmpty();
}

void CRndRectangle::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    if (IsComplete()) {
        CRectangle::Draw(g, mode);
        return;
    }
    DrawLivePath(*g);
}
