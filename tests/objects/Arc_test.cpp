/*
 * Tests the three arc kinds: CArc is an open curve, CArcTangent is closed by a chord, and CArcPie
 * is closed through the centre of the ellipse. Each is driven through the ShapeTest helpers: drag,
 * answerDialog or cancelDialog for the sweep prompt, and the recorder that counts beeps. The tests
 * cover the quarter-ellipse box for each drag direction, longer sweeps and the refusal of
 * cancelled or straight drags. They also cover fill and caps, the bounds while tracking, and
 * picking.
 */
#include "ShapeTestSupport.h"

#include "objects/Arc.h"
#include "objects/ArcPie.h"
#include "objects/ArcTangent.h"
#include "objects/ObjectGeometry.h"

using namespace platform;

namespace
{

class ArcTest : public ShapeTest
{
};

// The ends of the path show which dragged point the curve begins at.
PointF firstPoint(const CDrawObject &object)
{
    return object.GetPath().Points().front();
}

PointF lastPoint(const CDrawObject &object)
{
    return object.GetPath().Points().back();
}

TEST_F(ArcTest, TheQuarterRunsBetweenTheDraggedPointsInEveryDirection)
{
    struct Case {
        const char *label;
        PointF from, to;
        RectF box;
        float start;
        bool fromStart; // the arc begins at the press point
    };
    // "right and down" gives the box (-100, 0, 200, 100), an ellipse centred at (0, 50) with radii
    // 100 and 50; -90 degrees is its top, (0, 0), the press point. In "right and up", angle 0 is
    // (100, 50), the release point, so the curve starts there.
    const Case cases[] = {
        {"right and down", {0, 0}, {100, 50}, {-100, 0, 200, 100}, -90, true},
        {"right and up", {0, 100}, {100, 50}, {-100, 0, 200, 100}, 0, false},
        {"left and up", {100, 100}, {0, 50}, {0, 0, 200, 100}, 90, true},
        {"left and down", {100, 0}, {0, 50}, {0, 0, 200, 100}, -180, false},
    };
    for (const Case &c : cases) {
        RectF box;
        float start = 0;
        ASSERT_TRUE(CArc::QuarterBox(c.from, c.to, box, start)) << c.label;
        EXPECT_EQ(box, c.box) << c.label;
        EXPECT_EQ(start, c.start) << c.label;

        CArc arc;
        ASSERT_TRUE(drag(arc, c.from, c.to)) << c.label;
        expectPoint(firstPoint(arc), c.fromStart ? c.from : c.to, 0.01f, c.label);
        expectPoint(lastPoint(arc), c.fromStart ? c.to : c.from, 0.01f, c.label);
        expectRect(arc.GetBounds(), ObjectGeometry::RectFromPoints(c.from, c.to), 0.01f, c.label);
    }
}

TEST_F(ArcTest, ALargerSweepContinuesPastTheQuarter)
{
    struct Case {
        const char *sweep;
        PointF end;
        RectF bounds;
    };
    // A sweep of 180 ends at (0, 100), below the start, and a sweep of 360 comes back to (0, 0)
    // and fills the whole ellipse box.
    const Case cases[] = {
        {"90", {100, 50}, {0, 0, 100, 50}},
        {"180", {0, 100}, {0, 0, 100, 100}},
        {"360", {0, 0}, {-100, 0, 200, 100}},
    };
    for (const Case &c : cases) {
        CArc arc;
        // The queued text answers the sweep prompt that the drag raises when asked to.
        answerDialog("1153", QString::fromLatin1(c.sweep));
        ASSERT_TRUE(drag(arc, {0, 0}, {100, 50}, true)) << c.sweep;
        expectPoint(firstPoint(arc), {0, 0}, 0.01f, c.sweep);
        expectPoint(lastPoint(arc), c.end, 0.01f, c.sweep);
        expectRect(arc.GetBounds(), c.bounds, 0.01f, c.sweep);
        EXPECT_EQ(arc.GetAngle(), QString::fromLatin1(c.sweep).toFloat()) << "the angle holds the sweep";
        // The dragged points are not kept once the arc is complete.
        EXPECT_TRUE(arc.GetPoints().empty());
    }
}

TEST_F(ArcTest, WithoutAskingTheArcKeepsTheQuarter)
{
    CArc arc;
    ASSERT_TRUE(drag(arc, {0, 0}, {100, 50}, false));
    EXPECT_EQ(arc.GetAngle(), 90.0f);
    expectRect(arc.GetBounds(), {0, 0, 100, 50}, 0.01f);
    // With no prompt, the sweep stays 90 and the path holds four points.
    EXPECT_EQ(arc.GetPath().GetPointCount(), 4);
}

TEST_F(ArcTest, CancellingTheAngleDropsTheArcSilently)
{
    CArcPie pie;
    cancelDialog();
    // Cancelling refuses the drag without a beep; a degenerate drag, tested next, beeps once.
    EXPECT_FALSE(drag(pie, {0, 0}, {100, 50}, true));
    EXPECT_FALSE(pie.IsComplete());
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_F(ArcTest, AStraightDragMakesNoArc)
{
    // Each end shares an x or a y with the start (0, 0), so the drag has no extent in one
    // direction. Every kind refuses it, and the recorder is cleared so the count is per kind.
    const PointF ends[] = {{100, 0}, {0, 50}};
    for (const PointF &end : ends) {
        std::unique_ptr<CDrawObject> kinds[] = {std::make_unique<CArc>(), std::make_unique<CArcTangent>(),
                                                std::make_unique<CArcPie>()};
        for (auto &arc : kinds) {
            recorder.clear();
            EXPECT_FALSE(drag(*arc, {0, 0}, end)) << arc->GetType();
            EXPECT_EQ(recorder.beeps(), 1) << arc->GetType();
        }
    }
}

TEST_F(ArcTest, PieAndChordCloseTheArcDifferently)
{
    const Brush fill(0xFFFF0000);
    const Pen pen(0xFF0000FF, 2.0f);
    CArcPie pie(&pen, &fill);
    CArcTangent chord(&pen, &fill);
    ASSERT_TRUE(drag(pie, {0, 0}, {100, 50}));
    ASSERT_TRUE(drag(chord, {0, 0}, {100, 50}));

    // The pie's slice reaches the centre of the ellipse; the chord cuts the corner off.
    EXPECT_EQ(pie.GetPath().Points().front(), PointF(0, 50));
    // Both closed kinds have the 0x80 flag on their last point type, which closes the figure.
    EXPECT_TRUE(pie.GetPath().Types().back() & 0x80);
    EXPECT_TRUE(chord.GetPath().Types().back() & 0x80);
    // (10, 45) sits near the centre (0, 50), so it falls inside the slice but in the corner the
    // chord cuts off; (60, 15) lies between the chord and the curve.
    EXPECT_TRUE(pie.HitTest({10, 45}, 0));
    EXPECT_FALSE(chord.HitTest({10, 45}, 0));
    EXPECT_TRUE(chord.HitTest({60, 15}, 0));
    expectRect(pie.GetBounds(), {0, 0, 100, 50}, 0.01f);
}

TEST_F(ArcTest, KindsDifferInFillAndCaps)
{
    const Brush fill(0xFFFF0000);
    Pen round(0xFF0000FF, 2.0f);
    round.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    CArc arc(&round, &fill);
    CArcTangent chord(&round, &fill);
    CArcPie pie(&round, &fill);
    // A plain arc keeps no brush even when given one, while the closed kinds fill. The chord's pen
    // has flat caps although a round-capped pen was passed, and the pie keeps round caps; all
    // three report the type name "Arc".
    EXPECT_TRUE(arc.HasFlag(ObjectFlags::NoFill));
    EXPECT_EQ(arc.GetBrush(), nullptr);
    EXPECT_NE(chord.GetBrush(), nullptr);
    EXPECT_NE(pie.GetBrush(), nullptr);
    EXPECT_FALSE(CArcTangent().HasFlag(ObjectFlags::NoFill));
    EXPECT_FALSE(CArcPie().HasFlag(ObjectFlags::NoFill));
    EXPECT_TRUE(CArc().HasFlag(ObjectFlags::NoFill));
    EXPECT_EQ(chord.GetPen()->GetStartCap(), LineCapFlat);
    EXPECT_EQ(chord.GetPen()->GetEndCap(), LineCapFlat);
    EXPECT_EQ(chord.GetPen()->GetDashCap(), DashCapFlat);
    EXPECT_EQ(pie.GetPen()->GetStartCap(), LineCapRound);
    for (const CDrawObject *object :
         {static_cast<CDrawObject *>(&arc), static_cast<CDrawObject *>(&chord), static_cast<CDrawObject *>(&pie)})
        EXPECT_EQ(object->GetTypeName(), QStringLiteral("Arc"));
}

TEST_F(ArcTest, TrackingLeavesRoomForThePen)
{
    const Pen pen(0xFF0000FF, 5.0f);
    CArc arc(&pen, nullptr);
    arc.AddPoint({100, 100});
    arc.TrackPoint({200, 150});
    // The tracked box from (100, 100) to (200, 150) is widened by 22 on every side: 100 − 22 = 78,
    // 100 + 44 = 144, 50 + 44 = 94.
    expectRect(arc.GetBounds(), {78, 78, 144, 94}, 0.001f);
}

TEST_F(ArcTest, AnOpenArcIsPickedOnItsCurveOnly)
{
    const Pen pen(0xFF0000FF, 1.0f);
    CArc arc(&pen, nullptr);
    ASSERT_TRUE(drag(arc, {0, 0}, {100, 50}));
    // On the ellipse centred at (0, 50): at 45 degrees of its parameter.
    EXPECT_TRUE(arc.HitTest({70.71f, 14.64f}, 0));
    // (30, 40) is inside the ellipse but away from the curve, so an unfilled arc neither picks it
    // nor offers to reshape there.
    EXPECT_FALSE(arc.HitTest({30, 40}, 0));
    EXPECT_FALSE(arc.HitTestReshape({30, 40}, true)) << "no fill, no reshape";
}

} // namespace
