/*
 * Turns objects by dragging. Press grabs a selected object by its handle or body, or else clears
 * the selection and grabs a displayed, enabled object or starts a band. Move turns every selected
 * object, or the lone active one, by an amount worked out from the pointer's step. Release selects
 * what a band touched, or adds the lone grabbed object. Meeting a text object ends the gesture
 * through Refuse.
 */
#include "tools/RotationTool.h"

#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "tools/ArrangeCommands.h"
#include "tools/HitSearch.h"
#include "tools/SelectionCommands.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

using platform::PointF;

void CRotationTool::Press(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    Selection &selection = context.doc.selection();
    gesture.GrabbedExisting = false;
    const std::vector<CDrawObject *> &selected = selection.SelectionList;
    // A press on a handle or on a selected object turns the selection.
    CDrawObject *grabbed = nullptr;
    // Handles are checked on all selected objects before any body, so a handle beats an
    // overlapping body; among several hits the first in the list wins.
    for (CDrawObject *object : selected)
        if (!grabbed && object->HitTestHandle(event.point))
            grabbed = object;
    for (CDrawObject *object : selected)
        if (!grabbed && object->HitTest(event.point, 0))
            grabbed = object;
    if (grabbed) {
        selection.ActiveObject = grabbed;
        gesture.GrabbedExisting = true;
        return;
    }
    SelectionCommands::DeselectList(context);
    // Passing false means group members are not skipped, unlike the pointer tool's press.
    GrabOrBand(context, event.point, SearchLayers::DisplayedAndEnabled, false);
}

void CRotationTool::Refuse(ToolContext &context)
{
    GestureState &gesture = context.gesture;
    gesture.ButtonDown = false;
    gesture.GrabbedExisting = false;
    gesture.TrackMoved = false;
    gesture.InputMode = GestureState::Input::None;
    // The release will not come to the tool any more, so the bracket closes here.
    context.doc.EditFinished(gesture.GestureChanged);
    context.viewport.InvalidateAll();
    ArrangeCommands::RefuseTextRotation();
}

void CRotationTool::Move(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    const PointF delta(event.point.X - gesture.AnchorPoint.X, event.point.Y - gesture.AnchorPoint.Y);
    gesture.AnchorPoint = event.point;
    if (!gesture.GrabbedExisting) {
        TrackBand(context, event.point);
        return;
    }
    // Horizontal motion counts four times as much as vertical: a move of (3, 2) gives 2*3 + 2/2 =
    // 7.
    const float step = 2 * delta.X + delta.Y / 2;
    Selection &selection = context.doc.selection();
    std::vector<CDrawObject *> turning = selection.SelectionList;
    if (turning.empty() && selection.ActiveObject)
        turning.push_back(selection.ActiveObject);
    bool refused = false;
    for (CDrawObject *object : turning) {
        // Text is never turned; the other objects in the loop still turn before Refuse ends the
        // gesture.
        if (object->GetType() == ToolCode::Text) {
            refused = true;
            continue;
        }
        if (step == 0 || !ArrangeCommands::Turns(*object))
            continue;
        // The bracket opens at the first move that turns something; one more call changes nothing.
        context.doc.EditStart(false);
        object->Rotate(step, nullptr);
        gesture.GestureChanged = true;
    }
    context.viewport.InvalidateAll();
    if (refused)
        Refuse(context);
}

void CRotationTool::Release(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    Selection &selection = context.doc.selection();
    if (CDrawObject *band = gesture.Creating.get()) {
        band->TrackPoint(event.point);
        if (band->FinishCreate(true))
            SelectionCommands::SelectTouching(context, band->GetBounds(), false, SearchLayers::DisplayedAndEnabled);
        ToolActions::DropCreating(context);
        // After a band nothing stays active, unlike the pointer tool, which makes the last
        // selected object active.
        selection.ActiveObject = nullptr;
    } else if (CDrawObject *grabbed = selection.ActiveObject;
               grabbed && gesture.GrabbedExisting && selection.SelectionList.empty()) {
        // The object is added only when the list is empty, which happens when GrabOrBand grabbed
        // it after the selection was cleared.
        grabbed->Select(true);
        selection.SelectionList.push_back(grabbed);
    }
    gesture.GrabbedExisting = false;
    gesture.TrackMoved = false;
    context.viewport.InvalidateAll();
}

QString CRotationTool::StatusText(const ToolContext &) const
{
    return QStringLiteral("Drag an object to turn it, or the selection; drag on nothing to select");
}
