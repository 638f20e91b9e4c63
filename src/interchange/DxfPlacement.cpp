/*
 * Turns the collected DXF shapes into drawing objects and hands them to the layer store. Place
 * finds the bounding box of all points, scales them uniformly so the drawing fills half the target
 * along its tighter axis, and flips y. It builds one object per placeable shape and wraps each
 * slot's objects in one group. AddToStore then names the mapped slots and moves each group into
 * its slot's list, releasing ownership to it.
 */
#include "interchange/DxfPlacement.h"

#include "document/LinkList.h"
#include "interchange/DxfText.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Line.h"
#include "objects/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using platform::PointF;

namespace DxfPlacement
{
namespace
{
// What every imported object is drawn with: a hair line in black over white.
const platform::Pen &importPen()
{
    // A function-local static lives until the program ends; every imported object and group keeps
    // the address of this one pen and brush.
    static const platform::Pen pen(0xFF000000, 0.01f);
    return pen;
}

const platform::Brush &importBrush()
{
    static const platform::Brush brush(0xFFFFFFFF);
    return brush;
}

std::unique_ptr<CDrawObject> makeObject(DxfShapes::Kind kind)
{
    switch (kind) {
    case DxfShapes::Kind::Line:
        // A line has no fill and would only drop the brush again.
        return std::make_unique<CLine>(&importPen(), nullptr);
    case DxfShapes::Kind::Ellipse:
        return std::make_unique<CEllipse>(&importPen(), &importBrush());
    case DxfShapes::Kind::Polygon:
        return std::make_unique<CPolygon>(&importPen(), &importBrush());
    }
    return nullptr;
}

// Shapes that would make an object without extent are left out rather than finished into one that
// refuses itself with a beep.
bool placeable(const DxfShapes::Shape &shape, const PointF *p)
{
    // A line needs exactly its two end points. An ellipse needs two corners that differ in both x
    // and y, so a zero width or height is skipped. A polygon needs at least two points.
    if (shape.kind == DxfShapes::Kind::Line)
        return shape.count == 2;
    if (shape.kind == DxfShapes::Kind::Ellipse)
        return shape.count == 2 && p[0].X != p[1].X && p[0].Y != p[1].Y;
    return shape.count >= 2;
}

constexpr std::size_t ProgressEvery = 4096;
} // namespace

Groups Place(const DxfShapes &shapes, float targetWidth, float targetHeight, const Progress &progress)
{
    Groups groups;
    if (shapes.points.empty())
        return groups;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const PointF &p : shapes.points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    const float w = maxX - minX;
    const float h = maxY - minY;
    // Also refuses extents that overflowed or came from non-numbers.
    if (!(targetWidth > 0) || !(targetHeight > 0) || !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return groups;
    // The axis that is larger relative to its target decides. Example: w 100, h 50, target 800 by
    // 600: 50/600 < 100/800, so scale = 800 / 2 / 100 = 4, giving 400 by 200.
    const float scale = h / targetHeight < w / targetWidth ? targetWidth / 2 / w : targetHeight / 2 / h;

    std::array<CGroup::MemberList, CLayers::SlotCount> members;
    std::vector<PointF> placed;
    const std::size_t total = shapes.shapes.size();
    // Collected in reverse import order: the group stores its members reversed again, so they are
    // drawn in the order they were imported.
    for (std::size_t n = 0; n < total; ++n) {
        // Checked on the first shape and every 4096th. On cancel the objects built so far are
        // destroyed with their unique_ptrs.
        if (progress && n % ProgressEvery == 0 && !progress(n, total))
            return Groups{};
        const DxfShapes::Shape &shape = shapes.shapes[total - 1 - n];
        const PointF *from = shapes.points.data() + shape.first;
        // IsSlot is checked before the slot is used as an index into members.
        if (!CLayers::IsSlot(shape.slot) || !placeable(shape, from))
            continue;
        // The one buffer is reused for every shape and only resized.
        placed.resize(shape.count);
        for (std::uint32_t i = 0; i < shape.count; ++i)
            placed[i] = PointF((from[i].X - minX) * scale, (maxY - from[i].Y) * scale);
        std::unique_ptr<CDrawObject> object = makeObject(shape.kind);
        for (const PointF &p : placed)
            object->AddPoint(p);
        // An object that refuses to finish is dropped at the end of this pass.
        if (!object->FinishCreate(false))
            continue;
        object->SetLayer(shape.slot);
        members[std::size_t(shape.slot)].push_back(std::move(object));
    }
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (members[slot].empty())
            continue;
        auto group = std::make_unique<CGroup>();
        group->SetPen(&importPen());
        group->SetBrush(&importBrush());
        group->SetMembers(members[slot]);
        group->SetLayer(slot);
        groups[slot] = std::move(group);
    }
    return groups;
}

void NameSlots(CLayers &store, int firstSlot, const std::vector<std::string> &layerNames)
{
    for (std::size_t k = 0; k < layerNames.size(); ++k) {
        const int slot = firstSlot + int(k);
        // Slots only ascend with k, so once one is out of range, all later names are too.
        if (!CLayers::IsSlot(slot))
            break;
        // A slot gets its list even when no group lands on it, so the named layer exists.
        if (!store.lists[slot])
            store.lists[slot] = std::make_unique<CLinkList>();
        store.SetName(slot, DxfText::Decode(layerNames[k]));
        store.displayFlags[slot] = 1;
        store.enabledFlags[slot] = 1;
    }
}

int AddToStore(CLayers &store, const DxfShapes &shapes, Groups &groups)
{
    NameSlots(store, shapes.firstSlot, shapes.layerNames);
    int added = 0;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!groups[slot])
            continue;
        if (!store.lists[slot])
            store.lists[slot] = std::make_unique<CLinkList>();
        // After release the store's list owns the group, and the caller's array holds null for
        // that slot.
        store.lists[slot]->Append(groups[slot].release());
        ++added;
    }
    return added;
}
} // namespace DxfPlacement
