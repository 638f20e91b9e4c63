#pragma once
#include <QString>

// Numbers typed into dialog fields. The fields show numbers with "." whatever the locale (the
// length formatters write them so), so they are read back the same way.
namespace DialogNumber
{
// The number the text starts with, after blanks, as the C library's string-to-double reads it;
// 0 when the text does not start with a number ("12.5 in" gives 12.5, "abc" gives 0).
double leading(const QString &text);
// The whole text, blanks around it aside, as a number; false when it is anything else.
bool parse(const QString &text, double &value);
// The whole text as an integer; false when it is anything else or beyond int.
bool parseInt(const QString &text, int &value);
} // namespace DialogNumber
