/*
 * Shows a report's text read-only and offers to copy it to the clipboard or print it. The original
 * text is kept in m_text for both actions, while the view shows a copy with CRLF line ends made
 * plain. Printers come from a PrinterSource callable, so the caller decides which printer to use;
 * DefaultPrinter provides the system default.
 */
#include "ui/dialogs/ReportDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "core/Ui.h"
#include "interchange/ReportPrinting.h"
#include "tools/ClipboardCommands.h"
#include "tools/ClipboardPort.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

std::unique_ptr<QPrinter> CReportDialog::DefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Returns null when the system has no default printer, which print reports as having no
    // printer.
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

CReportDialog::CReportDialog(const QString &text, ClipboardPort &clipboard, PrinterSource printers, QWidget *parent)
    : QDialog(parent), m_text(text), m_clipboard(clipboard), m_printers(std::move(printers))
{
    setObjectName(QStringLiteral("202"));
    setWindowTitle(QStringLiteral("Object Report"));
    auto *edit = new QPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("1110"));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only the displayed copy has "\r\n" turned into "\n". m_text keeps the original line ends for
    // the clipboard and the printer.
    edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    edit->setMinimumSize(560, 320);

    QDialogButtonBox *buttons = MakeOkCancelButtons(this);
    auto *toClipboard = buttons->addButton(QStringLiteral("&Clipboard"), QDialogButtonBox::ActionRole);
    toClipboard->setObjectName(QStringLiteral("1122"));
    auto *toPrinter = buttons->addButton(QStringLiteral("&Printer"), QDialogButtonBox::ActionRole);
    toPrinter->setObjectName(QStringLiteral("1013"));
    connect(toClipboard, &QPushButton::clicked, this, &CReportDialog::copyToClipboard);
    connect(toPrinter, &QPushButton::clicked, this, &CReportDialog::print);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    layout->addWidget(buttons);
}

void CReportDialog::copyToClipboard()
{
    // The outcome of PutText goes to ClipboardCommands::TellFailures, which decides what to
    // report.
    ClipboardCommands::TellFailures(m_clipboard.PutText(m_text), true);
}

void CReportDialog::print()
{
    // An empty PrinterSource is treated the same as a source that returns no printer.
    std::unique_ptr<QPrinter> printer = m_printers ? m_printers() : nullptr;
    if (!printer) {
        ui().message(QStringLiteral("Buy a printer!"));
        return;
    }
    const QString failure = ReportPrintMessage(PrintReport(*printer, m_text));
    // ReportPrintMessage gives an empty string when printing succeeded, so a message appears only
    // for a failure.
    if (!failure.isEmpty())
        ui().message(failure);
}
