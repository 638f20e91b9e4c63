/*
 * Tests the three box kinds: rectangle, ellipse and rounded rectangle. Each is created by the
 * `drag` helper, which calls AddPoint, then TrackPoint, then FinishCreate. The checks cover the
 * box of both corners, the point types of the path, hit testing on the filled shape, and handle
 * scaling. Zero-area drags must be refused with exactly one beep. The ShapeTest fixture resets
 * zoom and handle settings and supplies `recorder`, which counts beeps across each test.
 */
#include "ShapeTestSupport.h"
#include "support/Listed.h"

#include "objects/Ellipse.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"

#include <algorithm>

using namespace platform;

namespace
{

class RectangleTest : public ShapeTest
{
};

// Matches a path point within tolerance on both axes, so curve points computed in floating point
// can be found without exact equality.
bool hasPoint(const Path &path, PointF p, float tolerance = 0.001f)
{
    return std::any_of(path.Points().begin(), path.Points().end(), [&](const PointF &q) {
        return std::fabs(q.X - p.X) <= tolerance && std::fabs(q.Y - p.Y) <= tolerance;
    });
}

TEST_F(RectangleTest, DragInAnyDirectionGivesTheBoxOfBothCorners)
{
    struct Case {
        const char *label;
        PointF from, to;
        RectF bounds;
    };
    // Each case drags in a different direction, and the expected bounds are the box of both
    // corners: (100, 100) to (50, 80) gives X 50, Y 80, width 50, height 20.
    const Case cases[] = {
        {"up and left", {100, 100}, {50, 80}, {50, 80, 50, 20}},
        {"down and right", {10, 20}, {60, 90}, {10, 20, 50, 70}},
        {"down and left", {60, 20}, {10, 90}, {10, 20, 50, 70}},
    };
    for (const Case &c : cases) {
        CRectangle rectangle;
        ASSERT_TRUE(drag(rectangle, c.from, c.to)) << c.label;
        EXPECT_EQ(rectangle.GetBounds(), c.bounds) << c.label;
        EXPECT_TRUE(rectangle.IsComplete()) << c.label;
        // Four corners as one figure: a start point (0), two lines (1), and a last line carrying
        // the 0x80 close flag, so the fourth side comes from closing the figure.
        const std::vector<uint8_t> types{0, 1, 1, 0x81};
        EXPECT_EQ(Listed(rectangle.GetPath().Types()), types) << c.label;
        // The figure starts at the top-left corner whichever way the drag ran.
        EXPECT_EQ(rectangle.GetPath().Points()[0], PointF(c.bounds.X, c.bounds.Y)) << c.label;
    }
    // The recorder counts over the whole loop, so no valid drag may beep.
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_F(RectangleTest, ABoxWithoutAreaIsRefusedWithABeepByEveryBoxKind)
{
    struct Case {
        const char *label;
        PointF from, to;
    };
    const Case drags[] = {
        {"click", {100, 100}, {100, 100}},
        {"vertical", {100, 100}, {100, 180}},
        {"horizontal", {100, 100}, {180, 100}},
    };
    for (const Case &c : drags) {
        std::unique_ptr<CDrawObject> kinds[] = {std::make_unique<CRectangle>(), std::make_unique<CEllipse>(),
                                                std::make_unique<CRndRectangle>()};
        for (auto &object : kinds) {
            // Clearing before each object makes the expected single beep belong to that object
            // alone.
            recorder.clear();
            EXPECT_FALSE(drag(*object, c.from, c.to)) << c.label << " " << object->GetType();
            EXPECT_FALSE(object->IsComplete()) << c.label << " " << object->GetType();
            EXPECT_EQ(recorder.beeps(), 1) << c.label << " " << object->GetType();
        }
    }
}

TEST_F(RectangleTest, EllipseIsTheInscribedCurveOfThirteenPoints)
{
    CEllipse ellipse;
    // Dragged backwards from (120, 90) to (20, 40), so the box is (20, 40, 100, 50) with its
    // centre at (70, 65).
    ASSERT_TRUE(drag(ellipse, {120, 90}, {20, 40}));
    const Path &path = ellipse.GetPath();
    // 13 points are one start point plus four cubic Bezier segments of three points each; all
    // segment points have type 3, and the last also carries the 0x80 close flag.
    ASSERT_EQ(path.GetPointCount(), 13);
    EXPECT_EQ(path.Types().front(), 0);
    EXPECT_EQ(path.Types().back(), 0x83);
    for (size_t i = 1; i + 1 < path.Types().size(); ++i)
        EXPECT_EQ(path.Types()[i], 3) << i;
    expectRect(ellipse.GetBounds(), {20, 40, 100, 50}, 0.001f);
    // The ends of both axes lie on the curve.
    EXPECT_TRUE(hasPoint(path, {120, 65}));
    EXPECT_TRUE(hasPoint(path, {70, 90}));
    EXPECT_TRUE(hasPoint(path, {20, 65}));
    EXPECT_TRUE(hasPoint(path, {70, 40}));
    // The test expects the finished ellipse to report no point list.
    EXPECT_TRUE(ellipse.GetPoints().empty());
    // Inside the box but outside the curve is not the ellipse.
    const Brush fill(0xFFFF0000);
    // With a brush set, the interior counts for hit testing; with tolerance 0, (22, 42) lies
    // inside the box's corner but outside the curve.
    ellipse.SetBrush(&fill);
    EXPECT_TRUE(ellipse.HitTest({70, 65}, 0));
    EXPECT_FALSE(ellipse.HitTest({22, 42}, 0));
}

TEST_F(RectangleTest, RoundedCornersAreAShareOfTheBox)
{
    CRndRectangle rounded;
    // A 100 x 40 box gives radii of 15 and 6, which is 0.15 of each side.
    ASSERT_TRUE(drag(rounded, {0, 0}, {100, 40}));
    const Path &path = rounded.GetPath();
    // Radii 15 and 6: each side stops where its corner begins.
    const PointF ends[] = {{0, 6}, {0, 34}, {15, 40}, {85, 40}, {100, 34}, {100, 6}, {85, 0}, {15, 0}};
    for (const PointF &p : ends)
        EXPECT_TRUE(hasPoint(path, p)) << p.X << "," << p.Y;
    EXPECT_EQ(path.Points().front(), PointF(0, 6));
    EXPECT_EQ(path.Types().front(), 0);
    EXPECT_TRUE(path.Types().back() & 0x80);
    // Only one start type appears, so all sides and corners form a single closed figure.
    EXPECT_EQ(std::count(path.Types().begin(), path.Types().end(), uint8_t(0)), 1) << "one figure";
    expectRect(rounded.GetBounds(), {0, 0, 100, 40}, 0.001f);
    // The corner itself is cut off.
    const Brush fill(0xFFFF0000);
    rounded.SetBrush(&fill);
    EXPECT_FALSE(rounded.HitTest({0.5f, 0.5f}, 0));
    EXPECT_TRUE(rounded.HitTest({50, 20}, 0));
}

TEST_F(RectangleTest, RoundedCornersStretchWhenTheBoxIsScaled)
{
    CRndRectangle rounded;
    ASSERT_TRUE(drag(rounded, {0, 0}, {100, 40}));
    rounded.GetHandleRects();
    rounded.SetHandle(3);
    // Handle 3 moved by (100, 40) leaves the box at 200 x 80, so the radii scale to 30 and 12 and
    // the sides end at (30, 80) and (200, 12).
    rounded.MoveHandle({100, 40}, nullptr, false);
    expectRect(rounded.GetBounds(), {0, 0, 200, 80}, 0.05f);
    EXPECT_TRUE(hasPoint(rounded.GetPath(), {30, 80}, 0.05f));
    EXPECT_TRUE(hasPoint(rounded.GetPath(), {200, 12}, 0.05f));
}

TEST_F(RectangleTest, RoundedPreviewFollowsTheDrag)
{
    CRndRectangle rounded;
    rounded.AddPoint({10, 10});
    // The path is rebuilt on each tracked point. A 100-wide box from (10, 10) starts the bottom
    // side at 10 + 15 = 25, and a 200-wide box starts it at 10 + 30 = 40.
    rounded.TrackPoint({110, 50});
    EXPECT_TRUE(hasPoint(rounded.GetPath(), {25, 50}));
    rounded.TrackPoint({210, 110});
    EXPECT_TRUE(hasPoint(rounded.GetPath(), {40, 110}));
    // Tracking alone never completes the object.
    EXPECT_FALSE(rounded.IsComplete());
}

TEST_F(RectangleTest, DisplayNamesOfTheBoxKinds)
{
    EXPECT_EQ(CRectangle().GetTypeName(), QStringLiteral("Rectangle"));
    EXPECT_EQ(CEllipse().GetTypeName(), QStringLiteral("Ellipse"));
    EXPECT_EQ(CRndRectangle().GetTypeName(), QStringLiteral("Rounded Rectangle"));
}

} // namespace
