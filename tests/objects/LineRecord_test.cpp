/*
 * Tests the stored records of the four line kinds, codes 4 to 7, which index `makers` at code
 * minus 4. A handwritten record loads into the expected name, layer, angle, points and pen caps,
 * and writes back byte for byte. Each kind made through the creation protocol round-trips, the
 * object factory makes each kind from its code, and records cut short are refused. Drawing
 * rewrites the caps by the outline arrow-head setting, and the rewritten caps are what a later
 * save carries. Records are built with RecordBytes and go through loadRecord and recordOf, with
 * process-wide settings supplied by LineTest.
 */
#include "LineFixture.h"
#include "RecordBytes.h"
#include "support/Listed.h"

#include "objects/AngleLine.h"
#include "objects/CapTable.h"
#include "objects/Line.h"
#include "objects/ObjectFactory.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"
#include "platform/Graphics.h"
#include "support/Canvas.h"

#include <QImage>

#include <functional>

using namespace platform;

namespace
{

// An empty subclass that gives these tests their own suite name while keeping LineTest's setup and
// restored state.
class LineRecordTest : public LineTest
{
};

// A fresh object of each stored line kind, as the file reader makes them.
const std::function<std::unique_ptr<CAbstractLine>()> makers[] = {
    [] { return std::make_unique<CLine>(); },
    [] { return std::make_unique<CAngleLine>(); },
    [] { return std::make_unique<CSpecialLine>(); },
    [] { return std::make_unique<CSpecialAngleLine>(); },
};

// Appends a font sub-record: the tag, then the family as exactly 32 UTF-16 units (shorter names
// padded with zeros, longer ones cut at 32), then size and style. It returns the builder so the
// caller can chain the alignment that follows a font.
RecordBytes &fontRecord(RecordBytes &b, const QString &family, float size, qint32 style)
{
    b.tag("FNT");
    for (int i = 0; i < 32; ++i)
        b.u16(i < family.size() ? family.at(i).unicode() : 0);
    return b.f32(size).i32(style);
}

TEST_F(LineRecordTest, APlainLineRecordReadsAndWritesBackUnchanged)
{
    RecordBytes b;
    // Header fields in order: flags, start and end caps 3 and 9, alignment 0, angle 30, layer 2
    // and the name.
    b.header(0x141, 3, 9, 0, 30.0f, 2, QStringLiteral("L1"));
    // Pen sub-record: colour, dash style 1, width 2, then the two caps again; the reader takes
    // these later copies, which is why the custom caps checked below follow them.
    b.tag("PEN").u32(0xFF102030).i32(1).f32(2.0f).i32(3).i32(9);
    // The two end points as x,y floats, (10,20) and (110,20); for a plain line these close the
    // record.
    b.f32(10).f32(20).f32(110).f32(20);
    const QByteArray record = b;

    CLine line;
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(line, record, &consumed));
    // The reader must take every byte and leave nothing trailing.
    EXPECT_EQ(consumed, record.size());
    EXPECT_EQ(line.GetName(), QStringLiteral("L1"));
    EXPECT_EQ(line.layer(), 2);
    EXPECT_EQ(line.GetAngle(), 30.0f);
    EXPECT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.GetPoints()[0], PointF(10, 20));
    EXPECT_EQ(line.GetPoints()[1], PointF(110, 20));
    EXPECT_EQ(line.GetPen()->GetCustomStartCap(), CapTable::Cap(CapTable::Arrow).get());
    EXPECT_EQ(line.GetPen()->GetCustomEndCap(), CapTable::Cap(CapTable::Circle).get());
    // The path is rebuilt with the tolerance pen at its own width.
    EXPECT_NEAR(line.GetBounds().Y, 18.5f, 1e-3);
    EXPECT_NEAR(line.GetBounds().Height, 3.0f, 1e-3);
    EXPECT_TRUE(line.HitTest({60, 21}, 0));
    // Writing the loaded line must reproduce the input exactly, caps, angle and name included.
    EXPECT_EQ(recordOf(line), record);
}

TEST_F(LineRecordTest, ADimensionLineRecordCarriesBrushPenAndFont)
{
    // Only the kinds at makers[2] and makers[3] are given this longer record with a brush and a
    // font.
    for (int kind : {6, 7}) {
        RecordBytes b;
        // The writer repeats the caps and the alignment after the pen and the font.
        b.header(0x1, CapTable::SolidTriangle, CapTable::SolidTriangle, 1, 0.0f, 0, QString());
        b.tag("BSH").u32(0xFFFF0000);
        b.tag("PEN").u32(0xFF000000).i32(0).f32(1.0f).i32(CapTable::SolidTriangle).i32(CapTable::SolidTriangle);
        // Arial at 14 bold, then the alignment 1 that the header already carried.
        fontRecord(b, QStringLiteral("Arial"), 14.0f, FontStyleBold).i32(1);
        b.f32(0).f32(100).f32(200).f32(100);
        const QByteArray record = b;

        // Codes 6 and 7 map to makers[2] and makers[3].
        std::unique_ptr<CAbstractLine> line = makers[kind - 4]();
        ASSERT_TRUE(loadRecord(*line, record)) << kind;
        ASSERT_NE(line->GetBrush(), nullptr);
        EXPECT_EQ(line->GetBrush()->GetColor(), 0xFFFF0000u);
        ASSERT_NE(line->GetFont(), nullptr);
        EXPECT_EQ(line->GetFont()->GetSize(), 14.0f);
        EXPECT_EQ(line->GetFont()->GetStyle(), FontStyleBold);
        EXPECT_EQ(line->GetTextAlignment(), 1);
        EXPECT_EQ(line->GetStartCap(), CapTable::SolidTriangle);
        EXPECT_EQ(recordOf(*line), record) << kind;
    }
}

TEST_F(LineRecordTest, EveryKindRoundTripsByteForByte)
{
    const Pen pen(0xFF336699, 2.5f);
    const Brush text(0xFF00AA00);
    const Font font(QStringLiteral("Arial"), 12.0f, FontStyleItalic);
    // Every kind gets the same pen and text brush; only the two later kinds take the font as well.
    const std::unique_ptr<CAbstractLine> made[] = {
        std::make_unique<CLine>(&pen, &text),
        std::make_unique<CAngleLine>(&pen, &text),
        std::make_unique<CSpecialLine>(&pen, &text, &font),
        std::make_unique<CSpecialAngleLine>(&pen, &text, &font),
    };
    for (size_t i = 0; i < std::size(made); ++i) {
        CAbstractLine &line = *made[i];
        line.AddPoint({12.25f, 40.5f});
        line.TrackPoint({212.75f, -3.125f});
        ASSERT_TRUE(line.FinishCreate(true)) << i;
        line.SetName(QStringLiteral("dimension %1").arg(i));
        line.SetLayer(4);
        line.SetLineCaps(CapTable::LargeArrow, CapTable::Cross);
        // Turning by 17 degrees changes the angle the record carries, so the round trip covers a
        // non-zero angle.
        line.Rotate(17.0f, nullptr);
        // Selected before saving so that the save can be checked to leave the selection in place.
        line.Select(true);

        bool ok = false;
        const QByteArray first = recordOf(line, &ok);
        ASSERT_TRUE(ok) << i;
        EXPECT_TRUE(line.IsSelected()) << "saving leaves the line as it was";
        std::unique_ptr<CAbstractLine> reread = makers[i]();
        ASSERT_TRUE(loadRecord(*reread, first)) << i;
        EXPECT_EQ(Listed(reread->GetPoints()), Listed(line.GetPoints())) << i;
        // A second write from the re-read object must equal the first, so nothing is lost or
        // altered by one read.
        EXPECT_EQ(recordOf(*reread), first) << i;
    }
}

TEST_F(LineRecordTest, TheFileReaderMakesEachKindFromItsCode)
{
    const Pen pen(0xFF000000, 1.5f);
    for (int code = 4; code <= 7; ++code) {
        std::unique_ptr<CAbstractLine> made = makers[code - 4]();
        // The makers build lines with no pen, so one is set before creation.
        made->SetPen(&pen);
        made->AddPoint({3, 4});
        made->TrackPoint({90, 70});
        ASSERT_TRUE(made->FinishCreate(true)) << code;
        const QByteArray record = recordOf(*made);
        // The factory must return an object whose type equals the code, which then reads the
        // record the directly made object wrote and writes it back unchanged.
        std::unique_ptr<CDrawObject> read = CObjectFactory::Create(code);
        ASSERT_NE(read, nullptr) << code;
        EXPECT_EQ(read->GetType(), code);
        ASSERT_TRUE(loadRecord(*read, record)) << code;
        EXPECT_EQ(recordOf(*read), record) << code;
    }
}

TEST_F(LineRecordTest, ATruncatedRecordFails)
{
    // Made with no pen or text brush and given a pen afterwards.
    CLine source(nullptr, nullptr);
    const Pen pen(0xFF000000, 1.0f);
    source.SetPen(&pen);
    source.AddPoint({1, 2});
    source.TrackPoint({3, 4});
    source.FinishCreate(true);
    const QByteArray record = recordOf(source);
    // A plain line's record ends with the four floats of its end points, 16 bytes, so each of
    // these cuts ends the record inside that point data.
    for (int cut : {4, 8, 15}) {
        CLine line;
        EXPECT_FALSE(loadRecord(line, record.left(record.size() - cut))) << cut;
    }
}

TEST_F(LineRecordTest, ArrowHeadSettingIsWrittenBackWhenDrawn)
{
    struct Case {
        int setting;
        int kind; // 4..7
        int startBefore, endBefore;
        int startAfter, endAfter;
    };
    // For kinds 4 and 6, setting 0 turns outline caps into their solid forms and setting 1 does
    // the reverse. Caps with no such pair, here Arrow and Cross, stay as they are.
    const Case cases[] = {
        {0, 4, CapTable::Triangle, CapTable::Circle, CapTable::SolidTriangle, CapTable::SolidCircle},
        {1, 4, CapTable::SolidTriangle, CapTable::SolidCircle, CapTable::Triangle, CapTable::Circle},
        {0, 6, CapTable::LargeTriangle, CapTable::Arrow, CapTable::SolidLargeTriangle, CapTable::Arrow},
        {1, 6, CapTable::SolidLargeTriangle, CapTable::Cross, CapTable::LargeTriangle, CapTable::Cross},
        // The angle-line kinds draw their caps as stored.
        {0, 5, CapTable::Triangle, CapTable::Circle, CapTable::Triangle, CapTable::Circle},
        {1, 7, CapTable::SolidTriangle, CapTable::SolidCircle, CapTable::SolidTriangle, CapTable::SolidCircle},
    };
    // One 50 by 50 canvas, reused for every case, holds the line from (5,5) to (45,45).
    QImage canvas(50, 50, QImage::Format_ARGB32);
    for (const Case &c : cases) {
        settings().OutlineArrowHeads = c.setting;
        std::unique_ptr<CAbstractLine> line = makers[c.kind - 4]();
        const Pen pen(0xFF000000, 1.0f);
        line->SetPen(&pen);
        line->AddPoint({5, 5});
        line->TrackPoint({45, 45});
        ASSERT_TRUE(line->FinishCreate(true));
        line->SetLineCaps(c.startBefore, c.endBefore);
        // Painting in full mode is what rewrites the caps; the pen's custom start cap must then
        // match the rewritten code.
        paintOnto(canvas, *line, DrawMode::Full);
        EXPECT_EQ(line->GetStartCap(), c.startAfter) << c.kind << " setting " << c.setting;
        EXPECT_EQ(line->GetEndCap(), c.endAfter) << c.kind << " setting " << c.setting;
        EXPECT_EQ(line->GetPen()->GetCustomStartCap(), CapTable::Cap(c.startAfter).get());
        // Re-reading what the painted line writes confirms the rewritten caps, not the ones set
        // before drawing, are stored.
        std::unique_ptr<CAbstractLine> reread = makers[c.kind - 4]();
        ASSERT_TRUE(loadRecord(*reread, recordOf(*line)));
        EXPECT_EQ(reread->GetStartCap(), c.startAfter) << c.kind;
        EXPECT_EQ(reread->GetEndCap(), c.endAfter) << c.kind;
    }
}

} // namespace
