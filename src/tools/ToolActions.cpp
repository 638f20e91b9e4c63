/*
 * Shared helpers for tools: repainting, managing the object a gesture is creating, adding objects
 * to a layer, snapping to the grid and clearing the selection. While an object is being created,
 * gesture.Creating owns it and the selection points at it as the active object. DropCreating and
 * CommitCreating both end that state, so the selection never keeps a pointer the gesture has
 * freed.
 */
#include "tools/ToolActions.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "platform/Pen.h"
#include "tools/Tool.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <cmath>

namespace ToolActions
{
void Invalidate(ToolContext &context, const CDrawObject &object)
{
    platform::RectF area = object.GetBounds();
    // Pen width is added on every side, so a stroke drawn outside the bounds is repainted too.
    if (const platform::Pen *pen = object.GetPen())
        area.Inflate(pen->GetWidth(), pen->GetWidth());
    context.viewport.InvalidateDrawing(area);
}

void StartCreating(ToolContext &context, std::unique_ptr<CDrawObject> object)
{
    // Any earlier unfinished object is deleted and repainted away before the new one takes its
    // place.
    DropCreating(context);
    context.doc.selection().ActiveObject = object.get();
    context.gesture.Creating = std::move(object);
}

void DropCreating(ToolContext &context)
{
    if (!context.gesture.Creating)
        return;
    Invalidate(context, *context.gesture.Creating);
    context.doc.selection().Forget(context.gesture.Creating.get());
    context.gesture.Creating.reset();
}

CDrawObject *AddToCurrentLayer(ToolContext &context, std::unique_ptr<CDrawObject> object)
{
    CLayers *layers = context.doc.store();
    CLinkList *list = layers ? layers->CurrentList() : nullptr;
    if (!list)
        return nullptr;
    // Released only after a list is known to exist; from here the list holds the object.
    CDrawObject *added = object.release();
    list->Append(added);
    added->SetLayer(layers->currentLayer);
    return added;
}

CDrawObject *CommitCreating(ToolContext &context)
{
    CDrawObject *object = context.gesture.Creating.get();
    if (!object)
        return nullptr;
    CDrawObject *added = AddToCurrentLayer(context, std::move(context.gesture.Creating));
    // With no current layer, the object was deleted inside AddToCurrentLayer, so the selection
    // forgets it.
    if (!added)
        context.doc.selection().Forget(object);
    return added;
}

platform::PointF SnapToGrid(const ToolContext &context, platform::PointF point)
{
    const float zoom = context.viewport.Zoom();
    // Spacing 20 at zoom 2 gives 10 drawing units; X 14 becomes floor(19/10)*10 = 10, and X 15
    // becomes 20.
    const float gx = drawingState().HGridSpacing / zoom;
    const float gy = drawingState().VGridSpacing / zoom;
    if (gx > 0)
        point.X = std::floor((point.X + gx / 2) / gx) * gx;
    if (gy > 0)
        point.Y = std::floor((point.Y + gy / 2) / gy) * gy;
    return point;
}

void DeselectAll(ToolContext &context)
{
    Selection &selection = context.doc.selection();
    // The handles lie outside the objects' bounds.
    if (!selection.SelectionList.empty())
        context.viewport.InvalidateAll();
    for (CDrawObject *object : selection.SelectionList)
        object->Select(false);
    selection.SelectionList.clear();
    selection.ActiveObject = nullptr;
}
} // namespace ToolActions
