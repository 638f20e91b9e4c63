#pragma once

#include <QString>

// The library side of `vellumet info` and `vellumet convert`.
namespace LibraryCommandLine
{
bool IsLibraryFile(const QString &path);
// Prints the library's report (as JSON with `json`); the exit status (1 when the file is refused).
int Info(const QString &path, bool json);
// Draws the library's contact sheet into a PNG picture; the exit status. `usageError` answers a
// picture name that is not .png.
int ContactSheet(const QString &library, const QString &picture);
} // namespace LibraryCommandLine
