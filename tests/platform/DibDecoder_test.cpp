/*
 * Hands DibDecoder::Decode a hand-built BITMAPINFOHEADER and pixel bytes, then checks two things
 * per case: whether it returns an image only when header, format and byte counts fit together, and
 * which colour lands at the top-left, which shows the row order it chose.
 */
#include "platform/DibDecoder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform;

namespace
{

// Lays out ten words in host byte order, so the little-endian header holds only on a little-endian
// machine; word 3 packs one plane in the low half and the bit count in the high half, and extra
// words such as bitfield masks follow the 40 bytes.
std::vector<uint8_t> header(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                            std::vector<uint32_t> extra = {})
{
    std::vector<uint32_t> words = {
        40, uint32_t(width), uint32_t(height), 1u | (uint32_t(bitCount) << 16), compression, 0, 0, 0, 0, 0};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), words.data(), out.size());
    return out;
}

struct DibCase {
    const char *name;
    std::vector<uint8_t> info;
    std::vector<uint8_t> bits;
    bool decodes;
    QRgb topLeft;
};

class DibDecoderTest : public ::testing::TestWithParam<DibCase>
{
};

} // namespace

TEST_P(DibDecoderTest, DecodesOnlyWhatFitsTheBytes)
{
    const DibCase &c = GetParam();
    const QImage img = DibDecoder::Decode(c.info.data(), c.info.size(), c.bits.data(), c.bits.size());
    // Refusal shows as a null image; for Bitfields565 the bytes E0 07 read back as 0x07E0, every
    // green bit set, so the top-left must be pure green.
    ASSERT_EQ(!img.isNull(), c.decodes);
    if (c.decodes)
        EXPECT_EQ(img.convertToFormat(QImage::Format_RGB32).pixel(0, 0), c.topLeft) << std::hex << img.pixel(0, 0);
}

// Two rows of one 24-bit pixel: the first row in memory is red (B G R = 00 00 FF), the second blue.
INSTANTIATE_TEST_SUITE_P(
    Dib, DibDecoderTest,
    ::testing::Values(
        DibCase{"BottomUpRowsStartAtTheBottom", header(1, 2, 24), {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}, true, 0xFF0000FF},
        DibCase{"TopDownRowsStartAtTheTop", header(1, -2, 24), {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}, true, 0xFFFF0000},
        DibCase{"Bitfields565", header(1, 1, 16, 3, {0xF800, 0x07E0, 0x001F}), {0xE0, 0x07, 0, 0}, true, 0xFF00FF00},
        DibCase{"IndexedWithColourTable",
                [] {
                    auto h = header(2, 1, 8, 0);
                    const uint8_t table[8] = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}; // red, blue
                    h.insert(h.end(), table, table + 8);
                    // Byte 32 is the ninth header word, the count of colours used; pixel byte 1
                    // then picks the second entry, blue.
                    h[32] = 2; // two entries used
                    return h;
                }(),
                {1, 0, 0, 0},
                true,
                0xFF0000FF},
        DibCase{"RowsShorterThanClaimed", header(1, 2, 24), {0, 0, 0xFF, 0}, false, 0},
        DibCase{"HeaderLongerThanInfo",
                [] {
                    auto h = header(1, 1, 24);
                    // The header now claims 200 bytes while only 40 are passed as info.
                    h[0] = 200;
                    return h;
                }(),
                {0, 0, 0, 0},
                false,
                0},
        DibCase{"NegativeWidth", header(-1, 1, 24), {0, 0, 0, 0}, false, 0},
        DibCase{"RunLengthEncoded", header(1, 1, 8, 1), {0, 0, 0, 0}, false, 0},
        DibCase{"HugeClaim", header(60000, 60000, 32), {0, 0, 0, 0}, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });
