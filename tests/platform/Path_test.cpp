/*
 * Checks the point and type layout that Path's shape builders emit: ellipses, arcs, pies, cardinal
 * splines, rectangles and polygons. It also checks when figures start, continue or close, how
 * AddPath joins paths, and that stored flag bits round-trip. Further tests cover bounds with and
 * without a matrix, flattening, fill modes, Transform and Reverse. The PathQtForm tests convert a
 * path with toQt, change it, and require the next conversion to match that of a path built fresh
 * from the same points, types and fill mode.
 */
#include "platform/Path.h"

#include "platform/Pen.h"
#include "platform/QtConvert.h"
#include "support/Listed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace platform;

namespace
{

// Short names for the type bytes. kClose is a flag OR'd onto the type of a figure's last point, as
// the expected vectors below show.
constexpr uint8_t kStart = PathPointTypeStart;
constexpr uint8_t kLine = PathPointTypeLine;
constexpr uint8_t kBezier = PathPointTypeBezier;
constexpr uint8_t kClose = PathPointTypeCloseSubpath;

// ASSERT_EQ inside this void helper returns only from the helper, so a count mismatch skips the
// per-point checks but not the rest of the calling test.
void expectPoints(const Path &path, const std::vector<PointF> &expected, float tolerance)
{
    ASSERT_EQ(path.GetPointCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(path.Points()[i].X, expected[i].X, tolerance) << "point " << i;
        EXPECT_NEAR(path.Points()[i].Y, expected[i].Y, tolerance) << "point " << i;
    }
}

} // namespace

// Thirteen points from the rightmost one, clockwise on screen, control points kappa * radius away.
TEST(PathShapes, EllipseIsFourBeziersAsGdiPlusEmitsThem)
{
    Path p;
    p.AddEllipse(RectF(10, 20, 100, 50));
    // Kappa times the radii 50 and 25, which are half of 100 and 50, gives the control offsets
    // around the centre (60, 45).
    const float kx = 0.5522847498f * 50, ky = 0.5522847498f * 25;
    expectPoints(p,
                 {{110, 45},
                  {110, 45 + ky},
                  {60 + kx, 70},
                  {60, 70},
                  {60 - kx, 70},
                  {10, 45 + ky},
                  {10, 45},
                  {10, 45 - ky},
                  {60 - kx, 20},
                  {60, 20},
                  {60 + kx, 20},
                  {110, 45 - ky},
                  {110, 45}},
                 1e-4f);
    // Thirteen points are one start point plus four Beziers of three points each; only the last
    // point carries the close flag.
    std::vector<uint8_t> types(13, kBezier);
    types[0] = kStart;
    types[12] |= kClose;
    EXPECT_EQ(Listed(p.Types()), types);
}

namespace
{

// The first point of an arc lies at start degrees, and the last at start plus the sweep clamped to
// plus or minus 360.
struct ArcCase {
    float start;
    float sweep;
    int points; // 1 + 3 per Bezier of at most 90 degrees
};

class ArcTest : public ::testing::TestWithParam<ArcCase>
{
};

// The point of angle a on the ellipse lies on the ray from the centre at angle a.
void expectOnRay(const PointF &p, float cx, float cy, float rx, float ry, double degrees)
{
    // Both angles go through atan2, so equivalent angles compare equal; for example, 375 and 15
    // degrees give the same value.
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = p.X - cx, dy = p.Y - cy;
    // The point lies on the ellipse when (dx / rx)^2 + (dy / ry)^2 equals 1.
    EXPECT_NEAR(dx * dx / (rx * rx) + dy * dy / (ry * ry), 1.0, 1e-4) << "on the ellipse";
    EXPECT_NEAR(std::atan2(dy, dx), std::atan2(std::sin(a), std::cos(a)), 1e-4) << "on the ray at " << degrees;
}

} // namespace

TEST_P(ArcTest, EndPointsFollowTheAngleOnTheStretchedEllipse)
{
    const ArcCase &c = GetParam();
    const RectF rect(0, 0, 200, 100);
    Path p;
    p.AddArc(rect, c.start, c.sweep);
    ASSERT_EQ(p.GetPointCount(), c.points);
    EXPECT_EQ(p.Types()[0], kStart);
    for (int i = 1; i < c.points; ++i)
        EXPECT_EQ(p.Types()[i], kBezier) << i;
    // The {15, 500} case clamps to 360 and ends at 375, the same ray as 15, using four Beziers (13
    // points). {30, 100} needs two Beziers (7 points), and {10, 270} needs three (10 points).
    const float sweep = std::clamp(c.sweep, -360.0f, 360.0f);
    expectOnRay(p.Points().front(), 100, 50, 100, 50, c.start);
    expectOnRay(p.Points().back(), 100, 50, 100, 50, c.start + sweep);
}

INSTANTIATE_TEST_SUITE_P(PathShapes, ArcTest,
                         ::testing::Values(ArcCase{45, 90, 4}, ArcCase{30, 100, 7}, ArcCase{-20, -135, 7},
                                           ArcCase{10, 270, 10}, ArcCase{0, 360, 13}, ArcCase{15, 500, 13},
                                           ArcCase{200, -400, 13}));

TEST(PathShapes, ArcAtFortyFiveDegreesOnAWideEllipse)
{
    // atan2(sin 45 / 50, cos 45 / 100) = atan 2: the point (100 + 100 cos, 50 + 50 sin).
    Path p;
    p.AddArc(RectF(0, 0, 200, 100), 45, 90);
    // On the 200 by 100 ellipse, the ray at 45 degrees needs 50 sin t = 100 cos t, so tan t = 2.
    const double t = std::atan(2.0);
    // A one-point Path wraps the arc's first point so that expectPoints can check it with a
    // tolerance.
    expectPoints(Path(std::vector<PointF>{p.Points().front()}, {kStart}),
                 {{float(100 + 100 * std::cos(t)), float(50 + 50 * std::sin(t))}}, 1e-3f);
}

TEST(PathShapes, PieRunsFromTheCentreAlongTheArcAndCloses)
{
    Path p;
    // The centre of the 100 by 60 rectangle is (50, 30); a 135-degree sweep takes two Beziers, so
    // 6 arc points follow the centre and the arc's start point.
    p.AddPie(RectF(0, 0, 100, 60), 0, 135);
    ASSERT_EQ(p.GetPointCount(), 2 + 6);
    EXPECT_EQ(p.Points()[0], PointF(50, 30));
    EXPECT_EQ(p.Types()[0], kStart);
    EXPECT_EQ(p.Types()[1], kLine);
    EXPECT_NEAR(p.Points()[1].X, 100, 1e-4);
    EXPECT_NEAR(p.Points()[1].Y, 30, 1e-4);
    EXPECT_EQ(p.Types().back(), kBezier | kClose);
    // On screen (y down), (60, 40) lies at 45 degrees from the centre, inside 0 to 135; (60, 20)
    // lies at -45 degrees, outside.
    EXPECT_TRUE(p.IsVisible(PointF(60, 40)));
    EXPECT_FALSE(p.IsVisible(PointF(60, 20))) << "outside the swept angle";
}

TEST(PathShapes, OpenCardinalSplineControlPoints)
{
    const std::vector<PointF> pts{{0, 0}, {10, 10}, {20, 0}};
    Path p;
    // The expected values use tension 0.5 for AddCurve's default. The first control point is p0 +
    // s(p1 - p0) = (10s, 10s) because p0 stands in for its missing neighbour. The second is p1 -
    // s(p2 - p0) = (10 - 20s, 10).
    p.AddCurve(pts);
    // c1 = p_i + (t/3)(p_i+1 - p_i-1), c2 = p_i+1 - (t/3)(p_i+2 - p_i), ends repeat the end point.
    const float s = 0.5f / 3;
    expectPoints(
        p, {{0, 0}, {10 * s, 10 * s}, {10 - 20 * s, 10}, {10, 10}, {10 + 20 * s, 10}, {20 - 10 * s, 10 * s}, {20, 0}},
        1e-4f);
    EXPECT_EQ(Listed(p.Types()), (std::vector<uint8_t>{kStart, kBezier, kBezier, kBezier, kBezier, kBezier, kBezier}));
}

TEST(PathShapes, ClosedCardinalSplineWrapsAroundAndCloses)
{
    const std::vector<PointF> pts{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (float tension : {0.5f, 1.0f}) {
        Path p;
        p.AddClosedCurve(pts, tension);
        // Four points closed into four Beziers give 1 + 4 * 3 = 13 points.
        ASSERT_EQ(p.GetPointCount(), 13);
        const float s = tension / 3;
        // First segment: neighbours are the last point and the third point.
        EXPECT_NEAR(p.Points()[1].X, 0 + s * (10 - 0), 1e-4);
        EXPECT_NEAR(p.Points()[1].Y, 0 + s * (0 - 10), 1e-4);
        EXPECT_NEAR(p.Points()[2].X, 10 - s * (10 - 0), 1e-4);
        EXPECT_NEAR(p.Points()[2].Y, 0 - s * (10 - 0), 1e-4);
        EXPECT_EQ(p.Points()[12], pts[0]);
        EXPECT_EQ(p.Types()[12], kBezier | kClose);
    }
}

TEST(PathShapes, RectangleAndPolygonAreClosedFigures)
{
    Path p;
    p.AddRectangle(RectF(1, 2, 3, 4));
    const PointF tri[3] = {{0, 0}, {5, 0}, {0, 5}};
    p.AddPolygon(tri, 3);
    // A zero tolerance means rectangle corners run exactly top-left, top-right, bottom-right,
    // bottom-left.
    expectPoints(p, {{1, 2}, {4, 2}, {4, 6}, {1, 6}, {0, 0}, {5, 0}, {0, 5}}, 0);
    EXPECT_EQ(Listed(p.Types()),
              (std::vector<uint8_t>{kStart, kLine, kLine, kLine | kClose, kStart, kLine, kLine | kClose}));
}

TEST(PathShapes, ConsecutiveOpenSegmentsContinueOneFigureUntilStartFigure)
{
    Path p;
    p.AddLine(0, 0, 10, 0);
    // This line starts at (10, 5), not at the previous end (10, 0), yet it still joins the open
    // figure as a kLine point.
    p.AddLine(10, 5, 20, 5);
    p.StartFigure();
    p.AddLine(0, 9, 1, 9);
    EXPECT_EQ(Listed(p.Types()), (std::vector<uint8_t>{kStart, kLine, kLine, kLine, kStart, kLine}));
    p.CloseFigure();
    EXPECT_EQ(p.Types().back(), kLine | kClose);
    p.AddLine(3, 3, 4, 4);
    // After CloseFigure, the next AddLine begins a new figure with kStart.
    EXPECT_EQ(p.Types()[6], kStart) << "a closed figure is never continued";
}

TEST(PathShapes, AddPathConnectsOnlyWhenAsked)
{
    Path other;
    other.AddLine(5, 5, 6, 6);
    for (bool connect : {false, true}) {
        Path p;
        p.AddLine(0, 0, 1, 1);
        p.AddPath(other, connect);
        // Index 2 is the first point of other; connect decides whether it joins the open figure or
        // starts its own.
        EXPECT_EQ(p.Types()[2], connect ? kLine : kStart) << connect;
    }
}

// A path added to itself takes its own points and types once more, even when the room they need
// moves them; room set aside never makes two equal paths differ.
TEST(PathShapes, APathAddedToItselfRepeatsItsFigures)
{
    Path p;
    p.AddRectangle(RectF(1, 2, 3, 4));
    p.AddLine(7, 7, 8, 9);
    // Adding p to itself doubles the 6 points to 12. The copied rectangle keeps its close flag,
    // and the copied line starts a new figure.
    p.AddPath(p, false);
    expectPoints(p, {{1, 2}, {4, 2}, {4, 6}, {1, 6}, {7, 7}, {8, 9}, {1, 2}, {4, 2}, {4, 6}, {1, 6}, {7, 7}, {8, 9}},
                 0);
    EXPECT_EQ(Listed(p.Types()), (std::vector<uint8_t>{kStart, kLine, kLine, kLine | kClose, kStart, kLine, kStart,
                                                       kLine, kLine, kLine | kClose, kStart, kLine}));

    Path roomy = p;
    // Reserve sets aside capacity only; operator== still compares just points and types, and the
    // copy stays independent of p.
    roomy.Reserve(100);
    EXPECT_EQ(roomy, p);
    roomy.AddLine(0, 0, 1, 1);
    EXPECT_FALSE(roomy == p);
    EXPECT_EQ(p.GetPointCount(), 12) << "the copy changed alone";
}

TEST(PathShapes, RecordPointsAndTypesSurviveAsGiven)
{
    // A stored path may carry flag bits (markers, dash mode); they are data and must round-trip.
    const std::vector<PointF> pts{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // PathMarker and DashMode bits ride on the type bytes and must come back unchanged.
    const std::vector<uint8_t> types{kStart, uint8_t(kLine | PathPointTypePathMarker), kLine,
                                     uint8_t(kLine | PathPointTypeDashMode | kClose)};
    const Path p(pts.data(), types.data(), 4);
    std::vector<PointF> outPts(4);
    std::vector<uint8_t> outTypes(4);
    ASSERT_TRUE(p.GetPathPoints(outPts.data(), 4));
    ASSERT_TRUE(p.GetPathTypes(outTypes.data(), 4));
    EXPECT_EQ(outPts, pts);
    EXPECT_EQ(outTypes, types);
    // Asking for 3 points from a 4-point path returns false.
    EXPECT_FALSE(p.GetPathPoints(outPts.data(), 3)) << "a short buffer is reported";
}

TEST(PathShapes, BoundsIncludeControlPointsAndFollowTheMatrix)
{
    Path p;
    p.AddBezier(PointF(0, 0), PointF(10, 40), PointF(20, -40), PointF(30, 0));
    // The bounds take in the control points (10, 40) and (20, -40), not the curve's tighter
    // extent, so y runs from -40 to 40.
    EXPECT_EQ(p.GetBounds(), RectF(0, -40, 30, 80));
    Matrix m;
    m.Scale(2, 0.5f);
    // Scale(2, 0.5) applied to those bounds gives x from 0 to 60 and y from -20 to 20.
    EXPECT_EQ(p.GetBounds(&m), RectF(0, -20, 60, 40));
    // An empty path yields a default-constructed RectF.
    EXPECT_EQ(Path().GetBounds(), RectF());
}

TEST(PathShapes, FlattenKeepsEndPointsAndStaysNearTheCurve)
{
    Path p;
    p.AddEllipse(RectF(0, 0, 100, 100));
    // Flatness 0.25 keeps every point within the 0.3 tolerance checked below; afterwards no Bezier
    // types remain, and the close flag stays on the last point.
    p.Flatten(nullptr, 0.25f);
    ASSERT_GT(p.GetPointCount(), 13);
    for (size_t i = 1; i < p.Types().size(); ++i)
        EXPECT_EQ(p.Types()[i] & PathPointTypePathTypeMask, kLine);
    EXPECT_TRUE(p.Types().back() & kClose);
    for (const PointF &q : p.Points())
        EXPECT_NEAR(std::hypot(q.X - 50, q.Y - 50), 50, 0.3);
}

namespace
{

struct FillCase {
    FillMode mode;
    PointF point;
    bool inside;
};

class FillModeTest : public ::testing::TestWithParam<FillCase>
{
};

} // namespace

// Two nested squares drawn the same way round: alternate leaves a hole, winding does not.
TEST_P(FillModeTest, InteriorFollowsTheFillMode)
{
    const FillCase &c = GetParam();
    Path p(c.mode);
    // Both squares run the same way, so points inside the inner one have winding count 2.
    // Alternate treats that even count as outside; winding treats it as inside.
    p.AddRectangle(RectF(0, 0, 100, 100));
    p.AddRectangle(RectF(25, 25, 50, 50));
    EXPECT_EQ(p.IsVisible(c.point), c.inside);
}

INSTANTIATE_TEST_SUITE_P(PathShapes, FillModeTest,
                         ::testing::Values(FillCase{FillModeAlternate, {10, 10}, true},
                                           FillCase{FillModeAlternate, {50, 50}, false},
                                           FillCase{FillModeWinding, {50, 50}, true},
                                           FillCase{FillModeWinding, {150, 50}, false}));

TEST(PathShapes, TransformMovesEveryPoint)
{
    Path p;
    p.AddRectangle(RectF(0, 0, 10, 10));
    Matrix m;
    m.Translate(5, 5);
    // Rotate prepends, so points turn first and then move: (10, 0) goes to (0, 10) and then to (5,
    // 15).
    m.Rotate(90);
    p.Transform(m);
    expectPoints(p, {{5, 5}, {5, 15}, {-5, 15}, {-5, 5}}, 1e-5f);
}

TEST(PathShapes, ReverseKeepsFiguresAndClosure)
{
    Path p;
    p.AddLine(0, 0, 1, 0);
    p.AddRectangle(RectF(5, 5, 1, 1));
    // Reverse swaps the order of the figures and of the points inside each one; the first point of
    // each figure keeps kStart, and the rectangle's last point keeps the close flag.
    p.Reverse();
    expectPoints(p, {{5, 6}, {6, 6}, {6, 5}, {5, 5}, {1, 0}, {0, 0}}, 0);
    EXPECT_EQ(Listed(p.Types()), (std::vector<uint8_t>{kStart, kLine, kLine, kLine | kClose, kStart, kLine}));
}

// Qt's form of a path is kept from one paint to the next; whatever changes the path afterwards,
// the form asked for next is that of the changed path, exactly as a path never converted gives.
TEST(PathQtForm, FollowsEveryChangeAfterItWasMade)
{
    const Pen wide(0xFF000000, 6.0f);
    struct Case {
        const char *label;
        std::function<void(Path &)> change;
    };
    const Case cases[] = {
        {"a line added", [](Path &p) { p.AddLine(PointF(5, 5), PointF(40, 9)); }},
        {"an ellipse added", [](Path &p) { p.AddEllipse(RectF(0, 0, 30, 20)); }},
        {"another path added", [](Path &p) {
             Path other;
             other.AddRectangle(RectF(50, 50, 5, 5));
             p.AddPath(other, false);
         }},
        {"moved", [](Path &p) {
             Matrix m;
             m.Translate(12, -7);
             p.Transform(m);
         }},
        {"flattened", [](Path &p) { p.Flatten(nullptr, 0.5f); }},
        {"widened", [&](Path &p) { p.Widen(wide); }},
        {"reversed", [](Path &p) { p.Reverse(); }},
        {"its fill mode", [](Path &p) { p.SetFillMode(FillModeWinding); }},
        {"its figure closed", [](Path &p) { p.CloseFigure(); }},
        {"every figure closed", [](Path &p) { p.CloseAllFigures(); }},
        {"reset", [](Path &p) { p.Reset(); }},
    };
    for (const Case &c : cases) {
        Path path;
        path.AddArc(RectF(0, 0, 40, 30), 10, 200);
        path.AddLine(PointF(0, 0), PointF(20, 40));
        // Converting before the change creates the kept Qt form that each change must make stale.
        const QPainterPath before = toQt(path);
        c.change(path);
        // Built from the raw points, types and fill mode, this path has never been converted, so
        // its toQt result is the reference.
        const Path neverConverted(path.Points().data(), path.Types().data(), path.GetPointCount(), path.GetFillMode());
        EXPECT_EQ(toQt(path), toQt(neverConverted)) << c.label;
        EXPECT_EQ(toQt(path).fillRule(), toQt(neverConverted).fillRule()) << c.label;
    }
}

// A copy of a converted path is its own: changing the original leaves the copy's form alone.
TEST(PathQtForm, ACopyKeepsItsOwnForm)
{
    Path original;
    original.AddRectangle(RectF(0, 0, 10, 10));
    const QPainterPath square = toQt(original);
    // The copy is made after the original was converted; adding to the original afterwards must
    // not alter the copy's form.
    const Path copy = original;
    original.AddLine(PointF(20, 20), PointF(30, 30));
    EXPECT_EQ(toQt(copy), square);
    EXPECT_NE(toQt(original), square);
}
