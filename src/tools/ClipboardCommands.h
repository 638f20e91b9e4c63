#pragma once

#include <QRect>

#include <vector>

class CDrawObject;
class CTarnDoc;
class ClipboardPort;
struct GestureState;
struct ToolContext;

// Cut, Copy, Paste and Clear Clipboard. Objects travel between drawings inside the program only,
// as copies kept in the paste buffer of the gesture state; other programs get a picture of the
// selection, and Paste takes a picture or text of theirs while the buffer is empty. A refusal of
// the system clipboard is told to the user and the command goes on with its next step.
namespace ClipboardCommands
{
// How far each Paste places its copies right of and below the previous ones, in drawing units.
inline constexpr float PasteOffset = 10;
// Where a picture or text from another program is put: the top-left corner, and the far corner of
// the text's box.
inline constexpr float ForeignCorner = 40;
inline constexpr float ForeignTextFarCorner = 240;

// The whole drawing units the objects' bounds reach, from the floor of the least left and top to
// the ceiling of the greatest right and bottom edge: the picture is one pixel wider and higher
// than the difference. An empty list gives the single point (0, 0).
QRect SelectionBounds(const std::vector<CDrawObject *> &objects);

// Copy: the selected objects of the displayed, editable layers, in drawing order, replace the
// paste buffer, their picture goes to the system clipboard, and the stamp, when current, is armed.
// The drawing is not changed.
void Copy(ToolContext &context, ClipboardPort &clipboard);
// Cut: as Copy, but the objects themselves move from the drawing into the buffer (one undo step),
// and the stamp is left alone. False when nothing was cut.
bool Cut(ToolContext &context, ClipboardPort &clipboard);
// Paste: copies of the buffered objects on the current layer, each time a further offset away, and
// selected; with the buffer empty, another program's picture or text as a new object. One undo
// step when something was placed, none otherwise.
bool Paste(ToolContext &context, ClipboardPort &clipboard);
// Clear Clipboard: the buffer is emptied, so that the next Paste takes what other programs copied.
void ClearBuffer(GestureState &gesture);

// Tells the user which steps of a clipboard exchange the system refused ("Error Opening
// Clipboard", ...), one message each; the emptying step only counts when handing content over.
void TellFailures(unsigned failures, bool handingOver);
} // namespace ClipboardCommands
