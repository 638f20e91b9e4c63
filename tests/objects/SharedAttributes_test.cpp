#include "ShapeTestSupport.h"

#include "objects/Rectangle.h"

using namespace platform;

namespace
{

using SharedAttributes = ShapeTest;

// Objects read from records, and drawn ones, hold one value per distinct pen and brush; changing one object's
// pen or brush changes neither the other object nor what it saves.
TEST_F(SharedAttributes, ObjectsReadBackShareEqualAttributesAndChangeAlone)
{
    const Pen pen(0xFF203040, 2.0f);
    const Brush brush(0xFFE0E0E0);
    CRectangle drawn(&pen, &brush);
    ASSERT_TRUE(drag(drawn, {10, 10}, {60, 40}));
    const QByteArray record = recordOf(drawn);

    CRectangle first, second;
    ASSERT_TRUE(loadRecord(first, record));
    ASSERT_TRUE(loadRecord(second, record));
    ASSERT_TRUE(first.GetPen() && second.GetPen() && first.GetBrush() && second.GetBrush());
    EXPECT_TRUE(first.GetPen()->SharesValueWith(*second.GetPen()));
    EXPECT_TRUE(first.GetBrush()->SharesValueWith(*second.GetBrush()));
    EXPECT_TRUE(first.GetGhostPen().SharesValueWith(second.GetGhostPen()));
    // A drawn object holds its pen as a read one does: the same value, shared.
    EXPECT_TRUE(drawn.GetPen()->SharesValueWith(*first.GetPen()));

    first.SetPenColor(nullptr, 0xFFFF0000);
    const Brush green(0xFF00FF00);
    first.SetBrush(&green);
    Pen wide(0xFF203040, 6.0f);
    first.SetPenStyle(&wide);

    EXPECT_EQ(second.GetPen()->GetColor(), 0xFF203040u);
    EXPECT_EQ(second.GetPen()->GetWidth(), 2.0f);
    EXPECT_EQ(second.GetBrush()->GetColor(), 0xFFE0E0E0u);
    EXPECT_EQ(second.GetGhostPen().GetWidth(), 2.0f);
    EXPECT_EQ(recordOf(second), record);
    EXPECT_NE(recordOf(first), record);
    EXPECT_EQ(first.GetPen()->GetColor(), 0xFFFF0000u);
}

} // namespace
