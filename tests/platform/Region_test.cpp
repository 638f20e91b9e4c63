/*
 * Exercises Region built from rectangles and paths. The cases cover the overlap of rectangles with
 * an ellipse region; unions, exclusions and intersections of boxes; the infinite region a default
 * Region starts as; and the alternate fill taken from a path. Every check goes through IsVisible,
 * IsEmpty, IsInfinite or GetBounds, not the region's internals.
 */
#include "platform/Path.h"
#include "platform/Region.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

struct OverlapCase {
    const char *name;
    RectF probe;
    bool overlaps;
};

class RegionOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
};

} // namespace

// The marquee test: does a rectangle overlap the region of a path?
TEST_P(RegionOverlapTest, RectangleAgainstAnEllipseRegion)
{
    Path ellipse;
    // The ellipse has centre (50, 25) and semi-axes 50 and 25. The far corner (8, 4) of the
    // CornerOfTheBox probe gives (42/50)² + (21/25)² ≈ 1.41 > 1, so that probe stays outside the
    // curve.
    ellipse.AddEllipse(RectF(0, 0, 100, 50));
    const Region region(ellipse);
    EXPECT_EQ(region.IsVisible(GetParam().probe), GetParam().overlaps);
}

// A zero-sized probe counts as no overlap even though its position lies inside the ellipse.
INSTANTIATE_TEST_SUITE_P(Region, RegionOverlapTest,
                         ::testing::Values(OverlapCase{"Inside", {40, 20, 5, 5}, true},
                                           OverlapCase{"CrossingTheEdge", {90, 20, 30, 5}, true},
                                           OverlapCase{"Enclosing", {-10, -10, 200, 200}, true},
                                           // inside the bounding box, outside the curve
                                           OverlapCase{"CornerOfTheBox", {0, 0, 8, 4}, false},
                                           OverlapCase{"Disjoint", {200, 200, 10, 10}, false},
                                           OverlapCase{"EmptyProbe", {40, 20, 0, 0}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Region, CombinationsOfRectangles)
{
    Region r(RectF(0, 0, 100, 100));
    // The hole does not touch the outer edge, so the bounds remain the full 100 by 100 box.
    r.Exclude(RectF(25, 25, 50, 50));
    EXPECT_FALSE(r.IsVisible(PointF(50, 50)));
    EXPECT_TRUE(r.IsVisible(PointF(10, 10)));
    EXPECT_FALSE(r.IsVisible(RectF(30, 30, 10, 10)));
    EXPECT_EQ(r.GetBounds(), RectF(0, 0, 100, 100));

    r.Union(RectF(200, 0, 10, 10));
    EXPECT_EQ(r.GetBounds(), RectF(0, 0, 210, 100));

    // Only the small box at x = 200 lies in the strip 150..250, so the ring drops away. The next
    // intersection misses that box entirely, and the empty result reports a default RectF as its
    // bounds.
    r.Intersect(RectF(150, 0, 100, 100));
    EXPECT_EQ(r.GetBounds(), RectF(200, 0, 10, 10));
    EXPECT_FALSE(r.IsEmpty());

    r.Intersect(RectF(0, 50, 10, 10));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.GetBounds(), RectF());
}

TEST(Region, IntersectionOfTwoWallOutlinesIsNotEmptyOnlyWhenTheyMeet)
{
    Path a, b, c;
    a.AddRectangle(RectF(0, 0, 100, 10));
    // b starts at x = 95, inside a's span of 0..100, so the two share a 5 by 10 patch; c starts at
    // 120 and misses a.
    b.AddRectangle(RectF(95, 0, 10, 100));
    c.AddRectangle(RectF(120, 0, 10, 100));
    Region ab(a), ac(a);
    ab.Intersect(b);
    ac.Intersect(c);
    EXPECT_FALSE(ab.IsEmpty());
    EXPECT_TRUE(ac.IsEmpty());
}

TEST(Region, InfiniteRegionAbsorbsUnionsAndYieldsToIntersections)
{
    Region r;
    EXPECT_TRUE(r.IsInfinite());
    EXPECT_TRUE(r.IsVisible(RectF(1e6f, 1e6f, 1, 1)));
    r.Union(RectF(0, 0, 1, 1));
    EXPECT_TRUE(r.IsInfinite());
    r.Intersect(RectF(0, 0, 10, 10));
    EXPECT_FALSE(r.IsInfinite());
    EXPECT_EQ(r.GetBounds(), RectF(0, 0, 10, 10));
    Region all;
    // Excluding from the infinite region leaves everything but the hole, so a point away from the
    // hole is still inside.
    all.Exclude(RectF(0, 0, 10, 10));
    EXPECT_FALSE(all.IsVisible(PointF(5, 5)));
    EXPECT_TRUE(all.IsVisible(PointF(50, 5)));
}

TEST(Region, AlternateFillOfThePathIsKept)
{
    Path ring;
    ring.AddRectangle(RectF(0, 0, 100, 100));
    // The inner rectangle lies within the outer one, so its points are covered twice and the
    // alternate rule leaves them out.
    ring.AddRectangle(RectF(25, 25, 50, 50));
    const Region r(ring);
    EXPECT_FALSE(r.IsVisible(RectF(40, 40, 10, 10))) << "the hole of an alternate-filled path is not in the region";
    EXPECT_TRUE(r.IsVisible(RectF(5, 5, 10, 10)));
}
