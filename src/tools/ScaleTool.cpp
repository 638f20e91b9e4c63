/*
 * Ends a measuring-tape drag by dropping the tape object, so it never joins the drawing.
 */
#include "tools/ScaleTool.h"

#include "tools/ToolActions.h"
#include "view/GestureState.h"

void CScaleTool::Release(ToolContext &context, const ToolEvent &)
{
    context.gesture.TrackMoved = false;
    ToolActions::DropCreating(context);
}

// The right button ends the tape in the same way.
void CScaleTool::RightRelease(ToolContext &context, const ToolEvent &event)
{
    Release(context, event);
}

QString CScaleTool::StatusText(const ToolContext &) const
{
    return QStringLiteral("Drag to measure; hold Shift to keep to the axes and diagonals");
}
