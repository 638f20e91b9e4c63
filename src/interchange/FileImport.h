#pragma once

#include "interchange/DxfReader.h"

#include <QString>

class CTarnDoc;

// File > Import: the chosen file's last three letters, in any case, pick what reads it. DXF files
// are imported (DxfReader.h); pictures become an image object on the current layer; everything
// else is refused with "This is not an Architecture File", the older program's drawings among
// them until their reader exists. True when the drawing changed (one undo step).
bool ImportFile(CTarnDoc &doc, const QString &path, const DxfImportOptions &options = {},
                const DxfImportProgress &progress = {});

// What ImportFile does with a path, by the same rule.
enum class ImportKind { Dxf, Picture, Refused };
ImportKind ImportKindFor(const QString &path);
