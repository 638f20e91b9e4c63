/*
 * Tests editing of both text kinds once the fixture's typeText gesture has made them: handle
 * drags, the minimum size a drag leaves, scaling inside a group's box, rotating and flipping,
 * locked and ghost objects, new layouts after a font, alignment or text change, and hit and
 * marquee tests. Each case builds a fresh object, so no drag carries over. Handle numbers, read
 * from the cases: 0 moves the whole box, 1 is top-left, 2 bottom-left, 3 bottom-right and 4
 * top-right.
 */
#include "TextFixture.h"
#include "support/Listed.h"

using namespace platform;

namespace
{

using TextEditTest = TextTest;

// A normal text in the box (20, 30)-(120, 80).
std::unique_ptr<CText> normalText(const TextTest &, const Pen &pen, const Brush &brush, const Font &font)
{
    auto text = std::make_unique<CText>(&pen, &brush, &font, 0, false);
    // The two corners give the box RectF(20, 30, 100, 50), with the first point its top-left and
    // the second its bottom-right.
    typeText(*text, {20, 30}, {120, 80}, QStringLiteral("Kitchen"));
    return text;
}

// Example for handle 1 by (5, 4): the left edge goes from 20 to 25 and the top from 30 to 34, so
// the box is (25, 34, 95, 46). In the crossing cases, handle 1 by (150, 0) moves the left edge to
// 170, past the right edge at 120. That gives (120, 30, 50, 50), and the current handle becomes 4,
// the top-right corner now under the mouse.
TEST_F(TextEditTest, EachCornerHandleMovesItsCornerOfTheBox)
{
    struct Case {
        int handle;
        PointF delta;
        RectF box;
        int handleAfter;
    };
    const Case cases[] = {
        {1, {5, 4}, {25, 34, 95, 46}, 1},
        {2, {5, 4}, {25, 30, 95, 54}, 2},
        {3, {5, 4}, {20, 30, 105, 54}, 3},
        {4, {5, 4}, {20, 34, 105, 46}, 4},
        {0, {5, 4}, {25, 34, 100, 50}, 0},
        // Crossing the opposite edge leaves the box normalised, the dragged corner under the mouse.
        {1, {150, 0}, {120, 30, 50, 50}, 4},
        {3, {0, -70}, {20, 10, 100, 20}, 4},
    };
    for (const Case &c : cases) {
        auto text = normalText(*this, pen, brush, font);
        text->SetHandle(c.handle);
        text->MoveHandle(c.delta, nullptr, false);
        EXPECT_EQ(text->GetBounds(), c.box) << "handle " << c.handle;
        // After any drag, including a crossing one, the two points are again the box's top-left
        // and bottom-right.
        EXPECT_EQ(text->GetPoints()[0], PointF(c.box.X, c.box.Y));
        EXPECT_EQ(text->GetPoints()[1], PointF(c.box.GetRight(), c.box.GetBottom()));
        EXPECT_EQ(text->GetCurrentHandle(), c.handleAfter) << "handle " << c.handle;
    }
}

// A width or height that ends below 0.1 becomes 1, and the moved edge stays where it landed. For
// example, the left edge dragged onto the right edge gives (120, 30, 1, 50), while 0.2 is kept. A
// quiet drag skips this rule and leaves a zero width.
TEST_F(TextEditTest, ABoxSqueezedBelowATenthGrowsBack)
{
    struct Case {
        const char *what;
        int handle;
        PointF delta;
        bool quiet;
        RectF box;
    };
    const Case cases[] = {
        {"left edge onto the right edge", 1, {100, 0}, false, {120, 30, 1, 50}},
        {"bottom edge onto the top edge", 3, {0, -50}, false, {20, 30, 100, 1}},
        {"both", 3, {-100, -50}, false, {20, 30, 1, 1}},
        {"almost: 0.2 wide stays", 1, {99.8f, 0}, false, {119.8f, 30, 0.2f, 50}},
        {"quiet drags leave it", 3, {-100, 0}, true, {20, 30, 0, 50}},
    };
    for (const Case &c : cases) {
        auto text = normalText(*this, pen, brush, font);
        text->SetHandle(c.handle);
        text->MoveHandle(c.delta, nullptr, c.quiet);
        expectRect(text->GetBounds(), c.box, 0.001f, c.what);
    }
}

// Handle 1 moves the group's top-left to (20, 10), so the group is 180 by 90 against its fixed
// edges 200 and 100, a scale of 0.9. Then x = 200 - (200 - 20) × 0.9 = 38 and y = 100 - (100 - 30)
// × 0.9 = 37. Handle 3 scales by 1.1 from (0, 0), so (20, 30) becomes (22, 33).
TEST_F(TextEditTest, InsideAGroupTheBoxScalesWithTheGroupsBox)
{
    // The group (0, 0, 200, 100) is dragged by (20, 10); each coordinate moves in proportion to
    // its distance from the edge that stays.
    struct Case {
        int handle;
        PointF first;
        PointF second;
    };
    const RectF group(0, 0, 200, 100);
    const Case cases[] = {
        {3, {22, 33}, {132, 88}},
        {1, {38, 37}, {128, 82}},
        {2, {38, 33}, {128, 88}},
        {4, {22, 37}, {132, 82}},
    };
    for (const TextKind &kind : textKinds()) {
        for (const Case &c : cases) {
            auto text = make(kind);
            ASSERT_TRUE(typeText(*text, {20, 30}, {120, 80}, QStringLiteral("Bath")));
            text->SetHandle(c.handle);
            text->MoveHandle({20, 10}, &group, false);
            expectPoint(text->GetPoints()[0], c.first, 0.01f, kind.name);
            expectPoint(text->GetPoints()[1], c.second, 0.01f, kind.name);
        }
    }
}

// Rotating and flipping, with or without a rectangle to flip about, leave the angle at 0 and leave
// both the box path and the bounds unchanged.
TEST_F(TextEditTest, NormalTextNeverRotatesOrFlips)
{
    auto text = normalText(*this, pen, brush, font);
    const Path before = text->GetPath();
    text->Rotate(30, nullptr);
    text->Flip(-1, 1, nullptr);
    const RectF about(0, 0, 500, 500);
    text->Flip(1, -1, &about);
    EXPECT_EQ(text->GetAngle(), 0.0f);
    EXPECT_EQ(text->GetPath(), before);
    EXPECT_EQ(text->GetBounds(), RectF(20, 30, 100, 50));
}

// A locked text and a ghost (SetPlaced(false)) both ignore the corner drag.
TEST_F(TextEditTest, LockedAndGhostTextsKeepTheirBox)
{
    for (const TextKind &kind : textKinds()) {
        for (bool ghost : {false, true}) {
            auto text = make(kind);
            ASSERT_TRUE(typeText(*text, {20, 30}, {120, 80}, QStringLiteral("Hall")));
            if (ghost)
                text->SetPlaced(false);
            else
                text->SetLocked(true);
            const RectF bounds = text->GetBounds();
            text->SetHandle(3);
            text->MoveHandle({40, 40}, nullptr, false);
            EXPECT_EQ(text->GetBounds(), bounds) << kind.name;
            EXPECT_EQ(text->GetPoints()[1], PointF(120, 80)) << kind.name;
        }
    }
}

// The base's pen, brush and font are built before this member, and the member before the
// constructor body, so typeText works on a fully made object.
class VectorTextEditTest : public TextTest
{
protected:
    VectorTextEditTest() { typeText(text, {20, 30}, {320, 130}, QStringLiteral("Living room")); }
    CTextVector text{&pen, &brush, &font, 0, false};
};

TEST_F(VectorTextEditTest, TheGlyphsStretchWithTheBox)
{
    const RectF before = text.GetBounds();
    text.GetHandleRects();
    // The point lies 2 units beyond the bottom-right corner of the bounds, inside handle 3's
    // square.
    ASSERT_TRUE(text.HitTestHandle({before.GetRight() + 2, before.GetBottom() + 2}));
    ASSERT_EQ(text.GetCurrentHandle(), 3);
    text.MoveHandle({40, 20}, nullptr, false);
    const RectF after = text.GetBounds();
    EXPECT_NEAR(after.X, before.X, 0.01f);
    EXPECT_NEAR(after.Y, before.Y, 0.01f);
    EXPECT_NEAR(after.Width, before.Width + 40, 0.05f);
    EXPECT_NEAR(after.Height, before.Height + 20, 0.05f);
    // The glyph bounds stretch by exactly the drag about a fixed top-left, and the second point
    // goes from (320, 130) to (360, 150).
    EXPECT_EQ(text.GetPoints()[1], PointF(360, 150)) << "the box follows";
}

TEST_F(VectorTextEditTest, RotationKeepsAnAxisAlignedBoxAroundTheTurnedGlyphs)
{
    const RectF before = text.GetBounds();
    text.Rotate(30, nullptr);
    EXPECT_EQ(text.GetAngle(), 30.0f);
    const RectF after = text.GetBounds();
    // A line of width W turned 30 degrees adds about W × sin 30 = W / 2 to the height, so 0.4 × W
    // is a safe lower bound.
    EXPECT_GT(after.Height, before.Height + before.Width * 0.4f);
    // The box is what hit tests use: its bottom-left corner, far from any glyph of the line that
    // now runs down to the right, still hits.
    const PointF corner(after.X + 1, after.GetBottom() - 1);
    // HitTest goes by the axis-aligned box, so this corner hits even though the glyph path does
    // not contain it.
    EXPECT_TRUE(text.HitTest(corner, 0));
    EXPECT_FALSE(text.GetPath().IsVisible(corner));
    // Turned about its own centre (bounds count curve control points, so only roughly).
    EXPECT_NEAR(after.GetCenter().X, before.GetCenter().X, 2.0f);
    EXPECT_NEAR(after.GetCenter().Y, before.GetCenter().Y, 2.0f);
}

TEST_F(VectorTextEditTest, FlippingMirrorsTheGlyphsAboutTheirCentre)
{
    const Path before = text.GetPath();
    const float cx = text.GetBounds().GetCenter().X;
    text.Flip(-1, 1, nullptr);
    const std::span<const PointF> points = text.GetPath().Points();
    ASSERT_EQ(points.size(), before.Points().size());
    // Every 17th point is sampled: x' = 2 × cx - x with y unchanged, where cx is the centre of the
    // bounds before the flip.
    for (size_t i = 0; i < points.size(); i += 17)
        expectPoint(points[i], PointF(2 * cx - before.Points()[i].X, before.Points()[i].Y), 0.01f);
}

TEST_F(VectorTextEditTest, ANewFontLaysTheGlyphsOutAgainInTheBox)
{
    const Font larger(QStringLiteral("Arial"), 30.0f, FontStyleBold);
    text.SetFont(&larger, false);
    ASSERT_NE(text.GetFont(), nullptr);
    EXPECT_EQ(*text.GetFont(), larger);
    Path expected;
    const StringFormat format;
    // The glyphs are expected in RectF(20, 30, 300, 100), the box of the two points, not in the
    // previous glyph bounds.
    expected.AddString(QStringLiteral("Living room"), larger.GetFamily(), larger.GetStyle(), larger.GetSize(),
                       RectF(20, 30, 300, 100), &format);
    EXPECT_EQ(Listed(text.GetPath().Points()), Listed(expected.Points()));
    EXPECT_EQ(text.GetBounds(), expected.GetBounds());
    // One line still: the glyphs' own narrow bounds are no layout box.
    EXPECT_LT(text.GetBounds().Height, larger.GetHeight() * 1.2f);
}

TEST_F(VectorTextEditTest, ANewAlignmentReLaysAndSlightlyEnlargesTheGlyphs)
{
    const RectF left = text.GetBounds();
    // Alignment 2 puts the glyphs against the box's right edge at 320. Alignment 1 then centres
    // them near 170, the middle of 20 to 320.
    text.SetTextAlignment(2);
    EXPECT_EQ(text.GetTextAlignment(), 2);
    const RectF right = text.GetBounds();
    EXPECT_GT(right.GetRight(), 315.0f) << "against the right edge of the box";
    EXPECT_GT(right.Width, left.Width) << "full size and the short corner drag";
    EXPECT_LT(right.Width, left.Width * 1.2f);
    EXPECT_LT(right.Height, font.GetHeight() * 1.5f) << "still one line";
    EXPECT_EQ(text.GetCurrentHandle(), 3);

    text.SetTextAlignment(1);
    EXPECT_NEAR(text.GetBounds().GetCenter().X, 171.0f, 4.0f);
}

TEST_F(VectorTextEditTest, ATurnedTextStaysTurnedWhenLaidOutAgain)
{
    const RectF upright = text.GetBounds();
    text.Rotate(30, nullptr);
    const RectF turned = text.GetBounds();
    struct Step {
        const char *what;
        std::function<void()> apply;
    };
    // The steps run in order on one object, so each starts from the state the previous step left.
    // A failing ASSERT inside a lambda returns only from that lambda.
    const Step steps[] = {
        {"font", [&] { text.SetFont(&font, false); }},
        {"alignment", [&] { text.SetTextAlignment(0); }},
        {"edited text",
         [&] {
             text.ReopenText();
             ASSERT_FALSE(text.IsComplete());
             ASSERT_TRUE(text.FinishCreateText(QStringLiteral("Living room 2")));
         }},
    };
    for (const Step &step : steps) {
        step.apply();
        EXPECT_EQ(text.GetAngle(), 30.0f) << step.what;
        EXPECT_GT(text.GetBounds().Height, upright.Height + upright.Width * 0.4f) << step.what;
        // Staying within 20% of the turned height shows that the new layout is drawn turned, not
        // just that the angle is stored.
        EXPECT_NEAR(text.GetBounds().Height, turned.Height, turned.Height * 0.2f) << step.what;
    }
}

// Handle 3 by (-100, 0) shrinks the box to (20, 30)-(220, 130). While reopened, the bounds are
// that box, for vector text too. The new glyphs must then fit inside it, with 0.01 of slack.
TEST_F(TextEditTest, ReopenedTextTakesItsNewTextInItsBox)
{
    for (const TextKind &kind : textKinds()) {
        auto text = make(kind);
        ASSERT_TRUE(typeText(*text, {20, 30}, {320, 130}, QStringLiteral("Hall")));
        text->SetHandle(3);
        text->MoveHandle({-100, 0}, nullptr, false);
        text->ReopenText();
        EXPECT_FALSE(text->IsComplete());
        EXPECT_EQ(text->GetBounds(), RectF(20, 30, 200, 100)) << kind.name << ": the box of its points";
        ASSERT_TRUE(text->FinishCreateText(QStringLiteral("Entrance hall")));
        EXPECT_EQ(text->GetText(), QStringLiteral("Entrance hall"));
        EXPECT_TRUE(RectF(20, 30, 200.01f, 100.01f).Contains(text->GetBounds())) << kind.name;
        text->ReopenText();
        EXPECT_FALSE(text->FinishCreateText(QString())) << "erasing the text drops the object";
    }
}

TEST_F(VectorTextEditTest, AVerticalFontTurnsTheText)
{
    const RectF flat = text.GetBounds();
    // A true second argument sets the VerticalText flag and lays the text out again.
    text.SetFont(&font, true);
    EXPECT_TRUE(text.HasFlag(ObjectFlags::VerticalText));
    // The box is 100 high: "Living" and "room" become two columns down its right edge.
    const RectF columns = text.GetBounds();
    EXPECT_GT(columns.GetRight(), 310.0f);
    EXPECT_GT(columns.Height, 2 * flat.Height);
    EXPECT_LT(columns.Width, flat.Width / 1.5f);
}

// The box is half-open: the edges at 20 and 30 hit, the edges at 120 and 80 do not, and 119.9 and
// 79.9 still hit. The brush makes no difference, and each hit test resets the current handle to 0.
TEST_F(TextEditTest, HitsAreTestedAgainstTheBox)
{
    struct Case {
        PointF point;
        bool hit;
    };
    const Case cases[] = {
        {{20, 30}, true},   {{70, 55}, true},  {{119.9f, 79.9f}, true},
        {{120, 55}, false}, {{70, 80}, false}, {{19.9f, 55}, false},
    };
    for (bool withBrush : {true, false}) {
        CText text(&pen, withBrush ? &brush : nullptr, &font, 0, false);
        ASSERT_TRUE(typeText(text, {20, 30}, {120, 80}, QStringLiteral("Hall")));
        for (const Case &c : cases) {
            text.SetHandle(2);
            EXPECT_EQ(text.HitTest(c.point, 0), c.hit) << c.point.X << "," << c.point.Y;
            EXPECT_EQ(text.GetCurrentHandle(), 0);
        }
    }
    // A hidden text is missed by both point and marquee tests.
    auto hidden = normalText(*this, pen, brush, font);
    hidden->SetVisible(false);
    EXPECT_FALSE(hidden->HitTest({70, 55}, 0));
    EXPECT_FALSE(hidden->IntersectsRect(RectF(0, 0, 500, 500), 0));
}

// A marquee counts when it overlaps, holds or lies inside the box. The starts at 121 and 81 lie
// just past the edges at 120 and 80.
TEST_F(TextEditTest, TheMarqueeMeetsOrHoldsTheBox)
{
    struct Case {
        RectF marquee;
        bool hit;
    };
    const Case cases[] = {
        {{110, 70, 50, 50}, true},  // overlaps the bottom-right corner
        {{0, 0, 300, 300}, true},   // holds the whole box
        {{40, 40, 10, 10}, true},   // inside the box
        {{121, 0, 50, 200}, false}, // beside it
        {{0, 81, 300, 50}, false},  // below it
    };
    for (const TextKind &kind : textKinds()) {
        auto text = make(kind);
        ASSERT_TRUE(typeText(*text, {20, 30}, {120, 80}, QStringLiteral("WWWWWWWW")));
        for (const Case &c : cases)
            EXPECT_EQ(text->IntersectsRect(c.marquee, 0), c.hit) << kind.name << " " << c.marquee.X;
    }
}

} // namespace
