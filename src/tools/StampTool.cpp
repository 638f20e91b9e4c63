/*
 * Places copies of the paste buffer with each press while the tool is armed. Activate disarms it,
 * and Press does nothing until StampArmed is set and the buffer holds objects. An armed press
 * clones every buffered object into the current layer, shifts each by one shared offset and
 * selects the copies. Press and Release set and clear the pointer-held and grabbed marks, and
 * OpensUndoAtPress opens an undo step only while the tool is armed.
 */
#include "tools/StampTool.h"

#include "core/ViewState.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "tools/ToolActions.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

void CStampTool::Activate(ToolContext &context)
{
    context.gesture.StampArmed = false;
}

void CStampTool::Press(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    if (!gesture.StampArmed || gesture.PasteBuffer.empty())
        return;
    ToolActions::DeselectAll(context);
    const platform::PointF corner = gesture.PasteBuffer.front()->GetHandlePoint();
    // One offset for all copies keeps their layout: with the first object's handle point at (10,
    // 20) and a click at (50, 50), each copy moves by (40, 30).
    const platform::PointF offset(event.point.X - corner.X, event.point.Y - corner.Y);
    Selection &selection = context.doc.selection();
    for (const auto &buffered : gesture.PasteBuffer) {
        std::unique_ptr<CDrawObject> copy = buffered->Clone();
        // An object that cannot be cloned is skipped; a failed add ends the loop and keeps the
        // copies placed so far.
        if (!copy)
            continue;
        CDrawObject *placed = ToolActions::AddToCurrentLayer(context, std::move(copy));
        if (!placed)
            break;
        placed->MoveHandle(offset, nullptr, false);
        placed->Select(true);
        selection.SelectionList.push_back(placed);
        ToolActions::Invalidate(context, *placed);
        // A click alone places objects, so it is an undo step of its own.
        gesture.GestureChanged = true;
    }
    // The handles of the new copies lie outside their bounds.
    context.viewport.InvalidateAll();
    // The pointer-held and grabbed marks stand until Release clears them.
    viewState().PointerPressed = true;
    gesture.GrabbedExisting = true;
}

void CStampTool::Release(ToolContext &context, const ToolEvent &)
{
    viewState().PointerPressed = false;
    context.gesture.GrabbedExisting = false;
}

CursorRole CStampTool::Cursor(const ToolContext &context, bool) const
{
    return context.gesture.StampArmed ? CursorRole::StampArmed : CursorRole::StampUnarmed;
}

QString CStampTool::StatusText(const ToolContext &context) const
{
    if (context.gesture.StampArmed)
        return QStringLiteral("Click to place a copy of the copied objects");
    return QStringLiteral("Copy objects first; each click then places a copy");
}

bool CStampTool::OpensUndoAtPress(const ToolContext &context) const
{
    return context.gesture.StampArmed;
}
