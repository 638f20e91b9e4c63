#pragma once

#include "platform/Geometry.h"

// The Shift constraints of the creating tools, relative to the gesture's anchor: the line tools
// keep to horizontal, vertical and the 45-degree diagonals, the box tools to squares in the
// quadrant of the drag. Tools without a constraint get the point back unchanged.
platform::PointF ConstrainPoint(platform::PointF anchor, platform::PointF point, int toolCode);
