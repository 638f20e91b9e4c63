/*
 * Checks Region::Intersects in both argument orders against the longer route of copying one
 * region, intersecting it with the other and asking whether the result is empty. The cases cover
 * boxes, triangles, infinite regions and empty regions.
 */
#include "platform/Path.h"
#include "platform/Region.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Builds a right triangle with its right angle at (x, y). For triangle(0, 0, 10) every inside
// point has x + y ≤ 10, so the box from (7, 7) with x + y ≥ 14 misses it.
Region triangle(float x, float y, float size)
{
    Path p;
    const PointF corners[] = {{x, y}, {x + size, y}, {x, y + size}};
    p.AddPolygon(corners, 3);
    return Region(p);
}

TEST(RegionIntersectsTest, AgreesWithTheIntersectionBeingEmpty)
{
    struct Case {
        const char *name;
        Region a, b;
        bool meet;
    };
    Region empty;
    empty.MakeEmpty();
    const Case cases[] = {
        {"overlapping boxes", Region(RectF(0, 0, 10, 10)), Region(RectF(5, 5, 10, 10)), true},
        {"one inside the other", Region(RectF(0, 0, 10, 10)), Region(RectF(2, 2, 2, 2)), true},
        {"apart", Region(RectF(0, 0, 10, 10)), Region(RectF(20, 0, 10, 10)), false},
        // The bounds overlap but the areas do not.
        {"triangle beside the corner of another", triangle(0, 0, 10), Region(RectF(7, 7, 3, 3)), false},
        {"triangles crossing", triangle(0, 0, 10), triangle(2, 2, 10), true},
        {"infinite and a box", Region(), Region(RectF(0, 0, 1, 1)), true},
        {"infinite and empty", Region(), empty, false},
        {"empty and a box", empty, Region(RectF(0, 0, 1, 1)), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.meet) << c.name;
        EXPECT_EQ(c.b.Intersects(c.a), c.meet) << c.name;
        Region common = c.a;
        common.Intersect(c.b);
        EXPECT_EQ(!common.IsEmpty(), c.meet) << c.name;
    }
}

} // namespace
