#include "view/PaintIndex.h"

#include "document/DrawingState.h"
#include "document/LLNode.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/UndoHistory.h"
#include "objects/DrawObject.h"
#include "objects/HollowWallJoins.h"
#include "view/LayerPainter.h"
#include "view/ViewState.h"

#include <algorithm>
#include <cmath>

using platform::RectF;

namespace
{
// An object whose extent would fill more cells than this is looked at by every query instead.
constexpr long MaxCellsPerObject = 64;
constexpr int GroupType = 25;
constexpr int HollowWallType = 27;
// Extents beyond this size (Unbounded, damaged geometry) are not put into cells.
constexpr float FarExtent = 1e15f;

bool gridable(const RectF &r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height) &&
           std::fabs(r.X) < FarExtent && std::fabs(r.Y) < FarExtent && r.Width < FarExtent && r.Height < FarExtent;
}
} // namespace

void CPaintIndex::Discard()
{
    m_built = false;
    m_key = Key{};
    for (SlotIndex &slot : m_slots)
        slot = SlotIndex{};
}

CPaintIndex::Key CPaintIndex::KeyOf(const CLayers &layers)
{
    Key key;
    key.revision = drawingState().revision;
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

bool CPaintIndex::IsCurrent(const CLayers &layers) const
{
    return m_built && !undoHistory().InEdit() && m_key == KeyOf(layers);
}

void CPaintIndex::Build(CLayers &layers)
{
    Discard();
    // A hollow wall's extent covers the walls joining it, so hollow walls and the groups that may
    // hold one are measured once every wall is known; everything else on the one walk.
    struct Later {
        int slot;
        std::uint32_t entry;
    };
    std::vector<Later> later;
    size_t largest = 0;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        SlotIndex &index = m_slots[size_t(slot)];
        index.entries.reserve(size_t(layers.lists[size_t(slot)]->count()));
        // Painting drops list nodes without an object on the way.
        layers.lists[size_t(slot)]->RemoveEmptyNodes([&](CDrawObject *object) {
            if (!object->IsComplete())
                return;
            const int type = object->GetType();
            if (type == HollowWallType || type == GroupType) {
                later.push_back({slot, std::uint32_t(index.entries.size())});
                index.entries.push_back({object, RectF()});
            } else {
                index.entries.push_back({object, object->PaintedExtent()});
            }
        });
        largest = std::max(largest, index.entries.size());
    }
    if (!later.empty()) {
        // The joins of the walls on displayed and enabled layers, slot 9 down to 0.
        const CHollowWallJoins::PaintScope joins(nullptr, [&](const std::function<void(CDrawObject &)> &visit) {
            for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
                if (!layers.Enabled(slot))
                    continue;
                for (const Later &l : later)
                    if (l.slot == slot)
                        visit(*m_slots[size_t(slot)].entries[l.entry].object);
            }
        });
        for (const Later &l : later) {
            Entry &e = m_slots[size_t(l.slot)].entries[l.entry];
            e.extent = e.object->PaintedExtent();
        }
    }
    for (SlotIndex &index : m_slots)
        BuildGrid(index);
    m_seen.assign(largest, 0);
    m_stamp = 0;
    m_key = KeyOf(layers);
    m_built = true;
}

void CPaintIndex::BuildGrid(SlotIndex &index)
{
    const size_t n = index.entries.size();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::vector<float> sizes;
    sizes.reserve(n);
    bool any = false;
    for (const Entry &e : index.entries) {
        if (!gridable(e.extent))
            continue;
        const RectF &r = e.extent;
        if (!any) {
            minX = r.X, minY = r.Y, maxX = r.GetRight(), maxY = r.GetBottom();
            any = true;
        } else {
            minX = std::min(minX, r.X), minY = std::min(minY, r.Y);
            maxX = std::max(maxX, r.GetRight()), maxY = std::max(maxY, r.GetBottom());
        }
        sizes.push_back(std::max(r.Width, r.Height));
    }
    if (!any) {
        for (std::uint32_t i = 0; i < n; ++i)
            index.spanning.push_back(i);
        return;
    }
    // Cells about the size of a typical object, and not more cells than a few per object.
    std::nth_element(sizes.begin(), sizes.begin() + std::ptrdiff_t(sizes.size() / 2), sizes.end());
    const double width = std::max(double(maxX) - minX, 1.0);
    const double height = std::max(double(maxY) - minY, 1.0);
    double cell = std::max({double(sizes[sizes.size() / 2]), std::sqrt(width * height / double(n)), 1.0});
    const double maxCells = 4.0 * double(n) + 64.0;
    while (std::ceil(width / cell) * std::ceil(height / cell) > maxCells)
        cell *= 1.5;
    index.originX = minX;
    index.originY = minY;
    index.cell = float(cell);
    index.columns = int(std::ceil(width / cell)) + 1;
    index.rows = int(std::ceil(height / cell)) + 1;
    const size_t cells = size_t(index.columns) * size_t(index.rows);

    // Two passes: count each cell's objects, then place them, so all cells share one array.
    const auto range = [&](const RectF &r, int &x0, int &y0, int &x1, int &y1) {
        x0 = std::clamp(int(std::floor((double(r.X) - minX) / cell)), 0, index.columns - 1);
        y0 = std::clamp(int(std::floor((double(r.Y) - minY) / cell)), 0, index.rows - 1);
        x1 = std::clamp(int(std::floor((double(r.GetRight()) - minX) / cell)), 0, index.columns - 1);
        y1 = std::clamp(int(std::floor((double(r.GetBottom()) - minY) / cell)), 0, index.rows - 1);
        return long(x1 - x0 + 1) * long(y1 - y0 + 1) <= MaxCellsPerObject;
    };
    std::vector<std::uint8_t> inCells(n, 0);
    index.cellStart.assign(cells + 1, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        const RectF &r = index.entries[i].extent;
        int x0, y0, x1, y1;
        if (!gridable(r) || !range(r, x0, y0, x1, y1)) {
            index.spanning.push_back(i);
            continue;
        }
        inCells[i] = 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++index.cellStart[size_t(y) * size_t(index.columns) + size_t(x) + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        index.cellStart[c + 1] += index.cellStart[c];
    index.cellEntries.resize(index.cellStart[cells]);
    std::vector<std::uint32_t> fill(index.cellStart.begin(), index.cellStart.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!inCells[i])
            continue;
        int x0, y0, x1, y1;
        range(index.entries[i].extent, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                index.cellEntries[fill[size_t(y) * size_t(index.columns) + size_t(x)]++] = i;
    }
}

void CPaintIndex::Query(const SlotIndex &index, const RectF &area, std::vector<std::uint32_t> &hits) const
{
    hits.clear();
    const auto take = [&](std::uint32_t i) {
        if (index.entries[i].extent.IntersectsWith(area))
            hits.push_back(i);
    };
    const size_t n = index.entries.size();
    if (n == 0)
        return;
    double fx0 = std::floor((double(area.X) - index.originX) / index.cell);
    double fy0 = std::floor((double(area.Y) - index.originY) / index.cell);
    double fx1 = std::floor((double(area.GetRight()) - index.originX) / index.cell);
    double fy1 = std::floor((double(area.GetBottom()) - index.originY) / index.cell);
    const bool finite = std::isfinite(fx0) && std::isfinite(fy0) && std::isfinite(fx1) && std::isfinite(fy1);
    if (index.columns == 0 || !finite) {
        for (std::uint32_t i = 0; i < n; ++i)
            take(i);
        return;
    }
    // Clamped before the conversion: an area far off the grid must not overflow an int.
    const int x0 = int(std::clamp(fx0, 0.0, double(index.columns))), y0 = int(std::clamp(fy0, 0.0, double(index.rows)));
    const int x1 = int(std::clamp(fx1, -1.0, double(index.columns - 1)));
    const int y1 = int(std::clamp(fy1, -1.0, double(index.rows - 1)));
    const double cellsAsked = x1 < x0 || y1 < y0 ? 0.0 : double(x1 - x0 + 1) * double(y1 - y0 + 1);
    // A large area is quicker to answer by testing every extent in order than by sorting what
    // its many cells hold.
    if (cellsAsked * 4 > double(n)) {
        for (std::uint32_t i = 0; i < n; ++i)
            take(i);
        return;
    }
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const auto visit = [&](std::uint32_t i) {
        if (m_seen[i] != m_stamp) {
            m_seen[i] = m_stamp;
            take(i);
        }
    };
    for (int y = y0; y <= y1; ++y) {
        const size_t row = size_t(y) * size_t(index.columns);
        for (std::uint32_t k = index.cellStart[row + size_t(x0)]; k < index.cellStart[row + size_t(x1) + 1]; ++k)
            visit(index.cellEntries[k]);
    }
    for (std::uint32_t i : index.spanning)
        visit(i);
    std::sort(hits.begin(), hits.end());
}

void CPaintIndex::Paint(platform::Graphics &g, CLayers &layers, const RectF &area)
{
    if (undoHistory().InEdit()) {
        Discard();
        for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
            if (layers.InUse(slot) && layers.Displayed(slot))
                layers.lists[size_t(slot)]->RemoveEmptyNodes();
        }
        PaintLayers(g, layers, &area);
        return;
    }
    if (!IsCurrent(layers))
        Build(layers);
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
                visit(*m_slots[size_t(slot)].entries[i].object);
        }
    });
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        for (std::uint32_t i : hits[size_t(slot)])
            m_slots[size_t(slot)].entries[i].object->Draw(&g, 1);
    }
}
