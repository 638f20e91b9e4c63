#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

class CDrawObject;

// One way to make a finished object of each stored kind inside a given box, the way a user's
// gesture would, without asking anything. The generators of benchmark drawings and of the sample
// drawings share it, so that both cover every kind there is.
struct KindMaker {
    int code;
    std::function<std::unique_ptr<CDrawObject>(const platform::RectF &box, std::mt19937 &random)> make;
};

const std::vector<KindMaker> &KindMakers();
