/*
 * Builds picture object records byte by byte with RecordBytes, loads them into CImageLib, and
 * checks what comes back: the pixel format, the stride, and a record written out again that
 * matches byte for byte. Each pixel format is one parameterized case, and each case is also
 * painted to check its top row of pixels. A metafile record must be kept unchanged. Records read
 * with the version argument 11 hold a box instead of corners, and writing in that form records a
 * warning. Damaged records must fail to load and must leave the object without an image.
 */
#include "RecordBytes.h"
#include "ShapeTestSupport.h"
#include "support/Listed.h"

#include "objects/ImageLib.h"
#include "objects/ObjectFactory.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/PixelFormat.h"
#include "support/Canvas.h"

#include <QImage>

using namespace platform;

namespace
{

// Every record built here starts with these header flags, so a loaded object comes out complete
// and of the image kind.
constexpr quint32 ImageFlags = ObjectFlags::Complete | ObjectFlags::KindMask;
constexpr QRgb Background = 0xFF7F7F7F;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Black = 0xFF000000;

// A 2 x 2 picture in one pixel format: its sub-record fields and the colours its top row shows.
struct FormatCase {
    const char *name;
    PixelFormat format;
    // A negative stride is used by the bottom-up case, and the loaded image must report the stride
    // with the same sign.
    qint32 stride;
    std::vector<quint32> palette; // indexed formats only
    std::vector<uint8_t> rows;    // |stride| * 2 bytes, top row first
    QRgb topLeft;
    QRgb topRight;
};

// GoogleTest calls this to print a parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each entry gives the bytes for the two rows and the colours the test expects at pixels (0, 0)
// and (1, 0) after painting.
const FormatCase formatCases[] = {
    {"1 bit indexed", PixelFormat1bppIndexed, 4, {Black, Red}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, Red, Black},
    {"4 bits indexed", PixelFormat4bppIndexed, 4, {Black, Red, Green}, {0x12, 0, 0, 0, 0x21, 0, 0, 0}, Red, Green},
    {"8 bits indexed", PixelFormat8bppIndexed, 4, {Black, Red, Green}, {1, 2, 0, 0, 2, 1, 0, 0}, Red, Green},
    {"16 bits 555", PixelFormat16bppRGB555, 4, {}, {0x00, 0x7C, 0xE0, 0x03, 0, 0, 0, 0}, Red, Green},
    {"16 bits 565", PixelFormat16bppRGB565, 4, {}, {0x00, 0xF8, 0xE0, 0x07, 0, 0, 0, 0}, Red, Green},
    {"24 bits", PixelFormat24bppRGB, 8, {}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Red, Green},
    {"24 bits bottom-up",
     PixelFormat24bppRGB,
     -8,
     {},
     {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     Red,
     Green},
    {"32 bits without alpha",
     PixelFormat32bppRGB,
     8,
     {},
     {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     Red,
     Green},
    {"32 bits with alpha",
     PixelFormat32bppARGB,
     8,
     {},
     {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0},
     Red,
     Green},
};

// Writes the picture sub-record: the tag, width 2, height 2, stride and format. Indexed formats
// then get a palette block, and the rows follow. The caller's builder is extended in place and
// also returned, so one call can add to a header or stand alone.
RecordBytes &bitmapRecord(RecordBytes &b, const FormatCase &c)
{
    b.tag("BMP").i32(2).i32(2).i32(c.stride).i32(c.format);
    if (IsIndexedPixelFormat(c.format)) {
        // The palette block size counts 8 bytes of its own fields plus 4 per entry. With the three
        // entries of the 8-bit case it is 8 + 12 = 20, followed by a zero word and the entry
        // count.
        b.i32(qint32(8 + 4 * c.palette.size())).u32(0).u32(quint32(c.palette.size()));
        for (quint32 entry : c.palette)
            b.u32(entry);
    }
    return b.bytes(c.rows);
}

// The record of a picture whose corners sit on its own pixels: drawn exactly where they are.
QByteArray imageRecord(const FormatCase &c)
{
    RecordBytes b;
    // The corners run from 0 to 1, which covers the 2 x 2 pixels with no scaling, so the painted
    // pixels can be compared exactly.
    b.header(ImageFlags, 0, 0, 0, 0.0f, 0, QString()).rectanglePath(0, 0, 1, 1);
    return bitmapRecord(b, c);
}

// A metafile record with the name "Logo" and the box (10, 10, 40, 40). The metafile bytes are
// written after their length, with no format fields.
QByteArray emfImageRecord()
{
    const std::vector<uint8_t> emf = minimalEmf();
    RecordBytes b;
    b.header(ImageFlags, 0, 0, 0, 0.0f, 0, QStringLiteral("Logo")).rectanglePath(10, 10, 40, 40);
    return b.tag("EMF").i32(qint32(emf.size())).bytes(emf);
}

class ImageRecordTest : public ShapeTest
{
};

// Each test instance takes one FormatCase through GetParam().
class ImageFormatTest : public ImageRecordTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(ImageFormatTest, APictureReadsBackByteForByteAndDrawsItsPixels)
{
    const FormatCase &c = GetParam();
    const QByteArray record = imageRecord(c);
    // The dynamic_cast to a reference below throws if the factory's object for this kind is not a
    // CImageLib.
    std::unique_ptr<CDrawObject> object = CObjectFactory::Create(22);
    ASSERT_NE(object, nullptr);
    qint64 consumed = 0;
    ASSERT_TRUE(loadRecord(*object, record, &consumed));
    // The loader must read the whole record and nothing past it, so that the next record in a file
    // starts in the right place.
    EXPECT_EQ(consumed, record.size());
    auto &picture = dynamic_cast<CImageLib &>(*object);
    ASSERT_NE(picture.GetImage(), nullptr);
    EXPECT_EQ(picture.GetImage()->GetPixelFormat(), c.format);
    EXPECT_EQ(picture.GetImage()->GetStride(), c.stride);

    bool saved = false;
    // Writing the record back must give exactly the bytes that were read, and it must report
    // success through the flag.
    EXPECT_EQ(recordOf(picture, &saved), record);
    EXPECT_TRUE(saved);
    // A clone must keep the same image data and format, so it writes the identical record.
    std::unique_ptr<CDrawObject> copy = picture.Clone();
    EXPECT_EQ(recordOf(*copy), record) << "a copy writes the same record";

    QImage canvas = blankCanvas(4, 4, Background);
    paintOnto(canvas, picture);
    EXPECT_EQ(canvas.pixel(0, 0), c.topLeft);
    EXPECT_EQ(canvas.pixel(1, 0), c.topRight);
    // (3, 3) lies outside the 2 x 2 picture, so it must still show the background.
    EXPECT_EQ(canvas.pixel(3, 3), Background);
}

INSTANTIATE_TEST_SUITE_P(PixelFormats, ImageFormatTest, ::testing::ValuesIn(formatCases));

TEST_F(ImageRecordTest, AMetafileKeepsItsBytesVerbatim)
{
    const QByteArray record = emfImageRecord();
    CImageLib picture;
    ASSERT_TRUE(loadRecord(picture, record));
    ASSERT_NE(picture.GetImage(), nullptr);
    EXPECT_TRUE(picture.GetImage()->IsMetafile());
    EXPECT_EQ(picture.GetName(), QStringLiteral("Logo"));
    EXPECT_EQ(recordOf(picture), record);
    expectRect(picture.GetBounds(), {10, 10, 40, 40}, 0.0f);
}

TEST_F(ImageRecordTest, OlderFilesKeepABoxInsteadOfTheCorners)
{
    // formatCases[5] is the 24-bit top-down case, which has no palette.
    const FormatCase &c = formatCases[5];
    RecordBytes old;
    // The older form stores a box as x, y, width and height instead of a corner path.
    old.header(ImageFlags, 0, 0, 0, 0.0f, 0, QString()).f32(10).f32(20).f32(40).f32(30);
    bitmapRecord(old, c);

    CImageLib picture;
    // Passing 11 as the version makes the loader read the box form, and recordOf writes the same
    // form back.
    ASSERT_TRUE(loadRecord(picture, old, nullptr, 11));
    const std::span<const PointF> corners = picture.GetPath().Points();
    ASSERT_EQ(corners.size(), 4u);
    expectPoint(corners[0], {10, 20}, 0.0f);
    // The opposite corner is the box origin plus its size: (10 + 40, 20 + 30) = (50, 50).
    expectPoint(corners[2], {50, 50}, 0.0f);
    EXPECT_EQ(recordOf(picture, nullptr, 11), old.data());
    // Writing the older form records one warning, and loading records none, so exactly one message
    // is present here.
    ASSERT_EQ(recorder.messages().size(), 1u) << "the warning once per picture";
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(QStringLiteral("Saved image in an older format.")));

    // A turned picture loses its turn: the box around it is stored.
    picture.Rotate(45, nullptr);
    const RectF turned = picture.GetBounds();
    const QByteArray written = recordOf(picture, nullptr, 11);
    RecordBytes expected;
    // A box cannot hold a turn, so the expected record holds the angle 45 in the header and the
    // axis-aligned bounds of the turned corners.
    expected.header(ImageFlags, 0, 0, 0, 45.0f, 0, QString())
        .f32(turned.X)
        .f32(turned.Y)
        .f32(turned.Width)
        .f32(turned.Height);
    bitmapRecord(expected, c);
    EXPECT_EQ(written, expected.data());

    // The same picture in a current file keeps its corners.
    CImageLib current;
    ASSERT_TRUE(loadRecord(current, imageRecord(c)));
    current.Rotate(45, nullptr);
    CImageLib reread;
    // A current-format record stores the turned corners themselves, so reading it back gives the
    // same points.
    ASSERT_TRUE(loadRecord(reread, recordOf(current)));
    EXPECT_EQ(Listed(reread.GetPath().Points()), Listed(current.GetPath().Points()));
    // The second older-form write above adds the second warning. Current-format reads and writes
    // add none.
    EXPECT_EQ(recorder.messages().size(), 2u) << "one warning for each record of the older form";
}

TEST_F(ImageRecordTest, APictureWithoutAnImageCannotBeSaved)
{
    CImageLib empty;
    bool saved = true;
    // saved starts as true, so only a write that reports failure can make it false.
    recordOf(empty, &saved);
    EXPECT_FALSE(saved);
}

struct DamagedImage {
    const char *name;
    QByteArray record;
};

TEST_F(ImageRecordTest, DamagedPictureRecordsAreRefused)
{
    // Builds a fresh header with a corner path on each call, so every case gets its own builder to
    // add bytes to.
    auto header = [] {
        return RecordBytes().header(ImageFlags, 0, 0, 0, 0.0f, 0, QString()).rectanglePath(0, 0, 1, 1);
    };
    const FormatCase &rgb = formatCases[5];
    const FormatCase &indexed = formatCases[2];
    const std::vector<uint8_t> emf = minimalEmf();
    std::vector<uint8_t> notEmf = emf;
    // Changing the first byte of the metafile is enough to make the loader refuse it as a metafile
    // without its header.
    notEmf[0] = 2;
    const DamagedImage cases[] = {
        {"unknown picture tag", header().tag("PNG").i32(2).i32(2).i32(8).i32(rgb.format).bytes(rgb.rows)},
        {"no picture", header()},
        {"zero width", header().tag("BMP").i32(0).i32(2).i32(8).i32(rgb.format).bytes(rgb.rows)},
        {"negative height", header().tag("BMP").i32(2).i32(-2).i32(8).i32(rgb.format).bytes(rgb.rows)},
        {"stride below a row", header().tag("BMP").i32(2).i32(2).i32(4).i32(rgb.format).bytes(rgb.rows)},
        {"huge picture", header().tag("BMP").i32(60000).i32(60000).i32(240000).i32(rgb.format).bytes(rgb.rows)},
        {"unknown pixel format", header().tag("BMP").i32(2).i32(2).i32(8).i32(0x00021899).bytes(rgb.rows)},
        {"rows cut short", header().tag("BMP").i32(2).i32(2).i32(8).i32(rgb.format).bytes(QByteArray(12, '\0'))},
        {"palette size below its header",
         header().tag("BMP").i32(2).i32(2).i32(4).i32(indexed.format).i32(4).u32(0).bytes(indexed.rows)},
        {"palette count beyond its size", header()
                                              .tag("BMP")
                                              .i32(2)
                                              .i32(2)
                                              .i32(4)
                                              .i32(indexed.format)
                                              .i32(12)
                                              .u32(0)
                                              .u32(300)
                                              .u32(Red)
                                              .bytes(indexed.rows)},
        {"palette past the end", header().tag("BMP").i32(2).i32(2).i32(4).i32(indexed.format).i32(1 << 20).u32(0)},
        {"empty metafile", header().tag("EMF").i32(0)},
        {"metafile past the end", header().tag("EMF").i32(qint32(emf.size()) + 1).bytes(emf)},
        {"negative metafile size", header().tag("EMF").i32(-1).bytes(emf)},
        {"metafile without its header", header().tag("EMF").i32(qint32(notEmf.size())).bytes(notEmf)},
        {"corners of a line", RecordBytes()
                                  .header(ImageFlags, 0, 0, 0, 0.0f, 0, QString())
                                  .i32(2)
                                  .f32(0)
                                  .f32(0)
                                  .f32(5)
                                  .f32(5)
                                  .u8(0)
                                  .u8(1)
                                  .tag("BMP")
                                  .i32(2)
                                  .i32(2)
                                  .i32(8)
                                  .i32(rgb.format)
                                  .bytes(rgb.rows)},
    };
    for (const DamagedImage &c : cases) {
        CImageLib picture;
        // Each record must fail to load, and the object must not keep a partly built image.
        EXPECT_FALSE(loadRecord(picture, c.record)) << c.name;
        EXPECT_EQ(picture.GetImage(), nullptr) << c.name;
    }

    CImageLib old;
    // In the older form only two of the four box floats are present, so the read runs past the end
    // and must fail.
    EXPECT_FALSE(loadRecord(old, RecordBytes().header(ImageFlags, 0, 0, 0, 0.0f, 0, QString()).f32(1).f32(2),
                            nullptr, 11))
        << "box cut short";
}

} // namespace
