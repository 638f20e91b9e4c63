#pragma once

#include "platform/Geometry.h"
#include "platform/RectGrid.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CDrawObject;
class CHollowWall;

// Finds the hollow walls whose insides join a wall's inside: walls on the displayed and enabled
// layers, group members included, of the same style, whose insides meet. Every hollow wall asks
// while it paints, so a whole-drawing repaint must not compare every wall with every other: the
// candidates come from a grid over the insides' bounds, and only those whose bounds overlap get
// the exact area test.
//
// A wall knows nothing of the drawing it lies in: whoever paints or measures a store opens a
// PaintScope over that store's objects, and the walls find their joins there. Outside any scope a
// wall joins nothing. So two stores (the open drawing and a preview, a paste buffer, a library)
// never see each other's walls.
class CHollowWallJoins
{
public:
    // Calls its argument for top-level objects of the displayed and enabled layers, slot 9 down to
    // 0, each list from head to tail: every one whose walls may matter, and any others it likes.
    using ObjectWalk = std::function<void(const std::function<void(CDrawObject &)> &visit)>;

    // An index of the walls among the objects `walk` visits that serves every lookup while the
    // scope lives; the innermost open scope answers. Painting a store opens one over it, so the
    // index is built once per repaint rather than a walk over the whole store for each wall;
    // nothing may change the walls while it is open. A repaint of an area indexes only the walls
    // whose inside reaches into it: a joining wall whose inside lies wholly outside adds no pixel
    // inside the area, whichever wall paints the joint. A painter that already knows which
    // objects reach into the area hands only those over.
    class PaintScope
    {
    public:
        PaintScope(const platform::RectF *area, ObjectWalk walk);
        ~PaintScope();
        PaintScope(const PaintScope &) = delete;
        PaintScope &operator=(const PaintScope &) = delete;

        // The index, built at the first lookup: a repaint with no hollow wall to paint never
        // walks the drawing for one.
        const CHollowWallJoins &Index() const;

    private:
        const platform::RectF *m_area;
        ObjectWalk m_walk;
        mutable std::unique_ptr<CHollowWallJoins> m_index;
        const PaintScope *m_outer;
    };

    // Indexes the walls among the objects `walk` visits (and their group members).
    CHollowWallJoins(const ObjectWalk &walk, const platform::RectF *area);

    // The walls that join `wall`, in the order of the layer walk, from the open scope's index;
    // none outside a scope.
    static std::vector<CHollowWall *> Find(const CHollowWall &wall);
    // Bounds of all that painting `wall` may cover because of its joins: the insides of the walls
    // that may join it (their areas are not compared, so this is never less) and the handles of
    // the selected ones (squares of handleSize centred on the ends). The wall's own inside bounds
    // when there are none.
    static platform::RectF ReachOfJoins(const CHollowWall &wall, float handleSize);

private:
    // Calls visit for every wall of joining style whose inside's bounds meet the wall's.
    void Candidates(const CHollowWall &wall, const std::function<void(CHollowWall &)> &visit) const;
    static void WalkCandidates(const CHollowWall &wall, const std::function<void(CHollowWall &)> &visit);

    std::vector<CHollowWall *> m_walls;
    std::vector<platform::RectF> m_insides;
    platform::RectGrid m_grid;
};
