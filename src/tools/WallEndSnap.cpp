/*
 * Moves a point onto the end of an existing wall of the chosen kinds when that end lies within the
 * preference distance. One search order serves three rules. ForEachWall walks the layer slots from
 * the highest down and each list from its tail, skipping layers that are not displayed and
 * enabled. The rules differ only in when a match stops the search.
 */
#include "tools/WallEndSnap.h"

#include "core/Settings.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "objects/AbstractWall.h"
#include "tools/HitSearch.h"

using platform::PointF;

namespace WallEndSnap
{
namespace
{
bool Takes(const CDrawObject &object, Kinds kinds)
{
    const int type = object.GetType();
    // 18 and 27 are the codes ToolCode gives Wall and HollowWall.
    return (type == 18 && kinds.solid) || (type == 27 && kinds.hollow);
}

bool Near(PointF a, PointF b)
{
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    const float distance = settings().SnapWallDistance;
    // Squared distances are compared strictly. With a distance of 10, an end 6 across and 8 down
    // (100) does not match, while one 6 across and 7 down (85) does.
    return dx * dx + dy * dy < distance * distance;
}

// Visits the walls of `kinds` in search order; `visit` answers true to end the search of that
// layer.
template <class Visit> void ForEachWall(CLayers &layers, Kinds kinds, Visit visit)
{
    for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
        if (!TakesPart(layers, slot, SearchLayers::DisplayedAndEnabled))
            continue;
        CLinkList &list = *layers.lists[size_t(slot)];
        for (list.ResetToTail(); list.HasCurrent(); list.Prev()) {
            const CDrawObject *object = list.Current();
            if (!object || !Takes(*object, kinds))
                continue;
            // A true answer breaks only this list's loop, so the next slot is still searched.
            if (visit(static_cast<const CAbstractWall &>(*object)))
                break;
        }
    }
}
} // namespace

bool Enabled()
{
    return settings().SnapWallEnds;
}

PointF AtPress(CLayers &layers, PointF point, Kinds kinds)
{
    if (!Enabled())
        return point;
    // Each later layer is tested against the point as already moved, so a match in one layer can
    // move the point within reach of an end in the next.
    ForEachWall(layers, kinds, [&](const CAbstractWall &wall) {
        for (const PointF end : {wall.Start(), wall.End()})
            if (Near(point, end)) {
                point = end;
                return true;
            }
        return false;
    });
    return point;
}

bool First(CLayers &layers, PointF &point, Kinds kinds)
{
    if (!Enabled())
        return false;
    bool found = false;
    // Once an end is found, the point stops moving. Every later wall answers true, which ends each
    // remaining layer at its first wall.
    ForEachWall(layers, kinds, [&](const CAbstractWall &wall) {
        for (const PointF end : {wall.Start(), wall.End()})
            if (!found && Near(point, end)) {
                point = end;
                found = true;
            }
        return found;
    });
    return found;
}

PointF Every(CLayers &layers, PointF point, Kinds kinds)
{
    if (!Enabled())
        return point;
    // The visitor always returns false, so every wall is visited and each match overwrites the
    // point; later ends are tested against the point as moved.
    ForEachWall(layers, kinds, [&](const CAbstractWall &wall) {
        for (const PointF end : {wall.Start(), wall.End()})
            if (Near(point, end))
                point = end;
        return false;
    });
    return point;
}
} // namespace WallEndSnap
