// The parsers of typed lengths: ParseFeetInches, ParseFractionalInches, ParseFractionalFeetInches,
// ParseLength.
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "measure/UnitUtils.h"

namespace
{

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number that starts at pos after blanks, read as the C library's string-to-double reads
// it but always with "." as the separator; `end` receives the index after it (pos when there
// is none). Only decimal numbers count: "inf", "nan" and hexadecimal hold no usable length, and
// a value beyond double reads as 0 like other text without a number.
double leadingNumber(const QString &text, qsizetype pos, qsizetype *end = nullptr)
{
    if (end)
        *end = pos;
    qsizetype i = pos;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const bool digitFollows = (i < text.size() && isDigit(text[i])) ||
                              (i + 1 < text.size() && text[i] == QLatin1Char('.') && isDigit(text[i + 1]));
    if (!digitFollows)
        return 0;
    // from_chars takes no "+", so the sign is applied here.
    const bool negative = text[start] == QLatin1Char('-');
    char buffer[128];
    qsizetype n = 0;
    for (qsizetype j = i; j < text.size() && n < qsizetype(sizeof buffer); ++j, ++n) {
        const char16_t c = text[j].unicode();
        buffer[n] = c < 128 ? static_cast<char>(c) : '?';
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return 0;
    if (end)
        *end = i + (stop - buffer);
    return negative ? -value : value;
}

// A whole number or a fraction: "3" or, when a "/" follows the number directly, "3/4". A zero
// denominator would make the length infinite, so that fraction reads as 0.
double numberOrFraction(const QString &text, qsizetype pos, qsizetype *end)
{
    qsizetype after = pos;
    const double number = leadingNumber(text, pos, &after);
    *end = after;
    if (after == pos || after >= text.size() || text[after] != QLatin1Char('/'))
        return number;
    const double denominator = leadingNumber(text, after + 1, end);
    return denominator != 0 ? number / denominator : 0;
}

// The number after `space`, divided by the number after a "/" that follows somewhere later.
double fractionAfter(const QString &text, qsizetype space)
{
    double value = leadingNumber(text, space + 1);
    const qsizetype slash = text.indexOf(QLatin1Char('/'), space + 1);
    if (slash >= 0) {
        const double denominator = leadingNumber(text, slash + 1);
        value = denominator != 0 ? value / denominator : 0;
    }
    return value;
}

// Leading blanks would be taken for the space between whole number and fraction.
QString trimmedStart(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return text.mid(i);
}

// A negative length is written with one "-" in front ("-5' 6\"" is minus five and a half feet),
// so the parts after the leading number take its sign.
double signOf(const QString &text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return c == QLatin1Char('-') ? -1.0 : 1.0;
    }
    return 1.0;
}

} // namespace

double ParseFeetInches(const QString &text)
{
    const double x = leadingNumber(text, 0);
    const qsizetype apostrophe = text.indexOf(QLatin1Char('\''));
    if (apostrophe >= 0)
        return x + signOf(text) * leadingNumber(text, apostrophe + 1) / 12;
    return x / 12;
}

double ParseFractionalInches(const QString &typed)
{
    const QString text = trimmedStart(typed);
    qsizetype end = 0;
    const double a = numberOrFraction(text, 0, &end);
    const qsizetype space = text.indexOf(QLatin1Char(' '), end);
    if (space < 0)
        return a;
    return a + signOf(text) * fractionAfter(text, space);
}

double ParseFractionalFeetInches(const QString &typed)
{
    const QString text = trimmedStart(typed);
    const qsizetype apostrophe = text.indexOf(QLatin1Char('\''));
    if (apostrophe < 0)
        return ParseFractionalInches(text) / 12;
    const double feet = leadingNumber(text, 0);
    qsizetype end = 0;
    double inches = numberOrFraction(text, apostrophe + 1, &end);
    const qsizetype from = qMax(end, apostrophe + 2);
    const qsizetype space = from < text.size() ? text.indexOf(QLatin1Char(' '), from) : -1;
    if (space >= 0)
        inches += fractionAfter(text, space);
    return feet + signOf(text) * inches / 12;
}

bool ParseLength(const QString &text, double &pixels)
{
    // A decimal number, a fraction, or a whole number and a fraction ("1 1/2"), in any unit.
    static const QString number = QStringLiteral(R"((?:[0-9]+(?:\.[0-9]*)?(?:\s+[0-9]+/[0-9]+)?|[0-9]+/[0-9]+|\.[0-9]+))");
    // The number; then feet and inches, a unit's name or an inch mark, or nothing.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(-?%1)\s*(?:(')\s*(?:%1\s*(?:"|in)?)?|([a-z]+|"))?\s*$)").arg(number),
        QRegularExpression::CaseInsensitiveOption);
    struct Unit {
        const char *name;
        double pixels;
    };
    static constexpr Unit units[] = {
        {"pix", 1},
        {"px", 1},
        {"mm", PixelsPerInch / 25.4},
        {"cm", PixelsPerInch / 2.54},
        {"m", PixelsPerInch / 0.0254},
        {"in", PixelsPerInch},
        {"inch", PixelsPerInch},
        {"inches", PixelsPerInch},
        {"\"", PixelsPerInch},
        {"ft", 12.0 * PixelsPerInch},
        {"foot", 12.0 * PixelsPerInch},
        {"feet", 12.0 * PixelsPerInch},
    };

    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    double value = 0;
    if (match.hasCaptured(2)) {
        value = ParseFractionalFeetInches(text) * 12 * PixelsPerInch;
    } else {
        const double amount = ParseFractionalInches(match.captured(1));
        const QString name = match.captured(3).toLower();
        if (name.isEmpty()) {
            value = UnitsToPixels(static_cast<float>(amount));
        } else {
            const auto unit = std::find_if(std::begin(units), std::end(units),
                                           [&name](const Unit &u) { return name == QLatin1String(u.name); });
            if (unit == std::end(units))
                return false;
            value = amount * unit->pixels;
        }
    }
    value /= std::max(ScaleSetting, 1);
    if (!std::isfinite(value))
        return false;
    pixels = value;
    return true;
}
