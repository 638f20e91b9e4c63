#pragma once

#include "platform/Enums.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

class CTextEntry;
struct ToolContext;

// The Font and alignment commands. Both act on the open text entry box when there is one (its
// text and caret stay) and otherwise on the selected objects, as one undo step.
namespace TextCommands
{
// What the font chooser shows and answers: a font in drawing units, the vertical-writing flag
// and an opaque text colour.
struct FontChoice {
    platform::Font font;
    bool vertical = false;
    platform::ARGB color = 0xFF000000;
};

// Where the chooser starts: the open box's font, else the active object's font, else the font
// new text gets; the colour is the active object's text colour, else that of new text.
FontChoice StartingChoice(const ToolContext &context, const CTextEntry &entry);
// A face whose name begins with "@" is a vertical face: it writes top to bottom too.
bool IsVerticalFace(const QString &family);
// The chosen font becomes the font of new text and of the open box, and of every selected object
// that has a font, with the chosen colour for its text.
void ApplyFont(ToolContext &context, CTextEntry &entry, const FontChoice &choice);
// 0 left, 1 centre, 2 right.
void SetAlignment(ToolContext &context, CTextEntry &entry, int alignment);
} // namespace TextCommands
