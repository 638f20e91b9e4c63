#pragma once

#include "styling/PaletteBrushes.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The colour palette file (.pal: "PAL\0", a signed count, count ARGB values) and the pattern
// palette file (.ptp: "PTP\0", a signed count, count patterns of 64 ARGB values), little-endian.
// Both come from outside: a reader checks the magic, then the count against the bytes that
// follow before it allocates anything.
namespace styling
{
enum class PaletteFileStatus {
    Ok,
    OtherMagic, // not a file of this kind
    BadCount,   // negative, or more entries than the file holds
};

PaletteFileStatus ReadColorPaletteFile(const QByteArray &bytes, std::vector<platform::ARGB> &colors);
QByteArray ColorPaletteFileBytes(const std::vector<platform::ARGB> &colors);

PaletteFileStatus ReadPatternPaletteFile(const QByteArray &bytes, std::vector<Pattern> &patterns);
QByteArray PatternPaletteFileBytes(const std::vector<Pattern> &patterns);

// What the user is told about a file that was refused; empty for Ok.
QString PaletteFileMessage(PaletteFileStatus status, bool patterns);
} // namespace styling
