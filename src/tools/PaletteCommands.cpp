/*
 * Implements the palette clicks in two stages. Each function first updates the drawing attributes
 * and the fill descriptor words that later objects take. It then hands a per-object lambda to
 * applyToSelection, which runs it on each non-null selected object inside one EditTransaction and
 * repaints everything. Objects of the two type codes isText accepts get a pen where other objects
 * get a brush, or the reverse.
 */
#include "tools/PaletteCommands.h"

#include "document/DrawingAttributes.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "objects/FillDescriptor.h"
#include "tools/Tool.h"
#include "view/Viewport.h"

#include <functional>

using platform::ARGB;

namespace PaletteCommands
{
namespace
{
// The pattern colours: no command changes them.
constexpr ARGB PatternForeground = 0xFF000000;
constexpr ARGB PatternBackground = 0xFFFFFFFF;

bool isText(const CDrawObject &object)
{
    return object.GetType() == 2 || object.GetType() == 3;
}

// Gives every selected object its share of the click as one undo step.
bool applyToSelection(ToolContext &context, const std::function<void(CDrawObject &)> &apply)
{
    const std::vector<CDrawObject *> &selected = context.doc.selection().SelectionList;
    // With nothing selected or no layer store, the document is left untouched and the answer is
    // false, but the attribute changes the caller already made stay in place.
    if (selected.empty() || !context.doc.store())
        return false;
    EditTransaction edit(context.doc);
    for (CDrawObject *object : selected)
        if (object)
            apply(*object);
    edit.Commit();
    context.viewport.InvalidateAll();
    return true;
}
} // namespace

bool ApplyFillColor(ToolContext &context, int index, ARGB color)
{
    DrawingAttributes &a = context.attributes;
    a.CurrentFill = platform::Brush(color);
    // The first descriptor word is 0 for a plain colour and 2 for a pattern (see ApplyPattern);
    // here the colour sits in the third word and the clicked index in the fourth.
    fillDescriptor().words = {0, 0, color, quint32(index)};
    // New text takes the colour as its background too, also after the no-pattern item took that away.
    a.TextPen = platform::Pen(color, 1.0f);
    a.HasTextPen = true;
    // Text keeps its background in a pen, so it gets a one-unit pen of the colour rather than the
    // fill brush.
    const platform::Pen background(color, 1.0f);
    return applyToSelection(context, [&](CDrawObject &object) {
        if (isText(object))
            object.SetPen(&background);
        else
            object.SetBrush(&a.CurrentFill);
    });
}

bool ApplyOutlineColor(ToolContext &context, ARGB color)
{
    DrawingAttributes &a = context.attributes;
    a.CurrentPen.SetColor(color);
    a.TextBrush = platform::Brush(color);
    return applyToSelection(context, [&](CDrawObject &object) {
        if (isText(object))
            object.SetBrush(&a.TextBrush);
        else
            object.SetPenColor(&a.CurrentPen, color);
    });
}

bool ApplyPattern(ToolContext &context, int item, const styling::Pattern &pattern)
{
    DrawingAttributes &a = context.attributes;
    a.CurrentFill = styling::PatternBrush(pattern, PatternForeground, PatternBackground);
    // The text brush, which ApplyOutlineColor uses as the text colour, takes the pattern as well,
    // so new text is drawn with it.
    a.TextBrush = a.CurrentFill;
    fillDescriptor().words = {2, PatternBackground, PatternForeground, quint32(item)};
    return applyToSelection(context, [&](CDrawObject &object) { object.SetBrush(&a.CurrentFill); });
}

bool RemoveFill(ToolContext &context)
{
    DrawingAttributes &a = context.attributes;
    a.CurrentFill = platform::Brush();
    // Clearing HasTextPen leaves new text without a background until ApplyFillColor sets one
    // again.
    a.HasTextPen = false;
    fillDescriptor().words = {0, 0, 0, 0};
    return applyToSelection(context, [&](CDrawObject &object) {
        if (isText(object))
            object.SetPen(nullptr);
        else
            object.SetBrush(nullptr);
    });
}
} // namespace PaletteCommands
