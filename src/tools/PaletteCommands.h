#pragma once

#include "platform/Geometry.h"
#include "styling/PaletteBrushes.h"

struct ToolContext;

// What a click on the colour or the pattern bar does: it sets the current fill or outline that new
// objects take and the fill descriptor, and gives the same to every selected object as one undo
// step. Text takes its background where other objects take their fill, and its colour where they
// take their outline. Each answers whether the drawing changed.
namespace PaletteCommands
{
// Left click on colour `index`: the fill of shapes, the background of text.
bool ApplyFillColor(ToolContext &context, int index, platform::ARGB color);
// Right click on a colour: the outline of shapes, the colour of text.
bool ApplyOutlineColor(ToolContext &context, platform::ARGB color);
// Left click on pattern item `item` (1 and up; `pattern` is that item's picture), every selected
// object text included is filled with it.
bool ApplyPattern(ToolContext &context, int item, const styling::Pattern &pattern);
// Left click on the no-pattern item: no fill for shapes, no background for text.
bool RemoveFill(ToolContext &context);
} // namespace PaletteCommands
