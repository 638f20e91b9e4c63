/*
 * Checks font metrics, style flags and text layout in the platform layer. The cases cover family
 * substitution, line spacing and ascent against fixed design-unit ratios, decoding of style bits,
 * and where Path::AddString and Graphics::MeasureString place or measure text under various
 * StringFormat settings. Layout is judged from the bounds of the glyph outlines, not from pixels.
 */
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Path.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace platform;

TEST(Font, ArialResolvesToAMetricCompatibleFace)
{
    const Font arial(QStringLiteral("Arial"), 10.0f);
    EXPECT_TRUE(arial.IsAvailable());
    // QFontInfo reports the family actually matched, so this passes only where the named
    // substitute face is installed and chosen.
    EXPECT_EQ(QFontInfo(arial.ToQFont(20)).family(), QStringLiteral("Liberation Sans"));
}

namespace
{

struct HeightCase {
    float size;
    int style;
};

class FontHeightTest : public ::testing::TestWithParam<HeightCase>
{
};

} // namespace

// Arial's line spacing is 2355 design units of 2048 per em (ascent 1854, descent 434, gap 67).
TEST_P(FontHeightTest, LineSpacingAtNinetySixDpiMatchesArial)
{
    const Font f(QStringLiteral("Arial"), GetParam().size, GetParam().style);
    // For size 10 the expected height is 10 × 2355 / 2048 ≈ 11.499 and the ascent ≈ 9.053, each
    // within 0.01. The same ratios apply to bold and italic, so style must not change them.
    EXPECT_NEAR(f.GetHeight(), GetParam().size * 2355.0f / 2048.0f, 0.01f);
    EXPECT_NEAR(f.GetAscent(), GetParam().size * 1854.0f / 2048.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Font, FontHeightTest,
                         ::testing::Values(HeightCase{10, FontStyleRegular}, HeightCase{10.5f, FontStyleBold},
                                           HeightCase{72, FontStyleItalic}));

TEST(Font, StyleBitsAreGdiPlusBits)
{
    // Bold and underline are combined into one style value; each query must pick out only its own
    // bit, and ToQFont must carry the set bits over.
    const Font f(QStringLiteral("Arial"), 12, FontStyleBold | FontStyleUnderline);
    EXPECT_TRUE(f.IsBold());
    EXPECT_FALSE(f.IsItalic());
    EXPECT_TRUE(f.IsUnderline());
    EXPECT_FALSE(f.IsStrikeout());
    EXPECT_TRUE(f.ToQFont(12).bold());
    EXPECT_TRUE(f.ToQFont(12).underline());
    EXPECT_EQ(Font(QStringLiteral("Arial"), 12, FontStyleStrikeout | FontStyleItalic).ToQFont(12).strikeOut(), true);
}

namespace
{

const QString kFamily = QStringLiteral("Arial");

struct AlignCase {
    const char *name;
    StringAlignment alignment;
    StringAlignment lineAlignment;
};

class StringAlignmentTest : public ::testing::TestWithParam<AlignCase>
{
};

// Left, centre or right of `inner` within `outer` along one axis, allowing for glyph side bearings.
void expectPlaced(float innerStart, float innerEnd, float outerStart, float outerEnd, StringAlignment a, float slack)
{
    // Near compares start edges, Center compares midpoints and Far compares end edges, each within
    // slack.
    switch (a) {
    case StringAlignmentNear:
        EXPECT_NEAR(innerStart, outerStart, slack);
        break;
    case StringAlignmentCenter:
        EXPECT_NEAR((innerStart + innerEnd) / 2, (outerStart + outerEnd) / 2, slack);
        break;
    case StringAlignmentFar:
        EXPECT_NEAR(innerEnd, outerEnd, slack);
        break;
    }
}

} // namespace

TEST_P(StringAlignmentTest, GlyphOutlinesSitInsideTheLayoutRectangleAsAligned)
{
    const AlignCase &c = GetParam();
    StringFormat format;
    format.SetAlignment(c.alignment);
    format.SetLineAlignment(c.lineAlignment);
    const RectF layout(100, 50, 400, 200);
    const float size = 20;
    Path p;
    p.AddString(QStringLiteral("HHHH"), kFamily, FontStyleRegular, size, layout, &format);
    ASSERT_GT(p.GetPointCount(), 0);
    const RectF ink = p.GetBounds();
    // Whatever the alignment, all the ink must lie within the 400 by 200 layout box that starts at
    // (100, 50).
    EXPECT_TRUE(layout.Contains(ink));
    // The default format pads each line by size/6; "H" has small side bearings.
    const float pad = size / 6;
    // At size 20 the pad is about 3.33, so Near expects the ink to start near 103.3 and Far
    // expects it to end near 496.7. The slack of 2.5 covers the side bearings.
    expectPlaced(ink.GetLeft(), ink.GetRight(), layout.GetLeft() + pad, layout.GetRight() - pad, c.alignment, 2.5f);
    // The line box is one line spacing tall with the capital's top ascent - cap height below it.
    const Font font(kFamily, size);
    // An H rests on the baseline, so the ink bottom is the baseline and subtracting the ascent
    // gives the top of the line box. For CenterCenter, that box, about 23 tall, must centre on y =
    // 150.
    const float lineTop = ink.GetBottom() - font.GetAscent();
    expectPlaced(lineTop, lineTop + font.GetHeight(), layout.GetTop(), layout.GetBottom(), c.lineAlignment, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Text, StringAlignmentTest,
                         ::testing::Values(AlignCase{"NearNear", StringAlignmentNear, StringAlignmentNear},
                                           AlignCase{"CenterCenter", StringAlignmentCenter, StringAlignmentCenter},
                                           AlignCase{"FarFar", StringAlignmentFar, StringAlignmentFar},
                                           AlignCase{"FarNear", StringAlignmentFar, StringAlignmentNear}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Text, LinesBreakAtLineFeedsAndWrapInsideTheWidth)
{
    // This test only measures, so the Graphics is given no device.
    Graphics g(static_cast<QPaintDevice *>(nullptr));
    const Font font(kFamily, 10);
    int lines = 0;
    // A zero-size layout rectangle gives no width to wrap at, so the words stay on one line, one
    // line spacing tall.
    const RectF one = g.MeasureString(QStringLiteral("one two three"), font, RectF(0, 0, 0, 0), nullptr, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(one.Height, font.GetHeight(), 1e-3);
    // The \r\n pair counts as a single break, giving three lines, not four.
    g.MeasureString(QStringLiteral("one\r\ntwo\nthree"), font, RectF(0, 0, 0, 0), nullptr, &lines);
    EXPECT_EQ(lines, 3);
    // A width of 40 forces at least one wrap, and the measured width may exceed 40 by at most half
    // a unit.
    const RectF wrapped = g.MeasureString(QStringLiteral("one two three"), font, RectF(0, 0, 40, 0), nullptr, &lines);
    EXPECT_GE(lines, 2);
    EXPECT_LE(wrapped.Width, 40.5f);
    StringFormat noWrap(StringFormatFlagsNoWrap);
    // StringFormatFlagsNoWrap keeps the same text on one line despite the narrow width.
    g.MeasureString(QStringLiteral("one two three"), font, RectF(0, 0, 40, 0), &noWrap, &lines);
    EXPECT_EQ(lines, 1);
}

TEST(Text, OriginPointAlignmentCentresOnThePoint)
{
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    Path p;
    // With a point origin, Center alignment centres the line horizontally on x = 200. The point
    // stays the top of the line, so the capitals start below y = 100.
    p.AddString(QStringLiteral("HOH"), kFamily, FontStyleRegular, 30, PointF(200, 100), &centred);
    const RectF ink = p.GetBounds();
    EXPECT_NEAR(ink.X + ink.Width / 2, 200, 1.5f);
    EXPECT_GT(ink.Y, 100);
}

TEST(Text, VerticalFlagTurnsTheLineDownwardsAtTheRightEdge)
{
    StringFormat vertical(StringFormatFlagsDirectionVertical);
    const RectF layout(0, 0, 100, 300);
    Path p;
    // In a box 100 wide, the ink must start past x = 60 and be more than three times taller than
    // it is wide.
    p.AddString(QStringLiteral("HHHHHH"), kFamily, FontStyleRegular, 20, layout, &vertical);
    const RectF ink = p.GetBounds();
    EXPECT_GT(ink.Height, 3 * ink.Width) << "the text runs down the page";
    EXPECT_GT(ink.X, 60) << "the first line is at the right";
    EXPECT_TRUE(layout.Contains(ink));
}

TEST(Text, UnderlineAddsABarUnderTheText)
{
    Path plain, underlined;
    plain.AddString(QStringLiteral("ace"), kFamily, FontStyleRegular, 40, PointF(0, 0), nullptr);
    // "ace" has no descenders, so only an underline bar can push the bottom of the outline more
    // than a unit lower.
    underlined.AddString(QStringLiteral("ace"), kFamily, FontStyleUnderline, 40, PointF(0, 0), nullptr);
    EXPECT_GT(underlined.GetBounds().GetBottom(), plain.GetBounds().GetBottom() + 1);
}
