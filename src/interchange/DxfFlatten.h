#pragma once

#include "platform/Path.h"

#include <vector>

// An object's outline as the points of a DXF polyline: line points as they are, each cubic curve
// as 17 points (t = 0, 1/16, ..., 1), up to the end of the first figure.
struct DxfOutline {
    std::vector<platform::PointF> points;
    bool closed = false;
};
DxfOutline FlattenForDxf(const platform::Path &path);
// Every figure of the path, flattened the same way.
std::vector<DxfOutline> FlattenFiguresForDxf(const platform::Path &path);
