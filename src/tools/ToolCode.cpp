/*
 * Maps menu command ids to tool codes in both directions through one table, searched linearly. It
 * also decides, for each tool and event kind, whether the pointer is snapped to the grid.
 */
#include "tools/ToolCode.h"

#include "core/CommandId.h"

#include <array>
#include <utility>

namespace ToolCode
{
namespace
{
using namespace CommandId;
// Each pair is a command id followed by its tool code; each direction returns the first match it
// finds.
constexpr std::array<std::pair<int, int>, 27> Commands{{
    {ToolPointer, Pointer},
    {ToolRotation, Rotation},
    {ToolText, Text},
    {ToolVectorText, VectorText},
    {ToolLine, Line},
    {ToolAngleLine, AngleLine},
    {ToolRectangle, Rectangle},
    {ToolRoundRectangle, RoundRectangle},
    {ToolEllipse, Ellipse},
    {ToolArc, Arc},
    {ToolArcTangent, ArcTangent},
    {ToolArcPie, ArcPie},
    {ToolPolygon, Polygon},
    {ToolRegularPolygon, RegularPolygon},
    {ToolClosedCurve, ClosedCurve},
    {ToolFreehand, Freehand},
    {ToolWall, Wall},
    {ToolHollowWall, HollowWall},
    {ToolContinuousWall, ContinuousWall},
    {ToolContinuousHollowWall, ContinuousHollowWall},
    {ToolHollowLine, HollowLine},
    {ToolDoor, Door},
    {ToolScale, Scale},
    {ToolMagnifier, Magnifier},
    {ToolLibraryImage, LibraryImage},
    {ToolStamp, Stamp},
    {ToolEyedropper, Eyedropper},
}};

// The tools that place or pick at the exact pointer position: they ignore the grid.
bool SelectsOrPlaces(int code)
{
    switch (code) {
    case Pointer:
    case Rotation:
    case Text:
    case VectorText:
    case LibraryImage:
    case Door:
        return true;
    default:
        return false;
    }
}
} // namespace

int ForCommand(int command)
{
    for (const auto &[id, code] : Commands)
        if (id == command)
            return code;
    // Returns -1 when the command opens no tool.
    return -1;
}

int CommandOf(int code)
{
    for (const auto &[id, c] : Commands)
        if (c == code)
            return id;
    // Returns 0 when no command opens this tool.
    return 0;
}

bool Snaps(int code, Event event)
{
    switch (event) {
    case Event::Press:
        // The eyedropper picks at the exact pointer on a press, but snaps its moves and releases.
        return !SelectsOrPlaces(code) && code != Eyedropper;
    case Event::Move:
    case Event::Release:
        return !SelectsOrPlaces(code);
    case Event::RightRelease:
    case Event::DoubleClick:
        // Only the pointer tool leaves right releases and double clicks unsnapped.
        return code != Pointer;
    }
    // Reached only for an event value outside the cases above.
    return true;
}
} // namespace ToolCode
