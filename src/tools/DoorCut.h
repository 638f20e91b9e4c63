#pragma once

#include "platform/Geometry.h"

class CAbstractWall;
class CDrawObject;
struct ToolContext;

// The opening the door tool cuts into a wall between two points on it.
namespace DoorCut
{
enum class Result {
    Split,     // the wall became a group of two pieces (and the door, when asked for)
    Shortened, // the opening reached an end: the wall was shortened in place
    Unchanged, // the opening spans the whole wall, or a piece could not be made
};

// Cuts the opening between `a` and `b` (the two clicks, in either order) into `wall`, which is
// `top`, an object of the drawing's lists, or a member somewhere inside the group `top`. A split
// wall is replaced, in its list or in its group, by a group of the piece from its start and the
// piece from its end; the wall itself is deleted. With `drawDoor` the group also holds a door leaf
// hinged at `a` and its quarter-circle swing.
Result Cut(ToolContext &context, CDrawObject &top, CAbstractWall &wall, platform::PointF a, platform::PointF b,
           bool drawDoor);
} // namespace DoorCut
