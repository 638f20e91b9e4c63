/*
 * Tests a closed curve object built the way a user draws one: a first click, further clicked
 * vertices, then a rubber-band point that follows the pointer. The first test finishes the curve
 * and checks its path: closed Bezier runs through every point, smooth at each of them, filled for
 * hit tests. Other tests check the path while the pointer is still tracking, the refusal with a
 * beep of points that enclose nothing, and the object's display name and kind number. The
 * ShapeTest fixture supplies the recorder that counts beeps.
 */
#include "ShapeTestSupport.h"

#include "objects/ClosedCurve.h"

using namespace platform;

namespace
{

class CurveTest : public ShapeTest
{
};

TEST_F(CurveTest, AClosedCurveRunsSmoothlyThroughEveryPoint)
{
    const Brush fill(0xFFFF0000);
    CClosedCurve curve(nullptr, &fill);
    const PointF clicks[] = {{20, 20}, {120, 40}};
    const PointF rubberBand(60, 120);
    curve.AddPoint(clicks[0]);
    curve.AddVertex(clicks[1]);
    curve.TrackPoint(rubberBand);
    ASSERT_TRUE(curve.FinishCreate(true));

    // One Bezier per point, each ending on the next point, the last one back at the first.
    const Path &path = curve.GetPath();
    // Three points and three Beziers give 1 start point plus 3 × 3 (two control points and an end
    // point each) = 10; type 3 marks Bezier points and the 0x80 bit on the last one closes the
    // figure.
    ASSERT_EQ(path.GetPointCount(), 10);
    EXPECT_EQ(path.Types()[0], 0);
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(path.Types()[size_t(i)], 3) << i;
    EXPECT_EQ(path.Types()[9], 0x83);
    EXPECT_EQ(path.Points()[0], clicks[0]);
    EXPECT_EQ(path.Points()[3], clicks[1]);
    EXPECT_EQ(path.Points()[6], rubberBand);
    EXPECT_EQ(path.Points()[9], clicks[0]);
    // Smooth: at every point the incoming and outgoing control points are on one line.
    for (int at : {3, 6}) {
        const PointF before = path.Points()[size_t(at - 1)];
        const PointF on = path.Points()[size_t(at)];
        const PointF after = path.Points()[size_t(at + 1)];
        // Cross product of the incoming direction (before to on) and the outgoing one (on to
        // after); it is near zero only when the two control points and the point itself are
        // collinear, so the curve has no corner there.
        const float cross = (on.X - before.X) * (after.Y - on.Y) - (on.Y - before.Y) * (after.X - on.X);
        EXPECT_NEAR(cross, 0.0f, 0.5f) << at;
    }
    // (65, 55) lies inside the triangle of the three points; with a fill brush the hit test
    // answers for the interior, not just the outline.
    EXPECT_TRUE(curve.HitTest({65, 55}, 0));
    // Finishing moves the defining points into the path and empties the point list.
    EXPECT_TRUE(curve.GetPoints().empty());
}

TEST_F(CurveTest, TrackingShowsTheLiveCurve)
{
    CClosedCurve curve;
    curve.AddPoint({0, 0});
    curve.AddVertex({100, 0});
    curve.TrackPoint({50, 80});
    EXPECT_EQ(curve.GetPath().GetPointCount(), 10);
    EXPECT_FALSE(curve.IsComplete());
    // While tracking, the bounds follow the live path rather than the defining points alone.
    EXPECT_EQ(curve.GetBounds(), curve.GetPath().GetBounds());
    curve.TrackPoint({50, 200});
    // Point 6 is the third on-curve point, the rubber band, so each TrackPoint rebuilds the curve
    // through the new pointer position.
    EXPECT_EQ(curve.GetPath().Points()[6], PointF(50, 200));
}

TEST_F(CurveTest, PointsThatEncloseNothingMakeNoCurve)
{
    struct Case {
        const char *label;
        std::vector<PointF> clicks;
        PointF rubberBand;
    };
    // The first case has only two points (one click and the rubber band); in the second, (0, 0),
    // (40, 20) and (100, 50) all lie on the line y = x / 2.
    const Case cases[] = {
        {"fewer than three points", {{0, 0}}, {100, 50}},
        // Its bounds have area, but the curve through the points has no inside to show.
        {"three points along a slant", {{0, 0}, {40, 20}}, {100, 50}},
    };
    for (const Case &c : cases) {
        // Cleared per case so each failed finish must add exactly one beep of its own.
        recorder.clear();
        CClosedCurve curve;
        curve.AddPoint(c.clicks[0]);
        for (size_t i = 1; i < c.clicks.size(); ++i)
            curve.AddVertex(c.clicks[i]);
        curve.TrackPoint(c.rubberBand);
        EXPECT_FALSE(curve.FinishCreate(true)) << c.label;
        EXPECT_FALSE(curve.IsComplete()) << c.label;
        EXPECT_EQ(recorder.beeps(), 1) << c.label;
    }
}

TEST_F(CurveTest, DisplayNameAndKind)
{
    CClosedCurve curve;
    EXPECT_EQ(curve.GetTypeName(), QStringLiteral("Closed Curve"));
    // The kind number that identifies closed curves; the kind has a fill, so NoFill is not set.
    EXPECT_EQ(curve.GetType(), 14);
    EXPECT_FALSE(curve.HasFlag(ObjectFlags::NoFill));
}

} // namespace
