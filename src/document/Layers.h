#pragma once

#include "document/LinkList.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFile;
// The layer store: the Base layer (slot 0) and Layer 1..9, each with a display flag, an enabled
// flag, a name and, while the slot is in use, an object list. The store owns its lists and every
// object in them. One store is the live drawing; undo entries and the file-open preview hold
// further, independent stores.
class CLayers
{
public:
    static constexpr int SlotCount = 10;
    static constexpr int NameUnits = 256; // UTF-16 units including the terminating NUL
    using Name = std::array<char16_t, NameUnits>;

    // Asks for a layer name, editing `name` in place; false means the user cancelled.
    using NameRequest = std::function<bool(QString &name)>;

    CLayers();
    ~CLayers();

    CLayers(const CLayers &) = delete;
    CLayers &operator=(const CLayers &) = delete;

    std::array<std::uint8_t, SlotCount> displayFlags{};
    std::array<std::uint8_t, SlotCount> enabledFlags{};
    std::array<Name, SlotCount> names{};
    std::int32_t currentLayer = 0;
    std::array<std::unique_ptr<CLinkList>, SlotCount> lists;

    static bool IsSlot(int slot) { return slot >= 0 && slot < SlotCount; }
    bool InUse(int slot) const { return IsSlot(slot) && lists[slot] != nullptr; }
    bool Displayed(int slot) const { return IsSlot(slot) && displayFlags[slot] != 0; }
    bool Enabled(int slot) const { return IsSlot(slot) && enabledFlags[slot] != 0; }

    // The list that receives new objects, or nullptr while no valid slot is current.
    CLinkList *CurrentList() const { return InUse(currentLayer) ? lists[currentLayer].get() : nullptr; }

    QString NameOf(int slot) const;
    // Stores at most 255 units and clears the rest of the buffer.
    void SetName(int slot, const QString &name);

    // Places (or ghosts) every object of the slot and records the flag; a free slot is left alone.
    void SetLayerEnabled(int slot, bool enabled);

    // Selects or deselects a layer for display and makes the right slot current. Bringing a free
    // slot into use asks for its name first; returns false when that was cancelled.
    bool ToggleLayer(int slot, const NameRequest &askName);

    // Displays every slot again and makes the Base layer current.
    void ShowAllLayers();

    // Gives the nine upper slots that are in use the lists of `order` (a permutation of their
    // current lists) with the matching names, in slot order. Every moved object takes its new
    // slot as layer index; when `currentList` lands in a slot, that slot becomes current. Flags
    // stay with the slots. Returns false, changing nothing, when `order` is not such a
    // permutation or the names do not match it.
    bool ReorderLists(const std::vector<CLinkList *> &order, const std::vector<QString> &orderNames,
                      const CLinkList *currentList);

    // The layer block of a drawing file and a section per slot in use: the object count, then each
    // object's type code, record length and record. False when an object could not write its
    // record; writing stops there.
    bool Write(CFile &file);
    // Reads a layer block and its sections into this store, replacing its lists (a slot announced
    // as in use gets a list, empty when its section is never reached). False when the file is
    // corrupt or ends early; the objects read before the fault stay in their lists.
    bool Read(CFile &file);

    // Deep copy for undo snapshots: flags, names, current layer and an exact copy of every
    // object, so that undo gives back what a save would have written.
    std::unique_ptr<CLayers> Snapshot() const;

private:
    // Makes a current layer that the user disabled usable again while its flag stays clear.
    void KeepUsable(int slot);
};
