#include "platform/CustomLineCap.h"

#include <cmath>

namespace platform
{

CustomLineCap::CustomLineCap(const Path *fillPath, const Path *strokePath, LineCap baseCap, float baseInset)
    : m_baseCap(baseCap), m_baseInset(baseInset)
{
    if (fillPath && fillPath->GetPointCount() > 0)
        m_fill = *fillPath;
    if (strokePath && strokePath->GetPointCount() > 0)
        m_stroke = *strokePath;
}

bool CustomLineCap::Place(const PointF &from, const PointF &tip, float penWidth, Path *stroke, Path *fill) const
{
    const double dx = double(tip.X) - from.X, dy = double(tip.Y) - from.Y;
    const double len = std::hypot(dx, dy);
    if (len <= 0)
        return false;
    // Cap space +y runs along the line out of its end; the placement is a rotation (no mirror), so
    // slanted caps keep their handedness as GDI+ draws them.
    const double scale = double(std::max(penWidth, 1e-6f)) * m_widthScale;
    const double uy = dx / len, vy = dy / len;
    const double ux = vy, vx = -uy;
    const Matrix place(float(ux * scale), float(vx * scale), float(uy * scale), float(vy * scale), tip.X, tip.Y);
    if (stroke) {
        *stroke = m_stroke ? *m_stroke : Path();
        stroke->Transform(place);
    }
    if (fill) {
        *fill = m_fill ? *m_fill : Path();
        fill->Transform(place);
    }
    return true;
}

} // namespace platform
