/*
 * Geometric helpers shared by every object kind. They build a rectangle from two drag points that
 * is never degenerate, keep the previous position when path bounds are flat, and test polygons and
 * rectangles for area or containment. No function keeps any state.
 */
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
    // For example, (5,5) and (5,9) give the rectangle (5, 5, 1e-6, 4).
    if (width == 0.0f)
        width = minimumExtent;
    if (height == 0.0f)
        height = minimumExtent;
    return RectF(std::min(a.X, b.X), std::min(a.Y, b.Y), width, height);
}

RectF RefreshedBounds(const RectF &previous, const RectF &pathBounds)
{
    RectF bounds = pathBounds;
    // Only the position is taken from the previous bounds; the zero width or height of the path
    // bounds is kept.
    if (bounds.Width == 0.0f || bounds.Height == 0.0f) {
        bounds.X = previous.X;
        bounds.Y = previous.Y;
    }
    return bounds;
}

bool EnclosesArea(const std::vector<PointF> &corners)
{
    if (corners.size() < 3)
        return false;
    // Twice the signed area (shoelace), against the square of the extent the corners span.
    double twiceArea = 0;
    float left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (size_t i = 0; i < corners.size(); ++i) {
        const PointF &a = corners[i];
        const PointF &b = corners[(i + 1) % corners.size()];
        twiceArea += double(a.X) * b.Y - double(b.X) * a.Y;
        left = std::min(left, a.X);
        right = std::max(right, a.X);
        top = std::min(top, a.Y);
        bottom = std::max(bottom, a.Y);
    }
    // The threshold grows with the square of the span, so the test does not depend on units.
    // Corners (0,0), (10,0), (20,0) give twiceArea 0 against 4e-4, so false. Corners (0,0),
    // (10,0), (0,10) give 100, so true.
    const double span = std::max(double(right) - left, double(bottom) - top);
    constexpr double roundingShare = 1e-6;
    return std::fabs(twiceArea) > roundingShare * span * span;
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
