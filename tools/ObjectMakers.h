#pragma once

#include "objects/DrawObject.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <random>
#include <vector>

// One way to make a finished object of each stored kind inside a given box, the way a user's
// gesture would, without asking anything. The generators of benchmark drawings and of the sample
// drawings share it, so that both cover every kind there is.
struct KindMaker {
    int code;
    std::function<std::unique_ptr<CDrawObject>(const platform::RectF &box, std::mt19937 &random)> make;
};

const std::vector<KindMaker> &KindMakers();

// A shape of `Kind` (made from `args`) dragged from `from` to `to` and finished, as the mouse would
// make it; null when it is refused.
template <class Kind, class... Args>
std::unique_ptr<CDrawObject> DragOut(platform::PointF from, platform::PointF to, Args &&...args)
{
    auto object = std::make_unique<Kind>(std::forward<Args>(args)...);
    object->AddPoint(from);
    object->TrackPoint(to);
    return object->FinishCreate(false) ? std::move(object) : nullptr;
}
