#include "tools/ToolActions.h"

#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "platform/Pen.h"
#include "tools/Tool.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

namespace ToolActions
{
void Invalidate(ToolContext &context, const CDrawObject &object)
{
    platform::RectF area = object.GetBounds();
    if (const platform::Pen *pen = object.GetPen())
        area.Inflate(pen->GetWidth(), pen->GetWidth());
    context.viewport.InvalidateDrawing(area);
}

void StartCreating(ToolContext &context, std::unique_ptr<CDrawObject> object)
{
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
    if (!added)
        context.doc.selection().Forget(object);
    return added;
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
