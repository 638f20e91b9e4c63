#pragma once

#include "document/PageSetupRecord.h"

#include <QLocale>

// The default printer's paper and margins, in the measure the record's flags name. Without a
// printer: A4, or Letter where the locale measures in inches, with quarter-inch margins (what
// common printers cannot print anyway). Always succeeds.
bool QueryDefaultPageSetup(PageSetupRecord &record);

// The printer-less default for `locale`.
void FallbackPageSetup(PageSetupRecord &record, const QLocale &locale);
