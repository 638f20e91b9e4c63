/*
 * Builds solid or hollow walls through the shape tool's press, drag and release, with wall-end
 * snapping added at each step. The code decides the kind: the two hollow codes make CHollowWall
 * and the others CWall, and WallType turns the kind into the type code the snap search filters on.
 * Press always starts at the snapped or raw point. Move and Release fall back to the shape tool's
 * own handling when there is no store, no wall under creation or no end within reach.
 */
#include "tools/WallTool.h"

#include "core/Settings.h"
#include "document/DrawingAttributes.h"
#include "document/TarnDoc.h"
#include "objects/HollowWall.h"
#include "objects/Wall.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "tools/WallEndSnap.h"
#include "view/GestureState.h"

using platform::PointF;

namespace
{
bool MakesHollowWalls(int code)
{
    return code == ToolCode::HollowWall || code == ToolCode::ContinuousHollowWall;
}

std::unique_ptr<CDrawObject> MakeWall(int code, const DrawingAttributes &a)
{
    // Pen, fill and font come from the attributes, while the line cap and the dimension side are
    // read from the preferences each time a wall is made.
    const AppSettings &s = settings();
    if (MakesHollowWalls(code))
        return std::make_unique<CHollowWall>(&a.CurrentPen, &a.CurrentFill, &a.TextFont, s.WallLineCap,
                                             s.WallAboveRight_BelowLeft);
    return std::make_unique<CWall>(&a.CurrentPen, &a.CurrentFill, &a.TextFont, s.WallLineCap,
                                   s.WallAboveRight_BelowLeft);
}
} // namespace

// The factory captures the code and ignores its float argument, so every wall the tool creates is
// of the kind its code names.
CWallTool::CWallTool(int code) : CShapeTool(code, [code](DrawingAttributes &a, float) { return MakeWall(code, a); }) {}

int CWallTool::WallType() const
{
    return MakesHollowWalls(code()) ? ToolCode::HollowWall : ToolCode::Wall;
}

void CWallTool::Press(ToolContext &context, const ToolEvent &event)
{
    CLayers *layers = context.doc.store();
    const PointF point =
        layers ? WallEndSnap::AtPress(*layers, event.point, WallEndSnap::Kinds::Of(WallType())) : event.point;
    StartAt(context, point);
}

void CWallTool::Move(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    CLayers *layers = context.doc.store();
    PointF point = event.point;
    // Snapping is tried only while a wall is being created; a caught end replaces the shape tool's
    // handling for this move.
    if (!gesture.Creating || !layers || !WallEndSnap::First(*layers, point, WallEndSnap::Kinds::Of(WallType()))) {
        CShapeTool::Move(context, event);
        return;
    }
    // A caught end is taken as it is: no Shift constraint moves the wall off it.
    Track(context, point);
    // TrackMoved records that the wall was dragged, which Release requires before it will snap.
    gesture.TrackMoved = true;
    gesture.GestureChanged = false;
}

void CWallTool::Release(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    CLayers *layers = context.doc.store();
    PointF point = event.point;
    // A release with no move before it goes to the shape tool, so a click without a drag never
    // snaps here.
    if (!gesture.Creating || !gesture.TrackMoved || !layers ||
        !WallEndSnap::First(*layers, point, WallEndSnap::Kinds::Of(WallType()))) {
        CShapeTool::Release(context, event);
        return;
    }
    Track(context, point);
    // The wall is kept only when it both finishes and is committed; otherwise it is dropped. In
    // either case the tracking flag and the active object are cleared afterwards.
    if (gesture.Creating->FinishCreate(true) && ToolActions::CommitCreating(context))
        gesture.GestureChanged = true;
    else
        ToolActions::DropCreating(context);
    gesture.TrackMoved = false;
    context.doc.selection().ActiveObject = nullptr;
}
