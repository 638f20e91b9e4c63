#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class CGroup;
class CLayers;

// What `vellumet info` prints about the drawing that is open: the document values, the layers and
// every object of `store` with its kind, name, flags, angle and bounds. `version` is the version
// of the file it was read from.
namespace CommandLineInfo
{
// One JSON object on one line.
QByteArray Json(const CLayers *store, int version);
// A report for people, one line per layer and per object.
QString Text(const QString &path, const CLayers *store, int version);

// The same for a library file: its version and each object, under "entries" in place of the layers.
QByteArray LibraryJson(const std::vector<std::unique_ptr<CGroup>> &objects, int version);
QString LibraryText(const QString &path, const std::vector<std::unique_ptr<CGroup>> &objects, int version);
} // namespace CommandLineInfo
