#include "objects/Polygon.h"

#include "core/StringTable.h"
#include "objects/ObjectGeometry.h"
#include "platform/Graphics.h"

namespace
{
// Room around a preview for the pen and its caps when the view repaints it.
constexpr float PreviewMargin = 4.4f;
} // namespace

CPolygon::CPolygon() {}

CPolygon::CPolygon(const Pen *pen, const Brush *brush) : CRectangle(pen, brush) {}

std::unique_ptr<CDrawObject> CPolygon::Clone() const
{
    auto copy = std::make_unique<CPolygon>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CPolygon::GetTypeName() const
{
    return LoadString(IDS_TYPE_POLYGON);
}

void CPolygon::TrackPoint(PointF point)
{
    NoteChange();
    CRectangle::TrackPoint(point);
    const float margin = PreviewMargin * PenWidth();
    m_bounds.Inflate(margin, margin);
}

bool CPolygon::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    const std::vector<PointF> corners = CreationPoints();
    m_path.Reset();
    if (ObjectGeometry::EnclosesArea(corners)) {
        m_path.AddPolygon(corners);
    } else if (corners.size() >= 2) {
        // Two clicks, or clicks along one line, enclose nothing: they stay an open line through
        // the corners, so that it draws and can be picked like any outline. Closed, it would have
        // no inside for the inset pen (the only alignment a file gives back) to paint into.
        m_path.AddLines(corners);
    }
    DropCreationPoints();
    const bool noExtent = m_bounds.Width <= 0.0f && m_bounds.Height <= 0.0f;
    if (ObjectGeometry::IsEmptyArea(m_bounds) && (corners.size() <= 1 || noExtent))
        return CompleteIfNotEmpty();
    SetFlag(ObjectFlags::Complete, true);
    return true;
}

void CPolygon::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    if (IsComplete()) {
        CRectangle::Draw(g, mode);
        return;
    }
    const std::vector<PointF> corners = CreationPoints();
    if (m_pen && corners.size() >= 2)
        g->DrawLines(*m_pen, corners.data(), int(corners.size()));
}
