#pragma once

#include "platform/Geometry.h"

#include <QImage>

#include <vector>

// The colour palette: the colours the colour bar offers, ARGB each. One list for the whole run;
// it is not part of any drawing.
namespace styling
{
// The 256 colours every run starts with: sixteen named colours, then ramps of red, green, blue,
// grey, magenta, yellow and cyan, the hue circle in six steps, and a fine grey ramp.
std::vector<platform::ARGB> DefaultColors();

// The palette in use.
std::vector<platform::ARGB> &paletteColors();

// The palette as one strip: a cell of `cellWidth` by `cellHeight` per colour on opaque black, the
// colour filling its cell but the last column and row.
QImage ColorStrip(const std::vector<platform::ARGB> &colors, int cellWidth = 16, int cellHeight = 16);
} // namespace styling
