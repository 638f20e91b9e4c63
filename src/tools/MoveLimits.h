#pragma once

#include "platform/Geometry.h"

class CDrawObject;

// How a move of selected objects keeps them inside the drawing and on the grid.
namespace MoveLimits
{
// Walls, lines and dimension lines move by their end points; everything else by its box.
bool IsLineLike(const CDrawObject &object);
// Point `index` of the object's path, or its bounds' top-left when it has fewer points.
platform::PointF PathPoint(const CDrawObject &object, int index);
// `delta` limited so that the parts of `object` its current handle moves stay inside a drawing of
// `width` x `height`.
platform::PointF Limit(const CDrawObject &object, platform::PointF delta, float width, float height);
// The point of `object` that the grid holds while its current handle is dragged.
platform::PointF ReferencePoint(const CDrawObject &object);
// The corner that stays where it is while the current corner handle is dragged.
platform::PointF OppositeCorner(const CDrawObject &object);
} // namespace MoveLimits
