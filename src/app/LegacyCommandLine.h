#pragma once

#include <QByteArray>
#include <QString>

class CTarnDoc;

// The older architecture program's files on the command line: `vellumet convert IN.aig OUT` and
// `vellumet info IN.aig|IN.awl [--json]`, the latter with the import log.
namespace LegacyCommandLine
{
bool IsDrawing(const QString &path);
// Drawings and libraries: what info reads.
bool IsLegacyFile(const QString &path);
// A new drawing holding the file's objects: a drawing imported as File > Import does, a library's
// objects each on its layer. False when the file was refused (the user has been told).
bool Read(CTarnDoc &doc, const QString &path);
// The log of the last Read, with line ends as the platform's text has them.
QString Log();
// The log under a heading, for the info report, and as a field of its JSON object.
QString Summary();
QByteArray AddToJson(const QByteArray &json);
} // namespace LegacyCommandLine
