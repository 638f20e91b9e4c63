#pragma once

#include <QString>

class CTarnDoc;
class QWidget;

// What the File > Import dialog answers: the file, and for DXF files whether to keep their units,
// text and blocks. An empty path means cancelled.
struct ImportChoice {
    QString path;
    bool trueScale = false;
};

namespace ImportCommand
{
// The open dialog of File > Import, with the filter of the file kinds it reads.
ImportChoice AskFile(QWidget *parent);
// Imports the chosen file into the drawing; a long import shows its progress with a Cancel
// button, and a cancelled one adds nothing. True when the drawing changed.
bool Run(CTarnDoc &doc, QWidget *parent, const ImportChoice &choice);
} // namespace ImportCommand
