#include "interchange/DxfReader.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "interchange/DXFImport.h"
#include "interchange/DxfImportLog.h"
#include "interchange/DxfPlacement.h"
#include "interchange/DxfStream.h"
#include "objects/Group.h"
#include "platform/WholeFile.h"

#include <dxflib/dl_dxf.h>

#include <QFile>

#include <algorithm>
#include <istream>
#include <memory>

namespace
{
// The parse is most of the work; placing the shapes the rest.
constexpr int ParseShare = 900;

// dxflib reads anything without complaint, so a file that is no DXF file at all (a picture given
// the wrong name, a binary DXF, an empty file) is told apart here: a DXF file opens a section with
// a group 0 "SECTION" somewhere in it.
bool opensASection(const QByteArray &bytes)
{
    for (qsizetype at = bytes.indexOf("SECTION"); at >= 0; at = bytes.indexOf("SECTION", at + 1)) {
        const qsizetype lineStart = bytes.lastIndexOf('\n', at) + 1;
        qsizetype lineEnd = bytes.indexOf('\n', at);
        if (lineEnd < 0)
            lineEnd = bytes.size();
        if (bytes.mid(lineStart, lineEnd - lineStart).trimmed() != "SECTION" || lineStart < 2)
            continue;
        const qsizetype codeStart = bytes.lastIndexOf('\n', lineStart - 2) + 1;
        bool isNumber = false;
        const int code = bytes.mid(codeStart, lineStart - 1 - codeStart).trimmed().toInt(&isNumber);
        if (isNumber && code == 0)
            return true;
    }
    return false;
}
} // namespace

int LastUsedSlot(const CTarnDoc &doc)
{
    const CLayers *store = doc.store();
    for (int slot = CLayers::SlotCount - 1; store && slot > 0; --slot)
        if (store->InUse(slot))
            return slot;
    return 0;
}

bool ParseDxf(const QByteArray &bytes, int lastSlot, CDxfImportLog *log, DxfShapes &shapes,
              const DxfImportProgress &progress, bool *cancelled)
{
    if (!opensASection(bytes))
        return false;
    CDxfStreamBuf buffer(bytes, [&](qint64 done, qint64 total) {
        return !progress || progress(int(done * ParseShare / std::max<qint64>(total, 1)));
    });
    std::istream stream(&buffer);
    DXFImport adapter(lastSlot, log);
    bool read = false;
    try {
        const auto dxf = std::make_unique<DL_Dxf>();
        read = dxf->in(stream, &adapter);
    } catch (...) {
        // dxflib's own faults (a number it cannot convert, memory) end the read like a bad file.
        read = false;
    }
    if (cancelled)
        *cancelled = buffer.cancelled();
    if (buffer.cancelled() || !read)
        return false;
    shapes = adapter.takeShapes();
    return true;
}

DxfImportResult ImportDxf(CTarnDoc &doc, const QString &path, const DxfImportOptions &options,
                          const DxfImportProgress &progress)
{
    (void)options;
    if (!doc.store())
        return DxfImportResult::Unreadable;
    CDxfImportLog log;
    if (!log.IsOpen())
        ui().message(QStringLiteral("Error creating \"") + CDxfImportLog::FileName() + QStringLiteral("\" file."),
                     UiIcon::Warning, UiButtons::Ok, QStringLiteral("Warning"));

    QFile file;
    QByteArray bytes;
    if (platform::OpenRegularFile(file, path, MaxDxfBytes))
        bytes = file.readAll();
    DxfShapes shapes;
    bool cancelled = false;
    if (!file.isOpen() || !ParseDxf(bytes, LastUsedSlot(doc), &log, shapes, progress, &cancelled)) {
        if (cancelled)
            return DxfImportResult::Cancelled;
        ui().message(IDS_DXF_READ_ERROR);
        return DxfImportResult::Unreadable;
    }
    bytes.clear();

    const DrawingState &sheet = drawingState();
    const DxfPlacement::Progress placing = [&](std::size_t done, std::size_t total) {
        return !progress || progress(ParseShare + int(done * (1000 - ParseShare) / std::max<std::size_t>(total, 1)));
    };
    DxfPlacement::Groups groups = DxfPlacement::Place(shapes, float(sheet.pageWidth), float(sheet.pageHeight), placing);
    if (progress && !progress(1000))
        return DxfImportResult::Cancelled;
    if (std::none_of(groups.begin(), groups.end(), [](const auto &group) { return group != nullptr; }))
        return DxfImportResult::NothingAdded;

    EditTransaction edit(doc);
    DxfPlacement::AddToStore(*doc.store(), shapes, groups);
    drawingState().modified = true;
    edit.Commit();
    return DxfImportResult::Added;
}
