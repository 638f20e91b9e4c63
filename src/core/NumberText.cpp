/*
 * Writes numbers with a "." decimal point whatever the C locale, truncates doubles to int without
 * undefined behaviour, and tests texts for a non-zero digit.
 */
#include "core/NumberText.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace NumberText
{

QString format(const char *fmt, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    const char *point = std::localeconv()->decimal_point;
    if (point && point[0] && std::strcmp(point, ".") != 0) {
        const size_t len = std::strlen(point);
        // Formats here hold numbers and marks only, so every separator found belongs to a number.
        for (char *at = std::strstr(buffer, point); at; at = std::strstr(at + 1, point)) {
            *at = '.';
            std::memmove(at + 1, at + len, std::strlen(at + len) + 1);
        }
    }
    return QString::fromUtf8(buffer);
}

int truncate(double v)
{
    if (std::isnan(v))
        return 0;
    // 1e10 gives INT_MAX, while -2.9 reaches the cast below and gives -2.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

bool hasNonZeroDigit(const QString &text)
{
    // "0.00" gives false and "0.01" gives true.
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

} // namespace NumberText
