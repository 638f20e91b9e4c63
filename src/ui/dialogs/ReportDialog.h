#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class ClipboardPort;
class QPrinter;

// "Object Report": the report text, read-only, with buttons that copy it to the clipboard and print
// it on the default printer. OK and Cancel only close it.
class CReportDialog : public QDialog
{
    Q_OBJECT
public:
    // The printer the Printer button prints on, without asking; null when there is none.
    using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
    // The system's default printer.
    static std::unique_ptr<QPrinter> DefaultPrinter();

    CReportDialog(const QString &text, ClipboardPort &clipboard, PrinterSource printers, QWidget *parent = nullptr);

    void copyToClipboard();
    void print();

private:
    QString m_text;
    ClipboardPort &m_clipboard;
    PrinterSource m_printers;
};
