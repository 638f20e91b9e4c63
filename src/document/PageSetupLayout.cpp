/*
 * Converts between Qt page layouts and PageSetupRecord, whose paper and margins are integers in
 * thousandths of an inch or in 1/2540 inch, as InThousandthsOfInches chooses. Every conversion
 * passes through inches. PaperInches and InchesPerUnit bring Qt sizes to inches, and
 * InchesToMeasure and MeasureToInches move between inches and the record's integers. PageLayoutOf
 * builds a layout for printing from a record, and PageSetupOf builds a record from a chosen
 * layout.
 */
#include "document/PageSetupLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// Inches per unit of a layout's margins; 0 for the typographic units, which Qt converts itself.
double InchesPerUnit(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return 1.0 / 25.4;
    case QPageLayout::Point:
        return 1.0 / 72.0;
    case QPageLayout::Inch:
        return 1.0;
    default:
        return 0.0;
    }
}
} // namespace

QSizeF PaperInches(const QPageSize &paper)
{
    const QSizeF size = paper.definitionSize();
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter:
        return size / 25.4;
    case QPageSize::Inch:
        return size;
    default:
        // Any other unit of definition is read through Qt's size in points, 72 to the inch.
        return QSizeF(paper.sizePoints()) / 72.0;
    }
}

std::int32_t InchesToMeasure(double inches, const PageSetupRecord &record)
{
    // Rounded to the nearest unit: 8.5 inches give 8500 thousandths, or 21590 in the other system.
    return static_cast<std::int32_t>(std::lround(record.InThousandthsOfInches() ? inches * 1000.0 : inches * 2540.0));
}

PageSetupRecord::Margins InchesToMeasure(const QMarginsF &inches, const PageSetupRecord &record)
{
    return {InchesToMeasure(inches.left(), record), InchesToMeasure(inches.top(), record),
            InchesToMeasure(inches.right(), record), InchesToMeasure(inches.bottom(), record)};
}

double MeasureToInches(std::int32_t measure, const PageSetupRecord &record)
{
    return record.InThousandthsOfInches() ? measure / 1000.0 : measure / 2540.0;
}

QPageLayout PageLayoutOf(const PageSetupRecord &record, bool landscape)
{
    if (record.paperWidth <= 0 || record.paperHeight <= 0)
        return {};
    // The paper goes to QPageSize upright, with the shorter side as width; the orientation
    // argument turns it.
    const double width = MeasureToInches(std::min(record.paperWidth, record.paperHeight), record);
    const double height = MeasureToInches(std::max(record.paperWidth, record.paperHeight), record);
    // FuzzyMatch lets a size close to a standard paper be taken as that paper.
    const QPageSize paper = record.InThousandthsOfInches()
                                ? QPageSize(QSizeF(width, height), QPageSize::Inch, QString(), QPageSize::FuzzyMatch)
                                : QPageSize(QSizeF(width * 25.4, height * 25.4), QPageSize::Millimeter, QString(),
                                            QPageSize::FuzzyMatch);
    const PageSetupRecord::Margins &m = record.margins;
    const QMarginsF margins(MeasureToInches(m.left, record), MeasureToInches(m.top, record),
                            MeasureToInches(m.right, record), MeasureToInches(m.bottom, record));
    // Margins are kept as given: a layout refuses margins outside its minimum ones, and the
    // record's page is what printing must follow.
    QPageLayout layout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Inch);
    // In full page mode the margins are not held to the printer's minimum ones, so the mode is set
    // before the margins go in.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    return layout;
}

PageSetupRecord PageSetupOf(const QPageLayout &layout, std::uint32_t flags)
{
    PageSetupRecord record;
    // Set first, because the conversions below read the record.
    record.flags = flags;
    const QSizeF inches = PaperInches(layout.pageSize());
    const double shorter = std::min(inches.width(), inches.height());
    const double longer = std::max(inches.width(), inches.height());
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    // A landscape layout stores the longer side as width, so the record holds the paper as it
    // lies.
    record.paperWidth = InchesToMeasure(landscape ? longer : shorter, record);
    record.paperHeight = InchesToMeasure(landscape ? shorter : longer, record);
    // Margins in a typographic unit come in millimetres, as Qt converts them.
    QPageLayout exact = layout;
    // Units for which InchesPerUnit gives 0 are first turned into millimetres by Qt, so the factor
    // below is never 0.
    if (InchesPerUnit(exact.units()) == 0.0)
        exact.setUnits(QPageLayout::Millimeter);
    const QMarginsF margins = exact.margins() * InchesPerUnit(exact.units());
    const QMarginsF minimum = exact.minimumMargins() * InchesPerUnit(exact.units());
    record.margins = InchesToMeasure(margins, record);
    record.minMargins = InchesToMeasure(minimum, record);
    return record;
}
