/*
 * Drives polygon objects through the same calls the mouse makes and checks the path, bounds,
 * picking and handles that result. Freehand polygons are built by clickPolygon from a press,
 * vertex clicks, a tracked rubber-band point and a finish. Regular polygons are dragged across a
 * box, with their side count taken from a dialog answer or from a count CGeoPolygon keeps in
 * static state between objects. Tests that change that count put the earlier value back, so later
 * tests see it as it was.
 */
#include "ShapeTestSupport.h"
#include "support/Listed.h"

#include "objects/GeoPolygon.h"
#include "objects/Polygon.h"

using namespace platform;

namespace
{

class PolygonTest : public ShapeTest
{
};

// One press, a vertex per further click, the rubber-band point, then the finishing action.
bool clickPolygon(CDrawObject &polygon, const std::vector<PointF> &clicks, PointF rubberBand)
{
    // clicks must hold at least one point, since front() on an empty vector is undefined; the
    // finish's result says whether the polygon was accepted.
    polygon.AddPoint(clicks.front());
    for (size_t i = 1; i < clicks.size(); ++i)
        polygon.AddVertex(clicks[i]);
    polygon.TrackPoint(rubberBand);
    return polygon.FinishCreate(true);
}

TEST_F(PolygonTest, FinishingClosesThroughTheClicksAndTheRubberBand)
{
    struct Case {
        const char *label;
        std::vector<PointF> clicks;
        PointF rubberBand;
        std::vector<uint8_t> types;
        RectF bounds;
    };
    // Bounds read X, Y, width, height: the three clicks and rubber band span x 10..90 and y
    // 10..60, giving 80 by 50. The type list ends in 0x81 only in the cases that enclose an area;
    // the open cases end in 1. In the collinear case X stays 50, where the last dragged segment
    // began, while the width 80 still covers 10..90.
    const Case cases[] = {
        {"three clicks", {{10, 10}, {90, 10}, {90, 60}}, {10, 60}, {0, 1, 1, 0x81}, {10, 10, 80, 50}},
        {"two clicks", {{10, 10}, {90, 10}}, {50, 60}, {0, 1, 0x81}, {10, 10, 80, 50}},
        // Corners that enclose nothing stay an open line.
        {"finished at the first click", {{10, 10}}, {90, 60}, {0, 1}, {10, 10, 80, 50}},
        // Without height the bounds keep the position they had while the last segment was dragged.
        {"collinear", {{10, 10}, {50, 10}}, {90, 10}, {0, 1, 1}, {50, 10, 80, 0}},
        {"horizontal segment", {{10, 10}}, {90, 10}, {0, 1}, {10, 10, 80, 0}},
    };
    for (const Case &c : cases) {
        CPolygon polygon;
        // ASSERT stops the whole test at the first refused case, and the label says which case it
        // was.
        ASSERT_TRUE(clickPolygon(polygon, c.clicks, c.rubberBand)) << c.label;
        EXPECT_TRUE(polygon.IsComplete()) << c.label;
        EXPECT_EQ(Listed(polygon.GetPath().Types()), c.types) << c.label;
        EXPECT_EQ(polygon.GetPath().Points().back(), c.rubberBand) << c.label;
        EXPECT_EQ(polygon.GetBounds(), c.bounds) << c.label;
        // After finishing, the clicked point list is empty, and the shape lives only in the path
        // checked above.
        EXPECT_TRUE(polygon.GetPoints().empty()) << c.label;
    }
    // No case beeps, unlike the refused polygons in the next tests.
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_F(PolygonTest, ASegmentPolygonDrawsAndIsPicked)
{
    const Pen pen(0xFF0000FF, 2.0f);
    CPolygon segment(&pen, nullptr);
    // One click plus the rubber band gives the segment (10,10) to (90,60) with no brush. (50,35)
    // is its midpoint, so it is picked at zero tolerance, while (50,10) lies off the line.
    ASSERT_TRUE(clickPolygon(segment, {{10, 10}}, {90, 60}));
    EXPECT_TRUE(segment.HitTest({50, 35}, 0));
    EXPECT_FALSE(segment.HitTest({50, 10}, 0));
}

TEST_F(PolygonTest, APolygonWithoutExtentIsRefused)
{
    struct Case {
        const char *label;
        std::vector<PointF> clicks;
        PointF rubberBand;
    };
    const Case cases[] = {
        {"click without a move", {{40, 40}}, {40, 40}},
        {"every click on one spot", {{40, 40}, {40, 40}}, {40, 40}},
    };
    for (const Case &c : cases) {
        recorder.clear();
        CPolygon polygon;
        // Clicks and rubber band on one spot are refused with exactly one beep and leave the
        // polygon incomplete; recorder.clear() resets the count for each case.
        EXPECT_FALSE(clickPolygon(polygon, c.clicks, c.rubberBand)) << c.label;
        EXPECT_FALSE(polygon.IsComplete()) << c.label;
        EXPECT_EQ(recorder.beeps(), 1) << c.label;
    }
    CPolygon never;
    // A polygon with no point at all is refused as well; its beeps are not checked.
    EXPECT_FALSE(never.FinishCreate(true)) << "no point at all";
}

TEST_F(PolygonTest, TrackingLeavesRoomForThePen)
{
    const Pen pen(0xFF0000FF, 10.0f);
    CPolygon polygon(&pen, nullptr);
    polygon.AddPoint({0, 0});
    polygon.AddVertex({100, 100});
    polygon.TrackPoint({150, 120});
    // The segment being dragged runs from (100,100) to (150,120), yet the expected bounds start at
    // x 56 and y 56 and reach 194 and 164, well beyond it, with the tolerance absorbing float
    // error.
    expectRect(polygon.GetBounds(), {56, 56, 138, 108}, 0.001f);
}

TEST_F(PolygonTest, AVertexIsDraggedInReshapeMode)
{
    const Brush fill(0xFFFF0000);
    CPolygon polygon(nullptr, &fill);
    // Brush only, no pen: the triangle (0,0), (100,0), (100,100). (80,20) lies inside it, so the
    // reshape hit selects it and offers one handle per vertex.
    ASSERT_TRUE(clickPolygon(polygon, {{0, 0}, {100, 0}}, {100, 100}));
    ASSERT_TRUE(polygon.HitTestReshape({80, 20}, true));
    EXPECT_TRUE(polygon.IsSelected());
    ASSERT_EQ(polygon.GetPointHandleRects().size(), 3u);
    ASSERT_TRUE(polygon.HitTestHandle({100, 100}));
    EXPECT_EQ(polygon.GetCurrentHandle(), 48);
    // Dragging the third vertex's handle by (-100,0) moves it from (100,100) to (0,100), and the
    // bounds become the full 100 by 100 square.
    polygon.MoveHandle({-100, 0}, nullptr, false);
    EXPECT_EQ(polygon.GetPath().Points()[2], PointF(0, 100));
    EXPECT_EQ(polygon.GetBounds(), RectF(0, 0, 100, 100));
    // A point far outside the shape misses.
    EXPECT_FALSE(polygon.HitTestReshape({500, 500}, true));
}

TEST_F(PolygonTest, RotationAndFlipMoveTheVertices)
{
    CPolygon polygon;
    ASSERT_TRUE(clickPolygon(polygon, {{0, 0}, {100, 0}}, {100, 50}));
    // Flip(-1, 1) mirrors x within the shape's own 0..100 span: (0,0) becomes (100,0) and (100,50)
    // becomes (0,50).
    polygon.Flip(-1, 1, nullptr);
    expectPoint(polygon.GetPath().Points()[0], {100, 0}, 0.001f);
    expectPoint(polygon.GetPath().Points()[2], {0, 50}, 0.001f);
    // Turning the 100 by 50 box by 90 degrees about its centre (50,25) gives 50 by 100, so X is 50
    // - 25 and Y is 25 - 50.
    polygon.Rotate(90, nullptr);
    expectRect(polygon.GetBounds(), {25, -25, 50, 100}, 0.001f);
    EXPECT_EQ(polygon.GetAngle(), 90.0f);
}

TEST_F(PolygonTest, RegularPolygonVerticesStartAtTheTopAndTurnLeft)
{
    struct Case {
        int sides;
        std::vector<PointF> vertices;
    };
    // Vertices lie on the ellipse inscribed in the dragged box, here a circle of radius 50 about
    // (50,50). The triangle's lower corners sit 120 degrees from the top: x is 50 minus or plus
    // 50·sin 60°, about 6.69873 and 93.30127, and y is 50 + 50·cos 60° = 75.
    const Case cases[] = {
        {4, {{50, 0}, {0, 50}, {50, 100}, {100, 50}}},
        {3, {{50, 0}, {6.69873f, 75}, {93.30127f, 75}}},
    };
    for (const Case &c : cases) {
        CGeoPolygon polygon;
        // The answer is queued before the drag, and the drag passed true opens the dialog that
        // takes it.
        answerDialog("1119", QString::number(c.sides));
        ASSERT_TRUE(drag(polygon, {0, 0}, {100, 100}, true)) << c.sides;
        const Path &path = polygon.GetPath();
        ASSERT_EQ(path.GetPointCount(), c.sides);
        for (int i = 0; i < c.sides; ++i)
            expectPoint(path.Points()[size_t(i)], c.vertices[size_t(i)], 0.001f, "vertex");
        EXPECT_EQ(path.Types().front(), 0);
        EXPECT_EQ(path.Types().back(), 0x81);
        // The answered count becomes the remembered one.
        EXPECT_EQ(CGeoPolygon::RememberedSides(), c.sides);
    }
}

TEST_F(PolygonTest, RegularPolygonVertexCountsAcrossTheRange)
{
    for (int sides : {3, 5, 6, 7, 100, 359, 360}) {
        // The points are checked against the ellipse with half-axes 100 and 50 about the origin,
        // so Vertices centres them there rather than in a box, for counts from 3 to 360.
        const std::vector<PointF> vertices = CGeoPolygon::Vertices(sides, 200, 100);
        EXPECT_EQ(int(vertices.size()), sides);
        for (const PointF &v : vertices)
            EXPECT_NEAR((v.X / 100) * (v.X / 100) + (v.Y / 50) * (v.Y / 50), 1.0, 1e-5) << sides;
    }
}

TEST_F(PolygonTest, TheRememberedSidesFollowTheDialog)
{
    // The remembered count is static and shared by every CGeoPolygon, so it is saved here and
    // restored at the end.
    const int before = CGeoPolygon::RememberedSides();
    CGeoPolygon::SetRememberedSides(5);

    CGeoPolygon cancelled;
    cancelDialog();
    // Cancelling refuses the object and leaves the remembered 5 in place.
    EXPECT_FALSE(drag(cancelled, {0, 0}, {100, 100}, true));
    EXPECT_FALSE(cancelled.IsComplete());
    EXPECT_EQ(CGeoPolygon::RememberedSides(), 5);

    CGeoPolygon imported;
    // A drag passed false asks nothing and builds the remembered 5 sides.
    ASSERT_TRUE(drag(imported, {0, 0}, {100, 100}, false));
    EXPECT_EQ(imported.GetPath().GetPointCount(), 5);

    CGeoPolygon asked;
    answerDialog("1119", QStringLiteral("8"));
    ASSERT_TRUE(drag(asked, {0, 0}, {100, 100}, true));
    EXPECT_EQ(asked.GetPath().GetPointCount(), 8);
    EXPECT_EQ(CGeoPolygon::RememberedSides(), 8);

    CGeoPolygon::SetRememberedSides(before);
}

TEST_F(PolygonTest, RegularPolygonKeepsTheBoxAsItsBounds)
{
    CGeoPolygon polygon;
    // Uses whatever count is remembered; only the bounds are checked here.
    ASSERT_TRUE(drag(polygon, {0, 0}, {100, 100}, false));
    // A hexagon's left and right vertices do not reach the box sides, but the box stays.
    EXPECT_EQ(polygon.GetBounds(), RectF(0, 0, 100, 100));
    struct Case {
        const char *label;
        PointF from, to;
    };
    const Case empty[] = {
        {"flat", {0, 100}, {100, 100}},
        {"upright", {100, 0}, {100, 100}},
        {"click", {100, 100}, {100, 100}},
    };
    // A box with no width, no height or neither is refused with one beep.
    for (const Case &c : empty) {
        recorder.clear();
        CGeoPolygon flat;
        EXPECT_FALSE(drag(flat, c.from, c.to, false)) << c.label;
        EXPECT_FALSE(flat.IsComplete()) << c.label;
        EXPECT_EQ(recorder.beeps(), 1) << c.label;
    }
}

TEST_F(PolygonTest, RegularPolygonPreviewFollowsTheDrag)
{
    const int before = CGeoPolygon::RememberedSides();
    CGeoPolygon::SetRememberedSides(4);
    CGeoPolygon polygon;
    // The press at (100,100) and the track to (0,0) still give the box 0..100, so the top vertex
    // is (50,0) whichever way the drag runs.
    polygon.AddPoint({100, 100});
    polygon.TrackPoint({0, 0});
    ASSERT_EQ(polygon.GetPath().GetPointCount(), 4);
    expectPoint(polygon.GetPath().Points()[0], {50, 0}, 0.001f);
    // Each track rebuilds the preview: the box becomes x 100..200, y 100..300, and the second
    // vertex, the left one, sits at (100,200).
    polygon.TrackPoint({200, 300});
    expectPoint(polygon.GetPath().Points()[1], {100, 200}, 0.001f);
    CGeoPolygon::SetRememberedSides(before);
}

TEST_F(PolygonTest, DisplayNames)
{
    // Both kinds report the same display name.
    EXPECT_EQ(CPolygon().GetTypeName(), QStringLiteral("Polygon"));
    EXPECT_EQ(CGeoPolygon().GetTypeName(), QStringLiteral("Polygon"));
}

} // namespace
