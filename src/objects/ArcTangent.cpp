/*
 * Chord-closed variant of the arc. Clone builds the copy through the same constructor, so copies
 * get flat caps too. Closing the figure adds the chord.
 */
#include "objects/ArcTangent.h"

#include "core/StringTable.h"
#include "platform/Graphics.h"

CArcTangent::CArcTangent(const Pen *pen, const Brush *brush) : CArc(pen, brush, ObjectFlags::NoFont)
{
    if (m_pen)
        m_pen->SetLineCap(platform::LineCapFlat, platform::LineCapFlat, platform::DashCapFlat);
}

std::unique_ptr<CDrawObject> CArcTangent::Clone() const
{
    auto copy = std::make_unique<CArcTangent>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CArcTangent::PropertiesTypeText() const
{
    return LoadString(IDS_TYPE_ARC_TANGENT);
}

void CArcTangent::AddFigure(const RectF &box, float startAngle, float sweep)
{
    m_path.AddArc(box, startAngle, sweep);
    m_path.CloseFigure();
}

void CArcTangent::DrawQuarter(Graphics &g, const RectF &box, float startAngle)
{
    if (!m_pen || m_points.size() < 2)
        return;
    g.DrawArc(*m_pen, box, startAngle, DefaultSweep);
    // Both dragged points lie on the previewed ellipse at the quarter's ends, so this line is the
    // quarter's chord.
    g.DrawLine(*m_pen, m_points[0], m_points[1]);
}
