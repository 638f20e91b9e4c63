/*
 * Builds a polygon across several clicks. The first press lets CShapeTool start the shape and sets
 * MultiPointInProgress, and each left release appends a vertex to the shape being created. A right
 * release ends it, committing the shape when FinishCreate accepts it and dropping it otherwise;
 * Deactivate also drops an unfinished shape.
 */
#include "tools/PolygonTool.h"

#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "tools/ToolActions.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

void CPolygonTool::Press(ToolContext &context, const ToolEvent &event)
{
    // Later presses only come before the vertex their release adds.
    if (context.gesture.MultiPointInProgress)
        return;
    CShapeTool::Press(context, event);
    // The flag is set only if the base press actually created a shape, so a press that made
    // nothing leaves later presses to try again.
    context.gesture.MultiPointInProgress = context.gesture.Creating != nullptr;
}

void CPolygonTool::Release(ToolContext &context, const ToolEvent &event)
{
    CDrawObject *shape = context.gesture.Creating.get();
    if (!shape)
        return;
    shape->AddVertex(event.point);
    ToolActions::Invalidate(context, *shape);
}

void CPolygonTool::RightRelease(ToolContext &context, const ToolEvent &)
{
    GestureState &gesture = context.gesture;
    if (!gesture.MultiPointInProgress)
        return;
    gesture.MultiPointInProgress = false;
    // A shape that FinishCreate rejects is dropped, not committed, and GestureChanged is set only
    // when the commit succeeds.
    if (gesture.Creating && gesture.Creating->FinishCreate(true)) {
        if (ToolActions::CommitCreating(context))
            gesture.GestureChanged = true;
    } else {
        ToolActions::DropCreating(context);
    }
    gesture.TrackMoved = false;
    context.doc.selection().ActiveObject = nullptr;
    context.viewport.InvalidateAll();
}

void CPolygonTool::Deactivate(ToolContext &context)
{
    context.gesture.MultiPointInProgress = false;
    ToolActions::DropCreating(context);
}

bool CPolygonTool::Collecting(const ToolContext &context) const
{
    return context.gesture.MultiPointInProgress;
}

QString CPolygonTool::StatusText(const ToolContext &context) const
{
    if (context.gesture.MultiPointInProgress)
        return QStringLiteral("Click the next corner; right-click to finish");
    return QStringLiteral("Click the first corner");
}
