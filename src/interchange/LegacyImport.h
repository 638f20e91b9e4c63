#pragma once

#include "interchange/LegacyReader.h"

#include <QString>

#include <memory>
#include <vector>

class CDrawObject;
class CGroup;
class CTarnDoc;

// Drawings and libraries of the older architecture program brought into this one.
namespace LegacyImport
{
// What the user is told after a reading that met unsupported or mismatched records.
QString ErrorText();

bool IsDrawingPath(const QString &path);
bool IsLibraryPath(const QString &path);

// Imports a drawing (.aig): the members of its top-level group go to the lists of their layers
// (missing lists are made), and the sheet takes the file's size; one undo step, which also gives
// back the sheet. `showLog` is called with the log when an unsupported record is met; `log`, when
// given, receives the whole log. A file that is no such drawing is refused with "This is not an
// Architecture File". True when the drawing changed; `read`, when given, says whether the file was
// such a drawing at all, so that one that adds nothing is not taken for a refusal.
bool ImportDrawing(CTarnDoc &doc, const QString &path, const CLegacyReader::ShowLog &showLog = {},
                   QString *log = nullptr, bool *read = nullptr);

// The objects of a legacy library (.awl, .iwl, .lwl), each named from its entry, as a library
// holds them; for the library manager's Open. Unsupported or mismatched entries are skipped and
// the user is told afterwards. `ok` says whether the file could be read at all.
std::vector<std::unique_ptr<CDrawObject>> ReadLibrary(const QString &path, const CLegacyReader::ShowLog &showLog = {},
                                                      QString *log = nullptr, bool *ok = nullptr);

// The same objects as a library of this program holds them: each entry a named group, a single
// object becoming the one member of a group under the entry's name.
std::vector<std::unique_ptr<CGroup>> ReadLibraryGroups(const QString &path, const CLegacyReader::ShowLog &showLog = {},
                                                       QString *log = nullptr, bool *ok = nullptr);
} // namespace LegacyImport
