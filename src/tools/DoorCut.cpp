#include "tools/DoorCut.h"

#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/Arc.h"
#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "objects/Line.h"
#include "objects/Wall.h"
#include "tools/Tool.h"

#include <cmath>
#include <numbers>
#include <vector>

using platform::PointF;

namespace DoorCut
{
namespace
{
float Distance(PointF a, PointF b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// A piece of `wall` from `from` to `to`: the wall's kind, pen, fill and font, flat ends.
std::unique_ptr<CDrawObject> Piece(const CAbstractWall &wall, PointF from, PointF to)
{
    std::unique_ptr<CAbstractWall> piece;
    if (const auto *hollow = dynamic_cast<const CHollowWall *>(&wall)) {
        auto made = std::make_unique<CHollowWall>(wall.GetPen(), wall.GetBrush(), wall.GetFont(), 0, true);
        made->SetThickness(hollow->Thickness());
        piece = std::move(made);
    } else {
        piece = std::make_unique<CWall>(wall.GetPen(), wall.GetBrush(), wall.GetFont(), 0, true);
    }
    piece->AddPoint(from);
    piece->TrackPoint(to);
    if (!piece->FinishCreate(true))
        return nullptr;
    piece->SetLayer(wall.layer());
    return piece;
}

// The door in the opening from the hinge `hinge` to `latch`: the leaf standing square to the wall
// at the hinge, as wide as the opening, and the quarter circle its free end sweeps to the latch.
void AddDoor(CGroup::MemberList &members, const CAbstractWall &wall, PointF hinge, PointF latch)
{
    const float width = Distance(hinge, latch);
    const platform::Pen pen(wall.GetPen() ? wall.GetPen()->GetColor() : 0xFF000000, 1.0f);
    // Drawn as for a wall running to the right, then turned to the wall's direction about the hinge.
    const PointF open(hinge.X, hinge.Y - width);
    const PointF closed(hinge.X + width, hinge.Y);
    const float degrees = float(std::atan2(latch.Y - hinge.Y, latch.X - hinge.X) * 180.0 / std::numbers::pi);
    const platform::RectF about(hinge.X, hinge.Y, 0.0f, 0.0f);

    std::unique_ptr<CDrawObject> parts[2];
    parts[0] = std::make_unique<CLine>(&pen, nullptr);
    parts[0]->AddPoint(hinge);
    parts[0]->TrackPoint(open);
    parts[1] = std::make_unique<CArc>(&pen, nullptr);
    parts[1]->AddPoint(open);
    parts[1]->TrackPoint(closed);
    for (std::unique_ptr<CDrawObject> &part : parts) {
        if (!part->FinishCreate(false))
            continue;
        part->SetPlaced(true);
        part->SetLayer(wall.layer());
        part->Rotate(degrees, &about);
        members.push_back(std::move(part));
    }
}

// The groups from `top` down to the one whose own member `target` is; empty when `top` is the
// target or does not hold it.
bool GroupsAbove(CDrawObject &top, const CDrawObject *target, std::vector<CGroup *> &chain)
{
    auto *group = top.GetType() == 25 ? static_cast<CGroup *>(&top) : nullptr;
    if (!group)
        return false;
    chain.push_back(group);
    for (const std::unique_ptr<CDrawObject> &member : group->Members())
        if (member.get() == target || GroupsAbove(*member, target, chain))
            return true;
    chain.pop_back();
    return false;
}

// Replaces `top` in the list of the first displayed layer from 9 down that holds it: the list
// forgets it and takes `replacement` at its tail. Answers `top`, now the caller's, or null.
std::unique_ptr<CDrawObject> ReplaceInList(CLayers &layers, CDrawObject &top, std::unique_ptr<CDrawObject> replacement)
{
    for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        CLinkList &list = *layers.lists[size_t(slot)];
        for (list.ResetToTail(); list.HasCurrent(); list.Prev()) {
            if (list.Current() != &top)
                continue;
            std::unique_ptr<CDrawObject> removed(list.Remove());
            list.Append(replacement.release());
            return removed;
        }
    }
    return nullptr;
}
} // namespace

Result Cut(ToolContext &context, CDrawObject &top, CAbstractWall &wall, PointF a, PointF b, bool drawDoor)
{
    const PointF p0 = wall.Start();
    const PointF p1 = wall.End();
    const bool aNearer = Distance(p0, b) > Distance(p0, a);
    const PointF q1 = aNearer ? a : b;
    const PointF q2 = aNearer ? b : a;
    const bool fromStart = q1 == p0;
    const bool toEnd = q2 == p1;
    std::vector<CGroup *> groups;
    GroupsAbove(top, &wall, groups);
    if (fromStart && toEnd)
        return Result::Unchanged;
    if (fromStart || toEnd) {
        const bool rebuilt = toEnd ? wall.SetEnds(p0, q1) : wall.SetEnds(q2, p1);
        if (!rebuilt)
            wall.SetEnds(p0, p1);
        // The groups around the wall take its new box.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
            (*it)->RefreshMemberBoxes();
        return rebuilt ? Result::Shortened : Result::Unchanged;
    }

    CGroup::MemberList pieces;
    pieces.push_back(Piece(wall, p0, q1));
    if (pieces.back())
        pieces.push_back(Piece(wall, p1, q2));
    if (!pieces.back())
        return Result::Unchanged;
    if (drawDoor)
        AddDoor(pieces, wall, a, b);
    auto group = std::make_unique<CGroup>();
    group->SetMembers(pieces);
    group->SetLayer(wall.layer());

    context.doc.selection().Forget(&wall);
    std::unique_ptr<CDrawObject> removed;
    if (groups.empty()) {
        if (CLayers *layers = context.doc.store())
            removed = ReplaceInList(*layers, top, std::move(group));
    } else {
        removed = groups.back()->ReplaceMember(&wall, std::move(group));
        for (auto it = groups.rbegin() + 1; it != groups.rend(); ++it)
            (*it)->RefreshMemberBoxes();
    }
    return removed ? Result::Split : Result::Unchanged;
}
} // namespace DoorCut
