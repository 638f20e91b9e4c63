/*
 * Checks that drawing recorded through EmfPaintDevice and replayed by EmfPlayer looks like the
 * same drawing painted straight into an image. Each case's lambda runs twice: once through
 * Graphics onto a white image, and once into a device of the same size whose bytes are then played
 * onto white. The share of noticeably differing pixels must stay under the case's tolerance. A
 * separate test saves a device to disk and loads it back as a metafile image.
 */
#include "platform/EmfPaintDevice.h"
#include "platform/EmfPlayer.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace
{

// 120 x 120 is 14,400 pixels, so a tolerance of 0.01 allows fewer than 144 differing ones, since
// the check is strict.
constexpr int kSize = 120;

QImage direct(const std::function<void(Graphics &)> &paint)
{
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::white);
    Graphics g(&img);
    paint(g);
    return img;
}

QImage recordedAndPlayed(const std::function<void(Graphics &)> &paint, std::vector<uint8_t> *bytes = nullptr)
{
    EmfPaintDevice device(kSize, kSize);
    {
        // The Graphics is scoped to end at the brace, so painting through it is over before
        // Bytes() is read.
        Graphics g(&device);
        paint(g);
    }
    const std::vector<uint8_t> emf = device.Bytes();
    if (bytes)
        *bytes = emf;
    QImage img(kSize, kSize, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    // Smoothing is off so a stretched picture plays back as hard blocks, matching the
    // nearest-neighbour interpolation the Picture case asks of the direct path.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    EmfPlayer(emf).Play(painter, QRectF(0, 0, kSize, kSize));
    return img;
}

// Share of pixels whose colour differs noticeably.
double mismatch(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts when any channel differs by more than 40, so faint edge shading is
            // ignored: red 255 against 200 counts, 255 against 230 does not.
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                std::abs(qBlue(p) - qBlue(q)) > 40)
                ++differing;
        }
    // Assumes both images share a size; the result is a share between 0 and 1.
    return double(differing) / (a.width() * a.height());
}

struct DrawingCase {
    const char *name;
    std::function<void(Graphics &)> paint;
    double tolerance = 0.01; // share of pixels allowed to differ (edges)
};

class EmfRoundTripTest : public ::testing::TestWithParam<DrawingCase>
{
};

} // namespace

// What a drawing looks like after it went through a metafile is what it looked like painted directly.
TEST_P(EmfRoundTripTest, RecordedDrawingPlaysBackAsPaintedDirectly)
{
    const QImage a = direct(GetParam().paint);
    const QImage b = recordedAndPlayed(GetParam().paint);
    EXPECT_LT(mismatch(a, b), GetParam().tolerance);
    // Two blank images would pass the mismatch check, so the played image must also hold more than
    // 20 non-white pixels.
    int painted = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            painted += b.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_GT(painted, 20) << "something was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    EmfPaintDevice, EmfRoundTripTest,
    ::testing::Values(DrawingCase{"FilledAndOutlinedShapes",
                                  [](Graphics &g) {
                                      g.FillRectangle(Brush(0xFFFF0000), RectF(10, 10, 40, 30));
                                      g.DrawRectangle(Pen(0xFF0000FF, 3), RectF(10, 10, 40, 30));
                                      g.FillEllipse(Brush(0xFF00A000), RectF(60, 60, 50, 40));
                                  }},
                      DrawingCase{"TransformedCurve",
                                  [](Graphics &g) {
                                      // The three calls build one combined transform that the
                                      // recording must carry for the curve to land where the
                                      // direct drawing puts it.
                                      g.TranslateTransform(60, 60);
                                      g.RotateTransform(30);
                                      g.ScaleTransform(1.5f, 0.75f);
                                      const PointF pts[4] = {{-30, -20}, {30, -25}, {25, 20}, {-20, 30}};
                                      g.FillClosedCurve(Brush(0xFF804000), pts, 4);
                                  }},
                      DrawingCase{"WidePenWithCaps",
                                  [](Graphics &g) {
                                      Pen pen(0xFF000000, 8);
                                      pen.SetStartCap(LineCapRound);
                                      pen.SetEndCap(LineCapRound);
                                      g.DrawLine(pen, PointF(15, 100), PointF(100, 20));
                                  }},
                      DrawingCase{"ClippedFill",
                                  [](Graphics &g) {
                                      // The clip keeps only x below 60, so the right part of the
                                      // 10..110 ellipse must stay white in both images.
                                      g.SetClip(RectF(0, 0, 60, 120));
                                      g.FillEllipse(Brush(0xFF0000FF), RectF(10, 10, 100, 100));
                                  }},
                      DrawingCase{"Text",
                                  [](Graphics &g) {
                                      g.DrawString(QStringLiteral("Plan"), Font(QStringLiteral("Arial"), 28),
                                                   PointF(5, 30), nullptr, Brush(0xFF000000));
                                  },
                                  // glyph edges are smoothed when painted directly, not in the metafile
                                  0.03},
                      DrawingCase{"Picture",
                                  [](Graphics &g) {
                                      QImage q(4, 4, QImage::Format_RGB32);
                                      q.fill(Qt::red);
                                      q.setPixel(3, 3, qRgb(0, 0, 255));
                                      // Stretching 4 x 4 to 80 x 80 makes each source pixel a 20 x
                                      // 20 block, so the blue corner fills 80..100 on both axes.
                                      g.SetInterpolationMode(InterpolationModeNearestNeighbor);
                                      g.DrawImage(*Image::FromQImage(q), RectF(20, 20, 80, 80));
                                  }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmfPaintDevice, WrittenFileIsAMetafileImageOfTheDeviceSize)
{
    // The loaded file must report the device's 192 x 96 size, and its metafile bytes must equal
    // Bytes(), so the file holds exactly what was recorded.
    EmfPaintDevice device(192, 96);
    {
        Graphics g(&device);
        g.FillRectangle(Brush(0xFF123456), RectF(0, 0, 10, 10));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("drawing.emf"));
    ASSERT_TRUE(device.Save(path));
    auto image = Image::FromFile(path);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsMetafile());
    EXPECT_EQ(image->GetWidth(), 192);
    EXPECT_EQ(image->GetHeight(), 96);
    EXPECT_EQ(image->EmfBits(), device.Bytes());
}
