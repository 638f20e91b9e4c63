/*
 * Checks freehand strokes built the way the editor builds them: one AddPoint for the press, a
 * TrackPoint for each pointer move, then FinishCreate. The results are read back through the
 * stroke's path points and point types, its bounds and its hit tests, and the ShapeTest recorder
 * counts beeps. The last test shows that a stroke refuses a fill, whether the fill is passed to
 * its constructor or set later.
 */
#include "ShapeTestSupport.h"
#include "support/Listed.h"

#include "objects/Freehand.h"

using namespace platform;

namespace
{

class FreehandTest : public ShapeTest
{
};

TEST_F(FreehandTest, TheStrokeKeepsEveryPointerPosition)
{
    const Pen pen(0xFF000000, 2.0f);
    CFreehand stroke(&pen, nullptr);
    // The first position starts the stroke through AddPoint, and each of the other three goes
    // through TrackPoint.
    const std::vector<PointF> moves{{10, 10}, {20, 15}, {35, 30}, {60, 32}};
    stroke.AddPoint(moves[0]);
    for (size_t i = 1; i < moves.size(); ++i)
        stroke.TrackPoint(moves[i]);
    ASSERT_TRUE(stroke.FinishCreate(true));

    // The last position is also the rubber-band point after it.
    std::vector<PointF> expected = moves;
    expected.push_back(moves.back());
    EXPECT_EQ(Listed(stroke.GetPath().Points()), expected);
    // There is one type byte per path point: 0 for the start and 1 for each of the four points
    // after it, five in all to match the points above.
    const std::vector<uint8_t> types{0, 1, 1, 1, 1};
    EXPECT_EQ(Listed(stroke.GetPath().Types()), types) << "open: no closing flag";
    // The bounds span the points' extremes with no room added for the 2-unit pen: x from 10 to 60
    // and y from 10 to 32 give width 50 and height 22.
    EXPECT_EQ(stroke.GetBounds(), RectF(10, 10, 50, 22));
    // (27.5, 22.5) is the midpoint of the segment from (20, 15) to (35, 30), so it hits even with
    // zero tolerance, while (20, 30) lies inside the bounds but off every segment.
    EXPECT_TRUE(stroke.HitTest({27.5f, 22.5f}, 0));
    EXPECT_FALSE(stroke.HitTest({20, 30}, 0));
}

TEST_F(FreehandTest, TrackingAddsAVertexWithRoomForThePen)
{
    const Pen pen(0xFF000000, 5.0f);
    CFreehand stroke(&pen, nullptr);
    stroke.AddPoint({0, 0});
    stroke.TrackPoint({100, 40});
    stroke.TrackPoint({150, 60});
    // Each TrackPoint adds one vertex to the one from AddPoint.
    EXPECT_EQ(stroke.GetPointCount(), 3);
    // Before FinishCreate the bounds cover only the newest segment: (100, 40) to (150, 60) widened
    // by 22 on every side gives x 78, y 18, width 94 and height 64, which leaves the first point
    // (0, 0) outside.
    expectRect(stroke.GetBounds(), {78, 18, 94, 64}, 0.001f);
}

TEST_F(FreehandTest, AClickWithoutMovementIsDropped)
{
    CFreehand stroke;
    stroke.AddPoint({40, 40});
    // Tracking back onto the press point leaves the stroke with no movement, so finishing refuses
    // it and the fixture's recorder counts one beep.
    stroke.TrackPoint({40, 40});
    EXPECT_FALSE(stroke.FinishCreate(true));
    EXPECT_EQ(recorder.beeps(), 1);
}

TEST_F(FreehandTest, AStrokeHasNoFillAndIsNeverReshapedByItsInside)
{
    const Brush fill(0xFFFF0000);
    const Pen pen(0xFF000000, 1.0f);
    CFreehand stroke(&pen, &fill);
    // The fill given to the constructor is dropped and the NoFill flag is set, and a later
    // SetBrush is ignored as well.
    EXPECT_EQ(stroke.GetBrush(), nullptr);
    EXPECT_TRUE(stroke.HasFlag(ObjectFlags::NoFill));
    stroke.SetBrush(&fill);
    EXPECT_EQ(stroke.GetBrush(), nullptr);
    stroke.AddPoint({0, 0});
    stroke.TrackPoint({100, 0});
    stroke.TrackPoint({100, 100});
    stroke.TrackPoint({0, 100});
    ASSERT_TRUE(stroke.FinishCreate(true));
    // The three tracked points trace three sides of a square, and its centre (50, 50) counts as on
    // the stroke for neither the reshape test nor the hit test.
    EXPECT_FALSE(stroke.HitTestReshape({50, 50}, true));
    EXPECT_FALSE(stroke.HitTest({50, 50}, 0));
    EXPECT_EQ(stroke.GetTypeName(), QStringLiteral("Freehand"));
}

} // namespace
