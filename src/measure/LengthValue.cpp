// FormatLengthValue and FormatFraction: a value in the current unit as text.
#include <cmath>

#include "core/NumberText.h"
#include "measure/FractionUtils.h"
#include "measure/UnitUtils.h"

namespace
{
// Below this distance from a whole number a value shows as that whole number: half the finest
// fraction.
constexpr double FractionTolerance = 0.5 / 16;

QString inchesText(double inches, int precision)
{
    return NumberText::format("%.*f\"", precision, inches);
}

// A negative value shows as its magnitude behind one "-": splitting it into feet and inches
// would otherwise sign both parts ("-5' -6\"").
QString withSign(bool negative, const QString &magnitude)
{
    return negative && NumberText::hasNonZeroDigit(magnitude) ? QLatin1Char('-') + magnitude : magnitude;
}

QString decimalFeetInches(double value, int precision, bool showZero)
{
    double inches = std::fmod(value, 12.0);
    double feet = (value - inches) / 12;
    // Inches that would be written as 12 belong to the next foot. At precision 0 that is from
    // 11.5 on; finer precisions carry only what their rounding would show as 12.
    if (inches >= 12 - 0.5 * std::pow(10.0, -precision)) {
        inches = 0;
        feet += 1;
    }
    if (showZero) {
        if (feet == 0 && inches == 0)
            return QStringLiteral("0'");
        if (feet == 0)
            return inchesText(inches, precision);
        if (inches == 0)
            return NumberText::format("%.0f'", feet);
    } else if (feet == 0) {
        return inchesText(inches, precision);
    }
    return NumberText::format("%.0f' ", feet) + inchesText(inches, precision);
}

QString fractionalFeetInches(float value, int precision, bool showZero)
{
    float inches = std::fmod(value, 12.0f);
    float feet = (value - inches) / 12.0f;
    // As above; in fractions, inches within half a sixteenth of 12 would be written as 12.
    if ((precision == 0 && inches >= 11.5f) || 12.0 - inches < FractionTolerance) {
        inches = 0;
        feet += 1;
    }
    const QString inchesPart = FormatFraction(inches) + QStringLiteral(" \"");
    if (showZero) {
        if (feet == 0 && inches == 0)
            return QStringLiteral("0'");
        if (feet == 0)
            return inchesPart;
        if (inches == 0)
            return FormatFraction(feet) + QStringLiteral(" '");
    } else if (feet == 0) {
        return inchesPart;
    }
    return FormatFraction(feet) + QStringLiteral(" ' ") + inchesPart;
}
} // namespace

QString FormatLengthValue(float value, int precision, bool showZero, int /*mode*/)
{
    if (precision < 0 || precision > 5)
        precision = 0;
    switch (UnitSetting) {
    case UnitInch:
        return inchesText(value, 2);
    case UnitMeter: {
        QString text = NumberText::format("%.*f", precision, static_cast<double>(value));
        // Trailing zeros are dropped from the decimals only: at precision 0, "100" stays "100".
        if (precision > 0) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')))
                text.chop(1);
        }
        return text;
    }
    case UnitFeetInches:
        return withSign(value < 0, decimalFeetInches(std::fabs(static_cast<double>(value)), precision, showZero));
    case UnitFractionalInches:
        return FormatFraction(value) + QStringLiteral(" \"");
    case UnitFractionalFeetInches:
        return withSign(value < 0, fractionalFeetInches(std::fabs(value), precision, showZero));
    case UnitPixel:
    case UnitMillimeter:
    case UnitCentimeter:
        return NumberText::format("%.0f", static_cast<double>(value));
    default:
        return QStringLiteral("???");
    }
}

QString FormatFraction(float value)
{
    if (value < 0)
        return withSign(true, FormatFraction(-value));
    const double v = value;
    const double whole = std::floor(v);
    const double frac = v - whole;
    if (frac < FractionTolerance)
        return NumberText::format("%d", NumberText::truncate(v));
    if (1 - frac < FractionTolerance)
        return NumberText::format("%d", NumberText::truncate(v + 1));
    int n = 0;
    int d = 1;
    ApproximateFraction(frac, n, d);
    if (n == 0)
        return NumberText::format("%d", NumberText::truncate(v));
    if (n == d)
        return NumberText::format("%d", NumberText::truncate(v + 1));
    if (whole == 0)
        return NumberText::format("%d/%d", n, d);
    return NumberText::format("%d %d/%d", NumberText::truncate(whole), n, d);
}
