/*
 * Checks the geometry shared by both wall kinds and the hollow line: where the dimension line lies
 * for either side and drawing direction, that a zero-length wall has none, how the ends shape the
 * outline and the inside, when a hollow wall has no inside, and that a click with flat ends is
 * refused with a beep. The wallKinds table lets each dimension case run once per wall kind through
 * makeWall.
 */
#include "WallFixture.h"

#include "objects/CapTable.h"

#include <functional>

using namespace platform;

namespace
{

using WallMaker = std::function<std::unique_ptr<CAbstractWall>(PointF, PointF, int, bool)>;

struct WallKind {
    const char *name;
    WallMaker make;
};

const WallKind wallKinds[] = {
    {"wall", [](PointF a, PointF b, int end, bool side) { return makeWall<CWall>(a, b, end, side); }},
    {"hollow wall", [](PointF a, PointF b, int end, bool side) { return makeWall<CHollowWall>(a, b, end, side); }},
};

class WallGeometryTest : public WallTest
{
};

TEST_F(WallGeometryTest, TheDimensionLineLiesOnTheChosenSideWhicheverWayTheWallWasDrawn)
{
    struct Case {
        PointF a, b;
        bool belowRight;
        PointF from, to;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, true, {0, 20}, {100, 20}},    // below
        {{0, 0}, {100, 0}, false, {0, -20}, {100, -20}}, // above
        {{100, 0}, {0, 0}, true, {100, 20}, {0, 20}},    // drawn right to left: still below
        {{100, 0}, {0, 0}, false, {100, -20}, {0, -20}}, // and above
        {{0, 0}, {0, 100}, true, {20, 0}, {20, 100}},    // drawn downwards: right
        {{0, 100}, {0, 0}, true, {-20, 100}, {-20, 0}},  // drawn upwards: left
        {{0, 0}, {0, 100}, false, {-20, 0}, {-20, 100}}, // the other side of a downward wall
        {{0, 0}, {30, 40}, true, {-16, 12}, {14, 52}},   // slanted: distance 20 across the wall
    };
    for (const WallKind &kind : wallKinds) {
        for (const Case &c : cases) {
            std::unique_ptr<CAbstractWall> wall = kind.make(c.a, c.b, 1, c.belowRight);
            PointF from, to;
            ASSERT_TRUE(wall->DimensionLine(&from, &to)) << kind.name;
            expectPoint(from, c.from, 1e-3f, kind.name);
            expectPoint(to, c.to, 1e-3f, kind.name);
        }
    }
}

TEST_F(WallGeometryTest, AWallWithoutLengthHasNoDimensionLine)
{
    // A zero-length axis has no direction, so DimensionLine reports false.
    CWall wall(nullptr, nullptr, nullptr, 1, true);
    wall.AddPoint({5, 5});
    wall.TrackPoint({5, 5});
    PointF from, to;
    EXPECT_FALSE(wall.DimensionLine(&from, &to));
}

TEST_F(WallGeometryTest, TheWallEndsArePartOfTheSolidWallsOutline)
{
    struct Case {
        int wallEnd;
        float left, width;
    };
    // A new wall is 3 pixels thick: square, round and triangle ends reach half of that beyond the
    // end points, flat ends stop at them.
    const Case cases[] = {{0, 20.0f, 100.0f}, {1, 18.5f, 103.0f}, {2, 18.5f, 103.0f}, {3, 18.5f, 103.0f}};
    for (const Case &c : cases) {
        std::unique_ptr<CWall> wall = makeWall<CWall>({20, 50}, {120, 50}, c.wallEnd);
        ASSERT_TRUE(wall->IsComplete());
        EXPECT_EQ(wall->GetPen()->GetWidth(), 3.0f);
        EXPECT_EQ(wall->GetPen()->GetStartCap(), LineCap(c.wallEnd));
        EXPECT_EQ(wall->GetPen()->GetEndCap(), LineCap(c.wallEnd));
        EXPECT_EQ(wall->GetPen()->GetDashStyle(), DashStyleSolid);
        EXPECT_NEAR(wall->GetBounds().X, c.left, 0.05f) << c.wallEnd;
        EXPECT_NEAR(wall->GetBounds().Width, c.width, 0.05f) << c.wallEnd;
        EXPECT_NEAR(wall->GetBounds().Height, 3.0f, 0.05f) << c.wallEnd;
        EXPECT_NEAR(wall->GetAngle(), 0.0f, 1e-4f);
    }
}

TEST_F(WallGeometryTest, FlatEndsPullTheInsideInByOnePenWidthOtherEndsLetItReachTheAxisEnds)
{
    // Thickness 12, pen width 2: the inside is 8 wide.
    struct Case {
        int wallEnd;
        RectF outer, inner;
    };
    // Ends other than flat reach half the thickness, 6, beyond each end point: outer x 14 to 126;
    // the inside starts one pen width of 2 inside that, at 16; flat ends keep the outer at 20 to
    // 120 and pull the inside to 22 to 118.
    const Case cases[] = {
        {0, {20, 44, 100, 12}, {22, 46, 96, 8}},
        {1, {14, 44, 112, 12}, {16, 46, 108, 8}},
        {2, {14, 44, 112, 12}, {16, 46, 108, 8}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CHollowWall> wall = makeWall<CHollowWall>({20, 50}, {120, 50}, c.wallEnd);
        ASSERT_TRUE(wall->IsComplete());
        expectRect(wall->GetBounds(), c.outer, 0.1f, "outer");
        expectRect(wall->InnerBounds(), c.inner, 0.1f, "inner");
    }
    // Also along a slanted axis the shortening follows the direction.
    std::unique_ptr<CHollowWall> slanted = makeWall<CHollowWall>({0, 0}, {60, 80}, 0);
    const RectF inner = slanted->InnerBounds();
    // The inner axis runs from (1.2, 1.6) to (58.8, 78.4); its 8-wide band adds 4 * (0.8, 0.6).
    expectRect(inner, {1.2f - 3.2f, 1.6f - 2.4f, 57.6f + 6.4f, 76.8f + 4.8f}, 0.1f, "slanted");
}

TEST_F(WallGeometryTest, AHollowWallNoThickerThanTwoPenWidthsHasNoInside)
{
    const Pen thick(0xFF000000, 6.0f);
    // With a 6-wide pen, 12 equals two widths and 11 is less; both must leave no inside.
    for (float thickness : {12.0f, 11.0f}) {
        settings().HollowWallThickness = thickness;
        std::unique_ptr<CHollowWall> wall = makeWall<CHollowWall>({20, 50}, {120, 50}, 1, true, &thick);
        ASSERT_TRUE(wall->IsComplete());
        EXPECT_FALSE(wall->HasInside()) << thickness;
        EXPECT_TRUE(wall->InnerBounds().IsEmptyArea()) << thickness;
    }
}

TEST_F(WallGeometryTest, AClickWithFlatEndsMakesNoBandAndIsRefusedWithABeep)
{
    const Pen pen(0xFF000000, 2.0f);
    const Brush brush(0xFFFFFFFF);
    std::unique_ptr<CDrawObject> made[] = {
        std::make_unique<CWall>(&pen, nullptr, nullptr, 0, true),
        std::make_unique<CHollowWall>(&pen, &brush, nullptr, 0, true),
        std::make_unique<CHollowLine>(&pen, &brush),
    };
    int beeps = 0;
    for (std::unique_ptr<CDrawObject> &object : made) {
        object->AddPoint({40, 40});
        object->TrackPoint({40, 40});
        // A click leaves a zero-length axis, and with flat ends nothing would be drawn, so
        // finishing fails and the object stays incomplete.
        EXPECT_FALSE(object->FinishCreate(true)) << object->GetType();
        EXPECT_FALSE(object->IsComplete()) << object->GetType();
        // Each refused object adds exactly one beep to the recorder.
        EXPECT_EQ(recorder.beeps(), ++beeps) << object->GetType();
    }
}

} // namespace
