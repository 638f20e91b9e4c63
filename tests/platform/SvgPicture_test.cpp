/*
 * Writes a small SVG into a temporary folder before each test, then checks platform::RenderSvg and
 * SvgDefaultSize against it. The checks cover output size and pixel colours at several device
 * pixel ratios, centring inside a wider target, and null or empty results for a malformed or
 * absent file.
 */
#include "platform/SvgPicture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// 40 x 20: red on the left, blue on the right, and a black line one pixel wide at x = 10.
const char Picture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
<rect x="20" y="0" width="20" height="20" fill="#0000ff"/>
<rect x="10" y="0" width="1" height="20" fill="#000000"/>
</svg>)";

// Each test gets a fresh temporary folder. path can use dir because members are built in
// declaration order, and the constructor writes the picture to path.
struct SvgPicture : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("picture.svg"));

    SvgPicture()
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Picture);
    }
};

TEST_F(SvgPicture, DrawsAtTheDevicePixelRatio)
{
    struct {
        qreal ratio;
        QSize pixels;
    } cases[] = {{1.0, {40, 20}}, {2.0, {80, 40}}, {1.5, {60, 30}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        // The image size is in device pixels. A 40 by 20 request at ratio 1.5 gives 60 by 30, and
        // the probe at logical (5, 10) reads device pixel (7, 15).
        const QImage image = platform::RenderSvg(path, QSize(40, 20), c.ratio);
        ASSERT_EQ(image.size(), c.pixels);
        EXPECT_EQ(image.devicePixelRatio(), c.ratio);
        EXPECT_EQ(image.pixel(int(5 * c.ratio), int(10 * c.ratio)), 0xFFFF0000u);
        EXPECT_EQ(image.pixel(int(30 * c.ratio), int(10 * c.ratio)), 0xFF0000FFu);
    }
    // Drawn at the ratio, not enlarged afterwards: the thin line stays two sharp device pixels.
    const QImage sharp = platform::RenderSvg(path, QSize(40, 20), 2.0);
    EXPECT_EQ(sharp.pixel(19, 10), 0xFFFF0000u);
    EXPECT_EQ(sharp.pixel(20, 10), 0xFF000000u);
    EXPECT_EQ(sharp.pixel(21, 10), 0xFF000000u);
    EXPECT_EQ(sharp.pixel(22, 10), 0xFFFF0000u);
}

TEST_F(SvgPicture, KeepsItsProportionsCentred)
{
    // The 40 by 20 picture fits the 80 by 20 target at scale 1 and sits in x 20..60. So x 25 is
    // picture x 5 (red), x 55 is picture x 35 (blue), and both 20-pixel margins stay transparent.
    const QImage image = platform::RenderSvg(path, QSize(80, 20), 1.0);
    ASSERT_EQ(image.size(), QSize(80, 20));
    EXPECT_EQ(qAlpha(image.pixel(5, 10)), 0) << "left of the picture";
    EXPECT_EQ(image.pixel(25, 10), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(55, 10), 0xFF0000FFu);
    EXPECT_EQ(qAlpha(image.pixel(75, 10)), 0) << "right of the picture";
    EXPECT_EQ(platform::SvgDefaultSize(path), QSize(40, 20));
}

TEST_F(SvgPicture, AnUnreadablePictureGivesNothing)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<svg");
    file.close();
    EXPECT_TRUE(platform::RenderSvg(path, QSize(40, 20), 1.0).isNull());
    EXPECT_TRUE(platform::RenderSvg(dir.filePath(QStringLiteral("absent.svg")), QSize(40, 20), 1.0).isNull());
    EXPECT_TRUE(platform::SvgDefaultSize(path).isEmpty());
}
} // namespace
