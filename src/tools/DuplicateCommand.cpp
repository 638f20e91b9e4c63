/*
 * Converts the Duplicate settings between real-world inches and drawing units, and runs the copy
 * rounds. Duplicate copies a fixed list of the selected objects count times. It adds each copy to
 * the current layer and moves it by k times the offset. All of this runs inside one
 * EditTransaction, which is committed only when at least one copy was added.
 */
#include "tools/DuplicateCommand.h"

#include "core/Settings.h"
#include "document/EditTransaction.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"
#include "objects/HandleId.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "view/Viewport.h"

#include <algorithm>
#include <vector>

using platform::PointF;

namespace DuplicateCommand
{
namespace
{
float scale()
{
    // A scale setting below 1 counts as 1, so the conversions never divide by zero or by a
    // negative number.
    return float(std::max(ScaleSetting, 1));
}
} // namespace

float InchesToDrawing(float inches)
{
    // Units grow with PixelsPerInch and shrink with the scale: doubling the scale halves the
    // drawing offset for the same inches.
    return inches * float(PixelsPerInch) / scale();
}

float DrawingToInches(float units)
{
    return units * scale() / float(PixelsPerInch);
}

Copies FromSettings()
{
    const AppSettings &s = settings();
    Copies copies;
    copies.count = std::clamp(s.DuplicateCount, MinimumCount, MaximumCount);
    copies.offset = PointF(InchesToDrawing(s.HorizontalDuplicateOffset),
                           InchesToDrawing(s.VerticalDuplicateOffset));
    return copies;
}

void ToSettings(const Copies &copies)
{
    AppSettings &s = settings();
    s.DuplicateCount = copies.count;
    s.HorizontalDuplicateOffset = DrawingToInches(copies.offset.X);
    s.VerticalDuplicateOffset = DrawingToInches(copies.offset.Y);
}

bool Duplicate(ToolContext &context, const Copies &copies)
{
    CLayers *layers = context.doc.store();
    Selection &selection = context.doc.selection();
    if (!layers || !layers->CurrentList() || selection.SelectionList.empty())
        return false;
    // The sources are taken once, so every round copies the same objects while the selection is
    // rewritten below.
    const std::vector<CDrawObject *> sources = selection.SelectionList;
    const int count = std::clamp(copies.count, MinimumCount, MaximumCount);
    EditTransaction edit(context.doc);
    std::vector<CDrawObject *> kept;
    for (int k = 1; k <= count; ++k) {
        // Cleared each round, so only the last round's copies are left for the selection.
        kept.clear();
        const PointF offset(float(k) * copies.offset.X, float(k) * copies.offset.Y);
        for (CDrawObject *source : sources) {
            // Each source is unselected before it is cloned.
            source->Select(false);
            std::unique_ptr<CDrawObject> copy = source->Clone();
            if (!copy)
                continue;
            copy->SetHandle(HandleId::None);
            CDrawObject *added = ToolActions::AddToCurrentLayer(context, std::move(copy));
            if (!added)
                continue;
            // The copy is the active object while it is moved. The field is cleared after the
            // rounds.
            selection.ActiveObject = added;
            // For example, round 3 with an offset of (10, 0) moves the copy 30 units to the right.
            added->MoveHandle(offset, nullptr, false);
            kept.push_back(added);
        }
    }
    selection.ActiveObject = nullptr;
    if (kept.empty()) {
        // Nothing could be copied: the sources keep their selection.
        for (CDrawObject *source : sources)
            source->Select(true);
        return false;
    }
    selection.SelectionList = kept;
    for (CDrawObject *copy : kept)
        copy->Select(true);
    edit.Commit();
    context.viewport.InvalidateAll();
    return true;
}
} // namespace DuplicateCommand
