/*
 * Prints the drawing's sheet over printer pages and exports the same pages as a vector PDF.
 * CanPrint rejects a drawing with no page or too many pages. PrintLayout gives the paper.
 * PrintPages opens one painter on the device and calls PaintPage once per page on a copy with
 * nothing selected. PaintPage maps that page's part of the sheet onto the paper and clips to it.
 * ExportVectorPdf runs the same path into a QPdfWriter that writes to memory, and writes the file
 * only when a PDF came out.
 */
#include "interchange/PagePrinting.h"

#include "document/DrawingState.h"
#include "document/LLNode.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "document/PageGeometry.h"
#include "document/PageSetupLayout.h"
#include "objects/DrawObject.h"
#include "platform/Graphics.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <memory>

namespace
{
// The resolution of the PDFs written here: fine enough that no coordinate moves by a visible
// amount, as the PDF keeps coordinates in device units.
constexpr int PdfResolution = 1200;

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

// A copy of the drawing with nothing selected: selection handles are marks of the screen.
std::unique_ptr<CLayers> UnselectedCopy(const CLayers &layers)
{
    // Deselecting touches only the snapshot; the caller's layers keep their selection.
    std::unique_ptr<CLayers> copy = layers.Snapshot();
    for (const auto &list : copy->lists) {
        // Null list entries are skipped.
        if (!list)
            continue;
        for (const CLLNode *node = list->head(); node; node = node->next.get())
            if (node->object && node->object->IsSelected())
                node->object->Select(false);
    }
    return copy;
}
} // namespace

bool CanPrint(const DrawingState &state, QString *reason)
{
    const PageGeometry::PageCount pages = PageGeometry::PagesToPrint(state);
    // A total of 0 or less means no page was chosen.
    if (pages.total() <= 0) {
        setReason(reason, QStringLiteral("The drawing has no page to print; choose one with Page Setup."));
        return false;
    }
    // Each direction is checked on its own, so 101 across by 1 down is refused.
    if (pages.across > PageGeometry::MaxPagesPerSide || pages.down > PageGeometry::MaxPagesPerSide) {
        setReason(reason, QStringLiteral("The sheet needs %1 by %2 pages; at most %3 by %3 can be printed.")
                              .arg(pages.across)
                              .arg(pages.down)
                              .arg(PageGeometry::MaxPagesPerSide));
        return false;
    }
    return true;
}

QPageLayout PrintLayout(const DrawingState &state)
{
    // An orientation of 1 is landscape; any other value gives portrait.
    const bool landscape = state.orientation == 1;
    QPageLayout layout = PageLayoutOf(state.pageSetup, landscape);
    if (layout.isValid())
        return layout;
    // A page without a recorded paper (a file from elsewhere): the paper is the page and its
    // margins on both sides.
    const double width = (state.pageWidth + 2.0 * std::max(0, state.pageLeftOffset)) / 96.0;
    const double height = (state.pageHeight + 2.0 * std::max(0, state.pageTopOffset)) / 96.0;
    const QPageSize paper(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Inch, QString(),
                          QPageSize::FuzzyMatch);
    layout = QPageLayout(paper, width > height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                         QPageLayout::Inch);
    // Full-page mode puts the painter's origin at the paper's corner, which PaintPage's offsets
    // assume.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void PaintPage(QPainter &painter, const CLayers &layers, const DrawingState &state, int page)
{
    const PageGeometry::PageCount pages = PageGeometry::PagesToPrint(state);
    const PageGeometry::PagePosition at = PageGeometry::PositionOf(page, pages.across);
    const QPaintDevice *device = painter.device();
    // One drawing pixel is 1/96 inch at the device's own resolution.
    const float scaleX = float(device->logicalDpiX()) / 96.0f;
    const float scaleY = float(device->logicalDpiY()) / 96.0f;
    platform::Graphics g(&painter);
    g.SetPageUnit(platform::UnitPixel);
    // The sheet is shifted so that this page's cell is at the origin: a 768-wide page in column 2
    // moves by −1536. The paper offset is then appended, and the scale last, so offsets stay in
    // drawing pixels. At 600 dpi the scale is 6.25.
    g.TranslateTransform(-float(state.pageWidth) * float(at.column), -float(state.pageHeight) * float(at.row));
    g.TranslateTransform(float(state.pageLeftOffset), float(state.pageTopOffset), platform::MatrixOrderAppend);
    g.ScaleTransform(scaleX, scaleY, platform::MatrixOrderAppend);
    // The clip is set after the transforms and is given in drawing coordinates.
    g.SetClip(PageGeometry::PageClip(state, page, pages.across));
    PaintLayers(g, layers);
}

bool PrintPages(QPagedPaintDevice &device, const CLayers &layers, const DrawingState &state, int first, int last,
                QString *reason)
{
    if (!CanPrint(state, reason))
        return false;
    const int total = PageGeometry::PagesToPrint(state).total();
    // With 6 pages, first 0 and last 10 print pages 1 to 6. A first page of 8 is beyond the count
    // and reported.
    first = std::max(1, first);
    last = last <= 0 ? total : std::min(last, total);
    if (first > last) {
        setReason(reason, QStringLiteral("The drawing has no page %1; it has %2.").arg(first).arg(total));
        return false;
    }
    // The copy is made before the painter starts, so a failure to start leaves nothing half
    // printed.
    const std::unique_ptr<CLayers> copy = UnselectedCopy(layers);
    QPainter painter;
    if (!painter.begin(&device)) {
        setReason(reason, QStringLiteral("The printer could not be started."));
        return false;
    }
    for (int page = first; page <= last; ++page) {
        // The device is already on its first page; newPage is called only between pages. The
        // painter is ended before returning.
        if (page > first && !device.newPage()) {
            painter.end();
            setReason(reason, QStringLiteral("The printer refused page %1.").arg(page));
            return false;
        }
        PaintPage(painter, *copy, state, page);
    }
    // Ending can fail while the job is finished, so it is checked too.
    if (!painter.end()) {
        setReason(reason, QStringLiteral("The printer could not finish the pages."));
        return false;
    }
    return true;
}

bool ExportVectorPdf(const CLayers &layers, const DrawingState &state, const QString &path, QString *reason,
                     int first, int last)
{
    if (!CanPrint(state, reason))
        return false;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        // The buffer and writer live in this block. Their destruction finishes the PDF before the
        // bytes are checked below.
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setCreator(QStringLiteral("Vellumet"));
        writer.setTitle(QFileInfo(path).completeBaseName());
        // The layout is set before PrintPages starts the painter; once the painter has begun, the
        // page size is fixed.
        if (!writer.setPageLayout(PrintLayout(state))) {
            setReason(reason, QStringLiteral("The page setup's paper cannot be a PDF page."));
            return false;
        }
        if (!PrintPages(writer, layers, state, first, last, reason))
            return false;
    }
    // An empty buffer means the writer produced no PDF at all.
    if (bytes.isEmpty()) {
        setReason(reason, QStringLiteral("The PDF could not be made."));
        return false;
    }
    return platform::WriteWholeFile(path, bytes, reason);
}
