#include "view/PaintIndex.h"

#include "core/ViewState.h"
#include "document/LLNode.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "objects/HollowWallJoins.h"

#include <algorithm>
#include <cmath>

using platform::RectF;

namespace
{
constexpr int GroupType = 25;
constexpr int HollowWallType = 27;
} // namespace

void CPaintIndex::Discard()
{
    m_built = false;
    m_key = Key{};
    for (SlotIndex &slot : m_slots)
        slot = SlotIndex{};
}

CPaintIndex::Key CPaintIndex::KeyOf(const CLayers &layers, std::uint64_t revision)
{
    Key key;
    key.revision = revision;
    key.store = &layers;
    key.zoom = viewState().ZoomFactor;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        ListKey &k = key.lists[size_t(slot)];
        k.displayed = layers.Displayed(slot);
        k.enabled = layers.Enabled(slot);
        if (const CLinkList *list = layers.lists[size_t(slot)].get()) {
            k.list = list;
            k.head = list->head();
            k.tail = list->tail();
            k.count = list->count();
        }
    }
    return key;
}

bool CPaintIndex::IsCurrent(const CTarnDoc &doc, bool storeSteady) const
{
    return m_built && doc.store() && (storeSteady || !doc.history().InEdit()) &&
           m_key == KeyOf(*doc.store(), doc.revision());
}

void CPaintIndex::Build(CLayers &layers, std::uint64_t revision)
{
    Discard();
    // A hollow wall's extent covers the walls joining it, so hollow walls and the groups that may
    // hold one are measured once every wall is known; everything else on the one walk.
    struct Later {
        int slot;
        std::uint32_t entry;
    };
    std::vector<Later> later;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        SlotIndex &index = m_slots[size_t(slot)];
        index.objects.reserve(size_t(layers.lists[size_t(slot)]->count()));
        index.extents.reserve(index.objects.capacity());
        // Painting drops list nodes without an object on the way.
        layers.lists[size_t(slot)]->RemoveEmptyNodes([&](CDrawObject *object) {
            if (!object->IsComplete())
                return;
            const int type = object->GetType();
            const bool waits = type == HollowWallType || type == GroupType;
            if (waits)
                later.push_back({slot, std::uint32_t(index.objects.size())});
            index.objects.push_back(object);
            index.extents.push_back(waits ? RectF() : object->PaintedExtent());
        });
    }
    if (!later.empty()) {
        // The joins of the walls on displayed and enabled layers, slot 9 down to 0.
        const CHollowWallJoins::PaintScope joins(nullptr, [&](const std::function<void(CDrawObject &)> &visit) {
            for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
                if (!layers.Enabled(slot))
                    continue;
                for (const Later &l : later)
                    if (l.slot == slot)
                        visit(*m_slots[size_t(slot)].objects[l.entry]);
            }
        });
        for (const Later &l : later) {
            SlotIndex &index = m_slots[size_t(l.slot)];
            index.extents[l.entry] = index.objects[l.entry]->PaintedExtent();
        }
    }
    for (SlotIndex &index : m_slots)
        index.grid.Build(index.extents);
    m_key = KeyOf(layers, revision);
    m_built = true;
}

void CPaintIndex::Query(const SlotIndex &index, const RectF &area, std::vector<std::uint32_t> &hits)
{
    index.grid.Candidates(area, hits);
    std::erase_if(hits, [&](std::uint32_t i) { return !index.extents[i].IntersectsWith(area); });
}

void CPaintIndex::Paint(platform::Graphics &g, CTarnDoc &doc, const RectF &area, bool storeSteady)
{
    if (!doc.store())
        return;
    CLayers &layers = *doc.store();
    if (doc.history().InEdit() && !storeSteady) {
        Discard();
        for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
            if (layers.InUse(slot) && layers.Displayed(slot))
                layers.lists[size_t(slot)]->RemoveEmptyNodes();
        }
        PaintLayers(g, layers, &area);
        return;
    }
    if (!IsCurrent(doc, storeSteady))
        Build(layers, doc.revision());
    std::array<std::vector<std::uint32_t>, CLayers::SlotCount> hits;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (m_key.lists[size_t(slot)].displayed)
            Query(m_slots[size_t(slot)], area, hits[size_t(slot)]);
    }
    // A wall whose inside reaches into the area paints there, so it is among the hits: the walls
    // that join inside the area are found among them, in the order of the layer walk.
    const CHollowWallJoins::PaintScope joins(&area, [&](const std::function<void(CDrawObject &)> &visit) {
        for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
            if (!m_key.lists[size_t(slot)].enabled)
                continue;
            for (std::uint32_t i : hits[size_t(slot)])
                visit(*m_slots[size_t(slot)].objects[i]);
        }
    });
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        for (std::uint32_t i : hits[size_t(slot)])
            m_slots[size_t(slot)].objects[i]->Draw(&g, DrawMode::Full);
    }
}
