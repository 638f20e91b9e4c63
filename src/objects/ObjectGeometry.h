#pragma once

#include "platform/Geometry.h"

#include <vector>

// Geometric rules shared by every kind of drawing object.
namespace ObjectGeometry
{

// The axis-aligned rectangle spanned by two points. An extent of exactly 0 becomes 1e-6 so the
// rectangle itself is never degenerate; once its corners are stored in a path in single
// precision, that extent survives only near the origin.
platform::RectF RectFromPoints(platform::PointF a, platform::PointF b);

// The bounds an object takes from its path's bounds. A path without width or height (a horizontal
// or vertical outline) keeps the previous position and stores the zero extent as 0.
platform::RectF RefreshedBounds(const platform::RectF &previous, const platform::RectF &pathBounds);

// Width or height not above the float epsilon.
bool IsEmptyArea(const platform::RectF &rect);

// Whether the closed polygon through `corners` has an inside: false for fewer than three corners
// and for corners along one line (up to rounding of their coordinates).
bool EnclosesArea(const std::vector<platform::PointF> &corners);

// Left and top edges belong to the rectangle, right and bottom edges do not.
bool PointInRect(const platform::RectF &rect, platform::PointF point);

} // namespace ObjectGeometry
