#pragma once

#include <QByteArray>
#include <QString>

class CTarnDoc;

// The DXF side of `vellumet convert` and `vellumet info`.
namespace DxfCommandLine
{
bool IsDxfFile(const QString &path);
// A new drawing with the DXF file imported into it; false when the file was refused (the user has
// been told) or nothing in it could be placed.
bool Read(CTarnDoc &doc, const QString &path, bool trueScale);
// The drawing written as a DXF file; false after telling why.
bool Write(CTarnDoc &doc, const QString &path, bool trueScale);
// What the import created, for the info report: objects per kind and per layer, group members
// counted, and where the import's log is.
QString Summary(const CTarnDoc &doc);
// The same as fields added to the JSON object of the info report.
QByteArray AddToJson(const QByteArray &json, const CTarnDoc &doc);
} // namespace DxfCommandLine
