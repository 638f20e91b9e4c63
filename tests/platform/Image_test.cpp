/*
 * Checks Image: how FromBits accepts or refuses a width, height, signed stride, pixel format, byte
 * count and palette, how each format's bytes come out through ToQImage, which format FromQImage
 * picks, and loading, saving, rotating, cloning and reading an EMF header. Refused input shows up
 * as a nullptr result, and accepted input is compared by pixels, by returned bytes and strides, or
 * by palettes. The palette helper and emfHeader build the inputs that several tests share.
 */
#include "platform/Image.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Builds a palette holding just these entries and nothing else set.
ColorPalette palette(std::initializer_list<ARGB> entries)
{
    ColorPalette p;
    p.Entries = entries;
    return p;
}

struct LayoutCase {
    const char *name;
    int width;
    int height;
    int stride;
    PixelFormat format;
    size_t bytes;
    bool withPalette;
    // Whether FromBits should return an image for these sizes; every refused case expects nullptr.
    bool accepted;
};

class BitmapValidationTest : public ::testing::TestWithParam<LayoutCase>
{
};

} // namespace

TEST_P(BitmapValidationTest, SizesMustFitTheBytes)
{
    const LayoutCase &c = GetParam();
    const ColorPalette pal = palette({0xFF000000, 0xFFFFFFFF});
    // Each buffer holds exactly bytes bytes of 0x55, so the size checks see only the case's count;
    // the two-entry palette is passed only where withPalette is set.
    auto img = Image::FromBits(c.width, c.height, c.stride, c.format, std::vector<uint8_t>(c.bytes, 0x55),
                               c.withPalette ? &pal : nullptr);
    EXPECT_EQ(img != nullptr, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Image, BitmapValidationTest,
    ::testing::Values(LayoutCase{"Rgb24", 3, 2, 12, PixelFormat24bppRGB, 24, false, true},
                      LayoutCase{"BottomUpStride", 3, 2, -12, PixelFormat24bppRGB, 24, false, true},
                      LayoutCase{"StrideBelowRow", 3, 2, 8, PixelFormat24bppRGB, 16, false, false},
                      LayoutCase{"StrideNotMultipleOfFour", 3, 2, 10, PixelFormat24bppRGB, 20, false, false},
                      LayoutCase{"FewerBytesThanRows", 3, 2, 12, PixelFormat24bppRGB, 23, false, false},
                      LayoutCase{"MoreBytesThanRows", 3, 2, 12, PixelFormat24bppRGB, 25, false, false},
                      LayoutCase{"ZeroWidth", 0, 2, 4, PixelFormat32bppARGB, 8, false, false},
                      LayoutCase{"NegativeHeight", 1, -2, 4, PixelFormat32bppARGB, 8, false, false},
                      LayoutCase{"UnknownFormat", 1, 1, 4, 0x00012345, 4, false, false},
                      LayoutCase{"IndexedWithoutPalette", 8, 1, 4, PixelFormat1bppIndexed, 4, false, false},
                      LayoutCase{"Indexed1", 9, 1, 4, PixelFormat1bppIndexed, 4, true, true},
                      LayoutCase{"Indexed4", 9, 2, 8, PixelFormat4bppIndexed, 16, true, true},
                      LayoutCase{"Indexed4StrideShort", 9, 2, 4, PixelFormat4bppIndexed, 8, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A record claiming a huge picture is refused before anything the size of the claim exists.
TEST(Image, HugeClaimsAreRefusedBeforeAllocation)
{
    size_t bytes = 0;
    // The stride fits 60000 four-byte pixels, so this is refused on size alone, since the rows
    // would need 14.4e9 bytes.
    EXPECT_FALSE(Image::CheckBitmapLayout(60000, 60000, 240000, PixelFormat32bppARGB, &bytes));
    EXPECT_FALSE(Image::CheckBitmapLayout(1, 1, 0x7FFFFFFC, PixelFormat32bppARGB, &bytes));
    EXPECT_FALSE(Image::CheckBitmapLayout(1 << 20, 1, 1 << 22, PixelFormat32bppARGB, &bytes));
    // The size comes from the stride's magnitude: 400 bytes times 10 rows is 4000.
    ASSERT_TRUE(Image::CheckBitmapLayout(100, 10, -400, PixelFormat32bppARGB, &bytes));
    EXPECT_EQ(bytes, 4000u);
}

// A palette longer than the format can index is kept as stored; only one beyond 256 entries (more
// than any palette record holds) is refused.
TEST(Image, OversizedPalettesAreKeptUpTo256Entries)
{
    ColorPalette big;
    // Entries 0 and 1 differ, so the expected pixel shows that entry 1 is read from the stored
    // palette even though a 1-bit image can index only two entries.
    big.Entries.assign(256, 0xFF000000);
    big.Entries[1] = 0xFFFF0000;
    auto img = Image::FromBits(2, 1, 4, PixelFormat1bppIndexed, {0x40, 0, 0, 0}, &big);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetPalette().Count(), 256u);
    EXPECT_EQ(img->ToQImage().convertToFormat(QImage::Format_RGB32).pixel(1, 0), 0xFFFF0000u);
    // 257 entries is one beyond the limit and is refused.
    big.Entries.push_back(0);
    EXPECT_EQ(Image::FromBits(2, 1, 4, PixelFormat1bppIndexed, {0x40, 0, 0, 0}, &big), nullptr);
    const ColorPalette empty;
    // An empty palette is not treated like a missing one: this call succeeds, while
    // IndexedWithoutPalette above is refused.
    EXPECT_NE(Image::FromBits(2, 1, 4, PixelFormat1bppIndexed, {0x40, 0, 0, 0}, &empty), nullptr);
}

TEST(Image, PaletteBytesMustMatchTheirCount)
{
    const ColorPalette p = palette({0xFF102030, 0x80405060});
    const std::vector<uint8_t> bytes = p.ToBytes();
    // 4 bytes of flags, 4 of count and 4 per entry: 4 + 4 + 2 * 4 is 16.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[4], 2) << "count follows the flags";
    ColorPalette back;
    ASSERT_TRUE(back.FromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(back, p);
    // Dropping the last byte leaves the second entry incomplete, so the bytes no longer match
    // their count.
    EXPECT_FALSE(back.FromBytes(bytes.data(), bytes.size() - 1));
    std::vector<uint8_t> lying = bytes;
    lying[4] = 200; // claims 200 entries, holds 2
    EXPECT_FALSE(back.FromBytes(lying.data(), lying.size()));
}

TEST(Image, RawRowsAndStrideSignRoundTripUnchanged)
{
    std::vector<uint8_t> rows(2 * 8);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(i * 7 + 3); // padding bytes included
    const ColorPalette pal = palette({0xFF000000, 0xFFFF0000, 0xFF00FF00});
    auto img = Image::FromBits(5, 2, -8, PixelFormat8bppIndexed, rows, &pal);
    ASSERT_NE(img, nullptr);
    // The negative stride is reported as given and not turned positive.
    EXPECT_EQ(img->GetStride(), -8);
    EXPECT_EQ(img->Bits(), rows);
    EXPECT_EQ(img->GetPalette(), pal);
    // A clone compares equal to the source, which takes its size, format, stride, bits and palette
    // into account only as far as operator== does.
    EXPECT_EQ(*img->Clone(), *img);
}

namespace
{

struct PixelCase {
    const char *name;
    PixelFormat format;
    std::vector<uint8_t> row; // one row, two pixels, padded to 4 bytes
    QRgb first;
    QRgb second;
};

class PixelDecodeTest : public ::testing::TestWithParam<PixelCase>
{
};

} // namespace

// The GDI+ memory layout of each format decodes to the colours it stands for.
TEST_P(PixelDecodeTest, TwoPixelsDecodeToTheirColours)
{
    const PixelCase &c = GetParam();
    const ColorPalette pal = palette({0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    // The stride is the whole row, so every case's row is one stride; the palette is passed only
    // to indexed formats, which need it.
    auto img =
        Image::FromBits(2, 1, int(c.row.size()), c.format, c.row, IsIndexedPixelFormat(c.format) ? &pal : nullptr);
    ASSERT_NE(img, nullptr);
    // Converting to ARGB32 lets every source format be compared as unpremultiplied 0xAARRGGBB
    // values.
    const QImage q = img->ToQImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(q.isNull());
    EXPECT_EQ(q.pixel(0, 0), c.first) << std::hex << q.pixel(0, 0);
    EXPECT_EQ(q.pixel(1, 0), c.second) << std::hex << q.pixel(1, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Image, PixelDecodeTest,
    ::testing::Values(
        PixelCase{"Indexed1MsbFirst", PixelFormat1bppIndexed, {0x40, 0, 0, 0}, 0xFF000000, 0xFFFF0000},
        PixelCase{"Indexed4HighNibbleFirst", PixelFormat4bppIndexed, {0x23, 0, 0, 0}, 0xFF00FF00, 0xFF0000FF},
        PixelCase{"Indexed8", PixelFormat8bppIndexed, {3, 1, 0, 0}, 0xFF0000FF, 0xFFFF0000},
        PixelCase{"Rgb555", PixelFormat16bppRGB555, {0x00, 0x7C, 0x1F, 0x00}, 0xFFFF0000, 0xFF0000FF},
        PixelCase{"Rgb565", PixelFormat16bppRGB565, {0xE0, 0x07, 0x00, 0xF8}, 0xFF00FF00, 0xFFFF0000},
        PixelCase{"Argb1555", PixelFormat16bppARGB1555, {0x00, 0xFC, 0x1F, 0x00}, 0xFFFF0000, 0x000000FF},
        PixelCase{
            "Rgb24IsBgrBytes", PixelFormat24bppRGB, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0, 0}, 0xFFFF0000, 0xFF0000FF},
        // the fourth byte of 32bpp RGB is unused and must not make the pixel transparent
        PixelCase{"Rgb32IgnoresFourthByte",
                  PixelFormat32bppRGB,
                  {0x00, 0xFF, 0x00, 0x00, 0x10, 0x20, 0x30, 0x7F},
                  0xFF00FF00,
                  0xFF302010},
        PixelCase{
            "Argb32", PixelFormat32bppARGB, {0x00, 0x00, 0xFF, 0x80, 0xFF, 0x00, 0x00, 0xFF}, 0x80FF0000, 0xFF0000FF}),
    [](const auto &info) { return std::string(info.param.name); });

namespace
{

struct NearestCase {
    const char *name;
    QImage::Format qt;
    PixelFormat expected;
};

class NearestFormatTest : public ::testing::TestWithParam<NearestCase>
{
};

} // namespace

TEST_P(NearestFormatTest, QImageBecomesTheNearestGdiPlusFormatWithTheSamePixels)
{
    const NearestCase &c = GetParam();
    QImage src(5, 3, QImage::Format_ARGB32);
    src.fill(QColor(255, 0, 0));
    src.setPixel(1, 1, qRgb(0, 0, 255));
    // Dithering is turned off for the indexed and mono conversions, so each pixel takes one colour
    // and the corner and middle pixels can be compared exactly.
    QImage q = c.qt == QImage::Format_Indexed8 || c.qt == QImage::Format_Mono
                   ? src.convertToFormat(c.qt, Qt::ThresholdDither | Qt::AvoidDither)
                   : src.convertToFormat(c.qt);
    auto img = Image::FromQImage(q);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetPixelFormat(), c.expected) << std::hex << img->GetPixelFormat();
    // Five pixels of a 3- or 4-byte format, or of a 1- or 2-byte one, still yield a stride padded
    // to a multiple of four, for example 15 bytes rounding up to 16 for 24-bit RGB.
    EXPECT_EQ(img->GetStride() % 4, 0);
    const QImage back = img->ToQImage().convertToFormat(QImage::Format_RGB32);
    // The expected colours come from the converted image, not from src, because the mono and
    // indexed conversions may already have changed them.
    const QImage want = q.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back.pixel(0, 0), want.pixel(0, 0));
    EXPECT_EQ(back.pixel(1, 1), want.pixel(1, 1));
}

INSTANTIATE_TEST_SUITE_P(Image, NearestFormatTest,
                         ::testing::Values(NearestCase{"Argb32", QImage::Format_ARGB32, PixelFormat32bppARGB},
                                           NearestCase{"Premultiplied", QImage::Format_ARGB32_Premultiplied,
                                                       PixelFormat32bppPARGB},
                                           NearestCase{"OpaqueRgb32", QImage::Format_RGB32, PixelFormat24bppRGB},
                                           NearestCase{"Rgb565", QImage::Format_RGB16, PixelFormat16bppRGB565},
                                           NearestCase{"Rgb555", QImage::Format_RGB555, PixelFormat16bppRGB555},
                                           NearestCase{"Indexed", QImage::Format_Indexed8, PixelFormat8bppIndexed},
                                           NearestCase{"Mono", QImage::Format_Mono, PixelFormat1bppIndexed}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Image, FileLoadingKeepsTheContainerFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage q(4, 4, QImage::Format_RGB32);
    q.fill(QColor(10, 200, 30));
    const struct {
        const char *ext;
        RawFormat raw;
    } cases[] = {{"png", RawFormat::PNG}, {"bmp", RawFormat::BMP}, {"jpg", RawFormat::JPEG}};
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("picture.") + QLatin1String(c.ext));
        ASSERT_TRUE(q.save(path)) << c.ext;
        auto img = Image::FromFile(path);
        ASSERT_NE(img, nullptr) << c.ext;
        EXPECT_EQ(img->GetRawFormat(), c.raw) << c.ext;
        EXPECT_EQ(img->GetWidth(), 4);
        EXPECT_EQ(img->GetHeight(), 4);
    }
    // A path that does not exist gives nullptr and not an empty image.
    EXPECT_EQ(Image::FromFile(dir.filePath(QStringLiteral("missing.png"))), nullptr);
}

namespace
{

std::vector<uint8_t> emfHeader(int32_t frameRight, int32_t frameBottom)
{
    // Values are written little-endian into a 108-byte header, which is also the record size and
    // the whole file size, so the record count is 1.
    std::vector<uint8_t> b(108, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    };
    put(0, 1);   // EMR_HEADER
    put(4, 108); // record size
    put(16, 99); // bounds right
    put(20, 49); // bounds bottom
    // The frame is in hundredths of a millimetre, as EMF defines it.
    put(32, uint32_t(frameRight));
    put(36, uint32_t(frameBottom));
    put(40, 0x464D4520); // " EMF"
    put(44, 0x10000);
    put(48, 108); // file size
    put(52, 1);   // records
    return b;
}

} // namespace

TEST(Image, MetafileKeepsItsBytesAndReadsItsFrame)
{
    const std::vector<uint8_t> bytes = emfHeader(2540, 1270); // 1 inch by half an inch
    auto img = Image::FromEmf(bytes);
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->IsMetafile());
    EXPECT_EQ(img->GetRawFormat(), RawFormat::EMF);
    EXPECT_EQ(img->EmfBits(), bytes);
    // 2540 hundredths of a millimetre is one inch, 96 pixels at 96 dpi, and 1270 gives 48; the
    // bounds of 99 by 49 would give other sizes, so the size must come from the frame.
    EXPECT_EQ(img->GetWidth(), 96);
    EXPECT_EQ(img->GetHeight(), 48);
    // A metafile keeps its bytes and has no pixel image, so ToQImage returns a null QImage.
    EXPECT_TRUE(img->ToQImage().isNull());

    std::vector<uint8_t> notEmf = bytes;
    // Changing the first byte of the signature at offset 40 is enough for FromEmf to refuse the
    // bytes.
    notEmf[40] = 'X';
    EXPECT_EQ(Image::FromEmf(notEmf), nullptr);
    // 60 bytes end before the full 108-byte header.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 60);
    EXPECT_EQ(Image::FromEmf(truncated), nullptr);
    std::vector<uint8_t> headerTooLong = bytes;
    headerTooLong[4] = 200; // header record claims more bytes than exist
    EXPECT_EQ(Image::FromEmf(headerTooLong), nullptr);
}

TEST(Image, RotateFlipKeepsThePixelFormat)
{
    const ColorPalette pal = palette({0xFF000000, 0xFFFF0000});
    // 2 x 1: black, red.
    auto img = Image::FromBits(2, 1, 4, PixelFormat1bppIndexed, {0x40, 0, 0, 0}, &pal);
    ASSERT_NE(img, nullptr);
    // Turning a quarter swaps the sizes to 1 x 2 and must keep the 1-bit indexed format rather
    // than widen it.
    ASSERT_TRUE(img->RotateFlip(Rotate90FlipNone));
    EXPECT_EQ(img->GetPixelFormat(), PixelFormat1bppIndexed);
    EXPECT_EQ(img->GetWidth(), 1);
    EXPECT_EQ(img->GetHeight(), 2);
    const QImage q = img->ToQImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(q.pixel(0, 0), 0xFF000000u);
    // The left pixel, black, ends up at the top and red below it.
    EXPECT_EQ(q.pixel(0, 1), 0xFFFF0000u);
    // Flipping a one-pixel-wide image horizontally leaves it unchanged, so (0, 0) stays black.
    ASSERT_TRUE(img->RotateFlip(RotateNoneFlipX));
    EXPECT_EQ(img->ToQImage().convertToFormat(QImage::Format_RGB32).pixel(0, 0), 0xFF000000u);
}

TEST(Image, SavesThroughTheEncoderOfEachMimeType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage q(6, 4, QImage::Format_RGB32);
    q.fill(QColor(255, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 3; x < 6; ++x)
            q.setPixel(x, y, qRgb(0, 0, 255));
    // The left half, x 0..2, is red and the right half, x 3..5, is blue, so (0, 0) and (5, 3) lie
    // in opposite halves.
    auto img = Image::FromQImage(q);
    ASSERT_NE(img, nullptr);
    const struct {
        const char *mime;
        const char *file;
        QByteArray readFormat;
        int tolerance;
    } cases[] = {{"image/png", "a.png", "png", 0},    {"image/bmp", "a.bmp", "bmp", 0},
                 {"image/gif", "a.gif", "gif", 0},    {"image/tiff", "a.tif", "tiff", 0},
                 {"image/jpeg", "a.jpg", "jpeg", 40}, {nullptr, "by-extension.gif", "gif", 0}};
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(img->Save(path, c.mime)) << c.file;
        QImageReader reader(path);
        // The reader looks at the file's content, so this checks which encoder wrote it and not
        // only the file's name.
        EXPECT_EQ(reader.format(), c.readFormat) << c.file;
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(back.isNull()) << c.file;
        EXPECT_NEAR(qRed(back.pixel(0, 0)), 255, c.tolerance) << c.file;
        EXPECT_NEAR(qBlue(back.pixel(5, 3)), 255, c.tolerance) << c.file;
        EXPECT_NEAR(qRed(back.pixel(5, 3)), 0, c.tolerance) << c.file;
    }
}

TEST(Image, CloneAreaKeepsFormatAndPaletteAndRefusesAreasOutside)
{
    const ColorPalette pal = palette({0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    // 4 x 2 at 4 bits: row 0 = 0 1 2 3, row 1 = 3 2 1 0.
    auto img = Image::FromBits(4, 2, 4, PixelFormat4bppIndexed, {0x01, 0x23, 0, 0, 0x32, 0x10, 0, 0}, &pal);
    ASSERT_NE(img, nullptr);
    // Columns 1 and 2 hold indices 1, 2 in row 0 and 2, 1 in row 1; each pair packs into one byte,
    // and each row is padded to a 4-byte stride.
    auto area = img->CloneArea(1, 0, 2, 2);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetPixelFormat(), PixelFormat4bppIndexed);
    EXPECT_EQ(area->GetPalette(), pal);
    EXPECT_EQ(area->Bits(), (std::vector<uint8_t>{0x12, 0, 0, 0, 0x21, 0, 0, 0}));
    const struct {
        int x, y, w, h;
    } outside[] = {{-1, 0, 2, 2}, {3, 0, 2, 1}, {0, 1, 1, 2}, {0, 0, 0, 1}, {2, 0, 0x7FFFFFFF, 1}};
    for (const auto &r : outside)
        EXPECT_EQ(img->CloneArea(r.x, r.y, r.w, r.h), nullptr) << r.x << "," << r.y << " " << r.w << "x" << r.h;
}
