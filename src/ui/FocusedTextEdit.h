#pragma once

// While a text field has the keyboard focus (the text tools' in-place editor, a dialog's field),
// Cut, Copy and Paste belong to its text and leave the drawing alone.
namespace FocusedTextEdit
{
// Whether the focus widget is a text field.
bool HasFocus();
// Runs Cut, Copy or Paste (their command numbers) on the focused text field; false when no text
// field has the focus or the command is none of the three.
bool Run(int command);
} // namespace FocusedTextEdit
