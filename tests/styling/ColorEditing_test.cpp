/*
 * Checks ColorEditing against fixed numbers: the hue/saturation field image, how each setter
 * clamps its input and recomputes the other channels, picks from the field and the luminance bar,
 * and the buttons that edit the working list of colours. Each test builds a fresh editor, calls
 * setters or buttons in order, then compares the public numbers and newColor(). Every case also
 * requires newColor() to equal the shown components packed as ARGB, so the packed colour and the
 * numbers never drift apart.
 */
#include "styling/ColorEditing.h"

#include <gtest/gtest.h>

using platform::ARGB;
using styling::ColorEditing;

namespace
{
struct Shown {
    int hue, sat, lum, red, green, blue, alpha;
    // Defaulted equality lets EXPECT_EQ compare all seven numbers at once.
    bool operator==(const Shown &) const = default;
};

Shown shown(const ColorEditing &e)
{
    return {e.hue, e.sat, e.lum, e.red, e.green, e.blue, e.alpha};
}

// gtest finds this overload by name, so a failing comparison prints the seven numbers instead of
// raw bytes.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << "hue " << s.hue << " sat " << s.sat << " lum " << s.lum << " rgb " << s.red << "," << s.green << ","
        << s.blue << " alpha " << s.alpha;
}
} // namespace

TEST(ColorEditing, FieldRunsThroughTheHuesAndFadesToGrey)
{
    // The field is 240 columns of hue by 256 rows running from full saturation at row 0 down to
    // grey at row 255.
    const QImage &field = ColorEditing::HueSaturationField();
    ASSERT_EQ(field.size(), QSize(240, 256));
    EXPECT_EQ(field.pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(field.pixel(40, 0), 0xFFFFFF00);
    EXPECT_EQ(field.pixel(120, 0), 0xFF00FFFF);
    // Column 20 lies halfway between red at 0 and yellow at 40, so green is about half of 255.
    EXPECT_EQ(field.pixel(20, 0), 0xFFFF7F00);
    for (int x : {0, 77, 239})
        EXPECT_EQ(field.pixel(x, 255), 0xFF808080) << x;
}

TEST(ColorEditing, EditsClampAndTheOtherNumbersFollow)
{
    const struct {
        const char *name;
        void (ColorEditing::*set)(int);
        int typed;
        Shown expected;
    } cases[] = {
        // From opaque grey 128: components typed, hue found in the field, sat and lum computed.
        {"red past the range", &ColorEditing::SetRed, 300, {0, 84, 170, 255, 128, 128, 255}},
        {"blue below the range", &ColorEditing::SetBlue, -20, {0, 84, 85, 128, 128, 0, 255}},
        {"alpha", &ColorEditing::SetAlpha, 64, {0, 0, 128, 128, 128, 128, 64}},
        // Hue and sat pick the field's pixel: hue 250 stops at 239, sat 0 is the grey row.
        {"hue past the range", &ColorEditing::SetHue, 250, {239, 0, 128, 128, 128, 128, 255}},
        // Lum moves every component by the same amount.
        {"lum", &ColorEditing::SetLum, 200, {0, 0, 200, 200, 200, 200, 255}},
        {"lum past the range", &ColorEditing::SetLum, 999, {0, 0, 255, 255, 255, 255, 255}},
    };
    for (const auto &c : cases) {
        // An editor built from an empty list starts as opaque grey 128, which the expected values
        // below assume.
        ColorEditing e({});
        (e.*c.set)(c.typed);
        EXPECT_EQ(shown(e), c.expected) << c.name;
        EXPECT_EQ(e.newColor(), platform::MakeARGB(uint8_t(e.alpha), uint8_t(e.red), uint8_t(e.green), uint8_t(e.blue)))
            << c.name;
    }
}

TEST(ColorEditing, LumReachesTheTypedLuminanceKeepingTheDifferencesWherePossible)
{
    ColorEditing e({});
    e.SetRed(200);
    e.SetGreen(100);
    e.SetBlue(50);
    // Sum 350 gives lum 116, so each channel needs 84 more: red reaches 284 and stops at 255, and
    // the 29 left over go 14 to green and 15 to blue, giving 198 and 147; 255 + 198 + 147 = 600,
    // and 600 / 3 = 200.
    e.SetLum(200); // from 116: red stops at 255, green and blue carry the rest
    EXPECT_EQ(e.red, 255);
    EXPECT_EQ(e.green, 198);
    EXPECT_EQ(e.blue, 147);
    EXPECT_EQ(e.lum, 200);
    EXPECT_EQ((e.red + e.green + e.blue) / 3, 200);
    e.SetLum(0);
    EXPECT_EQ(e.newColor(), 0xFF000000);
}

TEST(ColorEditing, PicksTakeTheFieldsColours)
{
    ColorEditing e({});
    e.PickField(40, 0);
    EXPECT_EQ(shown(e), (Shown{40, 255, 170, 255, 255, 0, 255}));
    EXPECT_EQ(e.oldColor(), 0xFFFFFF00);
    e.PickColor(0xFF102030);
    EXPECT_EQ(e.oldColor(), 0xFFFFFF00) << "the luminance bar sets the new colour only";
    EXPECT_EQ(e.newColor(), 0xFF102030);
    EXPECT_EQ(e.lum, (0x10 + 0x20 + 0x30) / 3);
}

TEST(ColorEditing, ButtonsChangeTheWorkingCopy)
{
    ColorEditing e({0xFF000001, 0xFF000002, 0xFF000003}, 1);
    EXPECT_EQ(e.newColor(), 0xFF000002) << "a preselected colour is loaded";
    e.SetRed(255);
    e.Save();
    EXPECT_EQ(e.colors()[1], 0xFFFF0002);
    // AddNew puts the current colour at the front and selects it, so the old third colour moves to
    // index 3.
    e.AddNew();
    EXPECT_EQ(e.colors().size(), 4u);
    EXPECT_EQ(e.colors()[0], 0xFFFF0002);
    EXPECT_EQ(e.selected(), 0);
    e.SelectStripCell(3);
    e.Load();
    EXPECT_EQ(e.newColor(), 0xFF000003);
    e.SelectStripCell(4); // past the end: the selection stays
    EXPECT_EQ(e.selected(), 3);

    // Deleting down to nothing, then Save without a selection adds the colour.
    ColorEditing one({0xFF00FF00}, 0);
    one.Delete();
    EXPECT_TRUE(one.colors().empty());
    EXPECT_EQ(one.selected(), -1);
    one.Save();
    EXPECT_EQ(one.colors(), std::vector<ARGB>{0xFF00FF00});
}

TEST(ColorEditing, DeleteNearTheEndScrollsTheStripBack)
{
    // Thirty colours, of which the strip shows 26 at a time.
    ColorEditing e(std::vector<ARGB>(30, 0xFF000000));
    e.setFirstVisible(4); // 30 - 26: the last colours are in view
    e.SelectStripCell(0);
    // After the delete, 29 colours remain, so a first visible cell of 4 would run past the end and
    // moves back to 29 - 26 = 3.
    e.Delete();
    EXPECT_EQ(e.firstVisible(), 3);
    e.setFirstVisible(1);
    e.SelectStripCell(0);
    // With 28 left, 28 - 26 = 2 is still above 1, so the strip does not move.
    e.Delete();
    EXPECT_EQ(e.firstVisible(), 1);
}
