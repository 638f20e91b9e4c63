/*
 * Handles the eyedropper press. searchDown walks the displayed layers from 9 down, each list from
 * its head, and stops at the first object its callback accepts. A plain press copies the fill of
 * the first object that answers a brush at the point into the current fill. A Shift press gives
 * the first ungrouped object hit at the point the current fill and marks the gesture changed,
 * which KeepsEdit reports.
 */
#include "tools/EyedropperTool.h"

#include "document/DrawingAttributes.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "objects/ObjectFlags.h"
#include "platform/Brush.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

namespace
{
// The first object that `take` accepts, searching the displayed layers from the top one down and
// each list from its head.
template <class Take> bool searchDown(CLayers &layers, Take take)
{
    for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        CLinkList &list = *layers.lists[size_t(slot)];
        // Unlike SearchTopDown, each list is read from its head, not its tail.
        for (list.Reset(); list.HasCurrent(); list.Next()) {
            if (CDrawObject *object = list.Current(); object && take(*object))
                return true;
        }
    }
    return false;
}
} // namespace

void CEyedropperTool::Press(ToolContext &context, const ToolEvent &event)
{
    CLayers *layers = context.doc.store();
    if (!layers)
        return;
    DrawingAttributes &attributes = context.attributes;
    if (event.shift) {
        searchDown(*layers, [&](CDrawObject &object) {
            // Group members are passed over, so the fill goes onto an object of the layer's list.
            if (object.HasFlag(ObjectFlags::Grouped) || !object.HitTest(event.point, 0))
                return false;
            object.SetBrush(&attributes.CurrentFill);
            context.gesture.GestureChanged = true;
            return true;
        });
        // The view is repainted only when a fill was poured.
        if (context.gesture.GestureChanged)
            context.viewport.InvalidateAll();
        return;
    }
    searchDown(*layers, [&](CDrawObject &object) {
        const platform::Brush *brush = object.BrushAt(event.point);
        // Picking up a fill changes only the attributes, so the gesture stays unmarked and nothing
        // repaints.
        if (brush)
            attributes.CurrentFill = *brush;
        return brush != nullptr;
    });
}

QString CEyedropperTool::StatusText(const ToolContext &) const
{
    return QStringLiteral("Click an object to pick up its fill; Shift+click to fill it with the current fill");
}

bool CEyedropperTool::KeepsEdit(const ToolContext &context) const
{
    return context.gesture.GestureChanged;
}
