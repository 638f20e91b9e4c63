#pragma once

#include "platform/Geometry.h"

#include <functional>

class CDrawObject;
class CLayers;

// Which layers a search of the drawing takes part in.
enum class SearchLayers {
    All,                 // hidden layers too: Show only selected objects, Show all objects
    Displayed,           // the pointer, the eyedropper, the pointer's rubber band
    DisplayedAndEnabled, // the rotation tool, the text tools, wall ends, Delete, Inverse Selection
};

// The layers from 9 down to 0, each list from its tail (the top of the stacking order) to its head:
// `visit` sees the topmost object first and stops the walk by answering true. Returns the object
// it stopped at, or null.
CDrawObject *SearchTopDown(CLayers &layers, SearchLayers which, const std::function<bool(CDrawObject &)> &visit);

// Every object of the searched layers from layer 0 to 9, each list from its head to its tail.
void ForEachBottomUp(CLayers &layers, SearchLayers which, const std::function<void(CDrawObject &)> &visit);

// The topmost object under `point`: the first whose HitTest accepts it, group members skipped
// when `skipGroupMembers`.
CDrawObject *HitSearch(CLayers &layers, platform::PointF point, SearchLayers which, bool skipGroupMembers);
