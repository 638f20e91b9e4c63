#include "objects/HollowWallJoins.h"

#include "document/DrawingState.h"
#include "document/LLNode.h"
#include "document/Layers.h"
#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "platform/Region.h"

#include <algorithm>
#include <cmath>

using platform::RectF;

namespace
{
constexpr int GroupType = 25;
// A wall whose inside covers more cells than this is checked against every query instead.
constexpr long MaxCellsPerWall = 64;
// A query over more cells than this compares bounds with every wall instead.
constexpr long MaxCellsPerQuery = 256;

const CHollowWallJoins::PaintScope *g_openScope = nullptr;

// Touching counts: the exact test decides.
bool overlaps(const RectF &a, const RectF &b)
{
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

void visitWalls(CDrawObject &object, const std::function<void(CHollowWall &)> &visit)
{
    if (object.GetType() == GroupType) {
        CHollowWallJoins::ForEachMember(object, [&](CDrawObject &member) { visitWalls(member, visit); });
        return;
    }
    if (object.GetType() != 27)
        return;
    auto *wall = dynamic_cast<CHollowWall *>(&object);
    if (wall && wall->HasInside())
        visit(*wall);
}
} // namespace

CHollowWallJoins::PaintScope::PaintScope(const CLayers &layers, const RectF *area)
    : PaintScope(area, WholeStore(layers))
{
}

CHollowWallJoins::PaintScope::PaintScope(const RectF *area, ObjectWalk walk)
    : m_area(area), m_walk(std::move(walk)), m_outer(g_openScope)
{
    g_openScope = this;
}

const CHollowWallJoins &CHollowWallJoins::PaintScope::Index() const
{
    if (!m_index)
        m_index = std::make_unique<CHollowWallJoins>(m_walk, m_area);
    return *m_index;
}

CHollowWallJoins::PaintScope::~PaintScope()
{
    g_openScope = m_outer;
}

void CHollowWallJoins::ForEachMember(CDrawObject &object, const std::function<void(CDrawObject &)> &visit)
{
    if (object.GetType() != GroupType)
        return;
    if (const auto *group = dynamic_cast<const CGroup *>(&object)) {
        for (const std::unique_ptr<CDrawObject> &member : group->Members()) {
            if (member)
                visit(*member);
        }
    }
}

CHollowWallJoins::ObjectWalk CHollowWallJoins::WholeStore(const CLayers &layers)
{
    return [&layers](const std::function<void(CDrawObject &)> &visit) {
        for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
            if (!layers.InUse(slot) || !layers.Displayed(slot) || !layers.Enabled(slot))
                continue;
            for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
                if (node->object)
                    visit(*node->object);
            }
        }
    };
}

void CHollowWallJoins::ForEachWall(const CLayers &layers, const std::function<void(CHollowWall &)> &visit)
{
    WholeStore(layers)([&](CDrawObject &object) { visitWalls(object, visit); });
}

bool CHollowWallJoins::InsidesMeet(const CHollowWall &a, const CHollowWall &b)
{
    if (!overlaps(a.InnerBounds(), b.InnerBounds()))
        return false;
    return platform::Region(a.InnerPath()).Intersects(platform::Region(b.InnerPath()));
}

CHollowWallJoins::CHollowWallJoins(const CLayers &layers, const RectF *area)
    : CHollowWallJoins(WholeStore(layers), area)
{
}

CHollowWallJoins::CHollowWallJoins(const ObjectWalk &walk, const RectF *area)
{
    walk([this, area](CDrawObject &object) {
        visitWalls(object, [this, area](CHollowWall &wall) {
            if (!area || overlaps(wall.InnerBounds(), *area))
                m_entries.push_back({&wall, wall.InnerBounds()});
        });
    });
    if (m_entries.empty())
        return;
    // Cells about the size of a typical inside keep each wall in a few cells and each cell short;
    // the median keeps a few very long walls from making every cell hold everything.
    std::vector<float> extents;
    extents.reserve(m_entries.size());
    float minX = m_entries[0].bounds.X;
    float minY = m_entries[0].bounds.Y;
    for (const Entry &e : m_entries) {
        const float extent = std::max(e.bounds.Width, e.bounds.Height);
        extents.push_back(std::isfinite(extent) ? extent : 0.0f);
        if (std::isfinite(e.bounds.X) && std::isfinite(e.bounds.Y)) {
            minX = std::isfinite(minX) ? std::min(minX, e.bounds.X) : e.bounds.X;
            minY = std::isfinite(minY) ? std::min(minY, e.bounds.Y) : e.bounds.Y;
        }
    }
    std::nth_element(extents.begin(), extents.begin() + std::ptrdiff_t(extents.size() / 2), extents.end());
    const float median = extents[extents.size() / 2];
    m_cell = median > 1.0f ? median : 1.0f;
    m_originX = std::isfinite(minX) ? minX : 0.0f;
    m_originY = std::isfinite(minY) ? minY : 0.0f;
    m_seen.assign(m_entries.size(), 0);
    for (int i = 0; i < int(m_entries.size()); ++i) {
        int x0, y0, x1, y1;
        if (!CellRange(m_entries[size_t(i)].bounds, &x0, &y0, &x1, &y1) ||
            long(x1 - x0 + 1) * long(y1 - y0 + 1) > MaxCellsPerWall) {
            m_spanning.push_back(i);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m_cells[Key(x, y)].push_back(i);
    }
}

bool CHollowWallJoins::CellRange(const RectF &b, int *x0, int *y0, int *x1, int *y1) const
{
    // Far-off or non-finite bounds (a damaged drawing) fall back to the plain comparison.
    constexpr double limit = 1 << 30;
    const double fx0 = std::floor((double(b.X) - m_originX) / m_cell);
    const double fy0 = std::floor((double(b.Y) - m_originY) / m_cell);
    const double fx1 = std::floor((double(b.X) + b.Width - m_originX) / m_cell);
    const double fy1 = std::floor((double(b.Y) + b.Height - m_originY) / m_cell);
    for (double v : {fx0, fy0, fx1, fy1}) {
        if (!std::isfinite(v) || v < -limit || v > limit)
            return false;
    }
    *x0 = int(fx0);
    *y0 = int(fy0);
    *x1 = int(fx1);
    *y1 = int(fy1);
    return true;
}

CHollowWallJoins::CellKey CHollowWallJoins::Key(int x, int y)
{
    return (CellKey(quint32(x)) << 32) | quint32(y);
}

void CHollowWallJoins::Candidates(const CHollowWall &wall, const std::function<void(CHollowWall &)> &visit) const
{
    if (!wall.HasInside() || m_entries.empty())
        return;
    const RectF &b = wall.InnerBounds();
    std::vector<int> candidates;
    int x0, y0, x1, y1;
    if (CellRange(b, &x0, &y0, &x1, &y1) && long(x1 - x0 + 1) * long(y1 - y0 + 1) <= MaxCellsPerQuery) {
        if (++m_stamp == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_stamp = 1;
        }
        auto take = [&](int i) {
            if (m_seen[size_t(i)] != m_stamp) {
                m_seen[size_t(i)] = m_stamp;
                candidates.push_back(i);
            }
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const auto cell = m_cells.find(Key(x, y));
                if (cell != m_cells.end())
                    for (int i : cell->second)
                        take(i);
            }
        for (int i : m_spanning)
            take(i);
        std::sort(candidates.begin(), candidates.end());
    } else {
        for (int i = 0; i < int(m_entries.size()); ++i)
            candidates.push_back(i);
    }
    for (int i : candidates) {
        CHollowWall *other = m_entries[size_t(i)].wall;
        if (other != &wall && wall.JoinsStyleOf(*other) && overlaps(b, m_entries[size_t(i)].bounds))
            visit(*other);
    }
}

void CHollowWallJoins::WalkCandidates(const CHollowWall &wall, const std::function<void(CHollowWall &)> &visit)
{
    if (g_openScope) {
        g_openScope->Index().Candidates(wall, visit);
        return;
    }
    const CLayers *layers = drawingState().currentStore.get();
    if (!layers || !wall.HasInside())
        return;
    ForEachWall(*layers, [&](CHollowWall &other) {
        if (&other != &wall && wall.JoinsStyleOf(other) && overlaps(wall.InnerBounds(), other.InnerBounds()))
            visit(other);
    });
}

std::vector<CHollowWall *> CHollowWallJoins::Joining(const CHollowWall &wall) const
{
    std::vector<CHollowWall *> found;
    Candidates(wall, [&](CHollowWall &other) {
        if (InsidesMeet(wall, other))
            found.push_back(&other);
    });
    return found;
}

std::vector<CHollowWall *> CHollowWallJoins::Find(const CHollowWall &wall)
{
    std::vector<CHollowWall *> found;
    WalkCandidates(wall, [&](CHollowWall &other) {
        if (InsidesMeet(wall, other))
            found.push_back(&other);
    });
    return found;
}

RectF CHollowWallJoins::ReachOfJoins(const CHollowWall &wall, float handleSize)
{
    RectF reach = wall.InnerBounds();
    WalkCandidates(wall, [&](CHollowWall &other) {
        RectF::Union(reach, reach, other.InnerBounds());
        if (other.IsSelected()) {
            // The handle squares sit on the end points of the axis.
            const auto &ends = other.GetPoints();
            const float s = handleSize;
            for (size_t i = 0; i < ends.size() && i < 2; ++i)
                RectF::Union(reach, reach, RectF(ends[i].X - s, ends[i].Y - s, 2 * s, 2 * s));
        }
    });
    return reach;
}
