#pragma once

#include "document/Layers.h"

#include <QByteArray>

#include <memory>
#include <unordered_map>
#include <vector>

class CDrawObject;
class CLLNode;

// A layer store as an undo step keeps it: the layer flags, names and current layer as they are,
// and each object as the bytes of its record followed by its session state, written one after
// the other into one block per step. Kept bytes are immutable and shared: an object that has not
// changed since the store was last kept shares the bytes kept then, so a history of steps that
// each touch a few objects costs little more than one compact copy of the drawing. An object
// whose kind its type code does not make again (or whose record cannot be written) is kept as an
// exact copy instead.
class CCompactStore
{
    // Where one object's bytes lie: in a block kept by some step. A null block stands for the next
    // of the exact copies.
    struct Record {
        std::shared_ptr<const QByteArray> block;
        quint32 offset = 0;
        quint32 size = 0;
        const char *data() const { return block->constData() + offset; }
    };

public:
    // What the objects of the live store were last kept as, so that the next Keep shares the bytes
    // of the objects that did not change. Objects are only compared, never reached through it, so
    // it may outlive them: bytes are shared only when they are equal.
    class Memo
    {
    public:
        void Clear();

    private:
        friend class CCompactStore;
        struct Kept {
            const CDrawObject *object;
            Record record;
        };
        // The record last kept for `object`, or null when it was not kept; `hint` is where the walk
        // expects it, advanced past a hit.
        const Record *Find(const CDrawObject *object, std::size_t &hint);
        // The nodes of `store` whose objects were kept, by the address of their kept bytes.
        std::unordered_map<const char *, CLLNode *> NodesByBytes(CLayers &store);
        std::vector<Kept> m_kept;
        std::unordered_map<const CDrawObject *, std::size_t> m_where;
    };

    // Keeps `store`; `memo` describes the store's objects before and is updated to their bytes now.
    static std::unique_ptr<CCompactStore> Keep(const CLayers &store, Memo &memo);
    // A new store of the objects as they were kept; `memo`, when given, learns them as kept. With a
    // `donor`, the store that `memo` describes, a donor object whose kept bytes are the very bytes
    // of this store (an object unchanged between the two) moves over instead of being read again,
    // and its node in the donor is left empty; the donor keeps the rest.
    std::unique_ptr<CLayers> Restore(Memo *memo, CLayers *donor = nullptr) const;
    // The bytes this store added when it was kept: the records of the objects that had changed
    // since the memo (the others are shared with earlier stores).
    std::size_t AddedBytes() const { return m_addedBytes; }

private:
    struct Slot {
        bool inUse = false;
        std::vector<Record> objects;
    };
    std::array<std::uint8_t, CLayers::SlotCount> m_displayFlags{};
    std::array<std::uint8_t, CLayers::SlotCount> m_enabledFlags{};
    std::array<CLayers::Name, CLayers::SlotCount> m_names{};
    std::int32_t m_currentLayer = 0;
    std::array<Slot, CLayers::SlotCount> m_slots;
    std::vector<std::unique_ptr<CDrawObject>> m_copies;
    std::size_t m_addedBytes = 0;
};
