/*
 * Backs the line-style palette. Width, dash and cap commands change the current pen and cap kinds
 * in DrawingAttributes, then apply them to the whole selection as one undo step. The Checked
 * queries report which button matches the current state. FamilyCommands turns family index f into
 * cap kind f + 1. CapChoices lists the plain line first, then four choices for each family.
 */
#include "tools/LineStyleCommands.h"

#include "core/CommandId.h"
#include "document/DrawingAttributes.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "objects/CapTable.h"
#include "objects/DrawObject.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "view/GestureState.h"

#include <algorithm>

namespace LineStyleCommands
{
namespace
{
using namespace CommandId;

// Each family's commands, in the order ending, starting, both, both with the dimension.
constexpr std::array<std::array<int, 4>, FamilyCount> FamilyCommands{{
    {CapTriangleEnd, CapTriangleStart, CapTriangleBoth, CapTriangleDimension},
    {CapLargeTriangleEnd, CapLargeTriangleStart, CapLargeTriangleBoth, CapLargeTriangleDimension},
    {CapArrowEnd, CapArrowStart, CapArrowBoth, CapArrowDimension},
    {CapLargeArrowEnd, CapLargeArrowStart, CapLargeArrowBoth, CapLargeArrowDimension},
    {CapCrossEnd, CapCrossStart, CapCrossBoth, CapCrossDimension},
    {CapLineEnd, CapLineStart, CapLineBoth, CapLineDimension},
    {CapForwardSlashEnd, CapForwardSlashStart, CapForwardSlashBoth, CapForwardSlashDimension},
    {CapBackwardSlashEnd, CapBackwardSlashStart, CapBackwardSlashBoth, CapBackwardSlashDimension},
    {CapCircleEnd, CapCircleStart, CapCircleBoth, CapCircleDimension},
}};

// Runs `change` on every selected object as one undo step, repainting each.
template <class Change> void ApplyToSelection(ToolContext &context, Change change)
{
    Selection &selection = context.doc.selection();
    // With nothing selected, no transaction opens; the attributes the caller already changed stay
    // changed.
    if (selection.SelectionList.empty())
        return;
    EditTransaction edit(context.doc);
    for (CDrawObject *object : selection.SelectionList) {
        // Invalidating before and after the change repaints both the area the object covered and
        // the area it covers now.
        ToolActions::Invalidate(context, *object);
        change(*object);
        ToolActions::Invalidate(context, *object);
    }
    edit.Commit();
}

void ApplyPenStyleToSelection(ToolContext &context)
{
    const platform::Pen &pen = context.attributes.CurrentPen;
    ApplyToSelection(context, [&](CDrawObject &object) { object.SetPenStyle(&pen); });
}

void ApplyCapsToSelection(ToolContext &context)
{
    DrawingAttributes &a = context.attributes;
    // The pen takes the cap kinds too, so objects drawn later carry them.
    ApplyCapKinds(a.CurrentPen, a.StartCapKind, a.EndCapKind);
    ApplyToSelection(context, [&](CDrawObject &object) { object.SetLineCaps(a.StartCapKind, a.EndCapKind); });
}

// Whether the palette shows the current pen: not while the selection or a grabbed object is
// what the user looks at.
bool ShowsCurrentPen(const ToolContext &context)
{
    const Selection &selection = context.doc.selection();
    // Width and dash buttons show the current pen only with an empty selection, and with no active
    // object or one whose track has moved.
    return selection.SelectionList.empty() && (!selection.ActiveObject || context.gesture.TrackMoved);
}
} // namespace

std::array<CapChoice, 4> FamilyButtons(int family)
{
    // An out-of-range family is clamped: -1 gives family 0 and cap kind 1.
    const int f = std::clamp(family, 0, FamilyCount - 1);
    // Kind 0 marks a plain end, so family kinds start at 1.
    const int kind = f + 1;
    const auto &c = FamilyCommands[size_t(f)];
    // For family 2 (kind 3), the choices are End (0, 3), Start (3, 0), Both (3, 3) and Dimension
    // (3, 3 with the dimension flag).
    return {CapChoice{c[0], 0, kind, false}, CapChoice{c[1], kind, 0, false}, CapChoice{c[2], kind, kind, false},
            CapChoice{c[3], kind, kind, true}};
}

const std::vector<CapChoice> &CapChoices()
{
    // The list is built once, so the pointers that CapChoiceOf answers stay valid.
    static const std::vector<CapChoice> choices = [] {
        std::vector<CapChoice> all{{CapPlainLine, 0, 0, false}};
        for (int f = 0; f < FamilyCount; ++f)
            for (const CapChoice &c : FamilyButtons(f))
                all.push_back(c);
        return all;
    }();
    return choices;
}

const CapChoice *CapChoiceOf(int command)
{
    // This is a linear search; a command not in the list gives null.
    for (const CapChoice &c : CapChoices())
        if (c.command == command)
            return &c;
    return nullptr;
}

void SetWidth(ToolContext &context, float width)
{
    platform::Pen &pen = context.attributes.CurrentPen;
    pen.SetWidth(width);
    // A width always resets the dash to solid, and SetDash always sets width 1, so a dashed pen
    // only ever has width 1.
    pen.SetDashStyle(platform::DashStyleSolid);
    ApplyPenStyleToSelection(context);
}

void SetDash(ToolContext &context, platform::DashStyle style)
{
    platform::Pen &pen = context.attributes.CurrentPen;
    pen.SetWidth(1.0f);
    pen.SetDashStyle(style);
    ApplyPenStyleToSelection(context);
}

void SetCaps(ToolContext &context, const CapChoice &choice)
{
    DrawingAttributes &a = context.attributes;
    a.StartCapKind = choice.startKind;
    a.EndCapKind = choice.endKind;
    // Only SetCaps changes DimensionCaps; SwitchCapFamily keeps it.
    a.DimensionCaps = choice.dimension;
    ApplyCapsToSelection(context);
}

void SwitchCapFamily(ToolContext &context, int kind)
{
    DrawingAttributes &a = context.attributes;
    // Only ends that already have a cap take the new family. Start 0 and end 3 switched to kind 5
    // gives start 0 and end 5.
    if (a.StartCapKind > 0)
        a.StartCapKind = kind;
    if (a.EndCapKind > 0)
        a.EndCapKind = kind;
    ApplyCapsToSelection(context);
}

bool WidthChecked(const ToolContext &context, float width)
{
    const platform::Pen &pen = context.attributes.CurrentPen;
    // The width must match exactly and the pen be solid, so a dashed pen checks no width button.
    return ShowsCurrentPen(context) && pen.GetWidth() == width && pen.GetDashStyle() == platform::DashStyleSolid;
}

bool DashChecked(const ToolContext &context, platform::DashStyle style)
{
    return ShowsCurrentPen(context) && context.attributes.CurrentPen.GetDashStyle() == style;
}

bool CapChecked(const ToolContext &context, const CapChoice &choice)
{
    const DrawingAttributes &a = context.attributes;
    // Unlike the width and dash queries, this ignores ShowsCurrentPen, so a cap button stays
    // checked while objects are selected.
    return a.StartCapKind == choice.startKind && a.EndCapKind == choice.endKind && a.DimensionCaps == choice.dimension;
}
} // namespace LineStyleCommands
