/*
 * Works out how a handle drag is clamped to the drawing and which points grid snapping and the
 * Shift constraint use. Limit clamps a drag delta from the object's bounds and its current handle.
 * ReferencePoint gives the point being dragged and OppositeCorner gives the point that stays put.
 * For the type codes IsLineLike accepts, both read path points instead of box corners at the
 * top-left and bottom-right handles.
 */
#include "tools/MoveLimits.h"

#include "objects/DrawObject.h"
#include "objects/HandleId.h"

#include <vector>

using platform::PointF;
using platform::RectF;

namespace MoveLimits
{
bool IsLineLike(const CDrawObject &object)
{
    switch (object.GetType()) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 18:
    case 19:
    case 27:
        return true;
    default:
        return false;
    }
}

PointF PathPoint(const CDrawObject &object, int index)
{
    const platform::Path &path = object.GetPath();
    const int count = path.GetPointCount();
    // To read one point, every path point is copied out. An index past the end falls back to the
    // bounds' top-left, so a one-point path asked for index 1 yields that box corner.
    if (index < count) {
        std::vector<PointF> points(static_cast<size_t>(count));
        path.GetPathPoints(points.data(), count);
        return points[size_t(index)];
    }
    const RectF &b = object.GetBounds();
    return PointF(b.X, b.Y);
}

namespace
{
// One edge at `at` moved by `d` must stay within [0, extent).
float keepEdge(float at, float d, float extent)
{
    // Example: an edge at 10 with d = -15 gives -10, putting the edge on 0; an edge at 95 in an
    // extent of 100 with d = 8 gives 5, putting it on 100.
    if (at + d < 0)
        return -at;
    if (at + d >= extent)
        return extent - at;
    return d;
}
} // namespace

PointF Limit(const CDrawObject &object, PointF delta, float width, float height)
{
    const RectF &b = object.GetBounds();
    const float left = b.X, top = b.Y, right = b.GetRight(), bottom = b.GetBottom();
    switch (object.GetCurrentHandle()) {
    case HandleId::TopLeft:
        return PointF(keepEdge(left, delta.X, width), keepEdge(top, delta.Y, height));
    case HandleId::BottomLeft:
        return PointF(keepEdge(left, delta.X, width), keepEdge(bottom, delta.Y, height));
    case HandleId::BottomRight:
        return PointF(keepEdge(right, delta.X, width), keepEdge(bottom, delta.Y, height));
    case HandleId::TopRight:
        return PointF(keepEdge(right, delta.X, width), keepEdge(top, delta.Y, height));
    // With no corner handle, both edges of an axis move together. The low edge is kept from going
    // below 0 and the high edge from passing the extent, so a box 20 wide at X 90 in a width of
    // 100, moved by 5, gets -10.
    default: {
        // The whole object: its box stays inside.
        const auto whole = [](float low, float high, float d, float extent) {
            if (low + d < 0)
                return -low;
            if (high + d >= extent)
                return extent - high;
            return d;
        };
        return PointF(whole(left, right, delta.X, width), whole(top, bottom, delta.Y, height));
    }
    }
}

PointF ReferencePoint(const CDrawObject &object)
{
    const RectF &b = object.GetBounds();
    switch (object.GetCurrentHandle()) {
    case HandleId::BottomLeft:
        return PointF(b.X, b.GetBottom());
    case HandleId::BottomRight:
        return IsLineLike(object) ? PathPoint(object, 1) : PointF(b.GetRight(), b.GetBottom());
    case HandleId::TopRight:
        return PointF(b.GetRight(), b.Y);
    // TopLeft and no handle fall here, so a whole-object move snaps the box's top-left, or a
    // line-like object's first path point.
    default:
        return IsLineLike(object) ? PathPoint(object, 0) : PointF(b.X, b.Y);
    }
}

PointF OppositeCorner(const CDrawObject &object)
{
    const RectF &b = object.GetBounds();
    const bool line = IsLineLike(object);
    switch (object.GetCurrentHandle()) {
    case HandleId::TopLeft:
        return line ? PathPoint(object, 1) : PointF(b.GetRight(), b.GetBottom());
    case HandleId::BottomLeft:
        return PointF(b.GetRight(), b.Y);
    case HandleId::BottomRight:
        return line ? PathPoint(object, 0) : PointF(b.X, b.Y);
    default:
        return PointF(b.X, b.GetBottom());
    }
}
} // namespace MoveLimits
