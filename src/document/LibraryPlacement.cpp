/*
 * Turns a library group into a placed drawing object, and computes shape-keeping thumbnail boxes.
 */
#include "document/LibraryPlacement.h"

#include "objects/Group.h"
#include "objects/HandleId.h"

#include <algorithm>

using platform::PointF;
using platform::RectF;

namespace LibraryPlacement
{
std::unique_ptr<CDrawObject> CopyInto(const CGroup &object, const RectF &target, bool originalSize, int layer)
{
    std::unique_ptr<CGroup> copy = object.CloneOnLayer(layer);
    copy->SetName(object.GetName());
    copy->Select(false);
    const RectF from = copy->GetBounds();
    copy->SetHandle(HandleId::None);
    // Moving with no handle shifts the whole copy: bounds at (5, 5) and a target at (100, 100)
    // shift it by (95, 95).
    copy->MoveHandle(PointF(target.X - from.X, target.Y - from.Y), nullptr, true);
    if (!originalSize) {
        const RectF moved = copy->GetBounds();
        copy->SetHandle(HandleId::BottomRight);
        // Drags the bottom-right corner by the size difference: a 10 x 20 copy in a 40 x 40 target
        // moves it by (30, 20).
        copy->MoveHandle(PointF(target.Width - moved.Width, target.Height - moved.Height), nullptr, true);
    }
    copy->SetHandle(HandleId::None);
    return copy;
}

RectF FitCentred(const RectF &bounds, const RectF &square)
{
    if (bounds.Width <= 0 || bounds.Height <= 0)
        return square;
    // Bounds of 200 x 100 in a 50 x 50 square scale by min(0.25, 0.5) = 0.25 to 50 x 25, placed
    // 12.5 down.
    const float scale = std::min(square.Width / bounds.Width, square.Height / bounds.Height);
    const float w = bounds.Width * scale;
    const float h = bounds.Height * scale;
    return RectF(square.X + (square.Width - w) / 2, square.Y + (square.Height - h) / 2, w, h);
}
} // namespace LibraryPlacement
