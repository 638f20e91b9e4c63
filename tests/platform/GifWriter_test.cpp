/*
 * Encodes images as GIF with GifWriter, reads them back through Qt, and measures how many distinct
 * colours survive and the largest per-channel error. This checks both gradients that need palette
 * reduction and images already within 256 colours. MedianCut is called directly too, to confirm it
 * yields an 8-bit indexed image of the full palette and a null image for empty input.
 */
#include "platform/GifWriter.h"
#include "platform/MedianCut.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

struct Fidelity {
    int distinct = 0;
    int maxError = 0; // largest difference of one channel
};

// Assumes reduced is at least as large as original; the distinct count covers only the reduced
// image's colours.
Fidelity compare(const QImage &original, const QImage &reduced)
{
    Fidelity f;
    QSet<QRgb> colours;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb a = original.pixel(x, y), b = reduced.pixel(x, y);
            colours.insert(b);
            f.maxError = std::max({f.maxError, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))});
        }
    f.distinct = int(colours.size());
    return f;
}

// Red across, green down: 65,536 colours that 256 can only approximate, smoothly.
QImage twoWayGradient()
{
    QImage image(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            image.setPixel(x, y, qRgb(x / 2, y / 2, 96));
    return image;
}

// A grey ramp under a blue one: 512 colours, each ramp smooth on its own.
QImage twoRamps()
{
    QImage image(256, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, y < 20 ? qRgb(x, x, x) : qRgb(0, 0, x));
    return image;
}

TEST(GifWriter, GradientsKeepAFullPaletteWithoutBanding)
{
    struct Case {
        const char *name;
        QImage image;
        int minDistinct;
        int maxError;
    } cases[] = {
        {"two-way gradient", twoWayGradient(), 250, 12},
        {"two ramps", twoRamps(), 250, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray gif = platform::GifWriter::Encode(c.image);
        ASSERT_TRUE(gif.startsWith("GIF87a"));
        const QImage read = QImage::fromData(gif, "GIF");
        ASSERT_EQ(read.size(), c.image.size());
        const Fidelity f = compare(c.image, read);
        EXPECT_GE(f.distinct, c.minDistinct);
        EXPECT_LE(f.maxError, c.maxError);
    }
}

TEST(GifWriter, APictureOfFewColoursKeepsThemExactly)
{
    QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y)
            image.setPixel(x, y, qRgb(x * 4, 255 - x * 4, (y % 4) * 16)); // 256 colours, each four times
    const QImage indexed = platform::MedianCut(image, 256);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.colorCount(), 256);
    const Fidelity f = compare(image, QImage::fromData(platform::GifWriter::Encode(image), "GIF"));
    EXPECT_EQ(f.maxError, 0);
    EXPECT_EQ(f.distinct, 256);

    EXPECT_TRUE(platform::GifWriter::Encode(QImage()).isEmpty());
    EXPECT_TRUE(platform::MedianCut(QImage()).isNull());
}

} // namespace
