/*
 * Tests CSelection, the marquee used to pick objects. It reports type 0, carries the no-fill and
 * no-outline flags, drops any pen or brush it is given, and writes no record. While dragging, its
 * bounds are the box of both points. FinishCreate accepts the box only when both sides exceed 2
 * units. The marquee paints a translucent box only until creation is finished.
 */
#include "TestBox.h"

#include "objects/ObjectFlags.h"
#include "objects/Selection.h"
#include "platform/Graphics.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace platform;

namespace
{

class SelectionTest : public ::testing::Test
{
protected:
    // Holds the process-wide state for the life of each test.
    ProcessState processState;
};

TEST_F(SelectionTest, IsAMarqueeWithoutAttributesOrRecord)
{
    CSelection marquee;
    EXPECT_EQ(marquee.GetType(), 0);
    EXPECT_TRUE(marquee.HasFlag(ObjectFlags::NoFill));
    EXPECT_TRUE(marquee.HasFlag(ObjectFlags::NoOutline));
    const Pen pen(0xFF000000, 1.0f);
    const Brush brush(0xFF000000);
    marquee.SetPen(&pen);
    marquee.SetBrush(&brush);
    // Both setters were called with real attributes, yet the marquee keeps neither.
    EXPECT_EQ(marquee.GetPen(), nullptr);
    EXPECT_EQ(marquee.GetBrush(), nullptr);
    bool saved = true;
    EXPECT_TRUE(recordOf(marquee, &saved).isEmpty());
    EXPECT_FALSE(saved);
}

TEST_F(SelectionTest, TracksTheDraggedBoxAndNeedsMoreThanTwoUnitsEachWay)
{
    struct Case {
        PointF from, to;
        bool valid;
    };
    // Validity needs both sides above 2. (12, 40) is 2 wide and (60, 12) is 2 high, so both are
    // refused. (12.5, 12.5) gives 2.5 each way and is kept, while a click has no size at all.
    const Case cases[] = {
        {{10, 10}, {60, 40}, true},  {{60, 40}, {10, 10}, true},       {{10, 10}, {12, 40}, false},
        {{10, 10}, {60, 12}, false}, {{10, 10}, {12.5f, 12.5f}, true}, {{10, 10}, {10, 10}, false},
    };
    for (const Case &c : cases) {
        CSelection marquee;
        marquee.AddPoint(c.from);
        marquee.TrackPoint(c.to);
        const RectF expected(std::min(c.from.X, c.to.X), std::min(c.from.Y, c.to.Y), std::fabs(c.to.X - c.from.X),
                             std::fabs(c.to.Y - c.from.Y));
        // Drags without area are not compared, so only boxes with both sides positive check the
        // bounds.
        if (expected.Width > 0 && expected.Height > 0)
            EXPECT_EQ(marquee.GetBounds(), expected) << "the marquee's bounds leave out the read-outs";
        EXPECT_EQ(marquee.FinishCreate(true), c.valid) << c.to.X << "," << c.to.Y;
        EXPECT_EQ(marquee.IsComplete(), c.valid);
    }
}

TEST_F(SelectionTest, DrawsATranslucentBoxOnlyWhileDragging)
{
    QImage canvas(100, 100, QImage::Format_ARGB32);
    CSelection marquee;
    marquee.AddPoint({10, 10});
    marquee.TrackPoint({90, 90});
    // The same marquee is painted twice on a freshly whitened canvas, first mid-drag and then
    // after FinishCreate.
    for (const bool finished : {false, true}) {
        canvas.fill(0xFFFFFFFF);
        if (finished)
            ASSERT_TRUE(marquee.FinishCreate(true));
        {
            Graphics g(&canvas);
            marquee.Draw(&g, 0);
        }
        // (50, 50) lies inside the dragged 10..90 box.
        const QRgb inside = canvas.pixel(50, 50);
        if (finished) {
            EXPECT_EQ(inside, 0xFFFFFFFFu);
        } else {
            EXPECT_LT(qRed(inside), 255);
            EXPECT_GT(qRed(inside), 200) << "translucent navy over white";
            EXPECT_GT(qBlue(inside), qRed(inside));
        }
    }
}

} // namespace
