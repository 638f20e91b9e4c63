#include "TestBox.h"

#include "objects/CapTable.h"
#include "platform/CustomLineCap.h"
#include "platform/Graphics.h"
#include "platform/Pen.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace
{

TEST(CapTableTest, EveryKindHasItsStrokeShape)
{
    struct Case {
        int kind;
        RectF bounds; // of the stroke path, in cap units
        int figures;
    };
    const Case cases[] = {
        {CapTable::Triangle, {-6, -6, 12, 6}, 1},
        {CapTable::LargeTriangle, {-6, -12, 12, 12}, 1},
        {CapTable::Arrow, {-6, -6, 12, 6}, 1},
        {CapTable::LargeArrow, {-6, -12, 12, 12}, 1},
        {CapTable::Cross, {-6, -6, 12, 12}, 1},
        {CapTable::Line, {-6, 0, 12, 0}, 1},
        {CapTable::ForwardSlash, {-6, -6, 12, 12}, 1},
        {CapTable::BackwardSlash, {-6, -6, 12, 12}, 1},
        {CapTable::Circle, {-6, -6, 12, 12}, 1},
        // Nested outlines from a = 6 down to 0.
        {CapTable::SolidTriangle, {-6, -6, 12, 6}, 13},
        {CapTable::SolidLargeTriangle, {-6, -12, 12, 12}, 25},
        {CapTable::SolidCircle, {-6, -6, 12, 12}, 25},
    };
    for (const Case &c : cases) {
        const auto cap = CapTable::Cap(c.kind);
        ASSERT_NE(cap, nullptr) << c.kind;
        EXPECT_EQ(cap->GetFillPath(), nullptr) << c.kind;
        ASSERT_NE(cap->GetStrokePath(), nullptr) << c.kind;
        EXPECT_EQ(cap->GetBaseCap(), LineCapFlat);
        EXPECT_EQ(cap->GetBaseInset(), 0.0f);
        const Path &stroke = *cap->GetStrokePath();
        const RectF b = stroke.GetBounds();
        EXPECT_NEAR(b.X, c.bounds.X, 1e-4) << c.kind;
        EXPECT_NEAR(b.Y, c.bounds.Y, 1e-4) << c.kind;
        EXPECT_NEAR(b.Width, c.bounds.Width, 1e-4) << c.kind;
        EXPECT_NEAR(b.Height, c.bounds.Height, 1e-4) << c.kind;
        int figures = 0;
        for (uint8_t type : stroke.Types())
            figures += (type & PathPointTypePathTypeMask) == PathPointTypeStart ? 1 : 0;
        EXPECT_EQ(figures, c.figures) << c.kind;
        // The heads have a corner at the tip, where the line ends.
        bool tip = false;
        for (const PointF &p : stroke.Points())
            tip = tip || (p.X == 0 && p.Y == 0);
        const bool head = c.kind <= CapTable::Cross || c.kind >= CapTable::SolidTriangle;
        EXPECT_EQ(tip, head) << c.kind;
    }
    // The table is shared: every request hands out the same cap.
    EXPECT_EQ(CapTable::Cap(CapTable::Arrow), CapTable::Cap(CapTable::Arrow));
}

TEST(CapTableTest, NoCapAndKindsOutsideTheTableLeaveTheEndFlat)
{
    for (int kind : {0, -1, 13, 1000}) {
        EXPECT_EQ(CapTable::Cap(kind), nullptr) << kind;
        Pen pen(0xFF000000, 2.0f);
        ApplyCapKinds(pen, CapTable::Arrow, CapTable::Arrow);
        ApplyCapKinds(pen, kind, kind);
        EXPECT_EQ(pen.GetStartCap(), LineCapFlat) << kind;
        EXPECT_EQ(pen.GetEndCap(), LineCapFlat) << kind;
    }
    Pen pen(0xFF000000, 2.0f);
    ApplyCapKinds(pen, CapTable::Cross, CapTable::SolidCircle);
    EXPECT_EQ(pen.GetStartCap(), LineCapCustom);
    EXPECT_EQ(pen.GetCustomStartCap(), CapTable::Cap(CapTable::Cross).get());
    EXPECT_EQ(pen.GetCustomEndCap(), CapTable::Cap(CapTable::SolidCircle).get());
}

TEST(CapTableTest, ArrowHeadSettingSwapsSolidAndOutlinedShapes)
{
    struct Case {
        int kind, outlined, solid;
    };
    const Case cases[] = {
        {1, 1, 10}, {2, 2, 11}, {9, 9, 12}, {10, 1, 10}, {11, 2, 11}, {12, 9, 12},
        {0, 0, 0},  {3, 3, 3},  {4, 4, 4},  {5, 5, 5},   {8, 8, 8},   {77, 77, 77},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CapTable::KindForOutlineSetting(c.kind, true), c.outlined) << c.kind;
        EXPECT_EQ(CapTable::KindForOutlineSetting(c.kind, false), c.solid) << c.kind;
    }
}

// A horizontal line ending at (300, 150) with a cap at its end, drawn with pens of several widths.
// Points are chosen in pen widths from the tip, so the same point of the shape is checked at every
// width: inside an arm, inside the hollow of the head, beyond the tip.
class CapDrawTest : public ::testing::TestWithParam<float>
{
protected:
    CapDrawTest() : canvas(400, 300, QImage::Format_ARGB32) {}

    void drawWithEndCap(int kind)
    {
        canvas.fill(0xFFFFFFFF);
        Pen pen(0xFF000000, GetParam());
        ApplyCapKinds(pen, CapTable::NoCap, kind);
        Graphics g(&canvas);
        g.DrawLine(pen, PointF(60, 150), PointF(300, 150));
    }

    // Ink at the point `back` pen widths behind the tip and `side` pen widths beside the line.
    bool inkAt(float back, float side) const
    {
        const float w = GetParam();
        const int x = int(std::lround(300 - back * w));
        const int y = int(std::lround(150 + side * w));
        return qGray(canvas.pixel(x, y)) < 128;
    }

    QImage canvas;
};

TEST_P(CapDrawTest, EachShapeInksItsOwnPointsAtEveryWidth)
{
    struct Probe {
        int kind;
        float back, side; // pen widths behind the tip and beside the line (down)
        bool ink;
    };
    const Probe probes[] = {
        {CapTable::NoCap, 3, 3, false},
        {CapTable::NoCap, -2, 0, false},
        // Half way along the lower arm of the small heads.
        {CapTable::Arrow, 3, 3, true},
        {CapTable::Triangle, 3, 3, true},
        {CapTable::SolidTriangle, 3, 3, true},
        {CapTable::LargeArrow, 3, 3, false},
        // Inside the head: only the solid forms fill it.
        {CapTable::Arrow, 5, 1.5f, false},
        {CapTable::Triangle, 5, 1.5f, false},
        {CapTable::SolidTriangle, 5, 1.5f, true},
        {CapTable::LargeArrow, 5, 1.5f, false},
        {CapTable::LargeTriangle, 5, 1.5f, false},
        {CapTable::SolidLargeTriangle, 5, 1.5f, true},
        {CapTable::SolidLargeTriangle, 10, 4, true},
        // The base of the triangles closes the head.
        {CapTable::Triangle, 6, 4, true},
        {CapTable::SolidTriangle, 6, 4, true},
        {CapTable::Arrow, 6, 4, false},
        {CapTable::LargeTriangle, 12, 4, true},
        {CapTable::LargeArrow, 12, 4, false},
        // Circles: the ring, and the middle that only the solid circle fills.
        {CapTable::Circle, 0, 6, true},
        {CapTable::SolidCircle, 0, 6, true},
        {CapTable::Circle, 0, 3, false},
        {CapTable::SolidCircle, 0, 3, true},
        {CapTable::Circle, -3, 0, false},
        {CapTable::SolidCircle, -3, 0, true},
        // Strokes across the end.
        {CapTable::Line, 0, 3, true},
        {CapTable::Line, 0, -3, true},
        {CapTable::Line, 3, 3, false},
        {CapTable::ForwardSlash, 3, 3, true},
        {CapTable::ForwardSlash, -3, -3, true},
        {CapTable::ForwardSlash, 3, -3, false},
        {CapTable::BackwardSlash, 3, -3, true},
        {CapTable::BackwardSlash, 3, 3, false},
        {CapTable::Cross, 3, 3, true},
        {CapTable::Cross, 3, -3, true},
        {CapTable::Cross, -3, 3, true},
        {CapTable::Cross, 0, 3, false},
    };
    for (const Probe &p : probes) {
        drawWithEndCap(p.kind);
        EXPECT_EQ(inkAt(p.back, p.side), p.ink)
            << "kind " << p.kind << " at " << p.back << ", " << p.side << " width " << GetParam();
        // The line itself, and nothing beyond the heads that end at the tip.
        EXPECT_TRUE(inkAt(20, 0)) << "kind " << p.kind;
        if (p.kind >= CapTable::Triangle && p.kind <= CapTable::LargeArrow)
            EXPECT_FALSE(inkAt(-2, 0)) << "kind " << p.kind << " width " << GetParam();
    }
}

TEST_P(CapDrawTest, StartCapPointsBackwards)
{
    canvas.fill(0xFFFFFFFF);
    Pen pen(0xFF000000, GetParam());
    ApplyCapKinds(pen, CapTable::SolidTriangle, CapTable::NoCap);
    {
        Graphics g(&canvas);
        g.DrawLine(pen, PointF(300, 150), PointF(60, 150));
    }
    // The line runs leftwards from (300, 150), so its start head opens towards the left too.
    EXPECT_TRUE(inkAt(5, 1.5f));
    EXPECT_FALSE(inkAt(-5, 1.5f));
}

// Pens thinner than a device pixel draw their line one pixel wide; their heads shrink with the pen
// but must not vanish.
TEST(CapThinPenTest, HeadsOfHairLinesStayDrawn)
{
    auto inkNearTip = [](int kind, float width) {
        QImage canvas(200, 100, QImage::Format_ARGB32);
        canvas.fill(0xFFFFFFFF);
        Pen pen(0xFF000000, width);
        ApplyCapKinds(pen, CapTable::NoCap, kind);
        {
            Graphics g(&canvas);
            g.ScaleTransform(0.5f, 0.5f);
            g.DrawLine(pen, PointF(40, 100), PointF(300, 100));
        }
        // Beside the line near its end at (150, 50), away from the line's own row.
        int ink = 0;
        for (int y = 40; y < 60; ++y)
            for (int x = 135; x < 152; ++x)
                if (std::abs(y - 50) > 1 && qGray(canvas.pixel(x, y)) < 200)
                    ++ink;
        return ink;
    };
    for (float width : {1.0f, 1.6f}) {
        EXPECT_EQ(inkNearTip(CapTable::NoCap, width), 0) << width;
        EXPECT_GT(inkNearTip(CapTable::Arrow, width), 2) << width;
        EXPECT_GT(inkNearTip(CapTable::SolidCircle, width), inkNearTip(CapTable::Circle, width)) << width;
    }
}

INSTANTIATE_TEST_SUITE_P(PenWidths, CapDrawTest, ::testing::Values(3.0f, 5.0f, 8.0f));

} // namespace
