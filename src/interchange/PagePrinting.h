#pragma once

#include <QPageLayout>
#include <QString>

class CLayers;
class QPagedPaintDevice;
class QPainter;
struct DrawingState;

// The sheet printed over its printer pages at exact scale: one drawing pixel is 1/96 inch on the
// paper whatever the device's resolution, each page at its place on the paper behind the page
// setup's margins, drawn through the same vector painting as the view (no bitmap), text kept as
// text where the device keeps it (PDF). Printers, print-to-file and the vector PDF export all
// go through here.

// False, with `reason`, when the drawing has no page to print or needs more than the Drawing
// Size dialog's 100 pages in either direction.
bool CanPrint(const DrawingState &state, QString *reason = nullptr);

// The paper, orientation and margins of the drawing's page setup, in full-page mode: a painter on
// a device with this layout starts at the paper's corner.
QPageLayout PrintLayout(const DrawingState &state);

// Draws page `page` (1-based, across first) of the sheet on `painter`, whose device space is the
// paper's corner in device pixels: every displayed layer in list order, clipped to the page
// widened by a pixel.
void PaintPage(QPainter &painter, const CLayers &layers, const DrawingState &state, int page);

// Prints pages `first` to `last` (1-based; `last` 0 or beyond the count: to the end) on `device`,
// whose page layout the caller has set (PrintLayout). The objects print from a copy with nothing
// selected, so no handles print and the drawing is not touched. False with `reason` when nothing
// could be printed.
bool PrintPages(QPagedPaintDevice &device, const CLayers &layers, const DrawingState &state, int first = 1,
                int last = 0, QString *reason = nullptr);

// Pages `first` to `last` (as PrintPages; by default every page) as one vector PDF with the page
// setup's paper, written through a temporary file and a rename (platform::WriteWholeFile). False
// with `reason` when it could not be made or written; the file is then left as it was.
bool ExportVectorPdf(const CLayers &layers, const DrawingState &state, const QString &path,
                     QString *reason = nullptr, int first = 1, int last = 0);
