#pragma once

#include "platform/Enums.h"

#include <QByteArray>

// The pictures of the lines palette, drawn as SVG through the graphics layer with the pens lines
// are drawn with, so each cap button shows the very shape of its cap table entry.
namespace LineIcons
{
// A line with the caps of the two kinds; with the dimension, a read-out over it.
QByteArray Caps(int startKind, int endKind, bool dimension);
// A solid line of the width (0 shows a dotted hair line: no outline).
QByteArray Width(float width);
QByteArray Dash(platform::DashStyle style);
// The button of the line width dialog.
QByteArray FreeWidth();
} // namespace LineIcons
