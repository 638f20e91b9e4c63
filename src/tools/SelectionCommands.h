#pragma once

#include "platform/Geometry.h"
#include "tools/HitSearch.h"

class CDrawObject;
class CTarnDoc;
struct ToolContext;

// The commands and steps that work on the selection: what the pointer does at its release and
// what the Edit menu's selection commands do. Each change of the drawing is one undo step, and a
// command that changes nothing leaves none.
namespace SelectionCommands
{
// Deselects the selected objects and empties the list; the active object stays.
void DeselectList(ToolContext &context);
// A finished rubber band: every object of the searched layers that `area` touches is selected
// and appended, or with `invert` a selected one is deselected instead.
void SelectTouching(ToolContext &context, const platform::RectF &area, bool invert, SearchLayers which);
// Object Properties for `object`: one undo step when the dialog changed it, none otherwise.
bool EditProperties(ToolContext &context, CDrawObject &object);

void SelectAll(ToolContext &context);
void InverseSelection(ToolContext &context);
// Deletes the selected objects that are not locked; the locked ones stay selected.
bool DeleteSelected(ToolContext &context);
bool SetLocked(ToolContext &context, bool locked);
bool ShowOnlySelected(ToolContext &context);
bool ShowAllObjects(ToolContext &context);
// The arrow keys: the selection (or the active object) by one drawing unit, kept inside the
// drawing. The presses of a series are one undo step, closed at the next press in the view.
bool Nudge(ToolContext &context, platform::PointF step);

// Command states.
bool HasTarget(const CTarnDoc &doc);
// Lock and Unlock: enabled with a target, and with exactly one object only when it is not locked
// (Lock) or is locked (Unlock).
bool CanSetLocked(const CTarnDoc &doc, bool locked);
} // namespace SelectionCommands
