/*
 * Collects the hollow walls that have an inside from the objects a scope walks, descending into
 * groups, and indexes their inside bounds in a grid. A wall's joins are found first by overlapping
 * bounds and then by an exact region intersection. PaintScope objects form a stack through a
 * file-level pointer: each constructor pushes itself and each destructor restores the scope it
 * covered, so scopes must end in the reverse order they were opened. The static lookups ask only
 * the innermost scope, whose index is built at its first lookup.
 */
#include "objects/HollowWallJoins.h"

#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "platform/Region.h"

#include <optional>

using platform::RectF;

namespace
{
constexpr int GroupType = 25;
constexpr int HollowWallType = 27;

const CHollowWallJoins::PaintScope *g_openScope = nullptr;

// Touching counts: the exact test decides.
bool overlaps(const RectF &a, const RectF &b)
{
    // Edges are inclusive: boxes (0,0,2,2) and (2,0,2,2) share x 2 and count as overlapping.
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

// The hollow walls with an inside among the object and, for a group, its members.
void visitWalls(CDrawObject &object, const std::function<void(CHollowWall &)> &visit)
{
    const int type = object.GetType();
    if (type == GroupType) {
        if (const auto *group = dynamic_cast<const CGroup *>(&object))
            for (const std::unique_ptr<CDrawObject> &member : group->Members())
                if (member)
                    visitWalls(*member, visit);
    } else if (type == HollowWallType) {
        auto *wall = dynamic_cast<CHollowWall *>(&object);
        if (wall && wall->HasInside())
            visit(*wall);
    }
}
} // namespace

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

CHollowWallJoins::CHollowWallJoins(const ObjectWalk &walk, const RectF *area)
{
    walk([this, area](CDrawObject &object) {
        visitWalls(object, [this, area](CHollowWall &wall) {
            // With an area, only walls whose inside bounds reach it are kept; with none, every
            // wall is indexed. Both vectors grow together, so grid index i names both the wall and
            // its bounds.
            if (!area || overlaps(wall.InnerBounds(), *area)) {
                m_walls.push_back(&wall);
                m_insides.push_back(wall.InnerBounds());
            }
        });
    });
    m_grid.Build(m_insides);
}

void CHollowWallJoins::Candidates(const CHollowWall &wall, const std::function<void(CHollowWall &)> &visit) const
{
    if (!wall.HasInside() || m_walls.empty())
        return;
    const RectF &b = wall.InnerBounds();
    std::vector<std::uint32_t> candidates;
    m_grid.Candidates(b, candidates);
    for (std::uint32_t i : candidates) {
        CHollowWall *other = m_walls[i];
        // The grid's candidates are checked again: the wall itself, walls of another style and
        // boxes that do not meet are skipped.
        if (other != &wall && wall.JoinsStyleOf(*other) && overlaps(b, m_insides[i]))
            visit(*other);
    }
}

void CHollowWallJoins::WalkCandidates(const CHollowWall &wall, const std::function<void(CHollowWall &)> &visit)
{
    // Outside any scope nothing is visited, so Find answers empty and ReachOfJoins the wall's own
    // inside bounds.
    if (g_openScope)
        g_openScope->Index().Candidates(wall, visit);
}

std::vector<CHollowWall *> CHollowWallJoins::Find(const CHollowWall &wall)
{
    std::vector<CHollowWall *> found;
    // The wall's own area is made once for all its candidates.
    std::optional<platform::Region> own;
    WalkCandidates(wall, [&](CHollowWall &other) {
        // The wall's region is built only at its first candidate, so a wall with none builds no
        // region.
        if (!own)
            own.emplace(wall.InnerPath());
        if (own->Intersects(platform::Region(other.InnerPath())))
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
            // Only the first two points, the axis ends, get squares: an end at (10,0) with s 3
            // adds the square from (7,-3) to (13,3).
            for (size_t i = 0; i < ends.size() && i < 2; ++i)
                RectF::Union(reach, reach, RectF(ends[i].X - s, ends[i].Y - s, 2 * s, 2 * s));
        }
    });
    return reach;
}
