#pragma once

#include <QString>

// `vellumet info` for palette files: the count and every colour (.pal) or every pattern as its
// 64 ARGB values (.ptp), for people or as one JSON object.
namespace PaletteInfo
{
// Whether `path` names a palette file by its extension.
bool IsPaletteFile(const QString &path);
// Prints the report on stdout; a file that cannot be read or is refused is reported on stderr.
// The exit status: 0 printed, 1 refused.
int Print(const QString &path, bool json);
} // namespace PaletteInfo
