#include "objects/ObjectGeometry.h"

#include <algorithm>
#include <cmath>

namespace ObjectGeometry
{

using platform::PointF;
using platform::RectF;

RectF RectFromPoints(PointF a, PointF b)
{
    constexpr float minimumExtent = 0.000001f;
    float width = std::fabs(a.X - b.X);
    float height = std::fabs(a.Y - b.Y);
    if (width == 0.0f)
        width = minimumExtent;
    if (height == 0.0f)
        height = minimumExtent;
    return RectF(std::min(a.X, b.X), std::min(a.Y, b.Y), width, height);
}

RectF RefreshedBounds(const RectF &previous, const RectF &pathBounds)
{
    RectF bounds = pathBounds;
    if (bounds.Width == 0.0f || bounds.Height == 0.0f) {
        bounds.X = previous.X;
        bounds.Y = previous.Y;
    }
    return bounds;
}

bool IsEmptyArea(const RectF &rect)
{
    return rect.IsEmptyArea();
}

bool PointInRect(const RectF &rect, PointF point)
{
    return rect.Contains(point);
}

} // namespace ObjectGeometry
