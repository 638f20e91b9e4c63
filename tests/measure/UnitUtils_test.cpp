/*
 * Checks the helpers of UnitUtils against the UnitSetting, ScaleSetting and EditionFlag globals.
 * The tests cover the defaults and conversions between pixels and units, lengths and areas alike,
 * for each unit system. They also cover the area text for each system and edition, the scaled
 * single values, the unit names by index, and a repeated call to InitUnitNames. Each case sets the
 * globals through use(), and the fixture restores them afterwards.
 */
#include <gtest/gtest.h>

#include "UnitGlobals.h"
#include "measure/UnitUtils.h"

namespace
{

using UnitUtils = UnitGlobalsTest<>;

TEST_F(UnitUtils, DefaultsAreFeetAndInchesAtScale96)
{
    // The fixture may have changed the globals in earlier tests, but never leaves them changed.
    EXPECT_EQ(UnitSetting, UnitFeetInches);
    EXPECT_EQ(ScaleSetting, 96);
    EXPECT_EQ(EditionFlag, EditionStandard);
}

TEST_F(UnitUtils, ConversionsOfOneInch)
{
    // At scale 96 one inch is 96 pixels. The three feet-and-inches systems convert in inches, so
    // each of them gives 1.
    const struct {
        int unit;
        float units; // one inch, 96 pixels, in this unit
    } cases[] = {
        {UnitPixel, 96},      {UnitMillimeter, 25.4f}, {UnitCentimeter, 2.54f},   {UnitInch, 1},
        {UnitMeter, 0.0254f}, {UnitFeetInches, 1},     {UnitFractionalInches, 1}, {UnitFractionalFeetInches, 1}};
    for (const auto &c : cases) {
        use(c.unit, 96);
        // The way to units is single precision all through, so it is exact to the float.
        EXPECT_EQ(PixelsToUnits(96), c.units) << c.unit;
        EXPECT_NEAR(UnitsToPixels(c.units), 96, 1e-3) << c.unit;
        EXPECT_NEAR(UnitsToInches(c.units), 1, 1e-6) << c.unit;
        // A non-whole pixel value must survive the trip to units and back to within a hundredth.
        EXPECT_NEAR(UnitsToPixels(PixelsToUnits(1234.5f)), 1234.5f, 1e-2) << c.unit;
        // A square inch, whichever way round its area was summed.
        EXPECT_FLOAT_EQ(PixelAreaToUnits(96 * 96), c.units * c.units) << c.unit;
        EXPECT_FLOAT_EQ(PixelAreaToUnits(-96 * 96), c.units * c.units) << c.unit;
    }
}

TEST_F(UnitUtils, FormatAreaPerUnitSystem)
{
    const struct {
        int unit;
        int scale;
        float area;
        int edition;
        const char *expected;
    } cases[] = {
        {UnitPixel, 1, 1234.4f, EditionStandard, "1234  Pixels"},
        {UnitPixel, 2, 10, EditionStandard, "40  Pixels"},
        {UnitMillimeter, 1, 260, EditionStandard, "3  Square centimetres"},
        {UnitCentimeter, 1, 25000, EditionStandard, "2.5  Square Metres"},
        {UnitInch, 1, 12.5f, EditionStandard, "12.50 Square Inches"},
        {UnitFractionalInches, 1, 12.5f, EditionStandard, "12.50 Square Inches"},
        {UnitMeter, 1, 3.306f, EditionStandard, "3.31  Square Metres "},
        {UnitMeter, 1, 3.306f, EditionJapanese, "3.31  Square Metres 1.00  坪"},
        {UnitMeter, 2, 3.306f, EditionJapanese, "13.22  Square Metres 4.00  坪"},
        {UnitFeetInches, 1, 144, EditionStandard, "1.0 Square feet"},
        {UnitFeetInches, 12, 1, EditionStandard, "1.0 Square feet"},
        {UnitFractionalFeetInches, 1, 216, EditionStandard, "1.5 Square feet"},
        {8, 1, 1, EditionStandard, "???"},
    };
    for (const auto &c : cases) {
        use(c.unit, c.scale);
        EditionFlag = c.edition;
        EXPECT_EQ(FormatArea(c.area), QString::fromUtf8(c.expected)) << c.unit << " " << c.area;
    }
}

TEST_F(UnitUtils, FormatUnitValueIsScaledWithTheMainUnit)
{
    // Pixels are multiplied by the scale before conversion: 96 pixels × 100 = 100 inches = 2.54 m.
    // In the fractional feet system, 8 × 12 = 96 pixels shows as decimal inches.
    const struct {
        int unit;
        int scale;
        float pixels;
        const char *expected;
    } cases[] = {{UnitInch, 1, 96, "1.00 in"},
                 {UnitMillimeter, 1, 96, "25.40 mm"},
                 {UnitPixel, 96, 10, "960.00 pix"},
                 {UnitMeter, 100, 96, "2.54 m"},
                 {UnitFractionalFeetInches, 12, 8, "1.00 in"}};
    for (const auto &c : cases) {
        use(c.unit, c.scale);
        EXPECT_EQ(FormatUnitValue(c.pixels), QString::fromUtf8(c.expected)) << c.unit;
    }
}

TEST_F(UnitUtils, UnitNamesFallBackToTheMainUnit)
{
    // Index 0 is the main unit, 1 a larger one (m or ft) and 2 a smaller one (cm for metres).
    // Indexes out of range, and an unknown system, give an empty name.
    const struct {
        int unit;
        const char *names[3];
    } cases[] = {
        {UnitPixel, {"pix", "pix", "pix"}},
        {UnitMillimeter, {"mm", "m", "mm"}},
        {UnitCentimeter, {"cm", "m", "cm"}},
        {UnitInch, {"in", "ft", "in"}},
        {UnitMeter, {"m", "m", "cm"}},
        {UnitFeetInches, {"in", "ft", "in"}},
        {UnitFractionalInches, {"in", "ft", "in"}},
        {UnitFractionalFeetInches, {"in", "ft", "in"}},
    };
    for (const auto &c : cases) {
        use(c.unit, 96);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(UnitName(i), QString::fromUtf8(c.names[i])) << c.unit << " index " << i;
        EXPECT_TRUE(UnitName(3).isEmpty());
        EXPECT_TRUE(UnitName(-1).isEmpty());
    }
    use(8, 96);
    EXPECT_TRUE(UnitName(0).isEmpty());
    EXPECT_EQ(DegreeName(), QStringLiteral("deg"));
}

TEST_F(UnitUtils, InitialisingTheNamesAgainChangesNothing)
{
    // A second initialisation must not alter or add to the names, nor to the area text that uses
    // them.
    use(UnitMeter, 96);
    const QString before = UnitName(2) + FormatArea(1);
    InitUnitNames();
    EXPECT_EQ(UnitName(2) + FormatArea(1), before);
}

} // namespace
