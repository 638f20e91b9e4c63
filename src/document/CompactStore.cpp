#include "document/CompactStore.h"

#include "objects/DrawObject.h"
#include "objects/ObjectFactory.h"
#include "platform/File.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <typeindex>

namespace
{
// Whether reading a record of `object`'s type code makes an object of the same class again.
bool RemadeFromItsCode(const CDrawObject &object)
{
    static std::unordered_map<int, std::type_index> made;
    const int code = object.GetType();
    auto it = made.find(code);
    if (it == made.end()) {
        const std::unique_ptr<CDrawObject> sample = CObjectFactory::Create(code);
        if (!sample)
            return false;
        it = made.emplace(code, std::type_index(typeid(*sample))).first;
    }
    return it->second == std::type_index(typeid(object));
}
} // namespace

void CCompactStore::Memo::Clear()
{
    m_kept.clear();
    m_where.clear();
}

const CCompactStore::Record *CCompactStore::Memo::Find(const CDrawObject *object, std::size_t &hint)
{
    // The walk meets the objects in the order they were kept, apart from what was inserted,
    // removed or reordered; only then is the object looked up.
    std::size_t at = hint;
    if (at >= m_kept.size() || m_kept[at].object != object) {
        if (m_where.empty()) {
            m_where.reserve(m_kept.size());
            for (std::size_t i = 0; i < m_kept.size(); ++i)
                m_where.emplace(m_kept[i].object, i);
        }
        const auto it = m_where.find(object);
        if (it == m_where.end())
            return nullptr;
        at = it->second;
    }
    hint = at + 1;
    return &m_kept[at].record;
}

std::unique_ptr<CCompactStore> CCompactStore::Keep(const CLayers &store, Memo &memo)
{
    auto kept = std::make_unique<CCompactStore>();
    kept->m_displayFlags = store.displayFlags;
    kept->m_enabledFlags = store.enabledFlags;
    kept->m_names = store.names;
    kept->m_currentLayer = store.currentLayer;

    Memo next;
    std::size_t objects = 0;
    for (const auto &list : store.lists)
        objects += list ? std::size_t(list->count()) : 0;
    next.m_kept.reserve(objects);
    // The bytes of the objects that changed since the memo, the new block of this step.
    auto block = std::make_shared<QByteArray>();
    auto file = std::make_unique<CFile>(block.get());
    std::size_t hint = 0;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!store.lists[slot])
            continue;
        Slot &into = kept->m_slots[size_t(slot)];
        into.inUse = true;
        into.objects.reserve(size_t(store.lists[slot]->count()));
        for (const CLLNode *node = store.lists[slot]->head(); node; node = node->next.get()) {
            const CDrawObject *object = node->object;
            if (!object)
                continue;
            const qint64 start = file->GetLength();
            const bool written = RemadeFromItsCode(*object) && CObjectFactory::WriteRecord(*file, *object) &&
                                 object->SaveSession(*file) && file->GetPosition() <= qint64(UINT32_MAX);
            if (!written) {
                file->Seek(start, CFile::begin);
                file->EndAtPosition();
                if (std::unique_ptr<CDrawObject> copy = object->ExactCopy()) {
                    copy->SetLayer(slot);
                    kept->m_copies.push_back(std::move(copy));
                    into.objects.emplace_back();
                }
                continue;
            }
            const auto size = quint32(file->GetPosition() - start);
            Record record{block, quint32(start), size};
            const Record *before = memo.Find(object, hint);
            if (before && before->size == size && std::memcmp(before->data(), block->constData() + start, size) == 0) {
                // Unchanged: the bytes kept before serve again, and the block gives its copy back.
                record = *before;
                file->Seek(start, CFile::begin);
                file->EndAtPosition();
            }
            next.m_kept.push_back({object, record});
            into.objects.push_back(std::move(record));
        }
    }
    file.reset(); // cuts the block to what was written
    block->squeeze();
    kept->m_addedBytes = std::size_t(block->size());
    memo = std::move(next);
    return kept;
}

std::unordered_map<const char *, CLLNode *> CCompactStore::Memo::NodesByBytes(CLayers &store)
{
    std::unordered_map<const char *, CLLNode *> nodes;
    std::size_t hint = 0;
    for (auto &list : store.lists) {
        if (!list)
            continue;
        for (CLLNode *node = list->head(); node; node = node->next.get()) {
            if (const Record *record = node->object ? Find(node->object, hint) : nullptr)
                nodes.emplace(record->data(), node);
        }
    }
    return nodes;
}

std::unique_ptr<CLayers> CCompactStore::Restore(Memo *memo, CLayers *donor) const
{
    // The donor's objects by the bytes they were last kept as: a record of this store that is those
    // very bytes (not merely equal ones) describes the object as it stands.
    std::unordered_map<const char *, CLLNode *> donated;
    if (memo && donor)
        donated = memo->NodesByBytes(*donor);
    auto store = std::make_unique<CLayers>();
    store->displayFlags = m_displayFlags;
    store->enabledFlags = m_enabledFlags;
    store->names = m_names;
    store->currentLayer = m_currentLayer;
    Memo next;
    std::size_t copy = 0;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        const Slot &from = m_slots[size_t(slot)];
        if (!from.inUse)
            continue;
        auto list = std::make_unique<CLinkList>();
        for (const Record &record : from.objects) {
            std::unique_ptr<CDrawObject> object;
            const auto given = record.block ? donated.find(record.data()) : donated.end();
            if (!record.block) {
                object = copy < m_copies.size() ? m_copies[copy++]->ExactCopy() : nullptr;
            } else if (given != donated.end() && given->second->object) {
                // Taken over: the donor's list no longer refers to it, so the donor does not delete it.
                object.reset(given->second->object);
                given->second->object = nullptr;
                next.m_kept.push_back({object.get(), record});
            } else {
                const QByteArray bytes = QByteArray::fromRawData(record.data(), record.size);
                CFile file(&bytes);
                // The bytes were written by this process a moment ago; a failure here is a fault of
                // the kind's reader, and the object is left out rather than half made.
                if (!CObjectFactory::ReadRecord(file, object, false) || !object || !object->LoadSession(file))
                    object.reset();
                if (object)
                    next.m_kept.push_back({object.get(), record});
            }
            if (!object)
                continue;
            object->SetLayer(slot);
            list->Append(object.release());
        }
        store->lists[size_t(slot)] = std::move(list);
    }
    if (memo)
        *memo = std::move(next);
    return store;
}
