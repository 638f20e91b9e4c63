/*
 * Snaps a dragged point towards its anchor in one of three ways, chosen by the tool code that
 * constraintOf maps. Line-like tools drop a nearly level or nearly upright drag onto the anchor's
 * row or column, and otherwise onto a 45-degree diagonal. Box-like tools always land on the
 * diagonal, which gives equal width and height. Any other code leaves the point as it is.
 */
#include "tools/ConstrainPoint.h"

#include "tools/ToolCode.h"

#include <cmath>

using platform::PointF;

namespace
{
enum class Constraint { None, Angle, Square };

Constraint constraintOf(int code)
{
    using namespace ToolCode;
    switch (code) {
    case Line:
    case AngleLine:
    case Wall:
    case HollowWall:
    case HollowLine:
    case Scale:
    case ContinuousWall:
    case ContinuousHollowWall:
        return Constraint::Angle;
    case Rectangle:
    case RoundRectangle:
    case Ellipse:
    case Arc:
    case ArcTangent:
    case ArcPie:
    case LibraryImage:
    case RegularPolygon:
        return Constraint::Square;
    default:
        return Constraint::None;
    }
}

float towards(float offset, float h)
{
    // A zero offset counts as positive, so a square drag along an axis goes to the positive side.
    return offset < 0 ? -h : h;
}
} // namespace

PointF ConstrainPoint(PointF anchor, PointF point, int toolCode)
{
    const float ox = point.X - anchor.X;
    const float oy = point.Y - anchor.Y;
    const float dx = std::fabs(ox);
    const float dy = std::fabs(oy);
    // h is the mean of the two offsets, so the diagonal point keeps the drag's reach: offsets 30
    // and 10 give h = 20, a point 20 along and 20 down or up from the anchor.
    const float h = (dx + dy) / 2;
    switch (constraintOf(toolCode)) {
    case Constraint::None:
        return point;
    case Constraint::Angle:
        // A drag is held level when dy is under a quarter of dx, which is about 14 degrees. For
        // example, dx 40 and dy 9 gives the point on the anchor's row. The next test is the same
        // for upright drags.
        if (dy < dx / 4)
            return PointF(point.X, anchor.Y);
        if (dx < dy / 4)
            return PointF(anchor.X, point.Y);
        // On an axis the diagonal has no side to take.
        if (ox == 0 || oy == 0)
            return point;
        return PointF(anchor.X + towards(ox, h), anchor.Y + towards(oy, h));
    case Constraint::Square:
        return PointF(anchor.X + towards(ox, h), anchor.Y + towards(oy, h));
    }
    return point;
}
