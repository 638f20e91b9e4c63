#include "interchange/ReportPrinting.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace
{
constexpr int Inset = 50;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap;
} // namespace

ReportPrintResult PrintReport(QPrinter &printer, const QString &text)
{
    printer.setDocName(QStringLiteral("Vellumet - Object Report"));
    QPainter painter;
    if (!painter.begin(&printer))
        return ReportPrintResult::NotStarted;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The font's point size scales with the printer's resolution.
    painter.setFont(QFont(font, &printer));
    const QFontMetrics metrics(painter.font(), &printer);

    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(Inset, Inset, std::max(1, page.width() - Inset), std::max(1, page.height() - Inset));
    int y = area.top();
    // Each line of the report is laid out on its own, wrapped to the width; a line that does not
    // fit below the ones already on the page starts the next page.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &line : lines) {
        const QString shown = line.isEmpty() ? QStringLiteral(" ") : line;
        const QRect needed = metrics.boundingRect(QRect(area.left(), 0, area.width(), INT_MAX / 2), TextFlags, shown);
        const int height = std::max(needed.height(), metrics.lineSpacing());
        if (y + height > area.bottom() && y > area.top()) {
            if (!printer.newPage()) {
                printer.abort();
                painter.end();
                return ReportPrintResult::PageFailed;
            }
            y = area.top();
        }
        painter.drawText(QRect(area.left(), y, area.width(), height), TextFlags, shown);
        y += height;
    }
    painter.end();
    return ReportPrintResult::Printed;
}

QString ReportPrintMessage(ReportPrintResult result)
{
    switch (result) {
    case ReportPrintResult::Printed:
        return {};
    case ReportPrintResult::NotStarted:
        return QStringLiteral("Printer wouldn't initalize");
    case ReportPrintResult::PageFailed:
        return QStringLiteral("Could not start page");
    }
    return {};
}
