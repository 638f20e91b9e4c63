/*
 * Tests text creation, which takes two steps: FinishCreate accepts the dragged box, then
 * FinishCreateText supplies the string, and only the second step completes the object. The
 * parameterised tests run over every entry of textKinds(), built through the fixture's `make`.
 * Type 2 keeps the dragged box as its bounds, while the other kinds bound their laid-out glyphs
 * inside it. The layout tests use CText and CTextVector directly, checking empty boxes, glyph
 * paths, blank strings, alignment and vertical columns. The fixture's `recorder` counts beeps for
 * each refusal.
 */
#include "TextFixture.h"

#include "platform/Path.h"
#include "support/Listed.h"

using namespace platform;

namespace
{

class TextCreateTest : public TextTest, public ::testing::WithParamInterface<TextKind>
{
};

TEST_P(TextCreateTest, ABoxDraggedBackwardsIsStoredTopLeftFirst)
{
    auto text = make(GetParam());
    // Dragged from bottom-right to top-left, so the box is (20, 30, 200, 100).
    text->AddPoint({220, 130});
    text->TrackPoint({20, 30});
    ASSERT_TRUE(text->FinishCreate(true));
    EXPECT_FALSE(text->IsComplete()) << "the object waits for its text";

    ASSERT_TRUE(text->FinishCreateText(QStringLiteral("Plan")));
    EXPECT_TRUE(text->IsComplete());
    EXPECT_EQ(text->GetText(), QStringLiteral("Plan"));
    ASSERT_GE(text->GetPoints().size(), 2u);
    // The stored corners are reordered to top-left first, then bottom-right.
    EXPECT_EQ(text->GetPoints()[0], PointF(20, 30));
    EXPECT_EQ(text->GetPoints()[1], PointF(220, 130));
    const RectF box(20, 30, 200, 100);
    // Type 2 keeps the dragged box as its bounds with a four-point path. The other kinds bound the
    // glyphs and fill them with the winding rule.
    if (GetParam().type == 2) {
        EXPECT_EQ(text->GetBounds(), box);
        EXPECT_EQ(text->GetPath().GetPointCount(), 4);
    } else {
        // The glyphs' own bounds, inside the box near its top-left corner.
        const RectF glyphs = text->GetBounds();
        EXPECT_TRUE(box.Contains(glyphs));
        EXPECT_LT(glyphs.X, 30.0f);
        EXPECT_LT(glyphs.Y, 45.0f);
        EXPECT_GT(glyphs.Width, 20.0f);
        EXPECT_EQ(text->GetPath().GetFillMode(), FillModeWinding);
    }
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_P(TextCreateTest, TheBoxIsTheDraggedOneEvenWithTheSizeReadoutsShown)
{
    // The read-out beside a drag widens the bounds for repainting; the text's box must not
    // take that in (the paste of plain text drags from (40, 40) to (240, 240)).
    settings().ShowDimensions = true;
    auto text = make(GetParam());
    text->AddPoint({40, 40});
    text->TrackPoint({240, 240});
    // Mid-drag, the bounds reach past 240 to hold the read-out.
    EXPECT_GT(text->GetBounds().GetRight(), 240.0f);
    ASSERT_TRUE(text->FinishCreateText(QStringLiteral("pasted")));
    if (GetParam().type == 2)
        EXPECT_EQ(text->GetBounds(), RectF(40, 40, 200, 200));
    else
        EXPECT_TRUE(RectF(40, 40, 200, 200).Contains(text->GetBounds()));
}

TEST_P(TextCreateTest, FinishingClearsTheReadoutsAndRefusesAnUndraggedBox)
{
    settings().ShowDimensions = true;
    auto dragged = make(GetParam());
    dragged->AddPoint({10, 10});
    dragged->TrackPoint({110, 60});
    ASSERT_FALSE(dragged->GetWidthText().isEmpty());
    ASSERT_TRUE(dragged->FinishCreate(true));
    // Finishing the box empties both read-outs, though ShowDimensions stays on.
    EXPECT_TRUE(dragged->GetWidthText().isEmpty());
    EXPECT_TRUE(dragged->GetHeightText().isEmpty());

    // A click with no TrackPoint has no box, so it is refused with one beep.
    auto clicked = make(GetParam());
    clicked->AddPoint({10, 10});
    EXPECT_FALSE(clicked->FinishCreate(true));
    EXPECT_FALSE(clicked->IsComplete());
    EXPECT_EQ(recorder.beeps(), 1);
}

TEST_P(TextCreateTest, AnEmptyTextIsDroppedWithoutABeep)
{
    auto text = make(GetParam());
    // An empty string drops the object silently, unlike a zero-width box or a spaces-only vector
    // text, which both beep.
    EXPECT_FALSE(typeText(*text, {10, 10}, {110, 60}, QString()));
    EXPECT_FALSE(text->IsComplete());
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_P(TextCreateTest, AFinishedTextKeepsItsTextOnAnotherFinish)
{
    auto text = make(GetParam());
    ASSERT_TRUE(typeText(*text, {10, 10}, {110, 60}, QStringLiteral("first")));
    const RectF bounds = text->GetBounds();
    // A second finish on a completed object still returns true but leaves the text and bounds
    // unchanged.
    EXPECT_TRUE(text->FinishCreateText(QStringLiteral("second")));
    EXPECT_EQ(text->GetText(), QStringLiteral("first"));
    EXPECT_EQ(text->GetBounds(), bounds);
}

TEST_P(TextCreateTest, KindFlagsAndAttributes)
{
    // Alignment 2 and vertical layout, checked below through GetTextAlignment and the VerticalText
    // flag.
    auto text = make(GetParam(), 2, true);
    EXPECT_EQ(text->GetType(), GetParam().type);
    EXPECT_FALSE(text->HasFlag(ObjectFlags::NoFill));
    EXPECT_FALSE(text->HasFlag(ObjectFlags::NoOutline));
    EXPECT_FALSE(text->HasFlag(ObjectFlags::NoFont));
    EXPECT_TRUE(text->HasFlag(ObjectFlags::VerticalText));
    EXPECT_EQ(text->GetTextAlignment(), 2);
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(*text->GetFont(), font);
    EXPECT_NE(text->GetFont(), &font) << "the object keeps its own copy";
    EXPECT_EQ(text->GetTypeName(), GetParam().type == 2 ? QStringLiteral("Text") : QStringLiteral("Vector Text"));
}

// Each instantiation is named after the kind's name field.
INSTANTIATE_TEST_SUITE_P(Kinds, TextCreateTest, ::testing::ValuesIn(textKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

using TextLayoutTest = TextTest;

TEST_F(TextLayoutTest, AnEmptyNormalTextBoxBeepsWhenTheTextArrives)
{
    // Far from the origin the tiny extent a zero-width box keeps rounds away in the path.
    CText text(&pen, &brush, &font, 0, false);
    // A zero-width box from (300, 100) to (300, 160) is accepted, but the text then arriving is
    // refused.
    text.AddPoint({300, 100});
    text.TrackPoint({300, 160});
    ASSERT_TRUE(text.FinishCreate(true));
    EXPECT_FALSE(text.FinishCreateText(QStringLiteral("x")));
    EXPECT_FALSE(text.IsComplete());
    EXPECT_EQ(recorder.beeps(), 1);
}

TEST_F(TextLayoutTest, VectorGlyphsAreLaidOutHalfAPixelUnderTheFontSize)
{
    CTextVector text(&pen, &brush, &font, 0, false);
    ASSERT_TRUE(typeText(text, {10, 20}, {310, 120}, QStringLiteral("Hall 1")));
    Path expected;
    const StringFormat format;
    // The expected glyphs are laid out the same way, at the font size minus 0.5 in the dragged box
    // (10, 20, 300, 100) with a default format. They must match point for point and type for type.
    expected.AddString(QStringLiteral("Hall 1"), font.GetFamily(), font.GetStyle(), font.GetSize() - 0.5f,
                       RectF(10, 20, 300, 100), &format);
    EXPECT_EQ(Listed(text.GetPath().Points()), Listed(expected.Points()));
    EXPECT_EQ(Listed(text.GetPath().Types()), Listed(expected.Types()));
}

TEST_F(TextLayoutTest, VectorTextOfOnlySpacesHasNoAreaAndIsRefused)
{
    CTextVector text(&pen, &brush, &font, 0, false);
    // Spaces produce glyphs without area, so the finish is refused with one beep.
    EXPECT_FALSE(typeText(text, {10, 20}, {310, 120}, QStringLiteral("   ")));
    EXPECT_FALSE(text.IsComplete());
    EXPECT_EQ(recorder.beeps(), 1);
}

// Alignment of one short line in a wide box: left keeps to the left edge, centre to the middle,
// right to the right edge.
TEST_F(TextLayoutTest, VectorGlyphsFollowTheAlignment)
{
    struct Case {
        int alignment;
        float expectedCentre;
    };
    const RectF box(0, 0, 400, 60);
    // A value of -1 marks a centre that is not checked. Only centre alignment compares against
    // 200, half the 400-wide box, within 3. Left needs X below 10 and right needs the right edge
    // past 390.
    const Case cases[] = {{0, -1}, {1, 200}, {2, -1}};
    for (const Case &c : cases) {
        CTextVector text(&pen, &brush, &font, c.alignment, false);
        ASSERT_TRUE(typeText(text, {box.X, box.Y}, {box.GetRight(), box.GetBottom()}, QStringLiteral("Den")));
        const RectF g = text.GetBounds();
        switch (c.alignment) {
        case 0:
            EXPECT_LT(g.X, 10.0f);
            break;
        case 1:
            EXPECT_NEAR(g.X + g.Width / 2, c.expectedCentre, 3.0f);
            break;
        default:
            EXPECT_GT(g.GetRight(), 390.0f);
            break;
        }
    }
}

TEST_F(TextLayoutTest, VerticalTextRunsDownWithColumnsFromRightToLeft)
{
    const RectF box(10, 10, 290, 290);
    CTextVector first(&pen, &brush, &font, 0, true);
    ASSERT_TRUE(typeText(first, {10, 10}, {300, 300}, QStringLiteral("MMMM")));
    const RectF column = first.GetBounds();
    // Four M glyphs form one column: its height exceeds three widths, its right edge is within 8
    // of the box's right at 300, and its top is within 10 of 10.
    EXPECT_GT(column.Height, 3 * column.Width) << "one column running down";
    EXPECT_GT(column.GetRight(), box.GetRight() - 8) << "the first column is on the right";
    EXPECT_LT(column.Y, box.Y + 10) << "starting at the top";

    CTextVector second(&pen, &brush, &font, 0, true);
    // The leading newline puts MMMM in the second column, which must lie left of the first and
    // match its height within 0.5.
    ASSERT_TRUE(typeText(second, {10, 10}, {300, 300}, QStringLiteral("\nMMMM")));
    EXPECT_LT(second.GetBounds().GetRight(), column.X) << "the second column is left of the first";
    EXPECT_NEAR(second.GetBounds().Height, column.Height, 0.5f);
}

} // namespace
