#pragma once

#include "document/PageSetupRecord.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

// The page setup between the drawing's record and Qt's page layout, the form QPrinter, QPdfWriter
// and the page setup dialog work in. The record keeps the paper as the page setup showed it
// (wider than high when landscape) and the margins around that page.

// The paper in inches from the units it is defined in: Qt rounds sizes it converts to two
// decimals, which would make A4 in inches (8.27 x 11.69) a little off.
QSizeF PaperInches(const QPageSize &paper);

// A length in inches in the record's measure (thousandths of an inch or hundredths of a
// millimetre), rounded to the nearest whole.
std::int32_t InchesToMeasure(double inches, const PageSetupRecord &record);
PageSetupRecord::Margins InchesToMeasure(const QMarginsF &inches, const PageSetupRecord &record);
// A length in the record's measure in inches.
double MeasureToInches(std::int32_t measure, const PageSetupRecord &record);

// The record's paper (matched to a standard size when it is one), its margins and `landscape`.
// A record without a paper gives an invalid layout.
QPageLayout PageLayoutOf(const PageSetupRecord &record, bool landscape);

// What a page setup dialog chose, as a record in the measure `flags` names (the flags are kept):
// the paper turned as the layout is, its margins and minimum margins.
PageSetupRecord PageSetupOf(const QPageLayout &layout, std::uint32_t flags);
