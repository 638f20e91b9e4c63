#pragma once

class CDrawObject;
class CTarnDoc;
struct ToolContext;

// The Arrange menu's commands on the selection: stacking order, turns, flips, alignment, group and
// ungroup. Each is one undo step when it changed the drawing and leaves none when it did not; each
// answers whether it changed anything.
namespace ArrangeCommands
{
// Restacks the selected objects at the top (front) or the bottom (back) of their own layers. Among
// several, the one moved last ends outermost; one already at that end stays where it is.
bool BringToFront(ToolContext &context);
bool SendToBack(ToolContext &context);

// Turns every selected object about its own centre; positive degrees turn clockwise on the
// screen. Plain text cannot turn: it is skipped, and the user is told once.
bool Rotate(ToolContext &context, float degrees);
// Mirrors every selected object about its own centre: (-1, 1) left to right, (1, -1) top to bottom.
bool Flip(ToolContext &context, int sx, int sy);

enum class Edge { Left, Right, Top, Bottom };
// Moves the selected objects so that their `edge` lines up with the outermost one's (the first
// selected among equals).
bool Align(ToolContext &context, Edge edge);

// Joins the selected objects of the displayed, enabled layers into one group on the current layer;
// the group becomes the selection.
bool Group(ToolContext &context);
// Gives the members of every selected group back to their own layers, on top, and selects them.
bool Ungroup(ToolContext &context);

// Whether Rotate and the rotation tool can turn `object` (locked, unplaced and plain text ones
// cannot).
bool Turns(const CDrawObject &object);
// Tells the user that plain text does not turn.
void RefuseTextRotation();

// Command states.
bool CanAlignOrGroup(const CTarnDoc &doc);
bool CanUngroup(const CTarnDoc &doc);
} // namespace ArrangeCommands
