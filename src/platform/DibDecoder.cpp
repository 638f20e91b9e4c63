/*
 * Decodes a bitmap header and its pixel bits into a QImage. The header fixes the pixel format, and
 * bit-field masks may switch 16-bit pixels to 565. Indexed formats get an opaque palette from the
 * colour table. The rows are copied top-down into one buffer, which the image class turns into a
 * QImage.
 */
#include "platform/DibDecoder.h"

#include "platform/Image.h"

#include <QImage>

#include <cstring>

namespace platform
{

namespace
{

uint32_t le32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

QImage DibDecoder::Decode(const uint8_t *info, size_t infoSize, const uint8_t *bits, size_t bitsSize)
{
    if (!info || !bits || infoSize < 40)
        return QImage();
    const uint32_t headerSize = le32(info);
    const int32_t width = int32_t(le32(info + 4));
    const int32_t rawHeight = int32_t(le32(info + 8));
    // The bit count is the high half of the word whose low half is the plane count.
    const uint16_t bitCount = uint16_t(le32(info + 12) >> 16);
    const uint32_t compression = le32(info + 16);
    uint32_t clrUsed = le32(info + 32);
    // INT32_MIN is refused because its negation does not fit an int32.
    if (rawHeight == INT32_MIN || headerSize < 40 || headerSize > infoSize)
        return QImage();
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    PixelFormat format = PixelFormatUndefined;
    switch (bitCount) {
    case 1:
        format = PixelFormat1bppIndexed;
        break;
    case 4:
        format = PixelFormat4bppIndexed;
        break;
    case 8:
        format = PixelFormat8bppIndexed;
        break;
    case 16:
        format = PixelFormat16bppRGB555;
        break;
    case 24:
        format = PixelFormat24bppRGB;
        break;
    case 32:
        format = PixelFormat32bppRGB;
        break;
    default:
        return QImage();
    }
    if (compression == 3 && (bitCount == 16 || bitCount == 32)) {
        // Bit-field masks follow the header; 565 is the only other 16-bit layout in use.
        if (infoSize < size_t(headerSize) + 12)
            return QImage();
        // The green mask is the second of the three masks after the header.
        if (bitCount == 16 && le32(info + headerSize + 4) == 0x07E0)
            format = PixelFormat16bppRGB565;
    } else if (compression != 0) {
        return QImage(); // run-length and embedded JPEG or PNG bits are not decoded
    }
    size_t pixelBytes = 0;
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, rounded up to 4
    // words, so 16 bytes.
    const int stride = int(((int64_t(width) * bitCount + 31) / 32) * 4);
    if (!Image::CheckBitmapLayout(width, height, stride, format, &pixelBytes) || pixelBytes > bitsSize)
        return QImage();
    ColorPalette palette;
    if (IsIndexedPixelFormat(format)) {
        const uint32_t maxEntries = 1u << bitCount;
        if (clrUsed == 0 || clrUsed > maxEntries)
            clrUsed = maxEntries;
        // The table never reads past the header bytes given, even when fewer entries fit than
        // announced.
        clrUsed = uint32_t(std::min<size_t>(clrUsed, (infoSize - headerSize) / 4));
        for (uint32_t i = 0; i < clrUsed; ++i) // RGBQUAD: blue, green, red, reserved
            palette.Entries.push_back(0xFF000000u | (le32(info + headerSize + 4 * i) & 0x00FFFFFFu));
    }
    std::vector<uint8_t> rows(pixelBytes);
    for (int y = 0; y < height; ++y) {
        // A positive height means bottom-up rows: with height 3, output row 0 comes from stored
        // row 2.
        const int from = rawHeight > 0 ? height - 1 - y : y;
        std::memcpy(rows.data() + size_t(stride) * y, bits + size_t(stride) * from, size_t(stride));
    }
    auto img = Image::FromBits(width, height, stride, format, std::move(rows),
                               IsIndexedPixelFormat(format) ? &palette : nullptr);
    return img ? img->ToQImage() : QImage();
}

} // namespace platform
