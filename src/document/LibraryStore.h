#pragma once

#include "document/LibraryFile.h"

#include <QString>

// Library files on disk. Every change is composed in memory and replaces the file in one piece
// (platform::WriteWholeFile), so a failed write or a crash part way leaves the old library as it
// was. `reason` (when given) says why in the system's words on a failure of the file itself.
namespace LibraryStore
{
// Reads the whole library at `path`. A file that cannot be opened, is no regular file or is
// larger than a library can be reads as NotLibrary with `reason` set.
LibraryFile::ReadStatus Read(const QString &path, std::vector<std::unique_ptr<CGroup>> &objects, int &version,
                             QString *reason = nullptr);
// Creates (or empties) the library at `path`: an empty library of the current version.
bool Create(const QString &path, QString *reason = nullptr);
// Adds `object` at the end of the library at `path`, in the library's own version.
LibraryFile::AppendResult Append(const QString &path, const CDrawObject &object, QString *reason = nullptr);
// Writes `objects` as a new library at `path`, replacing what was there.
LibraryFile::AppendResult Write(const QString &path, const std::vector<const CDrawObject *> &objects,
                                QString *reason = nullptr);
} // namespace LibraryStore
