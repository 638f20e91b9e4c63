#include "document/DefaultPageSetup.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace
{
constexpr double FallbackMarginInches = 0.25; // 6.35 mm

std::int32_t ToMeasure(double inches, const PageSetupRecord &record)
{
    return static_cast<std::int32_t>(std::lround(record.InThousandthsOfInches() ? inches * 1000.0 : inches * 2540.0));
}

PageSetupRecord::Margins ToMeasure(const QMarginsF &inches, const PageSetupRecord &record)
{
    return {ToMeasure(inches.left(), record), ToMeasure(inches.top(), record), ToMeasure(inches.right(), record),
            ToMeasure(inches.bottom(), record)};
}

// The paper in inches from the units it is defined in: Qt rounds sizes it converts to two
// decimals, which would make A4 in inches (8.27 x 11.69) a little off.
QSizeF PaperInches(const QPageSize &paper)
{
    const QSizeF size = paper.definitionSize();
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter:
        return size / 25.4;
    case QPageSize::Inch:
        return size;
    default:
        return QSizeF(paper.sizePoints()) / 72.0;
    }
}

void Fill(PageSetupRecord &record, const QPageSize &paper, const QMarginsF &marginInches,
          const QMarginsF &minimumInches)
{
    const QSizeF inches = PaperInches(paper);
    record.paperWidth = ToMeasure(std::min(inches.width(), inches.height()), record);
    record.paperHeight = ToMeasure(std::max(inches.width(), inches.height()), record);
    record.margins = ToMeasure(marginInches, record);
    record.minMargins = ToMeasure(minimumInches, record);
}
} // namespace

void FallbackPageSetup(PageSetupRecord &record, const QLocale &locale)
{
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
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
    layout.setOrientation(QPageLayout::Portrait);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter) / 25.4;
    const QMarginsF minimum = layout.minimumMargins();
    const double toInches = layout.units() == QPageLayout::Inch         ? 1.0
                            : layout.units() == QPageLayout::Millimeter ? 1.0 / 25.4
                            : layout.units() == QPageLayout::Point      ? 1.0 / 72.0
                                                                        : 0.0;
    Fill(record, layout.pageSize(), margins, toInches > 0.0 ? minimum * toInches : margins);
    return true;
}
