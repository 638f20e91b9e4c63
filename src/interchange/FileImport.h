#pragma once

#include "interchange/DxfReader.h"
#include "interchange/LegacyReader.h"

#include <QString>

class CTarnDoc;

// File > Import: the chosen file's last three letters, in any case, pick what reads it. DXF files
// are imported (DxfReader.h), the older program's drawings too (LegacyImport.h, `showLog` showing
// its log when it meets an unsupported record); pictures become an image object on the current
// layer; everything else is refused with "This is not an Architecture File". True when the drawing
// changed (one undo step).
bool ImportFile(CTarnDoc &doc, const QString &path, const DxfImportOptions &options = {},
                const DxfImportProgress &progress = {}, const CLegacyReader::ShowLog &showLog = {});

// What ImportFile does with a path, by the same rule.
enum class ImportKind { Dxf, Legacy, Picture, Refused };
ImportKind ImportKindFor(const QString &path);
