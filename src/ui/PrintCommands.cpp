/*
 * Puts the platform's page setup and print dialogs around the open drawing's page state, which is
 * read through drawingState(). RunPageSetup seeds a QPrinter with the drawing's stored layout and
 * runs the replaceable pageSetup dialog. It then hands the chosen layout to PageGeometry, and of
 * the two commands only this one changes the drawing. RunPrint checks that the drawing can print
 * and puts the drawing's paper on a printer. It optionally runs the print dialog, then either
 * writes a vector PDF or prints the pages, and reports every failure through tellFailure.
 */
#include "ui/PrintCommands.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/DrawingState.h"
#include "document/PageGeometry.h"
#include "document/PageSetupLayout.h"
#include "interchange/PagePrinting.h"
#include "measure/UnitUtils.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{
void tellFailure(const QString &reason)
{
    // The fixed not-printed text comes first, and the reason follows on the next line.
    ui().message(LoadString(IDS_NOT_PRINTED) + QStringLiteral("\n") + reason);
}

// The drawing's paper on `printer`; the painter then starts at the paper's corner.
void UseDrawingPage(QPrinter &printer)
{
    printer.setPageLayout(PrintLayout(drawingState()));
    printer.setFullPage(true);
}
} // namespace

// The print dialog offers pages 1 to the drawing's page count, along with printing to a file,
// collation and the page size.
PrintDialogs StandardPrintDialogs()
{
    PrintDialogs dialogs;
    dialogs.pageSetup = [](QPrinter &printer, QWidget *parent) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    dialogs.print = [](QPrinter &printer, QWidget *parent, int pageCount) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, pageCount);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                          QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    };
    return dialogs;
}

bool RunPageSetup(QWidget *parent, const PrintDialogs &dialogs)
{
    DrawingState &state = drawingState();
    const bool inches = IsInchBased(UnitSetting);
    QPrinter printer(QPrinter::HighResolution);
    // The stored orientation counts as landscape when it is 1.
    QPageLayout layout = PageLayoutOf(state.pageSetup, state.orientation == 1);
    // When the stored page setup gives no valid layout, the printer keeps its own paper, and only
    // the orientation is carried over.
    if (layout.isValid()) {
        layout.setMode(QPageLayout::StandardMode);
        // The layout's units make the dialog show the margins in inches or millimetres, following
        // the drawing's unit system.
        layout.setUnits(inches ? QPageLayout::Inch : QPageLayout::Millimeter);
        printer.setPageLayout(layout);
    } else {
        printer.setPageOrientation(state.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    // A missing dialog counts as a cancel; the drawing is left as it was.
    if (!dialogs.pageSetup || !dialogs.pageSetup(printer, parent))
        return false;
    const QPageLayout chosen = printer.pageLayout();
    // The chosen layout is read back as a record, queried in the same measure the dialog used.
    const PageSetupRecord record =
        PageSetupOf(chosen, inches ? PageSetupRecord::InchQueryFlags : PageSetupRecord::MetricQueryFlags);
    // A refusal from ApplyPageSetup is reported as margins that leave no room, and the function
    // gives false.
    if (!PageGeometry::ApplyPageSetup(state, record, chosen.orientation() == QPageLayout::Landscape, UnitSetting)) {
        ui().message(QStringLiteral("The margins leave no room for a page."), UiIcon::Warning);
        return false;
    }
    return true;
}

bool RunPrint(const CLayers &layers, QWidget *parent, const PrintDialogs &dialogs, bool ask)
{
    const DrawingState &state = drawingState();
    QString reason;
    // CanPrint fills in the reason when the drawing cannot print; no dialog is shown then.
    if (!CanPrint(state, &reason)) {
        tellFailure(reason);
        return false;
    }
    // Printing without asking needs a default printer, whereas through the dialog the user can
    // still pick one.
    if (!ask && QPrinterInfo::defaultPrinter().isNull()) {
        tellFailure(QStringLiteral("No printer is installed."));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    UseDrawingPage(printer);
    if (ask) {
        // A cancelled or missing print dialog returns true: cancelling is not a failure, and
        // nothing is told to the user.
        if (!dialogs.print || !dialogs.print(printer, parent, PageGeometry::PagesToPrint(state).total()))
            return true;
        // The dialog chose the printer, the copies and the pages; the paper is the page setup's.
        UseDrawingPage(printer);
    }
    // Without a chosen range, first stays 1 and last stays 0 for the printing calls; a range of 2
    // to 3 gives first 2 and last 3.
    int first = 1, last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    // PDF output with a file name is the dialog's print to file; it goes through ExportVectorPdf
    // with the same page range instead of painting on the printer.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const bool printed = toFile ? ExportVectorPdf(layers, state, printer.outputFileName(), &reason, first, last)
                                : PrintPages(printer, layers, state, first, last, &reason);
    // Both paths fill in the reason when they fail.
    if (!printed)
        tellFailure(reason);
    return printed;
}
