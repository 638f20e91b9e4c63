#pragma once

#include "platform/Geometry.h"

class CLayers;

// Wall-end snapping: a new wall's point moves onto the end of an existing wall when it comes
// nearer than the snapping distance (strictly). Only the ends of walls directly on the displayed,
// enabled layers count; each rule walks the layers from 9 down to 0 and each list from its tail,
// testing a wall's start before its end. The rules differ by the event that snaps.
namespace WallEndSnap
{
// Which walls' ends a search takes.
struct Kinds {
    bool solid = false;
    bool hollow = false;
    // The walls of the type code a wall tool makes (18 solid, 27 hollow).
    static Kinds Of(int wallType) { return {wallType == 18, wallType == 27}; }
};

// Whether the preferences have wall-end snapping on.
bool Enabled();

// The press of the single-wall tools: in each layer the first end that matches moves the point
// and ends that layer's search; the lower layers go on from the moved point.
platform::PointF AtPress(CLayers &layers, platform::PointF point, Kinds kinds);
// Moves and the single walls' release: the first end that matches in the whole search. False,
// with `point` unchanged, when none does.
bool First(CLayers &layers, platform::PointF &point, Kinds kinds);
// The continuous tools' presses and right click: every end that matches moves the point, so the
// last one found wins.
platform::PointF Every(CLayers &layers, platform::PointF point, Kinds kinds);
} // namespace WallEndSnap
