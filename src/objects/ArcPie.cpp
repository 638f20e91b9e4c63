/*
 * Pie variant of the arc. The finished figure joins the arc to its ellipse's centre. The preview
 * fills the quarter pie before outlining it, so the outline stays on top of the fill.
 */
#include "objects/ArcPie.h"

#include "core/StringTable.h"
#include "platform/Graphics.h"

std::unique_ptr<CDrawObject> CArcPie::Clone() const
{
    auto copy = std::make_unique<CArcPie>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CArcPie::PropertiesTypeText() const
{
    return LoadString(IDS_TYPE_ARC_PIE);
}

void CArcPie::AddFigure(const RectF &box, float startAngle, float sweep)
{
    m_path.AddPie(box, startAngle, sweep);
}

void CArcPie::DrawQuarter(Graphics &g, const RectF &box, float startAngle)
{
    if (m_brush)
        g.FillPie(*m_brush, box, startAngle, DefaultSweep);
    if (m_pen)
        g.DrawPie(*m_pen, box, startAngle, DefaultSweep);
}
