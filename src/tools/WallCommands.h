#pragma once

struct ToolContext;

// Commands of the wall tools on walls already drawn.
namespace WallCommands
{
// The scale command with Ctrl held: switches the dimension line of the active wall, or with no
// active object of every selected wall, as one undo step. False when there was no such wall, and
// the command chooses the measuring tool as usual.
bool ToggleDimensions(ToolContext &context);
} // namespace WallCommands
