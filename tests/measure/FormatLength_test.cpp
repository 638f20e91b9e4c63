/*
 * Table-driven tests of the length texts for all eight unit systems. FormatLength is checked from
 * a pixel length, a scale and a display mode; FormatLengthValue from a value already in the unit
 * with a precision and a zero flag; FormatFraction from inches to sixteenths. The fixture's use()
 * sets the unit and the scale before each call. PrintTo lets gtest show a failing case's fields
 * rather than its bytes.
 */
#include <gtest/gtest.h>

#include "UnitGlobals.h"
#include "measure/UnitUtils.h"

namespace
{

struct LengthCase {
    int unit;
    int scale;
    float pixels;
    int mode;
    const char *expected;
};

// gtest finds this by argument type and prints it in place of the raw parameter bytes when a case
// fails.
void PrintTo(const LengthCase &c, std::ostream *os)
{
    *os << "unit " << c.unit << " scale " << c.scale << " " << c.pixels << " px mode " << c.mode;
}

class FormatLengthTest : public UnitGlobalsTest<testing::TestWithParam<LengthCase>>
{
};

TEST_P(FormatLengthTest, Text)
{
    const LengthCase &c = GetParam();
    use(c.unit, c.scale);
    EXPECT_EQ(FormatLength(c.pixels, c.mode), QString::fromUtf8(c.expected));
}

// Short names for the three modes, to keep the table lines compact.
constexpr int L = LengthModeLabel;
constexpr int P = LengthModeProperties;
constexpr int D = LengthModeDrawingSize;

INSTANTIATE_TEST_SUITE_P(
    AllUnitSystems, FormatLengthTest,
    testing::Values(
        // Pixels are scaled and truncated.
        LengthCase{UnitPixel, 96, 10, L, "960 pix"}, LengthCase{UnitPixel, 1, 250.9f, L, "250 pix"},
        // Millimetres and centimetres round half up: 47.25 px is 12.50 mm, 47.2 px 12.49 mm.
        LengthCase{UnitMillimeter, 1, 47.25f, L, "13 mm"}, LengthCase{UnitMillimeter, 1, 47.2f, L, "12 mm"},
        LengthCase{UnitMillimeter, 10, 96, P, "254 mm"}, LengthCase{UnitCentimeter, 1, 96, L, "3 cm"},
        LengthCase{UnitCentimeter, 1, 90, L, "2 cm"},
        // Metres keep two decimals at most and drop trailing zeros.
        LengthCase{UnitMeter, 1, 4535.433f, L, "1.2 m"}, LengthCase{UnitMeter, 1, 7559.055f, L, "2 m"},
        LengthCase{UnitMeter, 1, 0, L, "0 m"}, LengthCase{UnitMeter, 100, 96, P, "2.54 m"},
        // Inch always shows two decimals.
        LengthCase{UnitInch, 96, 36.5f, L, "36.50\""}, LengthCase{UnitInch, 1, 3504, P, "36.50\""},
        // Feet and inches: labels at scales from 25 on and property fields show whole inches.
        LengthCase{UnitFeetInches, 96, 100, L, "8' 4\""}, LengthCase{UnitFeetInches, 12, 800, L, "8' 4.00\""},
        LengthCase{UnitFeetInches, 24, 400, L, "8' 4.00\""}, LengthCase{UnitFeetInches, 25, 384, L, "8' 4\""},
        LengthCase{UnitFeetInches, 12, 800, P, "8' 4\""}, LengthCase{UnitFeetInches, 96, 100, D, "8' 4.00\""},
        LengthCase{UnitFeetInches, 96, 60, L, "5' 0\""}, LengthCase{UnitFeetInches, 96, 6, L, "6\""},
        // The fractional systems show sixteenths in every mode.
        LengthCase{UnitFractionalInches, 96, 3.5f, L, "3 1/2 \""}, LengthCase{UnitFractionalInches, 1, 72, P, "3/4 \""},
        LengthCase{UnitFractionalFeetInches, 96, 66.5f, L, "5 ' 6 1/2 \""},
        LengthCase{UnitFractionalFeetInches, 12, 532, L, "5 ' 6 1/2 \""},
        LengthCase{UnitFractionalFeetInches, 96, 60, P, "5 ' 0 \""},
        LengthCase{UnitFractionalFeetInches, 96, 0.75f, D, "3/4 \""},
        // Outside the eight systems.
        LengthCase{8, 96, 10, L, "???"}, LengthCase{-1, 96, 10, L, "???"}));

// The value is already in the unit's own measure, for example inches for the inch systems. It is
// not in pixels.
struct ValueCase {
    int unit;
    float value;
    int precision;
    bool showZero;
    const char *expected;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << "unit " << c.unit << " value " << c.value << " precision " << c.precision << " showZero " << c.showZero;
}

class FormatLengthValueTest : public UnitGlobalsTest<testing::TestWithParam<ValueCase>>
{
};

TEST_P(FormatLengthValueTest, Text)
{
    const ValueCase &c = GetParam();
    use(c.unit, 96);
    EXPECT_EQ(FormatLengthValue(c.value, c.precision, c.showZero, LengthModeLabel), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    AllUnitSystems, FormatLengthValueTest,
    testing::Values(
        ValueCase{UnitPixel, 12.7f, 2, true, "13"}, ValueCase{UnitMillimeter, 12.4f, 5, false, "12"},
        ValueCase{UnitCentimeter, 0, 0, true, "0"}, ValueCase{UnitInch, 36.5f, 0, true, "36.50\""},
        ValueCase{UnitInch, 2, 5, false, "2.00\""},
        // Metres: trailing zeros go, then a bare separator; never the zeros of the whole part.
        ValueCase{UnitMeter, 2.5f, 2, true, "2.5"}, ValueCase{UnitMeter, 3, 2, true, "3"},
        ValueCase{UnitMeter, 0, 2, true, "0"}, ValueCase{UnitMeter, 100, 2, true, "100"},
        ValueCase{UnitMeter, 100, 0, true, "100"}, ValueCase{UnitMeter, 1.25f, 3, true, "1.25"},
        ValueCase{UnitMeter, 1.5f, 9, true, "2"}, // precision beyond 5 counts as 0
        ValueCase{UnitMeter, 1.5f, -1, true, "2"},
        // Feet and inches, carrying inches that would show as 12.
        ValueCase{UnitFeetInches, 71.6f, 0, false, "6' 0\""}, ValueCase{UnitFeetInches, 71.4f, 0, false, "5' 11\""},
        ValueCase{UnitFeetInches, 71.6f, 2, false, "5' 11.60\""},
        ValueCase{UnitFeetInches, 71.999f, 2, false, "6' 0.00\""}, ValueCase{UnitFeetInches, 60, 0, true, "5'"},
        ValueCase{UnitFeetInches, 60, 0, false, "5' 0\""}, ValueCase{UnitFeetInches, 66, 2, true, "5' 6.00\""},
        ValueCase{UnitFeetInches, 6.5f, 2, true, "6.50\""}, ValueCase{UnitFeetInches, 6.5f, 2, false, "6.50\""},
        ValueCase{UnitFeetInches, 0, 2, true, "0'"}, ValueCase{UnitFeetInches, 0, 0, false, "0\""},
        ValueCase{UnitFeetInches, 11.6f, 0, true, "1'"}, ValueCase{UnitFeetInches, -66, 0, false, "-5' 6\""},
        // Fractional inches: everything within half a sixteenth of a whole number is whole.
        ValueCase{UnitFractionalInches, 0.02f, 0, true, "0 \""},
        ValueCase{UnitFractionalInches, 2.98f, 0, true, "3 \""},
        ValueCase{UnitFractionalInches, 0.5f, 0, true, "1/2 \""},
        ValueCase{UnitFractionalInches, 5.25f, 0, true, "5 1/4 \""},
        ValueCase{UnitFractionalInches, 0.49f, 0, true, "7/16 \""},
        ValueCase{UnitFractionalInches, -5.25f, 0, true, "-5 1/4 \""},
        // Fractional feet and inches.
        ValueCase{UnitFractionalFeetInches, 66.5f, 2, true, "5 ' 6 1/2 \""},
        ValueCase{UnitFractionalFeetInches, 60, 2, true, "5 '"},
        ValueCase{UnitFractionalFeetInches, 60, 2, false, "5 ' 0 \""},
        ValueCase{UnitFractionalFeetInches, 6.5f, 2, true, "6 1/2 \""},
        ValueCase{UnitFractionalFeetInches, 0, 2, true, "0'"}, ValueCase{UnitFractionalFeetInches, 0, 2, false, "0 \""},
        ValueCase{UnitFractionalFeetInches, 71.6f, 0, false, "6 ' 0 \""},
        ValueCase{UnitFractionalFeetInches, 71.99f, 2, false, "6 ' 0 \""},
        ValueCase{UnitFractionalFeetInches, 71.9f, 2, false, "5 ' 11 7/8 \""},
        ValueCase{UnitFractionalFeetInches, -66.5f, 2, false, "-5 ' 6 1/2 \""}, ValueCase{8, 1, 0, true, "???"}));

// Each pair is a value in inches and its expected text.
class FormatFractionTest : public testing::TestWithParam<std::pair<float, const char *>>
{
};

TEST_P(FormatFractionTest, Text)
{
    EXPECT_EQ(FormatFraction(GetParam().first), QString::fromUtf8(GetParam().second)) << GetParam().first;
}

// 1.96 is 15.36 sixteenths past 1 and gives "1 15/16", while 1.97 lies within 1/32 of 2 and gives
// "2". Negative values keep their sign, except −0.01, which snaps to "0". 3e9 comes out as the
// largest int, 2147483647.
INSTANTIATE_TEST_SUITE_P(Values, FormatFractionTest,
                         testing::Values(std::pair{0.0f, "0"}, std::pair{0.75f, "3/4"}, std::pair{12.4375f, "12 7/16"},
                                         std::pair{3.5f, "3 1/2"}, std::pair{2.98f, "3"}, std::pair{0.02f, "0"},
                                         std::pair{1.97f, "2"}, std::pair{1.96f, "1 15/16"}, std::pair{0.9f, "7/8"},
                                         std::pair{-2.5f, "-2 1/2"}, std::pair{-0.01f, "0"},
                                         std::pair{3e9f, "2147483647"}));

} // namespace
