/*
 * Gives tools their default rule for keeping a gesture's undo step.
 */
#include "tools/Tool.h"

#include "view/GestureState.h"

bool CTool::KeepsEdit(const ToolContext &context) const
{
    return context.gesture.TrackMoved || context.gesture.GestureChanged;
}
