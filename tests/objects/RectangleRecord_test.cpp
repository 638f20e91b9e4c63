/*
 * Runs each shape kind through the object record. Saving and reloading must give the same path,
 * bounds, name and layer, and saving again must give identical bytes. A record built by hand must
 * load and re-save byte for byte, and a record cut short by one byte must be refused. Further
 * tests cover clones, corner handles, rotation and flips, and creation through the factory from
 * the type code. The suite is instantiated once per entry of shapeKinds and named after each kind.
 */
#include "RecordBytes.h"
#include "ShapeKinds.h"

#include "objects/ObjectFactory.h"

using namespace platform;

namespace
{

class ShapeRecordTest : public ShapeTest, public ::testing::WithParamInterface<ShapeKind>
{
};

TEST_P(ShapeRecordTest, ARecordReadsBackToTheSameBytes)
{
    const ShapeKind &kind = GetParam();
    Pen pen(0xFF123456, 3.5f);
    pen.SetDashStyle(DashStyleDash);
    const Brush brush(0x80FF8000);
    std::unique_ptr<CDrawObject> original = kind.make(&pen, &brush);
    ASSERT_EQ(original->GetType(), kind.type);
    ASSERT_TRUE(createInBox(*original));
    // The non-ASCII letter checks that the name is written as UTF-16 units and read back whole.
    original->SetName(QStringLiteral("Pièce 1"));
    original->SetLayer(3);
    original->SetLineCaps(2, 5);
    original->Rotate(30, nullptr);
    original->Select(true);

    bool saved = false;
    const QByteArray bytes = recordOf(*original, &saved);
    ASSERT_TRUE(saved);
    // Saving must not clear the selection.
    EXPECT_TRUE(original->IsSelected()) << "saving leaves the object as it was";

    std::unique_ptr<CDrawObject> copy = kind.make(nullptr, nullptr);
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(*copy, bytes, &consumed));
    // The loader consumes the whole record, no more and no less.
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(copy->GetPath(), original->GetPath());
    EXPECT_EQ(copy->GetBounds(), original->GetBounds());
    EXPECT_EQ(copy->GetName(), QStringLiteral("Pièce 1"));
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_FALSE(copy->IsSelected()) << "the record keeps no selection";
    EXPECT_EQ(copy->GetBrush() != nullptr, kind.fill);
    EXPECT_EQ(recordOf(*copy), bytes);

    // The payload is the path record: count, points, one type byte each, at the very end.
    const int n = original->GetPath().GetPointCount();
    // A 4-byte count and 9 bytes per point: two 4-byte floats plus one type byte. For the 4-point
    // rectangle this is 4 + 36 = 40 bytes, as rectanglePath writes.
    const qsizetype payload = 4 + qsizetype(n) * 9;
    // Guarantees a header precedes the path, so the offset below stays within the array.
    ASSERT_GT(bytes.size(), payload);
    qint32 count = 0;
    std::memcpy(&count, bytes.constData() + bytes.size() - payload, 4);
    EXPECT_EQ(count, n);
}

TEST_P(ShapeRecordTest, AHandMadeRecordLoads)
{
    const ShapeKind &kind = GetParam();
    RecordBytes record;
    // NoFill is set only for kinds without fill, so the "BSH" block appears exactly when the kind
    // has one.
    const quint32 flags = ObjectFlags::Complete | ObjectFlags::NoFont | (kind.fill ? 0 : ObjectFlags::NoFill);
    record.header(flags, 1, 0, 0, 45.0f, 2, QStringLiteral("door"));
    if (kind.fill)
        record.tag("BSH").u32(0xFF00FF00);
    record.tag("PEN").u32(0xFF0000FF).i32(0).f32(2.0f).i32(1).i32(0);
    record.rectanglePath(10, 20, 30, 40);

    std::unique_ptr<CDrawObject> object = kind.make(nullptr, nullptr);
    ASSERT_TRUE(loadRecord(*object, record));
    EXPECT_TRUE(object->IsComplete());
    EXPECT_EQ(object->GetAngle(), 45.0f);
    EXPECT_EQ(object->GetName(), QStringLiteral("door"));
    EXPECT_EQ(object->GetBounds(), RectF(10, 20, 30, 40));
    ASSERT_NE(object->GetPen(), nullptr);
    EXPECT_EQ(object->GetPen()->GetWidth(), 2.0f);
    EXPECT_EQ(object->GetStartCap(), 1);
    if (kind.fill) {
        ASSERT_NE(object->GetBrush(), nullptr);
        EXPECT_EQ(object->GetBrush()->GetColor(), 0xFF00FF00u);
    }
    // Re-saving reproduces the hand-built bytes, so this layout is the writer's layout.
    EXPECT_EQ(recordOf(*object), record.data());
}

TEST_P(ShapeRecordTest, ATruncatedPathRecordFailsToLoad)
{
    const ShapeKind &kind = GetParam();
    std::unique_ptr<CDrawObject> original = kind.make(nullptr, nullptr);
    ASSERT_TRUE(createInBox(*original));
    const QByteArray bytes = recordOf(*original);
    std::unique_ptr<CDrawObject> copy = kind.make(nullptr, nullptr);
    // Dropping one byte removes the path's final type byte.
    EXPECT_FALSE(loadRecord(*copy, bytes.left(bytes.size() - 1)));
}

TEST_P(ShapeRecordTest, ACloneIsAnIndependentCopy)
{
    const ShapeKind &kind = GetParam();
    const Pen pen(0xFF123456, 2.0f);
    const Brush brush(0xFFFF0000);
    std::unique_ptr<CDrawObject> original = kind.make(&pen, &brush);
    ASSERT_TRUE(createInBox(*original));
    original->SetLineCaps(3, 4);
    original->SetName(QStringLiteral("named"));
    original->SetLayer(5);
    original->Select(true);
    original->SetLocked(true);
    // Both tests that pick a handle call GetHandleRects first.
    original->GetHandleRects();
    original->SetHandle(3);

    std::unique_ptr<CDrawObject> copy = original->Clone();
    EXPECT_EQ(copy->GetType(), kind.type);
    EXPECT_EQ(copy->GetPath(), original->GetPath());
    EXPECT_EQ(copy->GetBounds(), original->GetBounds());
    EXPECT_EQ(copy->GetAngle(), original->GetAngle());
    EXPECT_EQ(copy->flags(), original->flags());
    EXPECT_EQ(copy->GetBrush() != nullptr, kind.fill);
    ASSERT_NE(copy->GetPen(), nullptr);
    EXPECT_EQ(copy->GetPen()->GetColor(), 0xFF123456u);
    // The clone gets the path, bounds, angle, flags and pen, but not the name or layer.
    EXPECT_TRUE(copy->GetName().isEmpty()) << "the name stays with the original";
    EXPECT_EQ(copy->layer(), 0);
    // The ellipse copies the current handle where the others copy the cap kinds.
    const bool ellipse = kind.type == 10;
    EXPECT_EQ(copy->GetCurrentHandle(), ellipse ? 3 : 0);
    EXPECT_EQ(copy->GetStartCap(), ellipse ? 0 : 3);
    EXPECT_EQ(copy->GetEndCap(), ellipse ? 0 : 4);

    // Unlocking the copy and dragging handle 0 changes only the copy, so the two do not share a
    // path.
    copy->SetLocked(false);
    copy->SetHandle(0);
    copy->MoveHandle({5, 5}, nullptr, false);
    EXPECT_NE(copy->GetPath(), original->GetPath());
}

TEST_P(ShapeRecordTest, CornerHandlesScaleRotateAndFlip)
{
    const ShapeKind &kind = GetParam();
    std::unique_ptr<CDrawObject> object = kind.make(nullptr, nullptr);
    ASSERT_TRUE(createInBox(*object));
    object->Rotate(0, nullptr); // bounds from the path for the kinds that keep their box
    const RectF before = object->GetBounds();

    object->GetHandleRects();
    // A point just outside the top-left corner selects handle 1.
    ASSERT_TRUE(object->HitTestHandle({before.X - 2, before.Y - 2}));
    EXPECT_EQ(object->GetCurrentHandle(), 1);
    // The right and bottom edges stay put, so the width shrinks by 10 and the height by 6.
    object->MoveHandle({10, 6}, nullptr, false);
    const RectF scaled = object->GetBounds();
    EXPECT_NEAR(scaled.GetRight(), before.GetRight(), 0.02f);
    EXPECT_NEAR(scaled.GetBottom(), before.GetBottom(), 0.02f);
    EXPECT_NEAR(scaled.Width, before.Width - 10, 0.02f);
    EXPECT_NEAR(scaled.Height, before.Height - 6, 0.02f);

    const float angle = object->GetAngle();
    object->Rotate(90, nullptr);
    // A quarter turn swaps the width and height and adds 90 to the angle.
    EXPECT_NEAR(object->GetBounds().Width, scaled.Height, 0.05f);
    EXPECT_NEAR(object->GetBounds().Height, scaled.Width, 0.05f);
    EXPECT_EQ(object->GetAngle(), angle + 90);

    const Path rotated = object->GetPath();
    // Two horizontal flips restore every point to within 0.01.
    object->Flip(-1, 1, nullptr);
    object->Flip(-1, 1, nullptr);
    for (int i = 0; i < rotated.GetPointCount(); ++i)
        expectPoint(object->GetPath().Points()[size_t(i)], rotated.Points()[size_t(i)], 0.01f, "flipped twice");

    object->SetLocked(true);
    object->Rotate(45, nullptr);
    // A locked object ignores the turn.
    EXPECT_EQ(object->GetAngle(), angle + 90) << "locked";
}

TEST_P(ShapeRecordTest, TheFileReaderMakesTheKindFromItsTypeCode)
{
    const ShapeKind &kind = GetParam();
    std::unique_ptr<CDrawObject> original = kind.make(nullptr, nullptr);
    ASSERT_TRUE(createInBox(*original));
    const QByteArray bytes = recordOf(*original);

    // The factory must build every kind from its type code alone, and the result must load and
    // re-save the same bytes.
    std::unique_ptr<CDrawObject> made = CObjectFactory::Create(kind.type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), kind.type);
    EXPECT_EQ(made->GetTypeName(), original->GetTypeName());
    ASSERT_TRUE(loadRecord(*made, bytes));
    EXPECT_EQ(recordOf(*made), bytes);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ShapeRecordTest, ::testing::ValuesIn(shapeKinds()),
                         [](const ::testing::TestParamInfo<ShapeKind> &info) { return std::string(info.param.name); });

} // namespace
