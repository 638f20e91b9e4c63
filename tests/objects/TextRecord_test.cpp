/*
 * Checks the record format of both text kinds. Round trips through the factory must give
 * byte-identical records, and every truncated prefix must be refused. Clones must not share state
 * with the original. Hand-built RecordBytes pin the layout: header, brush, pen and font
 * sub-records, counted text, a stored path for vector text only, then the two points. Damaged
 * records must fail to load, and any stored font size must load and paint.
 */
#include "RecordBytes.h"
#include "TextFixture.h"

#include "objects/ObjectFactory.h"
#include "platform/Graphics.h"
#include "support/Canvas.h"
#include "support/Listed.h"

#include <QImage>

#include <cmath>
#include <limits>

using namespace platform;

namespace
{

// Runs once per TextKind. richText sets every field a record holds away from its default: a dotted
// 2.5 pen, a blue brush, an italic underlined font, centred alignment, vertical text, a CRLF and
// non-ASCII text, a name and layer 4.
class TextRecordTest : public TextTest, public ::testing::WithParamInterface<TextKind>
{
protected:
    // A text with everything a record holds set away from its default.
    std::unique_ptr<CAbstractText> richText() const
    {
        Pen dashed(0xFF00FF00, 2.5f);
        dashed.SetDashStyle(DashStyleDot);
        const Brush blue(0xFF0000FF);
        const Font italic(QStringLiteral("Liberation Serif"), 17.5f, FontStyleItalic | FontStyleUnderline);
        auto text = GetParam().make(&dashed, &blue, &italic, 1, true);
        typeText(*text, {30, 40}, {330, 240}, QStringLiteral("Séjour\r\nétage 1"));
        text->SetName(QStringLiteral("label"));
        text->SetLayer(4);
        return text;
    }
};

TEST_P(TextRecordTest, ARecordReadsBackToTheSameBytes)
{
    auto original = richText();
    ASSERT_TRUE(original->IsComplete());
    original->Select(true);
    bool saved = false;
    // The object is saved while selected, and saving must not clear the selection.
    const QByteArray bytes = recordOf(*original, &saved);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(original->IsSelected()) << "saving leaves the object as it was";

    std::unique_ptr<CDrawObject> made = CObjectFactory::Create(GetParam().type);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->GetType(), GetParam().type);
    auto *copy = dynamic_cast<CAbstractText *>(made.get());
    ASSERT_NE(copy, nullptr);
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(*copy, bytes, &consumed));
    // The load must use up exactly the bytes written, and saving the copy again must give the same
    // bytes.
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(recordOf(*copy), bytes);

    EXPECT_EQ(copy->GetText(), QStringLiteral("Séjour\r\nétage 1"));
    EXPECT_EQ(copy->GetName(), QStringLiteral("label"));
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->GetTextAlignment(), 1);
    EXPECT_TRUE(copy->HasFlag(ObjectFlags::VerticalText));
    EXPECT_TRUE(copy->IsComplete());
    ASSERT_NE(copy->GetFont(), nullptr);
    EXPECT_EQ(*copy->GetFont(), *original->GetFont());
    ASSERT_NE(copy->GetPen(), nullptr);
    EXPECT_EQ(copy->GetPen()->GetDashStyle(), DashStyleDot);
    EXPECT_EQ(copy->GetPoints()[0], PointF(30, 40));
    EXPECT_EQ(copy->GetPoints()[1], PointF(330, 240));
    EXPECT_EQ(copy->GetBounds(), original->GetBounds());
    EXPECT_EQ(Listed(copy->GetPath().Points()), Listed(original->GetPath().Points()));
    EXPECT_EQ(copy->GetPath().GetFillMode(), original->GetPath().GetFillMode());
}

TEST_P(TextRecordTest, EveryShortenedRecordIsRefused)
{
    auto original = richText();
    const QByteArray bytes = recordOf(*original);
    // Every prefix from 0 up to one byte short is tried, each on a fresh object, so a half-read
    // record cannot affect the next attempt.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        std::unique_ptr<CDrawObject> copy = CObjectFactory::Create(GetParam().type);
        EXPECT_FALSE(loadRecord(*copy, bytes.left(n))) << "cut at " << n << " of " << bytes.size();
    }
}

TEST_P(TextRecordTest, ACloneIsAnIndependentCopy)
{
    auto original = richText();
    original->Select(true);
    original->SetLocked(true);
    std::unique_ptr<CDrawObject> made = original->Clone();
    auto *copy = dynamic_cast<CAbstractText *>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), GetParam().type);
    EXPECT_EQ(copy->GetText(), original->GetText());
    EXPECT_EQ(copy->flags(), original->flags());
    EXPECT_EQ(copy->GetTextAlignment(), 1);
    EXPECT_EQ(copy->GetBounds(), original->GetBounds());
    EXPECT_EQ(copy->GetPath(), original->GetPath());
    EXPECT_EQ(copy->GetPoints()[0], original->GetPoints()[0]);
    EXPECT_EQ(copy->GetPoints()[1], original->GetPoints()[1]);
    ASSERT_NE(copy->GetFont(), nullptr);
    // The copy holds its own font of equal value, and it drops the name and layer but keeps the
    // flags.
    EXPECT_NE(copy->GetFont(), original->GetFont());
    EXPECT_EQ(*copy->GetFont(), *original->GetFont());
    EXPECT_TRUE(copy->GetName().isEmpty()) << "the name stays with the original";
    EXPECT_EQ(copy->layer(), 0);

    copy->SetLocked(false);
    copy->SetHandle(0);
    copy->MoveHandle({10, 10}, nullptr, false);
    // Moving the unlocked copy leaves the original's first point at (30, 40).
    EXPECT_EQ(original->GetPoints()[0], PointF(30, 40));
    EXPECT_NE(copy->GetBounds(), original->GetBounds());
    // Unchanged copies write the original's bytes (name and layer aside).
    std::unique_ptr<CDrawObject> second = original->Clone();
    second->SetName(original->GetName());
    second->SetLayer(original->layer());
    EXPECT_EQ(recordOf(*second), recordOf(*original));
}

// Each instance is named after its kind, "Text" or "VectorText".
INSTANTIATE_TEST_SUITE_P(Kinds, TextRecordTest, ::testing::ValuesIn(textKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

// The common header and attribute sub-records of a text record with a red pen, a black brush,
// Arial 20 and centred alignment.
RecordBytes textHeader(quint32 flags, const QString &name)
{
    RecordBytes b;
    b.header(flags, 0, 0, 1, 0.0f, 2, name);
    b.tag("BSH").u32(0xFF000000);
    b.tag("PEN").u32(0xFFFF0000).i32(0).f32(1.0f).i32(0).i32(0);
    b.tag("FNT");
    const QString family = QStringLiteral("Arial");
    // The family takes exactly 32 UTF-16 units: the 5 of "Arial" and then 27 zero units.
    for (int i = 0; i < 32; ++i)
        b.u16(i < family.size() ? family.at(i).unicode() : 0);
    b.f32(20.0f).i32(FontStyleBold);
    // The trailing 1 is the alignment, which the loaders read back as centred.
    b.i32(1);
    return b;
}

using TextRecordLayoutTest = TextTest;

TEST_F(TextRecordLayoutTest, AHandMadeNormalTextRecordLoads)
{
    RecordBytes record = textHeader(ObjectFlags::Complete, QStringLiteral("door"));
    // The counted text is followed by the two points (10, 20) and (110, 70).
    record.counted(QStringLiteral("Hall")).f32(10).f32(20).f32(110).f32(70);

    CText text;
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(text, record, &consumed));
    EXPECT_EQ(consumed, record.data().size());
    EXPECT_EQ(text.GetText(), QStringLiteral("Hall"));
    EXPECT_EQ(text.GetName(), QStringLiteral("door"));
    EXPECT_EQ(text.GetTextAlignment(), 1);
    ASSERT_NE(text.GetFont(), nullptr);
    EXPECT_EQ(*text.GetFont(), Font(QStringLiteral("Arial"), 20.0f, FontStyleBold));
    ASSERT_NE(text.GetPen(), nullptr);
    EXPECT_EQ(text.GetPen()->GetColor(), 0xFFFF0000u);
    // The box path is made from the two points, not stored.
    EXPECT_EQ(text.GetBounds(), RectF(10, 20, 100, 50));
    // The box path is the 4 corners of RectF(10, 20, 100, 50), and saving it again reproduces the
    // hand-made bytes.
    EXPECT_EQ(text.GetPath().GetPointCount(), 4);
    EXPECT_EQ(recordOf(text), record.data());
}

TEST_F(TextRecordLayoutTest, AHandMadeVectorTextRecordLoads)
{
    RecordBytes record = textHeader(ObjectFlags::Complete | ObjectFlags::VerticalText, QString());
    // Vector text stores its glyph path between the text and the points, so the bounds come from
    // the path and not from the points (5, 6)-(105, 106).
    record.counted(QStringLiteral("A")).rectanglePath(10, 20, 30, 40).f32(5).f32(6).f32(105).f32(106);

    CTextVector text;
    ASSERT_TRUE(loadRecord(text, record));
    EXPECT_EQ(text.GetText(), QStringLiteral("A"));
    EXPECT_TRUE(text.HasFlag(ObjectFlags::VerticalText));
    EXPECT_EQ(text.GetBounds(), RectF(10, 20, 30, 40)) << "bounds of the stored path";
    EXPECT_EQ(text.GetPoints()[1], PointF(105, 106));
    EXPECT_EQ(recordOf(text), record.data());
}

TEST_F(TextRecordLayoutTest, ATextLengthOfZeroReadsAnEmptyText)
{
    RecordBytes record = textHeader(ObjectFlags::Complete, QString());
    // A length of 0 is followed directly by the points.
    record.i32(0).f32(10).f32(20).f32(110).f32(70);
    CText text;
    ASSERT_TRUE(loadRecord(text, record));
    EXPECT_TRUE(text.GetText().isEmpty());
    EXPECT_EQ(text.GetBounds(), RectF(10, 20, 100, 50));
}

TEST_F(TextRecordLayoutTest, DamagedRecordsAreRefused)
{
    struct Case {
        const char *what;
        int type;
        QByteArray bytes;
    };
    // Each case breaks one rule: a length past the end, a negative count, an out-of-range point
    // type, a missing font sub-record, or the largest 32-bit length.
    const Case cases[] = {
        {"text longer than the record", 2,
         textHeader(ObjectFlags::Complete, QString()).i32(1000).u16('A').u16(0).f32(0).f32(0).f32(9).f32(9)},
        {"negative path count", 3,
         textHeader(ObjectFlags::Complete, QString()).counted(QStringLiteral("A")).i32(-4).f32(0).f32(0).f32(9).f32(9)},
        {"path point type out of range", 3,
         textHeader(ObjectFlags::Complete, QString())
             .counted(QStringLiteral("A"))
             .i32(2)
             .f32(0)
             .f32(0)
             .f32(5)
             .f32(5)
             .u8(0)
             .u8(0x47)
             .f32(0)
             .f32(0)
             .f32(9)
             .f32(9)},
        {"no font sub-record", 2,
         RecordBytes()
             .header(ObjectFlags::Complete, 0, 0, 0, 0, 0, QString())
             .tag("BSN")
             .tag("PNN")
             .tag("BSH")
             .u32(0)
             .counted(QStringLiteral("A"))},
        {"huge text length", 2,
         textHeader(ObjectFlags::Complete, QString()).i32(std::numeric_limits<qint32>::max()).u16('A')},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CDrawObject> text = CObjectFactory::Create(c.type);
        EXPECT_FALSE(loadRecord(*text, c.bytes)) << c.what;
    }
}

// The record is hand-built with style and alignment 0. The second paint follows
// SetTextAlignment(2), so a new layout at the odd size is also drawn. The test passes if painting
// completes.
TEST_F(TextRecordLayoutTest, FontsOfAnyStoredSizeLoadAndDrawWithoutHarm)
{
    // A record can hold any float as the font size; painting such a text must not fail.
    const float sizes[] = {0.0f, -12.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (float size : sizes) {
        for (const TextKind &kind : textKinds()) {
            RecordBytes record;
            record.header(ObjectFlags::Complete, 0, 0, 0, 0, 0, QString()).tag("BSH").u32(0xFF000000).tag("PNN");
            record.tag("FNT");
            for (int i = 0; i < 32; ++i)
                record.u16(i < 5 ? QStringLiteral("Arial").at(i).unicode() : 0);
            record.f32(size).i32(0).i32(0).counted(QStringLiteral("Room"));
            // Only the vector kind (type 3) stores a glyph path before the points.
            if (kind.type == 3)
                record.rectanglePath(10, 10, 80, 30);
            record.f32(10).f32(10).f32(90).f32(40);
            std::unique_ptr<CDrawObject> text = CObjectFactory::Create(kind.type);
            ASSERT_TRUE(loadRecord(*text, record)) << size;
            QImage canvas = blankCanvas(100, 60, 0xFFFFFFFF);
            paintOnto(canvas, *text);
            text->SetTextAlignment(2);
            paintOnto(canvas, *text);
        }
    }
}

} // namespace
