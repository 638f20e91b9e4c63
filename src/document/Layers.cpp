/*
 * Keeps the layer store's flags, names, current slot and object lists, and applies the rules for
 * selecting layers. Enabling places or ghosts a slot's objects; KeepUsable leaves the current
 * layer placed while its flag still says disabled, and ToggleLayer and ShowAllLayers re-ghost such
 * slots before choosing a new current one. ReorderLists moves lists between the upper slots and
 * relabels their objects, and Snapshot builds an independent deep copy for undo.
 */
#include "document/Layers.h"

#include "core/StringTable.h"
#include "objects/DrawObject.h"

#include <algorithm>

namespace
{
// Calls `fn` on every object of `list` without moving its cursor, which the view keeps between
// paints.
template <typename Fn> void ForEachObject(const CLinkList &list, Fn fn)
{
    for (const CLLNode *node = list.head(); node; node = node->next.get())
        fn(node->object);
}
} // namespace

CLayers::CLayers()
{
    // Every slot starts displayed, enabled and free, the Base included; lists come only from
    // ToggleLayer, Read, ReorderLists or Snapshot.
    displayFlags.fill(1);
    enabledFlags.fill(1);
    for (int slot = 0; slot < SlotCount; ++slot)
        SetName(slot, LoadString(IDS_LAYER_BASE + slot));
}

CLayers::~CLayers()
{
    for (auto &list : lists) {
        // The nodes do not own their objects, so DeleteObjects frees those before reset frees the
        // nodes.
        if (list)
            list->DeleteObjects();
        list.reset();
    }
}

QString CLayers::NameOf(int slot) const
{
    if (!IsSlot(slot))
        return {};
    const Name &name = names[slot];
    // SetName and Read keep the last unit NUL, so the search always stops inside the buffer.
    const auto end = std::find(name.begin(), name.end(), u'\0');
    return QString::fromUtf16(name.data(), end - name.begin());
}

void CLayers::SetName(int slot, const QString &name)
{
    if (!IsSlot(slot))
        return;
    Name &buffer = names[slot];
    buffer.fill(u'\0');
    // Example: a 300-unit name keeps its first 255 units, and unit 255 stays NUL.
    const qsizetype units = std::min<qsizetype>(name.size(), NameUnits - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(name.utf16()), units, buffer.begin());
}

void CLayers::SetLayerEnabled(int slot, bool enabled)
{
    if (!InUse(slot))
        return;
    // The list's cursor is left alone because ForEachObject walks the nodes directly.
    ForEachObject(*lists[slot], [enabled](CDrawObject *object) { object->SetPlaced(enabled); });
    enabledFlags[slot] = enabled ? 1 : 0;
}

void CLayers::KeepUsable(int slot)
{
    if (enabledFlags[slot])
        return;
    // SetLayerEnabled sets the flag to 1, so it is cleared again after the objects are placed.
    SetLayerEnabled(slot, true);
    enabledFlags[slot] = 0;
}

bool CLayers::ToggleLayer(int slot, const NameRequest &askName)
{
    if (!IsSlot(slot))
        return false;

    // The previous current layer may have been kept usable although disabled; ghost it again.
    for (int s = 0; s < SlotCount; ++s) {
        // This catches any slot made usable by KeepUsable, not only the previous current one.
        if (!enabledFlags[s])
            SetLayerEnabled(s, false);
    }

    if (!lists[slot]) {
        QString name = NameOf(slot);
        // Cancelling returns before any display flag changes, though disabled slots have already
        // been ghosted.
        if (!askName || !askName(name))
            return false;
        SetName(slot, name);
        lists[slot] = std::make_unique<CLinkList>();
    }

    // Leaving the all-layers mode: the first chosen layer is the only one shown.
    if (displayFlags[0])
        displayFlags.fill(0);

    // Example: in all-layers mode choosing slot 4 clears every flag and then sets 4, which becomes
    // current.
    displayFlags[slot] = displayFlags[slot] ? 0 : 1;
    if (displayFlags[slot]) {
        currentLayer = slot;
        KeepUsable(slot);
        return true;
    }

    currentLayer = -1;
    // The highest slot still displayed becomes current. Example: with 2 and 5 shown and 5 toggled
    // off, slot 2 becomes current.
    for (int s = SlotCount - 1; s >= 0; --s) {
        if (displayFlags[s]) {
            currentLayer = s;
            KeepUsable(s);
            return true;
        }
    }

    // The last chosen layer went away: back to the all-layers mode on the Base layer.
    displayFlags.fill(1);
    // Only slots in use get their objects placed; KeepUsable on a free slot changes nothing, since
    // its flag is already 0.
    for (int s = 0; s < SlotCount; ++s)
        KeepUsable(s);
    currentLayer = 0;
    return true;
}

void CLayers::ShowAllLayers()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        displayFlags[slot] = 1;
        if (!enabledFlags[slot])
            SetLayerEnabled(slot, false);
    }
    currentLayer = 0;
    // The Base, unlike a kept-usable layer, is enabled with its flag set; a free Base slot is left
    // alone.
    SetLayerEnabled(0, true);
}

bool CLayers::ReorderLists(const std::vector<CLinkList *> &order, const std::vector<QString> &orderNames,
                           const CLinkList *currentList)
{
    std::vector<int> usedSlots;
    // The Base never moves; only slots 1..9 with lists take part.
    for (int slot = 1; slot < SlotCount; ++slot) {
        if (lists[slot])
            usedSlots.push_back(slot);
    }
    if (order.size() != usedSlots.size() || orderNames.size() != order.size())
        return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool held =
            std::any_of(usedSlots.begin(), usedSlots.end(), [&](int slot) { return lists[slot].get() == order[i]; });
        // Each entry must be a list the store holds and must not appear earlier in `order`; with
        // equal counts this makes `order` a permutation.
        if (!held || std::find(order.begin(), order.begin() + i, order[i]) != order.begin() + i)
            return false;
    }

    // All lists are taken out first so a list can land in any used slot without being overwritten.
    std::vector<std::unique_ptr<CLinkList>> taken;
    for (int slot : usedSlots)
        taken.push_back(std::move(lists[slot]));

    for (std::size_t i = 0; i < usedSlots.size(); ++i) {
        const int slot = usedSlots[i];
        // The search always succeeds because every pointer was checked above.
        auto it = std::find_if(taken.begin(), taken.end(), [&](const auto &list) { return list.get() == order[i]; });
        lists[slot] = std::move(*it);
        SetName(slot, orderNames[i]);
        ForEachObject(*lists[slot], [slot](CDrawObject *object) { object->SetLayer(slot); });
        // If `currentList` is not among the moved lists, such as the Base's, the current layer
        // stays as it was.
        if (lists[slot].get() == currentList)
            currentLayer = slot;
    }
    return true;
}

std::unique_ptr<CLayers> CLayers::Snapshot() const
{
    // The new store gets default names from the constructor; they are replaced just below.
    auto copy = std::make_unique<CLayers>();
    copy->displayFlags = displayFlags;
    copy->enabledFlags = enabledFlags;
    copy->names = names;
    copy->currentLayer = currentLayer;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!lists[slot])
            continue;
        auto list = std::make_unique<CLinkList>();
        ForEachObject(*lists[slot], [&](const CDrawObject *object) {
            std::unique_ptr<CDrawObject> clone = object->ExactCopy();
            // An object that gives no exact copy is left out of the snapshot.
            if (!clone)
                return;
            // Each clone is given the slot it now sits in as its layer index.
            clone->SetLayer(slot);
            list->Append(clone.release());
        });
        copy->lists[slot] = std::move(list);
    }
    return copy;
}
