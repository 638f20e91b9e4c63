/*
 * Keeps, for each displayed layer slot, the complete objects with their painted extents in a
 * spatial grid, so a repaint draws only the objects whose extents meet the area. Build measures
 * everything. Later repaints call Update, which reads the object change log since m_mark and
 * remeasures only the objects it logged. Paint falls back to Build when the key of the store, zoom
 * and settings differs, when the log cannot reach back to the mark, or when an object the index
 * does not hold is logged. Hollow walls and groups are measured last, under a join scope of all
 * their peers, because their extents depend on the walls that join them.
 */
#include "view/PaintIndex.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "document/LLNode.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"
#include "objects/Group.h"
#include "objects/HollowWallJoins.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

using platform::RectF;

namespace
{
// Type codes compared against GetType to pick out groups and hollow walls.
constexpr int GroupType = 25;
constexpr int HollowWallType = 27;

// Hollow walls and the groups that may hold one reach over the walls that join them.
bool ReachesOverJoins(const CDrawObject &object)
{
    const int type = object.GetType();
    return type == HollowWallType || type == GroupType;
}
} // namespace

void CPaintIndex::Discard()
{
    // Resets every slot and the place map. The counters m_builds and m_remeasured are left as they
    // are.
    m_built = false;
    m_key = Key{};
    for (SlotIndex &slot : m_slots)
        slot = SlotIndex{};
    m_places.clear();
}

CPaintIndex::Key CPaintIndex::KeyOf(const CLayers &layers)
{
    // Any field that differs from the key of the last build forces a full Build. A slot without a
    // list keeps the default list pointer and change count.
    Key key;
    key.store = &layers;
    key.zoom = viewState().ZoomFactor;
    key.handleSize = settings().HandleSize;
    key.showDimensions = settings().ShowDimensions;
    key.unit = UnitSetting;
    key.scale = ScaleSetting;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        ListKey &k = key.lists[size_t(slot)];
        k.displayed = layers.Displayed(slot);
        k.enabled = layers.Enabled(slot);
        if (const CLinkList *list = layers.lists[size_t(slot)].get()) {
            k.list = list;
            k.changes = list->changes();
        }
    }
    return key;
}

bool CPaintIndex::HasChangesSinceLastLook() const
{
    bool any = false;
    // Since returns false when the log cannot reach back to m_mark, and that counts as a change.
    if (!ObjectChangeLog::Since(m_mark, [&](const CDrawObject *) { any = true; }))
        return true;
    return any;
}

bool CPaintIndex::IsCurrent(const CTarnDoc &doc, bool storeSteady) const
{
    // Unless the caller says the store is steady, an edit in progress makes the index stale.
    return m_built && doc.store() && (storeSteady || !doc.history().InEdit()) && m_key == KeyOf(*doc.store()) &&
           !HasChangesSinceLastLook();
}

void CPaintIndex::Watch(CDrawObject &object, Place place)
{
    // Watching the object makes its next change appear in the log. Group members take the group's
    // place, so a changed member remeasures the whole group.
    object.WatchChanges();
    m_places[&object] = place;
    if (object.GetType() != GroupType)
        return;
    for (const auto &member : static_cast<const CGroup &>(object).Members())
        if (member)
            Watch(*member, place);
}

void CPaintIndex::Build(CLayers &layers)
{
    Discard();
    ++m_builds;
    std::size_t total = 0;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot)
        if (layers.InUse(slot) && layers.Displayed(slot))
            total += size_t(layers.lists[size_t(slot)]->count());
    // The place map gets a quarter more room for group members, which are entered under their
    // group's place.
    m_places.reserve(total + total / 4);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        SlotIndex &index = m_slots[size_t(slot)];
        index.objects.reserve(size_t(layers.lists[size_t(slot)]->count()));
        index.extents.reserve(index.objects.capacity());
        // Painting drops list nodes without an object on the way.
        layers.lists[size_t(slot)]->RemoveEmptyNodes([&](CDrawObject *object) {
            // An incomplete object is watched too: its completion must reach the index.
            if (!object->IsComplete()) {
                // The object is left out of the index, so the index never paints it, but its
                // change is still logged. Because it has no place in the map, Update gives up and
                // Paint rebuilds the index.
                object->WatchChanges();
                return;
            }
            const auto entry = std::uint32_t(index.objects.size());
            Watch(*object, {std::uint32_t(slot), entry});
            // Objects that depend on joins get an empty extent for now. MeasureLater fills it in
            // once all of them are indexed.
            const bool waits = ReachesOverJoins(*object);
            if (waits)
                index.later.push_back(entry);
            index.objects.push_back(object);
            index.extents.push_back(waits ? RectF() : object->PaintedExtent());
        });
    }
    MeasureLater(layers);
    for (SlotIndex &index : m_slots)
        index.grid.Build(index.extents);
    m_key = KeyOf(layers);
    // Taken after measuring; Update asks the log only for changes after this point.
    m_mark = ObjectChangeLog::Now();
    m_built = true;
}

void CPaintIndex::MeasureLater(const CLayers &layers, std::vector<Place> *moved)
{
    bool any = false;
    for (const SlotIndex &index : m_slots)
        any = any || !index.later.empty();
    // Returns early when no slot holds a hollow wall or a group, which spares building the join
    // scope.
    if (!any)
        return;
    // The joins of the walls on displayed and enabled layers, slot 9 down to 0.
    const CHollowWallJoins::PaintScope joins(nullptr, [&](const std::function<void(CDrawObject &)> &visit) {
        for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
            // Only enabled slots take part in joins. Slots that are not displayed hold no entries,
            // because Build skipped them.
            if (!layers.Enabled(slot))
                continue;
            const SlotIndex &index = m_slots[size_t(slot)];
            for (std::uint32_t entry : index.later)
                visit(*index.objects[entry]);
        }
    });
    for (std::uint32_t slot = 0; slot < m_slots.size(); ++slot) {
        SlotIndex &index = m_slots[slot];
        for (std::uint32_t entry : index.later) {
            const RectF extent = index.objects[entry]->PaintedExtent();
            // When called from Update, the extents that really changed are reported so that their
            // grids are told.
            if (moved && !(extent == index.extents[entry]))
                moved->push_back({slot, entry});
            index.extents[entry] = extent;
        }
    }
}

bool CPaintIndex::Update(CLayers &layers)
{
    std::vector<Place> changed;
    bool unknown = false;
    // Collects the places of the logged objects. An object outside the map, such as an incomplete
    // one that Build only watched, makes the update fail.
    const bool told = ObjectChangeLog::Since(m_mark, [&](const CDrawObject *object) {
        const auto it = m_places.find(object);
        if (it == m_places.end())
            unknown = true;
        else
            changed.push_back(it->second);
    });
    if (!told || unknown)
        return false;
    // Sorting and then unique leaves one entry per place, so a group logged together with several
    // of its members is remeasured once.
    std::sort(changed.begin(), changed.end(),
              [](Place a, Place b) { return a.slot != b.slot ? a.slot < b.slot : a.entry < b.entry; });
    changed.erase(std::unique(changed.begin(), changed.end(),
                              [](Place a, Place b) { return a.slot == b.slot && a.entry == b.entry; }),
                  changed.end());
    bool joins = false;
    std::vector<Place> moved;
    for (const Place &p : changed) {
        SlotIndex &index = m_slots[p.slot];
        CDrawObject &object = *index.objects[p.entry];
        // Logged again at its next change, the members of a group too.
        Watch(object, p);
        // Hollow walls and groups are all remeasured afterwards by MeasureLater, since any logged
        // change among them can move their joins.
        if (ReachesOverJoins(object)) {
            joins = true;
            continue;
        }
        const RectF extent = object.PaintedExtent();
        // Only an extent that differs is passed on to the grid.
        if (!(extent == index.extents[p.entry]))
            moved.push_back(p);
        index.extents[p.entry] = extent;
    }
    if (joins)
        MeasureLater(layers, &moved);
    std::array<bool, CLayers::SlotCount> rebuild{};
    for (const Place &p : moved)
        if (!m_slots[p.slot].grid.Moved(p.entry))
            rebuild[p.slot] = true;
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot)
        if (rebuild[slot])
            m_slots[slot].grid.Build(m_slots[slot].extents);
    // Counts logged places, with each hollow wall or group counted once.
    m_remeasured += int(changed.size());
    m_mark = ObjectChangeLog::Now();
    return true;
}

void CPaintIndex::Query(const SlotIndex &index, const RectF &area, std::vector<std::uint32_t> &hits)
{
    index.grid.Candidates(area, hits);
    // The grid's candidates are coarse, and the exact extent test keeps only the ones that really
    // meet the area.
    std::erase_if(hits, [&](std::uint32_t i) { return !index.extents[i].IntersectsWith(area); });
}

void CPaintIndex::PaintDot(platform::Graphics &g, const CDrawObject &object, const RectF &extent, float pixel)
{
    // The colour comes from the outline first, otherwise from a solid fill. An object with
    // neither, or with only a brush that is not solid, draws no dot.
    const platform::Pen *pen = object.HasFlag(ObjectFlags::NoOutline) ? nullptr : object.GetPen();
    const platform::Brush *brush = object.HasFlag(ObjectFlags::NoFill) ? nullptr : object.GetBrush();
    platform::ARGB color = 0;
    if (pen)
        color = pen->GetColor();
    else if (brush && brush->GetType() == platform::BrushTypeSolidColor)
        color = brush->GetColor();
    else
        return;
    const platform::PointF centre = extent.GetCenter();
    g.FillRectangle(platform::Brush(color), RectF(centre.X - pixel / 2, centre.Y - pixel / 2, pixel, pixel));
}

namespace
{
// How many objects ahead a repaint asks the memory for.
constexpr size_t PrefetchAhead = 8;
} // namespace

void CPaintIndex::Paint(platform::Graphics &g, CTarnDoc &doc, const RectF &area, bool storeSteady, Detail detail,
                        float pixel)
{
    if (!doc.store())
        return;
    CLayers &layers = *doc.store();
    // During an edit the index is bypassed and the layers paint directly for the area. Empty nodes
    // are dropped first, as Build would drop them, and the index itself is left untouched.
    if (doc.history().InEdit() && !storeSteady) {
        // The objects the edit changes are logged, so the index measures them at the first repaint
        // after it.
        for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
            if (layers.InUse(slot) && layers.Displayed(slot))
                layers.lists[size_t(slot)]->RemoveEmptyNodes();
        }
        PaintLayers(g, layers, &area);
        return;
    }
    // The order of the tests matters: Update runs only on a built index whose key matches, and a
    // false result from Update also leads to a rebuild.
    if (!m_built || !(m_key == KeyOf(layers)) || !Update(layers))
        Build(layers);
    std::array<std::vector<std::uint32_t>, CLayers::SlotCount> hits;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        // At this point m_key matches the layers, either after the check above or after a Build.
        if (m_key.lists[size_t(slot)].displayed)
            Query(m_slots[size_t(slot)], area, hits[size_t(slot)]);
    }
    // A wall whose inside reaches into the area paints there, so it is among the hits: the walls
    // that join inside the area are found among them, in the order of the layer walk.
    const CHollowWallJoins::PaintScope joins(&area, [&](const std::function<void(CDrawObject &)> &visit) {
        // Joins are looked up among the hits only, walking the enabled slots from the top down, as
        // MeasureLater does.
        for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
            if (!m_key.lists[size_t(slot)].enabled)
                continue;
            for (std::uint32_t i : hits[size_t(slot)])
                visit(*m_slots[size_t(slot)].objects[i]);
        }
    });
    // Dots are used only for screen detail with a positive pixel size. The graphics' earlier
    // screen-detail flag is restored after painting.
    const bool dots = detail == Detail::Screen && pixel > 0.0f;
    const bool screenDetail = g.ScreenDetail();
    g.SetScreenDetail(dots);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        const SlotIndex &index = m_slots[size_t(slot)];
        const std::vector<std::uint32_t> &painted = hits[size_t(slot)];
        for (size_t k = 0; k < painted.size(); ++k) {
            // Objects lie all over the heap: ask for the next ones while this one paints.
            if (k + PrefetchAhead < painted.size()) {
                // Prefetches the whole object, one 64-byte line at a time, PrefetchAhead entries
                // ahead.
                const char *ahead = reinterpret_cast<const char *>(index.objects[painted[k + PrefetchAhead]]);
                for (size_t line = 0; line < sizeof(CDrawObject); line += 64)
                    __builtin_prefetch(ahead + line);
            }
            // By now the object a few ahead is at hand: ask for the form its path paints from.
            if (k + PrefetchAhead / 2 < painted.size())
                index.objects[painted[k + PrefetchAhead / 2]]->GetPath().PrefetchPaintForm();
            const std::uint32_t i = painted[k];
            const RectF &extent = index.extents[i];
            // An object smaller than a pixel in both directions is painted as one dot of its
            // colour instead of its full drawing. For example, at pixel 0.5 an extent of 0.3 by
            // 0.4 becomes a 0.5 square at its centre.
            if (dots && extent.Width < pixel && extent.Height < pixel)
                PaintDot(g, *index.objects[i], extent, pixel);
            else
                index.objects[i]->Draw(&g, DrawMode::Full);
        }
    }
    g.SetScreenDetail(screenDetail);
}
