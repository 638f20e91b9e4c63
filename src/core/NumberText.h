#pragma once
#include <QString>

// Small printf helpers shared by the length formatters. Numbers are always written with a "."
// whatever LC_NUMERIC the process runs under, so texts read the same on every machine and the
// parsers can read them back.
namespace NumberText
{

// snprintf into a fixed buffer, then the decimal separator made ".". Names are appended by the
// callers, never passed through %s, so only numbers meet the separator fix.
QString format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// v truncated toward zero; NaN gives 0 and values beyond int saturate rather than being undefined.
int truncate(double v);

// Whether the text shows a non-zero digit, so that "-" is never put in front of a zero.
bool hasNonZeroDigit(const QString &text);

} // namespace NumberText
