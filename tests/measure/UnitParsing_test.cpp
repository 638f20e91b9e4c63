/*
 * Checks the three text parsers for feet and inches case by case, then checks that what
 * FormatLengthValue writes in each feet-and-inches system reads back through the matching parser.
 * ParseLength is also checked: it reads a length written in any unit's notation and turns it into
 * drawing pixels under the current unit and scale. The fixtures come from UnitGlobals, so
 * UnitSetting and ScaleSetting, set through use(), are put back after each test.
 */
#include <gtest/gtest.h>

#include "UnitGlobals.h"
#include "measure/UnitUtils.h"

#include <optional>

namespace
{

struct ParseCase {
    const char *text;
    double expected;
};

TEST(ParseFeetInches, ReadsFeetAndInchesOrInchesAlone)
{
    // Results are in feet: "66\"" gives 66 / 12 = 5.5, and a number with no mark after the feet,
    // as in "  5' 6", is read as inches. Text that is not a finite number, such as "inf", "nan'"
    // or the overflowing "1e999", reads as 0.
    const ParseCase cases[] = {
        {"5' 6.00\"", 5.5},
        {"66\"", 5.5},
        {"6.50\"", 6.5 / 12},
        {"5'", 5},
        {"8' 4\"", 8 + 4.0 / 12},
        {"  5' 6", 5.5},
        {"0'", 0},
        {"", 0},
        {"abc", 0},
        {"inf", 0},
        {"nan'", 0},
        {"1e999", 0},
        {"+2'", 2},
        {".5'", 0.5},
        {"-5' 6\"", -5.5},
        {"5.'", 5},
    };
    for (const ParseCase &c : cases)
        EXPECT_DOUBLE_EQ(ParseFeetInches(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ParseFractionalInches, ReadsWholeNumbersAndFractions)
{
    // Results are in inches, a whole part plus n/d: "12 7/16" gives 12 + 7/16 = 12.4375.
    const ParseCase cases[] = {
        {"3 1/2 \"", 3.5}, {"12 7/16 \"", 12.4375},
        {"5 \"", 5},       {"5", 5},
        {"2.5", 2.5},      {"3/4 \"", 0.75},
        {"7/16", 0.4375},  {"  3 1/2", 3.5},
        {"1 1/0", 1}, // a zero denominator drops the fraction instead of making it infinite
        {"3/0 \"", 0},     {"", 0},
        {"x", 0},          {"-3 1/2 \"", -3.5},
    };
    for (const ParseCase &c : cases)
        EXPECT_DOUBLE_EQ(ParseFractionalInches(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ParseFractionalFeetInches, ReadsFeetInchesAndFractions)
{
    // Results are in feet, so inches with no feet part are divided by 12: "3/4 \"" gives 0.0625. A
    // leading minus negates the feet and the inches together.
    const ParseCase cases[] = {
        {"5 ' 6 1/2 \"", 5 + 6.5 / 12},
        {"5' 6 1/2\"", 5 + 6.5 / 12},
        {"5'6 1/2", 5 + 6.5 / 12},
        {"5 '  6 1/2", 5 + 6.5 / 12},
        {"5 '", 5},
        {"5 ' 0 \"", 5},
        {"6 1/2 \"", 6.5 / 12},
        {"3/4 \"", 0.75 / 12},
        {"5 ' 3/4 \"", 5 + 0.75 / 12},
        {"5 ' 10 \"", 5 + 10.0 / 12},
        {"", 0},
        {"-5 ' 6 1/2 \"", -(5 + 6.5 / 12)},
    };
    for (const ParseCase &c : cases)
        EXPECT_DOUBLE_EQ(ParseFractionalFeetInches(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// What the formatters write, the parsers read back, to the precision the text shows.
class LengthRoundTrip : public UnitGlobalsTest<>
{
};

TEST_F(LengthRoundTrip, FormattedLengthsReadBack)
{
    // The two feet parsers return feet, so they are multiplied by 12 before comparing with inches.
    // The fractional formats are allowed 1/32, half of the sixteenth they show. The decimal format
    // is allowed 0.005; 143.99 is a value that is not on the sixteenth grid.
    const float inches[] = {0, 0.5f, 0.75f, 0.4375f, 5.25f, 11.9375f, 60, 66.5f, 100.4375f, 143.99f, 1234.0625f};
    for (float value : inches) {
        for (bool showZero : {true, false}) {
            // FormatLengthValue reads the unit globals, so each format needs its unit set first.
            use(UnitFractionalFeetInches, 96);
            const QString ffi = FormatLengthValue(value, 2, showZero, LengthModeLabel);
            EXPECT_NEAR(ParseFractionalFeetInches(ffi) * 12, value, 1.0 / 32) << ffi.toStdString();

            use(UnitFractionalInches, 96);
            const QString fi = FormatLengthValue(value, 2, showZero, LengthModeLabel);
            EXPECT_NEAR(ParseFractionalInches(fi), value, 1.0 / 32) << fi.toStdString();

            use(UnitFeetInches, 96);
            const QString fti = FormatLengthValue(value, 2, showZero, LengthModeLabel);
            EXPECT_NEAR(ParseFeetInches(fti) * 12, value, 0.005) << fti.toStdString();
        }
    }
}

// Typed lengths in any unit's notation, in drawing pixels with the scale divided out; text that
// holds anything else is refused.
class ParseLengthTest : public UnitGlobalsTest<>
{
};

TEST_F(ParseLengthTest, ReadsEveryUnitsNotationAndRefusesTheRest)
{
    // With UnitInch at scale 1, "2" becomes 2 × 96 = 192 pixels; at scale 96, "2.00 in" becomes
    // 192 / 96 = 2. "250 pix" at scale 2 gives 125, and "8' 0\"" at 48 gives 96 × 96 / 48 = 192.
    // An unknown unit word, a number trailing a unit, an exponent, two bare numbers or a sign set
    // apart by a space is refused.
    const struct Case {
        int unit;
        int scale;
        const char *text;
        std::optional<double> pixels; // nullopt: refused
    } cases[] = {
        {UnitInch, 1, "2", 192},
        {UnitInch, 96, "2.00 in", 2},
        {UnitInch, 96, "2 ft", 24},
        {UnitInch, 96, "1'6\"", 18},
        {UnitInch, 96, "-1' 6 1/2\"", -18.5},
        {UnitInch, 96, "3/4\"", 0.75},
        {UnitInch, 96, "10 cm", 10 / 2.54},
        {UnitMillimeter, 1, "25.4", 96},
        {UnitMillimeter, 1, "1 m", 96 / 0.0254},
        {UnitMillimeter, 2, "250 pix", 125},
        {UnitFeetInches, 1, "1 1/2", 144}, // a bare number is in the inches the feet systems show
        {UnitFractionalFeetInches, 48, "8' 0\"", 192},
        {UnitPixel, 1, " .5 PX ", 0.5},
        {UnitInch, 1, "", std::nullopt},
        {UnitInch, 1, "zzz", std::nullopt},
        {UnitInch, 1, "2 furlongs", std::nullopt},
        {UnitInch, 1, "2 ft 3", std::nullopt},
        {UnitInch, 1, "1e3", std::nullopt},
        {UnitInch, 1, "2 2", std::nullopt},
        {UnitInch, 1, "- 2", std::nullopt},
    };
    for (const Case &c : cases) {
        use(c.unit, c.scale);
        // Refused text must leave this value untouched, which the else branch checks.
        double pixels = -1234;
        const bool read = ParseLength(QString::fromUtf8(c.text), pixels);
        EXPECT_EQ(read, c.pixels.has_value()) << c.text;
        if (c.pixels)
            EXPECT_NEAR(pixels, *c.pixels, 1e-3) << c.text;
        else
            EXPECT_EQ(pixels, -1234) << c.text;
    }
}

} // namespace
