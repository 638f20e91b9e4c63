/*
 * Keeps a run of walls going across presses through the shared gesture state. WallRunActive marks
 * the run, WallRunList collects the segments that were kept, and AnchorPoint holds the last
 * corner. Each press after the first ends the segment being created at the snapped point and
 * starts the next one there. The right release ends the last segment, selects every collected
 * segment and groups them. Deactivate drops the unfinished segment and clears the list without
 * grouping.
 */
#include "tools/ContinuousWallTool.h"

#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "tools/ArrangeCommands.h"
#include "tools/ConstrainPoint.h"
#include "tools/ToolActions.h"
#include "tools/WallEndSnap.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

using platform::PointF;

PointF CContinuousWallTool::EndSegment(ToolContext &context, PointF point, bool shift)
{
    GestureState &gesture = context.gesture;
    // The constraint is applied before the Creating check, so the returned point is constrained
    // even when no segment is in progress.
    if (shift)
        point = ConstrainPoint(gesture.AnchorPoint, point, code());
    if (!gesture.Creating)
        return point;
    // FinishAt answers null for a segment it drops, so only kept segments join the run.
    if (CDrawObject *segment = FinishAt(context, point))
        gesture.WallRunList.push_back(segment);
    return point;
}

void CContinuousWallTool::Press(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    CLayers *layers = context.doc.store();
    PointF point = event.point;
    // Press points snap to the ends of walls of the kinds that match this tool's wall type.
    if (layers)
        point = WallEndSnap::Every(*layers, point, WallEndSnap::Kinds::Of(WallType()));
    if (!gesture.WallRunActive) {
        // The press point before snapping stays the reference of the first segment's Shift
        // constraint.
        ToolActions::DeselectAll(context);
        gesture.WallRunList.clear();
        gesture.WallRunActive = true;
    } else {
        point = EndSegment(context, point, event.shift);
        // The corner becomes the anchor, so the next segment's Shift constraint measures from it.
        gesture.AnchorPoint = point;
    }
    StartAt(context, point);
    // The new segment's moving end starts at the corner it grew from.
    if (gesture.Creating)
        gesture.Creating->TrackPoint(point);
}

void CContinuousWallTool::RightRelease(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    if (!gesture.WallRunActive)
        return;
    gesture.WallRunActive = false;
    CLayers *layers = context.doc.store();
    PointF point = event.point;
    // The last corner also closes onto solid walls when the run is of hollow ones.
    if (layers)
        point = WallEndSnap::Every(*layers, point, {true, WallType() == 27});
    EndSegment(context, point, event.shift);
    ToolActions::DropCreating(context);
    std::vector<CDrawObject *> run;
    // The swap empties the gesture's list before the selection and grouping run on the local copy.
    run.swap(gesture.WallRunList);
    // The change flag is set only when at least one segment survived. A run of dropped segments
    // leaves the drawing unchanged.
    if (!run.empty())
        gesture.GestureChanged = true;
    ToolActions::DeselectAll(context);
    Selection &selection = context.doc.selection();
    for (CDrawObject *segment : run) {
        segment->Select(true);
        selection.SelectionList.push_back(segment);
    }
    // Group works on the selection that was just rebuilt from the run's segments.
    ArrangeCommands::Group(context);
    gesture.TrackMoved = false;
    context.viewport.InvalidateAll();
}

void CContinuousWallTool::Deactivate(ToolContext &context)
{
    GestureState &gesture = context.gesture;
    if (!gesture.WallRunActive)
        return;
    ToolActions::DropCreating(context);
    gesture.WallRunActive = false;
    // The finished segments stay, as the undo step of the run.
    if (!gesture.WallRunList.empty())
        gesture.GestureChanged = true;
    gesture.WallRunList.clear();
}

bool CContinuousWallTool::Collecting(const ToolContext &context) const
{
    return context.gesture.WallRunActive;
}

bool CContinuousWallTool::KeepsEdit(const ToolContext &context) const
{
    // The edit stays open while finished segments exist, even before the change flag is set.
    return context.gesture.GestureChanged || !context.gesture.WallRunList.empty();
}

QString CContinuousWallTool::StatusText(const ToolContext &context) const
{
    if (context.gesture.WallRunActive)
        return QStringLiteral("Click the next corner; right-click to end the walls");
    return QStringLiteral("Click where the walls start");
}
