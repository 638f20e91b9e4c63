#include "tools/ArrangeCommands.h"

#include "core/Ui.h"
#include "document/EditTransaction.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "objects/Group.h"
#include "objects/HandleId.h"
#include "objects/ObjectFlags.h"
#include "tools/HitSearch.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/Viewport.h"

#include <algorithm>
#include <functional>

using platform::PointF;
using platform::RectF;

namespace ArrangeCommands
{
namespace
{
// The lists the arrange commands work in: the layers shown and open to changes.
void forEachList(CLayers &layers, bool topDown, const std::function<void(int, CLinkList &)> &visit)
{
    for (int i = 0; i < CLayers::SlotCount; ++i) {
        const int slot = topDown ? CLayers::SlotCount - 1 - i : i;
        if (TakesPart(layers, slot, SearchLayers::DisplayedAndEnabled))
            visit(slot, *layers.lists[size_t(slot)]);
    }
}

// Walks `list` from the node next to one end towards the other and moves every selected object it
// meets to that end: the tail for `toTail`, else the head. The node to visit next is held in the
// bookmark while the cursor restacks the current one.
bool restack(CLinkList &list, bool toTail)
{
    const auto forward = [&] { toTail ? list.Prev() : list.Next(); };
    const auto back = [&] {
        // The node left behind was the end the walk started from when it has no neighbour there.
        if (list.HasCurrent())
            toTail ? list.Next() : list.Prev();
        else
            toTail ? list.Reset() : list.ResetToTail();
    };
    bool moved = false;
    toTail ? list.ResetToTail() : list.Reset();
    forward();
    while (list.HasCurrent()) {
        CDrawObject *object = list.Current();
        forward();
        list.SaveBookmark();
        if (object && object->IsSelected()) {
            back();
            toTail ? list.MoveToTail() : list.MoveToHead();
            moved = true;
        }
        list.RestoreBookmark();
    }
    return moved;
}

bool restackSelection(ToolContext &context, bool toTail)
{
    CLayers *layers = context.doc.store();
    if (!layers || context.doc.selection().SelectionList.empty())
        return false;
    EditTransaction edit(context.doc);
    bool moved = false;
    forEachList(*layers, false, [&](int, CLinkList &list) { moved = restack(list, toTail) || moved; });
    if (moved)
        edit.Commit();
    context.viewport.InvalidateAll();
    return moved;
}

float edgeOf(const RectF &b, Edge edge)
{
    switch (edge) {
    case Edge::Left:
        return b.X;
    case Edge::Right:
        return b.GetRight();
    case Edge::Top:
        return b.Y;
    case Edge::Bottom:
        return b.GetBottom();
    }
    return 0;
}

// Whether `edge` at `a` lies further out than at `b`.
bool outside(float a, float b, Edge edge)
{
    return edge == Edge::Left || edge == Edge::Top ? a < b : a > b;
}
} // namespace

bool BringToFront(ToolContext &context)
{
    return restackSelection(context, true);
}

bool SendToBack(ToolContext &context)
{
    return restackSelection(context, false);
}

bool Turns(const CDrawObject &object)
{
    return !object.IsLocked() && !object.IsGhost() && object.GetType() != ToolCode::Text;
}

void RefuseTextRotation()
{
    ui().message(QStringLiteral("Cannot rotate normal text. Use the vector text tool to create rotatable text."));
}

bool Rotate(ToolContext &context, float degrees)
{
    const std::vector<CDrawObject *> &selected = context.doc.selection().SelectionList;
    if (selected.empty())
        return false;
    bool turned = false;
    bool refused = false;
    {
        EditTransaction edit(context.doc);
        for (CDrawObject *object : selected) {
            if (object->GetType() == ToolCode::Text) {
                refused = true;
                continue;
            }
            turned = turned || (degrees != 0 && Turns(*object));
            object->Rotate(degrees, nullptr);
        }
        if (turned)
            edit.Commit();
    }
    context.viewport.InvalidateAll();
    if (refused)
        RefuseTextRotation();
    return turned;
}

bool Flip(ToolContext &context, int sx, int sy)
{
    const std::vector<CDrawObject *> &selected = context.doc.selection().SelectionList;
    if (selected.empty())
        return false;
    EditTransaction edit(context.doc);
    bool flipped = false;
    for (CDrawObject *object : selected) {
        flipped = flipped || Turns(*object);
        object->Flip(sx, sy, nullptr);
    }
    if (flipped)
        edit.Commit();
    context.viewport.InvalidateAll();
    return flipped;
}

bool Align(ToolContext &context, Edge edge)
{
    const std::vector<CDrawObject *> &selected = context.doc.selection().SelectionList;
    if (selected.size() < 2)
        return false;
    const CDrawObject *reference = selected.front();
    for (const CDrawObject *object : selected)
        if (outside(edgeOf(object->GetBounds(), edge), edgeOf(reference->GetBounds(), edge), edge))
            reference = object;
    const float target = edgeOf(reference->GetBounds(), edge);
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    EditTransaction edit(context.doc);
    bool moved = false;
    for (CDrawObject *object : selected) {
        if (object == reference)
            continue;
        const RectF before = object->GetBounds();
        const float d = target - edgeOf(before, edge);
        if (d == 0)
            continue;
        // A handle left current by a resize would stretch the object instead of moving it.
        object->SetHandle(HandleId::None);
        object->MoveHandle(horizontal ? PointF(d, 0) : PointF(0, d), nullptr, false);
        const RectF after = object->GetBounds();
        moved = moved || after.X != before.X || after.Y != before.Y;
    }
    if (moved)
        edit.Commit();
    context.viewport.InvalidateAll();
    return moved;
}

bool Group(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    Selection &selection = context.doc.selection();
    if (!layers || selection.SelectionList.size() < 2 || !layers->CurrentList())
        return false;
    // The members are the selected objects of the layers the command works in, topmost first; a
    // selected object on a hidden or disabled layer stays out.
    int found = 0;
    forEachList(*layers, true, [&](int, CLinkList &list) {
        for (list.ResetToTail(); list.HasCurrent(); list.Prev())
            if (CDrawObject *object = list.Current(); object && object->IsSelected())
                ++found;
    });
    if (found < 2)
        return false;
    EditTransaction edit(context.doc);
    CGroup::MemberList owned;
    forEachList(*layers, true, [&](int, CLinkList &list) {
        // From the tail: removing a node moves the cursor to the one before it, the next to visit.
        for (list.ResetToTail(); list.HasCurrent();) {
            CDrawObject *object = list.Current();
            if (object && object->IsSelected())
                owned.emplace_back(list.Remove());
            else
                list.Prev();
        }
    });
    auto group = std::make_unique<CGroup>();
    group->SetMembers(owned);
    // The group takes the current layer's number like every object added there: a store copy for
    // undo numbers it so, and the saved drawing must not change under an undo.
    CDrawObject *added = ToolActions::AddToCurrentLayer(context, std::move(group));
    selection.SelectionList.assign(1, added);
    selection.ActiveObject = added;
    added->Select(true);
    edit.Commit();
    context.viewport.InvalidateAll();
    return true;
}

bool Ungroup(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    Selection &selection = context.doc.selection();
    if (!layers || selection.SelectionList.empty())
        return false;
    EditTransaction edit(context.doc);
    std::vector<CDrawObject *> chosen;
    // Members go onto their layers after the walk, so that it never meets them as objects of a
    // list it has yet to visit.
    std::vector<std::pair<int, CDrawObject *>> returning;
    bool ungrouped = false;
    forEachList(*layers, false, [&](int slot, CLinkList &list) {
        for (list.Reset(); list.HasCurrent();) {
            CDrawObject *object = list.Current();
            if (!object || !object->IsSelected() || object->HasFlag(ObjectFlags::Grouped)) {
                list.Next();
                continue;
            }
            auto *group = dynamic_cast<CGroup *>(object);
            if (!group) {
                chosen.push_back(object);
                list.Next();
                continue;
            }
            // Removing moves the cursor back to the node before, or on to the next at the head.
            const bool atHead = list.cursor() == list.head();
            list.Remove();
            if (!atHead)
                list.Next();
            selection.Forget(group);
            CGroup::MemberList members = group->ReleaseMembers();
            for (std::unique_ptr<CDrawObject> &member : members) {
                // A member numbered for no layer (a damaged file) stays on its group's layer.
                const int home = CLayers::IsSlot(member->layer()) ? member->layer() : slot;
                returning.emplace_back(home, member.get());
            }
            for (auto it = members.rbegin(); it != members.rend(); ++it)
                chosen.push_back(it->release());
            delete group;
            ungrouped = true;
        }
    });
    for (const auto &[slot, member] : returning) {
        std::unique_ptr<CLinkList> &list = layers->lists[size_t(slot)];
        if (!list)
            list = std::make_unique<CLinkList>();
        list->Append(member);
        member->Select(true);
    }
    selection.SelectionList = chosen;
    selection.ActiveObject = chosen.empty() ? nullptr : chosen.front();
    for (CDrawObject *object : chosen)
        object->SetGrouped(false);
    if (ungrouped)
        edit.Commit();
    context.viewport.InvalidateAll();
    return ungrouped;
}

bool CanAlignOrGroup(const CTarnDoc &doc)
{
    return doc.selection().SelectionList.size() > 1;
}

bool CanUngroup(const CTarnDoc &doc)
{
    const Selection &s = doc.selection();
    const auto isGroup = [](const CDrawObject *object) { return dynamic_cast<const CGroup *>(object) != nullptr; };
    if (s.ActiveObject)
        return isGroup(s.ActiveObject);
    return std::any_of(s.SelectionList.begin(), s.SelectionList.end(), isGroup);
}
} // namespace ArrangeCommands
