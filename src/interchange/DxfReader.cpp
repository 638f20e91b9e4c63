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
#include "interchange/DxfTrueScale.h"
#include "interchange/DxfTrueScaleAdapter.h"
#include "interchange/DxfUnits.h"
#include "measure/UnitUtils.h"
#include "document/LinkList.h"
#include "objects/Group.h"
#include "platform/WholeFile.h"

#include <dxflib/dl_dxf.h>

#include <QFile>

#include <algorithm>
#include <cmath>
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

// dxflib sizes some arrays from a count in the file before reading what it counts: the vertices of
// an LWPOLYLINE (group 90), the knots, control and fit points of a SPLINE (72, 73, 74) and the
// vertices of a LEADER (76). A count larger than the file could ever hold would have it ask for
// gigabytes; such a file is refused before dxflib sees it. Groups are read in pairs of lines, as
// dxflib reads them.
bool countsFitTheFile(const QByteArray &bytes)
{
    const qint64 limit = std::max<qint64>(bytes.size(), qint64(1) << 16);
    // A number as the C library reads one, and dxflib with it: the leading sign and digits,
    // whatever follows them (none: 0); counted no further than past the limit.
    const auto leadingNumber = [limit](QByteArrayView text) {
        qsizetype i = 0;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        qint64 n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n <= limit; ++i)
            n = n * 10 + (text[i] - '0');
        return negative ? -n : n;
    };
    QByteArrayView entity;
    qsizetype at = 0;
    const auto line = [&](QByteArrayView &out) {
        if (at >= bytes.size())
            return false;
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        out = QByteArrayView(bytes).sliced(at, end - at).trimmed();
        at = end + 1;
        return true;
    };
    QByteArrayView codeLine, value;
    while (line(codeLine) && line(value)) {
        const qint64 code = leadingNumber(codeLine);
        if (code == 0) {
            entity = value;
            continue;
        }
        const bool counted = (entity == "LWPOLYLINE" && code == 90) ||
                             (entity == "SPLINE" && (code == 72 || code == 73 || code == 74)) ||
                             (entity == "LEADER" && code == 76);
        if (counted && leadingNumber(value) > limit)
            return false;
    }
    return true;
}

// The start of the line after the one at `at` (the end of the bytes when it is the last).
qsizetype nextLine(const QByteArray &bytes, qsizetype at)
{
    const qsizetype end = bytes.indexOf('\n', at);
    return end < 0 ? bytes.size() : end + 1;
}

// MTEXT of AutoCAD 2018 and later ends in an "Embedded Object" part (group 101) that repeats the
// codes of the insertion point, direction and height with other meanings; dxflib keeps the last
// value of a code, so the text would take them. The part is cut out: from its group 101 up to the
// next group 0.
QByteArray withoutEmbeddedObjects(const QByteArray &bytes)
{
    static const QByteArray Marker("Embedded Object");
    if (!bytes.contains(Marker))
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype copied = 0;
    for (qsizetype at = bytes.indexOf(Marker); at >= 0; at = bytes.indexOf(Marker, at + 1)) {
        const qsizetype valueStart = bytes.lastIndexOf('\n', at) + 1;
        if (valueStart < 2 || valueStart < copied)
            continue;
        const qsizetype codeStart = bytes.lastIndexOf('\n', valueStart - 2) + 1;
        if (bytes.mid(codeStart, valueStart - codeStart).trimmed() != "101")
            continue;
        // Group by group to the next code 0.
        qsizetype end = nextLine(bytes, valueStart);
        while (end < bytes.size() && bytes.mid(end, nextLine(bytes, end) - end).trimmed() != "0")
            end = nextLine(bytes, nextLine(bytes, end));
        out.append(bytes.constData() + copied, codeStart - copied);
        copied = std::min(end, bytes.size());
        at = copied;
    }
    out.append(bytes.constData() + copied, bytes.size() - copied);
    return out;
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

namespace
{
// Runs dxflib over the bytes into `adapter`. False when the bytes are no DXF file, dxflib gave up,
// or the progress cancelled (then *cancelled is set).
bool runDxflib(const QByteArray &bytes, DL_CreationAdapter &adapter, const DxfImportProgress &progress,
               bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!opensASection(bytes) || !countsFitTheFile(bytes))
        return false;
    CDxfStreamBuf buffer(bytes, [&](qint64 done, qint64 total) {
        return !progress || progress(int(done * ParseShare / std::max<qint64>(total, 1)));
    });
    std::istream stream(&buffer);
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
    return read && !buffer.cancelled();
}
} // namespace

bool ParseDxf(const QByteArray &bytes, int lastSlot, CDxfImportLog *log, DxfShapes &shapes,
              const DxfImportProgress &progress, bool *cancelled)
{
    DXFImport adapter(lastSlot, log);
    if (!runDxflib(bytes, adapter, progress, cancelled))
        return false;
    shapes = adapter.takeShapes();
    return true;
}

bool ParseDxfDrawing(const QByteArray &bytes, CDxfImportLog *log, DxfDrawing &drawing,
                     const DxfImportProgress &progress, bool *cancelled)
{
    DxfTrueScaleAdapter adapter(log);
    if (!runDxflib(withoutEmbeddedObjects(bytes), adapter, progress, cancelled))
        return false;
    drawing = adapter.TakeDrawing();
    return true;
}

namespace
{
// The default import: the outlines fitted into half the printable page, one group per layer.
DxfImportResult placeFitted(CTarnDoc &doc, const DxfShapes &shapes, const DxfImportProgress &progress)
{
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

// The true-scale import: the objects at their real size where their coordinates put them, the
// sheet grown in whole pages when they reach past it.
DxfImportResult placeTrueScale(CTarnDoc &doc, const DxfDrawing &drawing, const DxfImportOptions &options,
                               const DxfImportProgress &progress)
{
    const DxfTrueScale::Progress building = [&](std::size_t done, std::size_t total) {
        return !progress || progress(ParseShare + int(done * (1000 - ParseShare) / std::max<std::size_t>(total, 1)));
    };
    bool cancelled = false;
    const double pixelsPerUnit = DxfUnits::PixelsPerUnit(drawing.insunits, ScaleSetting);
    DxfTrueScale::Objects objects =
        DxfTrueScale::Build(drawing, LastUsedSlot(doc), pixelsPerUnit, building, &cancelled);
    if (cancelled || (progress && !progress(1000)))
        return DxfImportResult::Cancelled;
    if (objects.empty())
        return DxfImportResult::NothingAdded;

    DrawingState &sheet = drawingState();
    const platform::RectF extent = objects.Extent();
    // Coordinates beyond what a number of the drawing can hold place nothing anywhere.
    if (!std::isfinite(extent.X) || !std::isfinite(extent.Y) || !std::isfinite(extent.Width) ||
        !std::isfinite(extent.Height)) {
        ui().message(QStringLiteral("The DXF drawing's coordinates are too large to place on a sheet."),
                     UiIcon::Warning);
        return DxfImportResult::NothingAdded;
    }
    const DxfTrueScale::Fit fit = DxfTrueScale::FitOnSheet(extent, sheet);
    if (fit.grows && options.askBeforeGrowing &&
        ui().message(QStringLiteral("The DXF drawing reaches past the sheet. Grow the sheet to %1 by %2 pages?")
                         .arg(fit.pagesAcross)
                         .arg(fit.pagesDown),
                     UiIcon::Question, UiButtons::YesNo) != UiAnswer::Yes)
        return DxfImportResult::Cancelled;
    objects.MoveBy(fit.offset);

    EditTransaction edit(doc);
    if (fit.grows) {
        doc.history().KeepSheet();
        sheet.pagesAcross = fit.pagesAcross;
        sheet.pagesDown = fit.pagesDown;
        sheet.drawingWidth = sheet.pageWidth * fit.pagesAcross;
        sheet.drawingHeight = sheet.pageHeight * fit.pagesDown;
    }
    CLayers &store = *doc.store();
    DxfPlacement::NameSlots(store, objects.firstSlot, objects.layerNames);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (objects.perSlot[slot].empty())
            continue;
        if (!store.lists[slot])
            store.lists[slot] = std::make_unique<CLinkList>();
        for (auto &object : objects.perSlot[slot])
            store.lists[slot]->Append(object.release());
    }
    sheet.modified = true;
    edit.Commit();
    if (objects.truncated)
        ui().message(QStringLiteral("Some blocks of the DXF file were left out: they nest more than %1 deep or "
                                    "would make more than %2 objects.")
                         .arg(DxfTrueScale::MaxInsertDepth)
                         .arg(DxfTrueScale::MaxObjects),
                     UiIcon::Warning);
    return DxfImportResult::Added;
}
} // namespace

DxfImportResult ImportDxf(CTarnDoc &doc, const QString &path, const DxfImportOptions &options,
                          const DxfImportProgress &progress)
{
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
    DxfDrawing drawing;
    bool cancelled = false;
    const bool read = file.isOpen() && (options.trueScale
                                            ? ParseDxfDrawing(bytes, &log, drawing, progress, &cancelled)
                                            : ParseDxf(bytes, LastUsedSlot(doc), &log, shapes, progress, &cancelled));
    if (!read) {
        if (cancelled)
            return DxfImportResult::Cancelled;
        ui().message(IDS_DXF_READ_ERROR);
        return DxfImportResult::Unreadable;
    }
    bytes.clear();
    return options.trueScale ? placeTrueScale(doc, drawing, options, progress) : placeFitted(doc, shapes, progress);
}
