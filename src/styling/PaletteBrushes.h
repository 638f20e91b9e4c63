#pragma once

#include "platform/Brush.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QRect>

#include <array>
#include <vector>

// The pattern palette: small 8 by 8 pictures that fill objects as tiled textures. One list for
// the whole run; it is not part of any drawing.
namespace styling
{
constexpr int PatternSide = 8;
// 64 ARGB pixels, row by row.
using Pattern = std::array<platform::ARGB, PatternSide * PatternSide>;

// The hatch styles in their standard order, horizontal (0) through solid diamond (52).
constexpr int HatchStyleCount = 53;
// One hatch style as eight rows of bits, the top bit the leftmost pixel.
std::array<uint8_t, 8> HatchBits(int style);

// The 54 patterns every run starts with: solid black, then each hatch style in black on white.
std::vector<Pattern> DefaultPatterns();

// The palette in use.
std::vector<Pattern> &palettePatterns();

QImage PatternImage(const Pattern &pattern);
// The pattern with black drawn in `foreground` and white in `background`, as a tiled brush.
platform::Brush PatternBrush(const Pattern &pattern, platform::ARGB foreground = 0xFF000000,
                             platform::ARGB background = 0xFFFFFFFF);

// The strip of the pattern bar and the editor: a 15 by 15 cell per item on opaque black, 16 pixels
// apart; the first cell is the no-pattern sign, then each pattern tiled over its cell.
QImage PatternStrip(const std::vector<Pattern> &patterns);
// The no-pattern sign is a white area with this black bar across its middle.
QRect NoPatternBar(const QRect &area);
} // namespace styling
