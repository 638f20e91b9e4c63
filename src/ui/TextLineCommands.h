#pragma once

#include "ui/CommandTable.h"

#include <vector>

// The commands of the text tools and of the lines palette: Font, the three text alignments, the
// line widths and dashes, Set Line Width, every cap button and the Lines Palette button.
namespace TextLineCommands
{
void Add(std::vector<CommandRecord> &table);
// Whether `command` works with an open text entry box (the Font and alignment commands, the
// clipboard on its text, showing palettes); every other command ends the entry first.
bool KeepsTextEntryOpen(int command);
} // namespace TextLineCommands
