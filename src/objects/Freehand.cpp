/*
 * Records a stroke point by point as the pointer moves. FinishCreate turns the creation points
 * into an open line path. Until then, Draw previews the stroke as a polyline drawn with the pen,
 * and the bounds are widened so that each repaint covers the pen and its caps.
 */
#include "objects/Freehand.h"

#include "core/StringTable.h"
#include "platform/Graphics.h"

namespace
{
// Room around a preview for the pen and its caps when the view repaints it.
constexpr float PreviewMargin = 4.4f;
} // namespace

CFreehand::CFreehand() : CFreehand(nullptr, nullptr) {}

CFreehand::CFreehand(const Pen *pen, const Brush *brush) : CRectangle(pen, brush)
{
    // With NoFill and NoFont set, Save and Load skip the brush and font parts for this kind.
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoFont);
}

std::unique_ptr<CDrawObject> CFreehand::Clone() const
{
    auto copy = std::make_unique<CFreehand>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CFreehand::GetTypeName() const
{
    return LoadString(IDS_TYPE_FREEHAND);
}

void CFreehand::TrackPoint(PointF point)
{
    NoteChange();
    AddVertex(point);
    // The margin grows with the pen. For example, a pen width of 2 inflates each side by 8.8.
    const float margin = PreviewMargin * PenWidth();
    m_bounds.Inflate(margin, margin);
}

bool CFreehand::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    m_path.Reset();
    m_path.AddLines(CreationPoints());
    return CompleteFromPath();
}

void CFreehand::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    if (IsComplete()) {
        CRectangle::Draw(g, mode);
        return;
    }
    const std::vector<PointF> points = CreationPoints();
    // A polyline needs at least two points, so a single click draws nothing.
    if (m_pen && points.size() >= 2)
        g->DrawLines(*m_pen, points.data(), int(points.size()));
}
