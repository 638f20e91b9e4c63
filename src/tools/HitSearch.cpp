/*
 * Provides layer walks shared by the tools. searched decides for each slot and mode whether the
 * slot takes part. SearchTopDown visits objects topmost first and stops when the callback answers
 * true. ForEachBottomUp visits every object in paint order. HitSearch is a point test built on
 * SearchTopDown.
 */
#include "tools/HitSearch.h"

#include "document/Layers.h"
#include "document/LinkList.h"
#include "objects/DrawObject.h"
#include "objects/ObjectFlags.h"

namespace
{
bool searched(const CLayers &layers, int slot, SearchLayers which)
{
    // A slot not in use is never searched, even with All.
    if (!layers.InUse(slot))
        return false;
    if (which == SearchLayers::All)
        return true;
    if (!layers.Displayed(slot))
        return false;
    // For Displayed, being shown is enough; DisplayedAndEnabled also needs the layer enabled.
    return which == SearchLayers::Displayed || layers.Enabled(slot);
}
} // namespace

CDrawObject *SearchTopDown(CLayers &layers, SearchLayers which, const std::function<bool(CDrawObject &)> &visit)
{
    for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
        if (!searched(layers, slot, which))
            continue;
        CLinkList &list = *layers.lists[size_t(slot)];
        for (list.ResetToTail(); list.HasCurrent(); list.Prev()) {
            CDrawObject *object = list.Current();
            // Null entries in a list are skipped, not passed to the callback.
            if (object && visit(*object))
                return object;
        }
    }
    return nullptr;
}

void ForEachBottomUp(CLayers &layers, SearchLayers which, const std::function<void(CDrawObject &)> &visit)
{
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!searched(layers, slot, which))
            continue;
        CLinkList &list = *layers.lists[size_t(slot)];
        for (list.Reset(); list.HasCurrent(); list.Next())
            if (CDrawObject *object = list.Current())
                visit(*object);
    }
}

CDrawObject *HitSearch(CLayers &layers, platform::PointF point, SearchLayers which, bool skipGroupMembers)
{
    return SearchTopDown(layers, which, [&](CDrawObject &object) {
        if (skipGroupMembers && object.HasFlag(ObjectFlags::Grouped))
            return false;
        // The hit test uses zero tolerance.
        return object.HitTest(point, 0);
    });
}
