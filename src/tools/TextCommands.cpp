/*
 * Carries out the Font and alignment commands. StartingChoice fills the font chooser from three
 * sources, each overriding the last: the attributes for new text, then the active object, then the
 * open entry. ApplyFont and SetAlignment write a choice back into the attributes, then into the
 * open entry, then into the selected objects that have a font. ApplyToSelectedText wraps those
 * per-object edits in one EditTransaction, which it commits only when some edit reports true.
 */
#include "tools/TextCommands.h"

#include "document/DrawingAttributes.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "tools/TextEntry.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"

namespace TextCommands
{
namespace
{
// Every colour is OR-ed with this so its alpha byte is full: 0x80FF0000 | OpaqueBlack gives
// 0xFFFF0000.
constexpr platform::ARGB OpaqueBlack = 0xFF000000;

// Runs `change` on every selected object that has a font, as one undo step.
template <class Change> void ApplyToSelectedText(ToolContext &context, Change change)
{
    Selection &selection = context.doc.selection();
    EditTransaction edit(context.doc);
    bool changed = false;
    for (CDrawObject *object : selection.SelectionList) {
        if (!object->GetFont())
            continue;
        // Repainting both before and after the change covers both the old and the new extent of
        // the text.
        ToolActions::Invalidate(context, *object);
        // The change is called first, so the short-circuit of || cannot skip it once changed is
        // already true.
        changed = change(*object) || changed;
        ToolActions::Invalidate(context, *object);
    }
    // When no object reported a change, the transaction is left uncommitted.
    if (changed)
        edit.Commit();
}
} // namespace

bool IsVerticalFace(const QString &family)
{
    return family.startsWith(QLatin1Char('@'));
}

FontChoice StartingChoice(const ToolContext &context, const CTextEntry &entry)
{
    const DrawingAttributes &a = context.attributes;
    FontChoice choice{a.TextFont, a.TextVertical, OpaqueBlack};
    if (a.TextBrush.GetType() == platform::BrushTypeSolidColor)
        choice.color = a.TextBrush.GetColor() | OpaqueBlack;
    const CDrawObject *active = context.doc.selection().ActiveObject;
    if (active && active->GetFont()) {
        choice.font = *active->GetFont();
        choice.vertical = active->HasFlag(ObjectFlags::VerticalText);
        const platform::Brush *brush = active->GetBrush();
        // An active text whose brush is missing or not solid starts at black, not at the colour of
        // new text.
        choice.color = brush && brush->GetType() == platform::BrushTypeSolidColor ? brush->GetColor() | OpaqueBlack
                                                                                   : OpaqueBlack;
    }
    // The text being typed shows what it will get, a font chosen since it was opened included.
    if (entry.IsOpen()) {
        choice.font = entry.TextFont();
        choice.vertical = entry.Vertical();
    }
    return choice;
}

void ApplyFont(ToolContext &context, CTextEntry &entry, const FontChoice &choice)
{
    DrawingAttributes &a = context.attributes;
    // A face such as "@Serif" forces vertical writing even when the chosen flag is off.
    const bool vertical = choice.vertical || IsVerticalFace(choice.font.GetFamily());
    a.TextFont = choice.font;
    a.TextVertical = vertical;
    a.TextBrush = platform::Brush(choice.color | OpaqueBlack);
    if (entry.IsOpen())
        entry.SetTextStyle(a.TextFont, vertical, a.TextBrush);
    ApplyToSelectedText(context, [&](CDrawObject &object) {
        object.SetFont(&a.TextFont, vertical);
        object.SetBrush(&a.TextBrush);
        return true;
    });
}

void SetAlignment(ToolContext &context, CTextEntry &entry, int alignment)
{
    context.attributes.TextAlignment = alignment;
    // With the entry open, only the attribute and the box change; the selection is left alone.
    if (entry.IsOpen()) {
        entry.SetAlignment(alignment);
        return;
    }
    ApplyToSelectedText(context, [&](CDrawObject &object) {
        // Objects that already have this alignment report false, so a selection that needs no
        // change commits nothing.
        if (object.GetTextAlignment() == alignment)
            return false;
        object.SetTextAlignment(alignment);
        return true;
    });
}
} // namespace TextCommands
