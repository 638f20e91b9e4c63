#pragma once

#include "objects/HollowWallJoins.h"
#include "platform/Geometry.h"

class CLayers;
namespace platform
{
class Graphics;
}

// Draws the objects of every displayed layer that has a list, slot 0 first, each list from its
// head to its tail, so that later slots and later objects lie on top. The view, the printer and
// the picture export all paint the drawing through this one traversal; only complete objects are
// drawn (an object still being created is drawn by whoever creates it). Every caller of Draw asks
// for the refreshed form (1), in which dimension lines recompute and draw their labels.
//
// With `area` (drawing units), objects whose painted extent misses it are not drawn at all: the
// caller repaints only that area and must have widened it by whatever its raster adds around a
// shape (anti-aliasing, hair lines one device pixel wide).
void PaintLayers(platform::Graphics &g, const CLayers &layers, const platform::RectF *area = nullptr);

// The objects whose hollow walls may join the walls of `layers`: the top-level objects of the
// displayed and enabled layers, slot 9 down to 0, each list from head to tail.
CHollowWallJoins::ObjectWalk JoinableObjects(const CLayers &layers);

// Opens the scope in which the hollow walls of `layers` find their joins, for painting or
// measuring objects of that store outside PaintLayers (an object being placed or dragged).
class StoreJoinScope
{
public:
    explicit StoreJoinScope(const CLayers &layers, const platform::RectF *area = nullptr)
        : m_scope(area, JoinableObjects(layers))
    {
    }

private:
    CHollowWallJoins::PaintScope m_scope;
};
