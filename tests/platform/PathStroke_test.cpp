#include "platform/Path.h"
#include "platform/PathStroker.h"
#include "platform/Pen.h"
#include "platform/QtConvert.h"
#include "support/ExpectRect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace platform;

namespace
{

Path horizontalLine()
{
    Path p;
    p.AddLine(0, 0, 100, 0);
    return p;
}

struct WidenCase {
    const char *name;
    LineCap start;
    LineCap end;
    RectF bounds;
};

class WidenTest : public ::testing::TestWithParam<WidenCase>
{
};

} // namespace

TEST_P(WidenTest, WidenedLineBoundsFollowTheCaps)
{
    const WidenCase &c = GetParam();
    Pen pen(0xFF000000, 10);
    pen.SetStartCap(c.start);
    pen.SetEndCap(c.end);
    Path p = horizontalLine();
    ASSERT_TRUE(p.Widen(pen));
    EXPECT_EQ(p.GetFillMode(), FillModeWinding);
    for (uint8_t t : p.Types())
        EXPECT_NE(t & PathPointTypePathTypeMask, PathPointTypeBezier) << "widened paths are flattened";
    expectRect(p.GetBounds(), c.bounds, 0.05f);
    // The pen's bounds of the unwidened path agree with the widened outline.
    expectRect(horizontalLine().GetBounds(nullptr, &pen), c.bounds, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PathStroke, WidenTest,
                         ::testing::Values(WidenCase{"Flat", LineCapFlat, LineCapFlat, {0, -5, 100, 10}},
                                           WidenCase{"Square", LineCapSquare, LineCapSquare, {-5, -5, 110, 10}},
                                           WidenCase{"Round", LineCapRound, LineCapRound, {-5, -5, 110, 10}},
                                           WidenCase{"Triangle", LineCapTriangle, LineCapTriangle, {-5, -5, 110, 10}},
                                           WidenCase{"RoundStartOnly", LineCapRound, LineCapFlat, {-5, -5, 105, 10}},
                                           WidenCase{"SquareEndOnly", LineCapFlat, LineCapSquare, {0, -5, 105, 10}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PathStroke, WidenedOutlineContainsTheStrokeOnly)
{
    Pen pen(0xFF000000, 10);
    Path p = horizontalLine();
    p.Widen(pen);
    EXPECT_TRUE(p.IsVisible(50, 4.5f));
    EXPECT_TRUE(p.IsVisible(50, -4.5f));
    EXPECT_FALSE(p.IsVisible(50, 5.5f));
    EXPECT_FALSE(p.IsVisible(-1, 0)) << "flat caps end at the end point";
}

TEST(PathStroke, WidenAppliesTheMatrixFirst)
{
    Pen pen(0xFF000000, 2);
    Matrix m;
    m.Scale(2, 2);
    Path p = horizontalLine();
    p.Widen(pen, &m);
    expectRect(p.GetBounds(), RectF(0, -1, 200, 2), 0.05f);
}

namespace
{

struct OutlineCase {
    const char *name;
    float width;
    PointF point;
    bool on;
};

class OutlineTest : public ::testing::TestWithParam<OutlineCase>
{
};

} // namespace

TEST_P(OutlineTest, PointOnTheLineStroke)
{
    const OutlineCase &c = GetParam();
    EXPECT_EQ(horizontalLine().IsOutlineVisible(c.point, Pen(0xFF000000, c.width)), c.on);
}

INSTANTIATE_TEST_SUITE_P(PathStroke, OutlineTest,
                         ::testing::Values(OutlineCase{"InsideHalfWidthBelow", 3, {50, 1.4f}, true},
                                           OutlineCase{"InsideHalfWidthAbove", 3, {50, -1.4f}, true},
                                           OutlineCase{"BeyondHalfWidth", 3, {50, 1.6f}, false},
                                           OutlineCase{"BeyondHalfWidthAbove", 3, {50, -1.6f}, false},
                                           OutlineCase{"PastTheFlatEnd", 3, {101, 0}, false},
                                           // a zero-width pen still counts as one unit wide
                                           OutlineCase{"ZeroWidthPen", 0, {50, 0.4f}, true},
                                           OutlineCase{"ZeroWidthPenMiss", 0, {50, 0.6f}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PathStroke, InsetPenHitsOnlyInsideClosedShapes)
{
    Path square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    Pen pen(0xFF000000, 4);
    EXPECT_TRUE(square.IsOutlineVisible(PointF(50, 1.5f), pen));
    EXPECT_TRUE(square.IsOutlineVisible(PointF(50, -1.5f), pen));
    pen.SetAlignment(PenAlignmentInset);
    EXPECT_TRUE(square.IsOutlineVisible(PointF(50, 3.5f), pen)) << "inset pens paint their full width inside";
    EXPECT_FALSE(square.IsOutlineVisible(PointF(50, -1.5f), pen));
    EXPECT_FALSE(square.IsOutlineVisible(PointF(50, 50), pen));
}

TEST(PathStroke, DashedOutlineHasGaps)
{
    Pen pen(0xFF000000, 2);
    pen.SetDashStyle(DashStyleDash); // 6 on, 2 off for a 2-wide pen
    EXPECT_TRUE(horizontalLine().IsOutlineVisible(PointF(3, 0), pen));
    EXPECT_FALSE(horizontalLine().IsOutlineVisible(PointF(7, 0), pen));
    EXPECT_TRUE(horizontalLine().IsOutlineVisible(PointF(9, 0), pen));
}

// A pen as wide as infinity (only a damaged file holds one) outlines nothing, and at once: Qt's
// dashing stroker would never finish with it.
TEST(PathStroke, AnInfiniteWidthOutlinesNothing)
{
    Pen pen(0xFF000000, std::numeric_limits<float>::infinity());
    pen.SetDashStyle(DashStyleDash);
    EXPECT_FALSE(horizontalLine().IsOutlineVisible(PointF(3, 0), pen));
}

namespace
{

// An open arrow like the program's line-end caps: cap units of one pen width.
CustomLineCap arrowCap()
{
    Path stroke;
    const PointF pts[3] = {{-6, -6}, {0, 0}, {6, -6}};
    stroke.AddLines(pts, 3);
    return CustomLineCap(nullptr, &stroke, LineCapFlat, 0);
}

} // namespace

TEST(PathStroke, CustomCapPointsBackAlongTheLineAndScalesWithThePen)
{
    for (float width : {1.0f, 2.0f}) {
        Pen pen(0xFF000000, width);
        pen.SetCustomEndCap(arrowCap());
        EXPECT_EQ(pen.GetEndCap(), LineCapCustom);
        // The arrow's arms reach 6 widths back from (100, 0) and 6 widths to each side.
        const float reach = 6 * width;
        EXPECT_TRUE(horizontalLine().IsOutlineVisible(PointF(100 - reach + 0.2f, reach - 0.2f), pen)) << width;
        EXPECT_TRUE(horizontalLine().IsOutlineVisible(PointF(100 - reach + 0.2f, -reach + 0.2f), pen)) << width;
        EXPECT_FALSE(horizontalLine().IsOutlineVisible(PointF(reach, reach), pen)) << "no cap at the start";
        const RectF b = horizontalLine().GetBounds(nullptr, &pen);
        EXPECT_NEAR(b.GetBottom(), reach + width / 2, 0.5f) << width;
        EXPECT_LE(b.GetRight(), 100 + width) << width;
    }
}

TEST(PathStroke, CustomCapIsPlacedAsARotationNotAMirror)
{
    // A slash cap from (-1, -1) to (1, 1): on a line going right it runs from upper left of the
    // end to lower right, like the cap drawn on a line going down.
    Path slash;
    slash.AddLine(-1, -1, 1, 1);
    const CustomLineCap cap(nullptr, &slash);
    Path stroke;
    ASSERT_TRUE(cap.Place(PointF(0, 0), PointF(0, 10), 1, &stroke, nullptr));
    EXPECT_EQ(stroke.Points()[0], PointF(-1, 9));
    ASSERT_TRUE(cap.Place(PointF(0, 0), PointF(10, 0), 1, &stroke, nullptr));
    EXPECT_NEAR(stroke.Points()[0].X, 9, 1e-5);
    EXPECT_NEAR(stroke.Points()[0].Y, 1, 1e-5);
    EXPECT_FALSE(cap.Place(PointF(3, 3), PointF(3, 3), 1, &stroke, nullptr));
}

TEST(PathStroke, CopiedPensShareTheirCapsAndKeepTheirOwnSettings)
{
    Pen a(0xFF112233, 3);
    a.SetCustomStartCap(arrowCap());
    Pen b = a;
    b.SetColor(0xFF000000);
    b.SetWidth(7);
    EXPECT_EQ(a.GetColor(), 0xFF112233u);
    EXPECT_EQ(a.GetWidth(), 3);
    EXPECT_EQ(b.GetCustomStartCap(), a.GetCustomStartCap());
    b.SetStartCap(LineCapRound);
    EXPECT_EQ(b.GetCustomStartCap(), nullptr);
    EXPECT_NE(a.GetCustomStartCap(), nullptr);
}

namespace
{
// What Widen made of one segment before it had a shortcut for it: the general stroker's outline.
Path strokedOutline(PointF a, PointF b, const Pen &pen)
{
    Path segment;
    segment.AddLine(a, b);
    Path outline = fromQt(PathStroker(pen).Outline(segment, true), FillModeWinding);
    outline.Flatten(nullptr, 0.25f);
    return outline;
}

Path widenedSegment(PointF a, PointF b, const Pen &pen)
{
    Path p;
    p.AddLine(a, b);
    p.Widen(pen);
    return p;
}
} // namespace

// Lines keep their widened outline for hit tests and bounds, so a segment must widen to exactly the
// points the stroker gives, in its order, including where the stroker does something unusual.
TEST(PathStroke, WidenedSegmentIsExactlyTheStrokersOutline)
{
    struct Segment {
        PointF a, b;
        float width;
    };
    const Segment table[] = {
        {{0, 0}, {100, 0}, 3.01f},               // horizontal
        {{0, 0}, {0, -40}, 3.01f},               // vertical, upwards
        {{1, 2}, {30.5f, 17.25f}, 3.0f},         // slanting
        {{30.5f, 17.25f}, {1, 2}, 3.0f},         // the same, reversed
        {{5, 5}, {5, 5}, 3.01f},                 // no length: the stroker's own answer
        {{5, 5}, {5.0000005f, 5}, 3.01f},        // shorter than rounding
        {{1e6f, 3e6f}, {1.2e6f, 2.9e6f}, 3.01f}, // far out, where the ends pick up the end points
        {{-7.5f, 2}, {8, -3}, 0.0f},             // a pen without width strokes one unit wide
    };
    for (const Segment &s : table) {
        const Pen pen(0xFF000000, s.width);
        EXPECT_EQ(widenedSegment(s.a, s.b, pen), strokedOutline(s.a, s.b, pen))
            << s.a.X << "," << s.a.Y << " to " << s.b.X << "," << s.b.Y;
    }
    // And a sweep over magnitudes from a ten-thousandth to ten million drawing units.
    std::mt19937 random(19);
    int mismatches = 0;
    for (int i = 0; i < 20000; ++i) {
        const float scale = std::pow(10.0f, float(int(random() % 12) - 4));
        std::uniform_real_distribution<float> coordinate(-scale, scale);
        const PointF a(coordinate(random), coordinate(random));
        const PointF b =
            i % 3 == 0 ? PointF(a.X + coordinate(random), a.Y) : PointF(coordinate(random), coordinate(random));
        const Pen pen(0xFF000000, 0.5f + float(random() % 8));
        if (!(widenedSegment(a, b, pen) == strokedOutline(a, b, pen)))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PathStroke, SegmentShortcutTakesOnlyPlainSegments)
{
    std::array<PointF, 4> corners;
    Path segment;
    segment.AddLine(0, 0, 100, 0);
    const Pen plain(0xFF000000, 3.0f);
    ASSERT_TRUE(PathStroker(plain).SegmentOutline(segment, corners));
    EXPECT_EQ(corners[0], PointF(0, -1.5f));
    EXPECT_EQ(corners[2], PointF(100, 1.5f));

    Pen square(plain);
    square.SetStartCap(LineCapSquare);
    square.SetEndCap(LineCapSquare);
    Pen arrow(plain);
    arrow.SetEndCap(LineCapArrowAnchor);
    Pen dashed(plain);
    dashed.SetDashStyle(DashStyleDash);
    for (const Pen *pen : {&square, &arrow, &dashed})
        EXPECT_FALSE(PathStroker(*pen).SegmentOutline(segment, corners));

    Path closed = segment;
    closed.CloseFigure();
    Path bent;
    bent.AddLines(std::vector<PointF>{{0, 0}, {10, 0}, {10, 10}});
    for (const Path *path : {&closed, &bent})
        EXPECT_FALSE(PathStroker(plain).SegmentOutline(*path, corners));
}
