// The file image of the layer store: the layer block and the slot sections of drawing files.
#include "document/Layers.h"

#include "objects/DrawObject.h"
#include "objects/ObjectFactory.h"
#include "platform/File.h"

#include <algorithm>

namespace
{
// Display flags, enabled flags, names, current layer, presence words.
constexpr qint64 LayerBlockSize =
    2 * CLayers::SlotCount + 2 * CLayers::NameUnits * CLayers::SlotCount + 4 + 4 * CLayers::SlotCount;
static_assert(LayerBlockSize == 5184);
} // namespace

bool CLayers::Write(CFile &file)
{
    for (std::uint8_t flag : displayFlags)
        if (!file.WriteUInt8(flag))
            return false;
    for (std::uint8_t flag : enabledFlags)
        if (!file.WriteUInt8(flag))
            return false;
    for (const Name &name : names) {
        // Units after the terminator are written as 0, and the last unit always is one.
        bool ended = false;
        for (int i = 0; i < NameUnits; ++i) {
            ended = ended || name[i] == u'\0' || i == NameUnits - 1;
            if (!file.WriteUInt16(ended ? 0 : static_cast<quint16>(name[i])))
                return false;
        }
    }
    if (!file.WriteInt32(currentLayer))
        return false;
    for (int slot = 0; slot < SlotCount; ++slot)
        if (!file.WriteUInt32(InUse(slot) ? 1 : 0))
            return false;

    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!InUse(slot))
            continue;
        const CLinkList &list = *lists[slot];
        if (!file.WriteInt32(list.count()))
            return false;
        for (const CLLNode *node = list.head(); node; node = node->next.get())
            if (!node->object || !CObjectFactory::WriteRecord(file, *node->object))
                return false;
    }
    return true;
}

bool CLayers::Read(CFile &file)
{
    if (file.Remaining() < LayerBlockSize)
        return false;
    std::array<std::uint8_t, SlotCount> display{};
    std::array<std::uint8_t, SlotCount> enabled{};
    std::array<Name, SlotCount> readNames{};
    qint32 current = 0;
    std::array<quint32, SlotCount> presence{};
    bool ok = file.Read(display.data(), SlotCount) && file.Read(enabled.data(), SlotCount);
    for (Name &name : readNames)
        for (char16_t &unit : name) {
            quint16 value = 0;
            ok = ok && file.ReadUInt16(value);
            unit = value;
        }
    ok = ok && file.ReadInt32(current);
    for (quint32 &word : presence)
        ok = ok && file.ReadUInt32(word);
    if (!ok)
        return false;

    displayFlags = display;
    enabledFlags = enabled;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // A name runs to its first NUL; one that fills all 256 units loses its last unit, so
        // that every name stays terminated.
        Name &name = readNames[slot];
        name[NameUnits - 1] = u'\0';
        std::fill(std::find(name.begin(), name.end(), u'\0'), name.end(), u'\0');
        names[slot] = name;
    }
    // The current layer indexes the slots everywhere; one from nowhere falls back to the Base.
    currentLayer = IsSlot(current) ? current : 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (lists[slot])
            lists[slot]->DeleteObjects();
        lists[slot] = presence[slot] != 0 ? std::make_unique<CLinkList>() : nullptr;
    }

    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!InUse(slot))
            continue;
        qint32 count = 0;
        if (!file.ReadInt32(count))
            return false;
        for (qint32 i = 0; i < count; ++i) {
            std::unique_ptr<CDrawObject> object;
            if (!CObjectFactory::ReadRecord(file, object, /*placeholderAllowed=*/true))
                return false;
            if (object)
                lists[slot]->Append(object.release());
        }
    }
    return true;
}
