#pragma once

#include "platform/Geometry.h"

class CDrawObject;
struct ToolContext;

// The dimension lines the preferences can have added to every line, hollow line, wall and
// rectangle as it is drawn: one along a line or wall at the dimension gap on the chosen side, two
// along a rectangle's bottom and right (or top and left) edges, inside or outside it. By default
// they are grouped with their object.
namespace AutoDimension
{
// Whether objects drawn with the tool `code` get dimension lines (when the preference is on).
bool Applies(int code);

// Adds the dimension lines of `object`, just finished by the tool `code` from `p0` to `p1` (its
// defining points, in drawing order), when the preference asks for them. Answers what now stands
// in the drawing for the object: the group of it and its dimension lines, or the object itself.
CDrawObject *Add(ToolContext &context, CDrawObject &object, int code, platform::PointF p0, platform::PointF p1);

// The offset of a line's or wall's dimension line from the object, for an object at `angle`
// degrees (0..180, screen y down) and the signed gap `d` (positive: above or left).
platform::PointF LineOffset(float angle, float d);
} // namespace AutoDimension
