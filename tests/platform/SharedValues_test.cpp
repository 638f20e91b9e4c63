#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Copies share one value until one of them changes; the change never reaches the other copy.
TEST(SharedValues, ACopyChangesAloneAndLeavesTheOriginal)
{
    Pen pen(0xFF102030, 2.0f);
    pen.SetDashStyle(DashStyleDash);
    Pen copy = pen;
    EXPECT_TRUE(copy.SharesValueWith(pen));
    copy.SetWidth(5.0f);
    copy.SetColor(0xFFFF0000);
    EXPECT_FALSE(copy.SharesValueWith(pen));
    EXPECT_EQ(pen.GetWidth(), 2.0f);
    EXPECT_EQ(pen.GetColor(), 0xFF102030u);
    EXPECT_EQ(copy.GetDashStyle(), DashStyleDash) << "the copy keeps what it did not change";

    Brush brush(0xFFC0C0C0);
    Brush brushCopy = brush;
    brushCopy.TranslateTransform(4, 5);
    EXPECT_EQ(brush.GetTransform(), Matrix());
    EXPECT_EQ(brushCopy.GetTransform().OffsetX(), 4.0f);
    brushCopy.SetColor(0xFF000000);
    EXPECT_EQ(brush.GetColor(), 0xFFC0C0C0u);

    // Setting what a value already holds does not take a value of its own.
    Pen same = pen;
    same.SetWidth(2.0f);
    same.SetDashStyle(DashStyleDash);
    EXPECT_TRUE(same.SharesValueWith(pen));
}

// Interning makes equal values one value, whatever their history, and keeps apart every pair
// that would write different bytes: 0 and -0 are different widths.
TEST(SharedValues, InterningSharesExactlyTheEqualValues)
{
    struct Case {
        const char *label;
        Pen a, b;
        bool shared;
    };
    Pen dashed(0xFF000000, 1.5f);
    dashed.SetDashStyle(DashStyleDot);
    Pen dashedAgain(0xFF000000, 1.0f);
    dashedAgain.SetDashStyle(DashStyleDot);
    dashedAgain.SetWidth(1.5f);
    Pen inset(0xFF000000, 1.5f);
    inset.SetAlignment(PenAlignmentInset);
    const Case cases[] = {
        {"same settings, made apart", dashed, dashedAgain, true},
        {"another alignment", Pen(0xFF000000, 1.5f), inset, false},
        {"another colour", Pen(0xFF000001, 1.5f), Pen(0xFF000000, 1.5f), false},
        {"zero and negative zero width", Pen(0xFF000000, 0.0f), Pen(0xFF000000, -0.0f), false},
    };
    for (Case c : cases) {
        c.a.Intern();
        c.b.Intern();
        EXPECT_EQ(c.a.SharesValueWith(c.b), c.shared) << c.label;
        EXPECT_EQ(c.a == c.b, c.shared) << c.label;
    }

    Brush solid(0xFFE0E0E0), solidAgain(0xFFE0E0E0), other(0xFFE0E0E1);
    solid.Intern();
    solidAgain.Intern();
    other.Intern();
    EXPECT_TRUE(solid.SharesValueWith(solidAgain));
    EXPECT_FALSE(solid.SharesValueWith(other));

    Font font(QStringLiteral("Arial"), 12.0f, FontStyleBold), fontAgain(QStringLiteral("Arial"), 12.0f, FontStyleBold);
    Font italic(QStringLiteral("Arial"), 12.0f, FontStyleItalic);
    EXPECT_FALSE(font.SharesValueWith(fontAgain));
    font.Intern();
    fontAgain.Intern();
    italic.Intern();
    EXPECT_TRUE(font.SharesValueWith(fontAgain));
    EXPECT_FALSE(font.SharesValueWith(italic));
    EXPECT_EQ(fontAgain.GetFamily(), QStringLiteral("Arial"));
}

// Sweeping drops only the values nothing else holds: a value still held is found again after
// thousands of others came and went.
TEST(SharedValues, AHeldValueSurvivesTheSweeps)
{
    Pen held(0xFF000000, 0.25f);
    held.Intern();
    for (int i = 0; i < 5000; ++i) {
        Pen passing(0xFF000000, 100.0f + float(i));
        passing.Intern();
    }
    Pen again(0xFF000000, 0.25f);
    again.Intern();
    EXPECT_TRUE(again.SharesValueWith(held));
}

} // namespace
