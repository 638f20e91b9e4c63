#pragma once

#include "interchange/DxfDrawing.h"
#include "interchange/DxfShapes.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CDxfImportLog;
class CTarnDoc;

struct DxfImportOptions {
    // Keep the file's units, text, arcs and blocks instead of fitting outlines onto the page.
    bool trueScale = false;
    // Whether the user is asked before a true-scale import grows the sheet (the command line
    // grows it without asking); "No" cancels the import.
    bool askBeforeGrowing = true;
};

enum class DxfImportResult {
    Added,        // the groups are in the drawing, as one undo step
    NothingAdded, // read, but nothing with an extent to place
    Unreadable,   // "Error reading DXF file." was shown
    Cancelled,    // the user stopped it; nothing changed
};

// Asked now and then with the share done, 0..1000; false cancels the import.
using DxfImportProgress = std::function<bool(int permille)>;

// The longest DXF file the import reads.
constexpr qint64 MaxDxfBytes = qint64(1) << 30;

// Parses DXF bytes with dxflib into the shapes an import would place in a drawing whose highest
// slot in use is `lastSlot`. False when the bytes are no DXF file (no section in them), or when
// `cancelled` was set by the progress.
bool ParseDxf(const QByteArray &bytes, int lastSlot, CDxfImportLog *log, DxfShapes &shapes,
              const DxfImportProgress &progress = {}, bool *cancelled = nullptr);

// The same for the true-scale import: the entities, blocks and units of the file.
bool ParseDxfDrawing(const QByteArray &bytes, CDxfImportLog *log, DxfDrawing &drawing,
                     const DxfImportProgress &progress = {}, bool *cancelled = nullptr);

// The import of the file at `path` into the document's drawing: the log, the parse, then either
// the fit into half the printable page with one group per layer added to the free slots, or (true
// scale) the objects at their real size where their coordinates put them, on the free slots. The user is told of an unreadable
// file and of a log that could not be created; the drawing changes only when something is added.
DxfImportResult ImportDxf(CTarnDoc &doc, const QString &path, const DxfImportOptions &options = {},
                          const DxfImportProgress &progress = {});

// The highest slot of the store that has an object list (0 when only the base layer has one).
int LastUsedSlot(const CTarnDoc &doc);
