#pragma once

class QFileDialog;

// The open and save dialogs share one remembered size and column layout (settings group
// "FileDialog"), so that the size and date columns stay readable once the user widened them.
namespace FileDialogLayout
{
// Gives `dialog` the remembered size, or on first use one that shows the name, size, type and
// date columns whole (within the screen).
void restore(QFileDialog &dialog);
// Keeps the size and the column layout the user left `dialog` with.
void store(const QFileDialog &dialog);
} // namespace FileDialogLayout
