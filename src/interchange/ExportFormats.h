#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CLayers;

// What an export draws: every displayed layer of `layers` on a white sheet of width by height
// drawing pixels.
struct ExportSheet {
    const CLayers &layers;
    int width;
    int height;
    int longerSide = 0; // pictures only: above 0, the whole sheet drawn this many pixels on its longer side
};

// Writes the sheet to `path` (through a temporary file and a rename: the path holds the old file
// or the whole new one). False with `reason` saying why.
using ExportWriter = std::function<bool(const ExportSheet &sheet, const QString &path, QString *reason)>;

// One choice of the Export dialog and of `vellumet convert`.
struct ExportFormat {
    QString name;           // the dialog's filter name, e.g. "PNG Files"
    QStringList extensions; // lower case, the default one first
    ExportWriter write;     // empty while the writer has not landed: the format is not offered
    bool byName = true;     // false: only chosen in the dialog, never by a file name's extension

    bool available() const { return bool(write); }
    // "PNG Files (*.png)".
    QString filter() const;
};

// Every format, in the dialog's order; the first available one of an extension is the one a file
// name picks.
const std::vector<ExportFormat> &ExportFormats();

// The format a file name's extension (any letter case) picks; null when none does.
const ExportFormat *ExportFormatForPath(const QString &path);

// The format of the dialog filter `filter` when the file name has one of its extensions, else the
// one the extension picks; null when neither does.
const ExportFormat *ExportFormatForChoice(const QString &filter, const QString &path);

// "bmp, jpg, jpeg, png, ...": every extension an export can be asked for by name.
QString SupportedExportExtensions();
