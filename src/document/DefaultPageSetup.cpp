/*
 * Fills a PageSetupRecord with the default printer's portrait paper and margins, or with a
 * printer-less fallback of A4 or Letter chosen by locale. Both paths go through Fill, which takes
 * every length in inches and converts it into the record's measure.
 */
#include "document/DefaultPageSetup.h"

#include "document/PageSetupLayout.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace
{
constexpr double FallbackMarginInches = 0.25; // 6.35 mm

void Fill(PageSetupRecord &record, const QPageSize &paper, const QMarginsF &marginInches,
          const QMarginsF &minimumInches)
{
    // The shorter side always becomes the width, so the record is portrait whichever way the page
    // size is reported.
    const QSizeF inches = PaperInches(paper);
    record.paperWidth = InchesToMeasure(std::min(inches.width(), inches.height()), record);
    record.paperHeight = InchesToMeasure(std::max(inches.width(), inches.height()), record);
    record.margins = InchesToMeasure(marginInches, record);
    record.minMargins = InchesToMeasure(minimumInches, record);
}
} // namespace

void FallbackPageSetup(PageSetupRecord &record, const QLocale &locale)
{
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    // The same quarter inch serves as both the margins and the minimum margins.
    const QMarginsF margins(FallbackMarginInches, FallbackMarginInches, FallbackMarginInches, FallbackMarginInches);
    Fill(record, QPageSize(letter ? QPageSize::Letter : QPageSize::A4), margins, margins);
}

bool QueryDefaultPageSetup(PageSetupRecord &record)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        FallbackPageSetup(record, QLocale());
        return true;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    QPageLayout layout = printer.pageLayout();
    // Forced to portrait so the margins read next belong to the same orientation as the portrait
    // paper Fill records.
    layout.setOrientation(QPageLayout::Portrait);
    // Millimetres divided by 25.4 give inches, so a 12.7 mm margin becomes 0.5 in.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter) / 25.4;
    const QMarginsF minimum = layout.minimumMargins();
    // minimumMargins() comes in the layout's own unit, and this factor turns it into inches; for
    // any other unit the factor is 0 and the current margins stand in as the minimum.
    const double toInches = layout.units() == QPageLayout::Inch         ? 1.0
                            : layout.units() == QPageLayout::Millimeter ? 1.0 / 25.4
                            : layout.units() == QPageLayout::Point      ? 1.0 / 72.0
                                                                        : 0.0;
    Fill(record, layout.pageSize(), margins, toInches > 0.0 ? minimum * toInches : margins);
    return true;
}
