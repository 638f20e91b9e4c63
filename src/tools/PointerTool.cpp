/*
 * Runs the pointer gesture across three calls. Press decides whether the press grabs a handle,
 * starts a reshape, removes an object, grabs the selection or a single hit object, or starts a
 * rubber band. Move then either moves what was grabbed or tracks the band. Release turns a band
 * into a selection, or adds a lone grabbed object to it. GestureState carries the anchor point and
 * the GrabbedExisting and TrackMoved flags between calls, and GestureChanged, set by any applied
 * move, is what KeepsEdit reports, so a gesture that moved nothing leaves no undo step.
 */
#include "tools/PointerTool.h"

#include "core/ViewState.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "objects/HandleId.h"
#include "objects/Selection.h"
#include "tools/ConstrainPoint.h"
#include "tools/HitSearch.h"
#include "tools/MoveLimits.h"
#include "tools/SelectionCommands.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <cmath>

using platform::PointF;

namespace
{
// Moves below this, in drawing units, are not applied.
constexpr float Slack = 1.0f / 16;

// Example: a delta of (0.05, 0) is dropped because 0.05 is below 1/16 = 0.0625, while (0.07, 0) is
// applied.
bool worthMoving(PointF d)
{
    return std::fabs(d.X) > Slack || std::fabs(d.Y) > Slack;
}

float sheetWidth()
{
    return float(drawingState().drawingWidth);
}

float sheetHeight()
{
    return float(drawingState().drawingHeight);
}
} // namespace

void CPointerTool::StartBand(ToolContext &context, PointF point)
{
    auto band = std::make_unique<CSelection>();
    band->AddPoint(point);
    context.gesture.TrackMoved = false;
    ToolActions::StartCreating(context, std::move(band));
}

void CPointerTool::Press(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    Selection &selection = context.doc.selection();
    gesture.GrabbedExisting = false;
    // PointerPressed stays set until Release clears it.
    viewState().PointerPressed = true;
    std::vector<CDrawObject *> &selected = selection.SelectionList;
    if (!selected.empty()) {
        CDrawObject *byHandle = nullptr;
        // The loop does not stop at the first hit, so when handles overlap, the last matching
        // object in the list sets the anchor and the corner.
        for (CDrawObject *object : selected) {
            if (object->HitTestHandle(event.point)) {
                gesture.AnchorPoint = object->GetHandlePoint();
                selection.ActiveObject = byHandle = object;
                gesture.GrabbedExisting = true;
            }
        }
        if (byHandle) {
            // Every selected object resizes by the same corner.
            for (CDrawObject *object : selected)
                object->SetHandle(byHandle->GetCurrentHandle());
            return;
        }
        // Reshaping needs exactly one selected object; the press grabs it without changing the
        // active object.
        if (selected.size() == 1 && event.shift && selected.front()->HitTestReshape(event.point, true)) {
            gesture.GrabbedExisting = true;
            return;
        }
        if (event.ctrl) {
            // Ctrl on a selected object takes it out of the selection; elsewhere the press goes
            // on to add what it hits, or to a rubber band that inverts.
            for (auto it = selected.begin(); it != selected.end(); ++it) {
                if ((*it)->HitTest(event.point, 0)) {
                    (*it)->Select(false);
                    // Returning straight after the erase means the invalidated iterator is never
                    // advanced.
                    selected.erase(it);
                    selection.ActiveObject = nullptr;
                    context.viewport.InvalidateAll();
                    return;
                }
            }
        }
        // With several objects selected, a press on any of them grabs the whole selection. With
        // exactly one, the press falls through, is deselected below and is found again by the hit
        // search.
        if (selected.size() > 1) {
            for (CDrawObject *object : selected) {
                if (object->HitTest(event.point, 0)) {
                    selection.ActiveObject = object;
                    gesture.GrabbedExisting = true;
                    return;
                }
            }
        }
    }
    // Without Ctrl the old selection is cleared; with Ctrl it stays, so the object or band that
    // follows adds to it.
    if (!event.ctrl)
        SelectionCommands::DeselectList(context);
    GrabOrBand(context, event.point, SearchLayers::Displayed, true);
}

void CPointerTool::GrabOrBand(ToolContext &context, PointF point, SearchLayers which, bool skipGroupMembers)
{
    CLayers *layers = context.doc.store();
    // Without a layer store nothing can be hit, so the press always starts a band.
    CDrawObject *hit = layers ? HitSearch(*layers, point, which, skipGroupMembers) : nullptr;
    context.doc.selection().ActiveObject = hit;
    if (hit) {
        context.gesture.GrabbedExisting = true;
        context.viewport.InvalidateAll();
        return;
    }
    StartBand(context, point);
}

void CPointerTool::TrackBand(ToolContext &context, PointF point)
{
    CDrawObject *band = context.gesture.Creating.get();
    if (!band)
        return;
    // Invalidating both before and after the point moves repaints the band's old outline and its
    // new one.
    ToolActions::Invalidate(context, *band);
    band->TrackPoint(point);
    ToolActions::Invalidate(context, *band);
    context.gesture.TrackMoved = true;
}

void CPointerTool::MoveGrabbed(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    Selection &selection = context.doc.selection();
    const bool snap = context.viewport.SnapToGrid();
    const PointF point = snap ? ToolActions::SnapToGrid(context, event.point) : event.point;
    // The delta runs from the last move's point, not from the press, so each call applies only its
    // own increment.
    PointF delta(point.X - gesture.AnchorPoint.X, point.Y - gesture.AnchorPoint.Y);
    gesture.AnchorPoint = point;
    // The undo bracket opens here at the first move rather than at the press, since
    // OpensUndoAtPress answers false; the call repeats on every move.
    context.doc.EditStart(false);
    const float w = sheetWidth(), h = sheetHeight();
    // The reference point of `object` lands on the grid.
    const auto onGrid = [&](const CDrawObject &object) {
        const PointF r = MoveLimits::ReferencePoint(object);
        const PointF target = ToolActions::SnapToGrid(context, PointF(r.X + delta.X, r.Y + delta.Y));
        // Example: a reference point at X 12 with a delta of 5, if the grid takes 17 to 20,
        // changes the delta to 8.
        delta = PointF(target.X - r.X, target.Y - r.Y);
    };
    std::vector<CDrawObject *> &selected = selection.SelectionList;
    // An empty list means a single object grabbed by GrabOrBand is dragged on its own, clamped
    // against its own handle; ghost objects are not moved.
    if (selected.empty()) {
        CDrawObject *object = selection.ActiveObject;
        if (!object || object->IsGhost())
            return;
        if (snap)
            onGrid(*object);
        delta = MoveLimits::Limit(*object, delta, w, h);
        if (!worthMoving(delta))
            return;
        context.viewport.InvalidateAll();
        object->MoveHandle(delta, nullptr, false);
        gesture.GestureChanged = true;
        return;
    }
    // The active object's reference point decides the snapped delta that every selected object
    // then shares; with Shift held, no snapping is done here.
    if (snap && !event.shift && selection.ActiveObject)
        onGrid(*selection.ActiveObject);
    // Each object clamps the delta already clamped by those before it, so the shared delta keeps
    // every one of them inside the drawing.
    for (const CDrawObject *object : selected)
        delta = MoveLimits::Limit(*object, delta, w, h);
    context.viewport.InvalidateAll();
    for (CDrawObject *object : selected) {
        if (object->IsGhost())
            continue;
        PointF d = delta;
        const int handle = object->GetCurrentHandle();
        if (event.shift && HandleId::IsCorner(handle) && !object->HasFlag(ObjectFlags::Reshape)) {
            // The dragged corner keeps a square (a box) or a constrained angle (a line) with the
            // corner opposite it.
            const PointF from = MoveLimits::ReferencePoint(*object);
            const PointF to(from.X + delta.X, from.Y + delta.Y);
            const int as = MoveLimits::IsLineLike(*object) ? ToolCode::Line : ToolCode::Rectangle;
            // This object's step becomes the way from its reference point to the constrained
            // point, replacing the shared delta for this object only.
            const PointF fixed = ConstrainPoint(MoveLimits::OppositeCorner(*object), to, as);
            d = PointF(fixed.X - from.X, fixed.Y - from.Y);
        }
        if (worthMoving(d))
            object->MoveHandle(d, nullptr, false);
    }
    gesture.GestureChanged = true;
}

void CPointerTool::Move(ToolContext &context, const ToolEvent &event)
{
    if (context.gesture.GrabbedExisting)
        MoveGrabbed(context, event);
    else
        TrackBand(context, event.point);
}

void CPointerTool::Release(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    Selection &selection = context.doc.selection();
    // A band exists only if the press started one. Finishing it selects what its bounds touch, and
    // Ctrl is passed on to SelectTouching.
    if (CDrawObject *band = gesture.Creating.get()) {
        band->TrackPoint(event.point);
        if (band->FinishCreate(true) && context.doc.store()) {
            const platform::RectF area = band->GetBounds();
            SelectionCommands::SelectTouching(context, area, event.ctrl, SearchLayers::Displayed);
        }
        ToolActions::DropCreating(context);
        const auto &selected = selection.SelectionList;
        // The last selected object becomes active, or none if the list is empty.
        selection.ActiveObject = selected.empty() ? nullptr : selected.back();
    } else if (CDrawObject *grabbed = selection.ActiveObject;
               grabbed && gesture.GrabbedExisting && !selection.Contains(grabbed)) {
        // A single object grabbed from nothing joins the selection only now, once the click or
        // drag is over.
        grabbed->Select(true);
        selection.SelectionList.push_back(grabbed);
    }
    gesture.GrabbedExisting = false;
    gesture.TrackMoved = false;
    viewState().PointerPressed = false;
    context.viewport.InvalidateAll();
}

void CPointerTool::RightRelease(ToolContext &context, const ToolEvent &)
{
    GestureState &gesture = context.gesture;
    // The right button ends a rubber band without selecting; a grabbed object stays active.
    ToolActions::DropCreating(context);
    gesture.GrabbedExisting = false;
    gesture.TrackMoved = false;
}

CDrawObject *CPointerTool::ObjectToEdit(ToolContext &context, PointF point)
{
    Selection &selection = context.doc.selection();
    if (selection.ActiveObject && selection.ActiveObject->HitTest(point, 0))
        return selection.ActiveObject;
    for (CDrawObject *object : selection.SelectionList)
        if (object->HitTest(point, 0))
            return object;
    return nullptr;
}

bool CPointerTool::RightClick(ToolContext &context, const ToolEvent &event)
{
    CDrawObject *object = ObjectToEdit(context, event.point);
    if (object)
        SelectionCommands::EditProperties(context, *object);
    return object != nullptr;
}

void CPointerTool::DoubleClick(ToolContext &context, const ToolEvent &event)
{
    if (CDrawObject *object = ObjectToEdit(context, event.point))
        SelectionCommands::EditProperties(context, *object);
}

QString CPointerTool::StatusText(const ToolContext &) const
{
    return QStringLiteral("Click to select, drag to move; Ctrl+click adds or removes, Shift reshapes");
}

bool CPointerTool::KeepsEdit(const ToolContext &context) const
{
    return context.gesture.GestureChanged;
}
