#pragma once

#include "platform/Enums.h"

#include <array>
#include <vector>

struct ToolContext;

// The line width, dash and line-end commands: each changes the drawing attributes new objects
// are made with and, at once and as one undo step, every selected object.
namespace LineStyleCommands
{
// What a cap button chooses: the cap kinds of both ends and whether the line tools make
// dimension lines.
struct CapChoice {
    int command;
    int startKind;
    int endKind;
    bool dimension;
};

// The cap families in the order the lines palette cycles through them, by cap kind (1..9).
constexpr int FamilyCount = 9;
// The four buttons of family `family` (0 Triangle .. 8 Circle): ending with the cap, starting
// with it, both ends, both ends showing the dimension.
std::array<CapChoice, 4> FamilyButtons(int family);
// The plain line and every family's buttons.
const std::vector<CapChoice> &CapChoices();
// The choice of a cap command, or null.
const CapChoice *CapChoiceOf(int command);

// The width of `CurrentPen`, made solid. Width 0 draws no outline.
void SetWidth(ToolContext &context, float width);
// Width 1 with a dash style.
void SetDash(ToolContext &context, platform::DashStyle style);
void SetCaps(ToolContext &context, const CapChoice &choice);
// A double click on the lines palette moved it on to the cap family of kind `kind`: an end that
// has a cap takes that family's cap.
void SwitchCapFamily(ToolContext &context, int kind);

// The check rules of the palette's buttons: a width or dash shows checked only while nothing is
// selected or being grabbed (or a shape is being drawn), for the current pen.
bool WidthChecked(const ToolContext &context, float width);
bool DashChecked(const ToolContext &context, platform::DashStyle style);
bool CapChecked(const ToolContext &context, const CapChoice &choice);
} // namespace LineStyleCommands
