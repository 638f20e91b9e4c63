/*
 * Builds a polygon of studs that is clicked corner by corner and then filled through the CBlinds
 * layout. While the polygon is being created, TrackPoint widens the bounds by 4.4 pen widths on
 * each side (8.8 for a width of 2), and Draw shows an open line through the clicks. FinishCreate
 * closes the corners into a polygon, completes the object from that path and lays out the studs.
 * AfterLayout then fits the bounds to the stud path.
 */
#include "objects/PolygonBlinds.h"

#include "platform/Graphics.h"

using namespace platform;

namespace
{
// Room around a preview for the pen and its caps when the view repaints it.
constexpr float PreviewMargin = 4.4f;
} // namespace

CPolygonBlinds::CPolygonBlinds() = default;

CPolygonBlinds::CPolygonBlinds(const Pen *pen, const Brush *brush) : CBlinds(pen, brush) {}

std::unique_ptr<CDrawObject> CPolygonBlinds::Clone() const
{
    auto copy = std::make_unique<CPolygonBlinds>(m_pen.get(), m_brush.get());
    CloneStudsInto(*copy);
    copy->m_studPath = m_studPath;
    return copy;
}

StudLayout::Sizes CPolygonBlinds::PixelSizes() const
{
    return {m_studWidth, m_studHeight, m_spacing};
}

StudLayout::Pattern CPolygonBlinds::LayoutPattern() const
{
    // Designs 1 and 3 lay the bars down; every other value lays them across.
    return m_design == 1 || m_design == 3 ? StudLayout::Pattern::BarsDown : StudLayout::Pattern::BarsAcross;
}

void CPolygonBlinds::AfterLayout()
{
    if (m_studPath.GetPointCount() > 0)
        m_bounds = m_studPath.GetBounds();
}

void CPolygonBlinds::TrackPoint(PointF point)
{
    NoteChange();
    CBlinds::TrackPoint(point);
    const float margin = PreviewMargin * PenWidth();
    m_bounds.Inflate(margin, margin);
}

bool CPolygonBlinds::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    const std::vector<PointF> corners = CreationPoints();
    m_path.Reset();
    if (corners.size() >= 2)
        m_path.AddPolygon(corners);
    if (!CompleteFromPath())
        return false;
    LayoutStuds();
    return true;
}

void CPolygonBlinds::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    if (IsComplete()) {
        CBlinds::Draw(g, mode);
        return;
    }
    const std::vector<PointF> corners = CreationPoints();
    if (m_pen && corners.size() >= 2)
        g->DrawLines(*m_pen, corners.data(), int(corners.size()));
}
