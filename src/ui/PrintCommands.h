#pragma once

#include <functional>

class CLayers;
class QPrinter;
class QWidget;

// Page Setup and Print: the platform's page setup and print dialogs around the page arithmetic
// (document/PageGeometry.h) and the page printing (interchange/PagePrinting.h).
struct PrintDialogs {
    // Runs the page setup dialog on the printer's page layout; true on OK.
    std::function<bool(QPrinter &printer, QWidget *parent)> pageSetup;
    // Runs the print dialog for pages 1 to `pageCount`; true on OK.
    std::function<bool(QPrinter &printer, QWidget *parent, int pageCount)> print;
};

// QPageSetupDialog and QPrintDialog.
PrintDialogs StandardPrintDialogs();

// Page Setup on the open drawing's page: the dialog shows the paper, the orientation and the
// margins in the unit system's measure (inches or millimetres); OK applies them to the drawing
// (PageGeometry::ApplyPageSetup). True when the page setup was applied; the caller brings the
// view in line with the sheet.
bool RunPageSetup(QWidget *parent, const PrintDialogs &dialogs);

// Print: the drawing's pages at exact scale on the printer the print dialog chose, or without
// asking on the default printer. The paper stays the page setup's. A print to a PDF file goes to
// the file through a temporary (ExportVectorPdf). Failures are told to the user; false then.
bool RunPrint(const CLayers &layers, QWidget *parent, const PrintDialogs &dialogs, bool ask);
