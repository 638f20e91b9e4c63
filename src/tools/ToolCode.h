#pragma once

// The tool codes. A tool that creates an object has the object's type code as its code.
namespace ToolCode
{
inline constexpr int Pointer = 0;
inline constexpr int Rotation = 1;
inline constexpr int Text = 2;
inline constexpr int VectorText = 3;
inline constexpr int Line = 4;
inline constexpr int AngleLine = 5;
inline constexpr int Freehand = 8;
inline constexpr int Rectangle = 9;
inline constexpr int Ellipse = 10;
inline constexpr int RoundRectangle = 11;
inline constexpr int Polygon = 12;
inline constexpr int RegularPolygon = 13;
inline constexpr int ClosedCurve = 14;
inline constexpr int Arc = 15;
inline constexpr int ArcTangent = 16;
inline constexpr int ArcPie = 17;
inline constexpr int Wall = 18;
inline constexpr int HollowLine = 19;
inline constexpr int LibraryImage = 22;
inline constexpr int Scale = 23;
inline constexpr int Magnifier = 24;
inline constexpr int Stamp = 26;
inline constexpr int HollowWall = 27;
inline constexpr int ContinuousWall = 28;
inline constexpr int ContinuousHollowWall = 29;
inline constexpr int Eyedropper = 30;
inline constexpr int Door = 31;

// The tool a tool command chooses, or -1 when `command` is not a tool command.
int ForCommand(int command);
// The command that chooses `code`, or 0.
int CommandOf(int code);

// Where an event's point is rounded to the grid: the input pipeline skips snapping for some tools
// at some events.
enum class Event { Press, Move, Release, RightRelease, DoubleClick };
bool Snaps(int code, Event event);
} // namespace ToolCode
