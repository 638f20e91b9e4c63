/*
 * Checks the shared geometry helpers at their edges. RectFromPoints orders two corners into a
 * rectangle and widens any zero side to 0.000001. RefreshedBounds takes a path's size but keeps
 * the previous position when either side is zero. IsEmptyArea and PointInRect are checked right at
 * their limits.
 */
#include "objects/ObjectGeometry.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ObjectGeometry;

namespace
{

TEST(ObjectGeometry, RectFromPointsNeverHasAZeroExtent)
{
    struct Case {
        PointF a, b;
        RectF rect;
    };
    // Corners in either order give the same rectangle; a vertical pair gets width 0.000001, and
    // equal points get that value on both sides.
    const Case cases[] = {
        {{100, 100}, {50, 80}, {50, 80, 50, 20}},
        {{50, 80}, {100, 100}, {50, 80, 50, 20}},
        {{100, 10}, {100, 60}, {100, 10, 0.000001f, 50}},
        {{-5, 7}, {-5, 7}, {-5, 7, 0.000001f, 0.000001f}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RectFromPoints(c.a, c.b), c.rect) << c.a.X << "," << c.a.Y << " " << c.b.X << "," << c.b.Y;
}

TEST(ObjectGeometry, RefreshedBoundsKeepThePositionOfAZeroExtent)
{
    const RectF previous(1, 2, 3, 4);
    struct Case {
        RectF path;
        RectF bounds;
    };
    // With either side zero, the result keeps the previous position (1,2) but takes the path's
    // size.
    const Case cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
        {{10, 20, 30, 0}, {1, 2, 30, 0}},
        {{10, 20, 0, 40}, {1, 2, 0, 40}},
        {{10, 20, 0, 0}, {1, 2, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RefreshedBounds(previous, c.path), c.bounds) << c.path.Width << "x" << c.path.Height;
}

TEST(ObjectGeometry, EmptyAreaAndPointInRectEdges)
{
    // A width of 1.1920929e-7 or a negative height counts as empty, while sides of 2.4e-7 do not.
    EXPECT_TRUE(IsEmptyArea(RectF(0, 0, 1.1920929e-7f, 5)));
    EXPECT_TRUE(IsEmptyArea(RectF(0, 0, 5, -1)));
    EXPECT_FALSE(IsEmptyArea(RectF(0, 0, 2.4e-7f, 2.4e-7f)));

    const RectF r(10, 20, 30, 40);
    struct Case {
        PointF p;
        bool inside;
    };
    // The left and top edges are inside; x=40 (the right edge) and y=60 (the bottom edge) are
    // outside.
    const Case cases[] = {
        {{10, 20}, true}, {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9.99f, 30}, false}};
    for (const Case &c : cases)
        EXPECT_EQ(PointInRect(r, c.p), c.inside) << c.p.X << "," << c.p.Y;
}

} // namespace
