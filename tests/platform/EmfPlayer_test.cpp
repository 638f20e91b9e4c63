/*
 * Plays enhanced metafiles built record by record with EmfBuilder and checks the result pixel by
 * pixel. play() wraps the bytes in an Image and draws it through Graphics onto a white 100 x 100
 * canvas. The builder's default frame is 100 x 100 millimetres at one pixel per millimetre, so one
 * logical unit lands on one pixel unless a case changes the mapping. Further tests cover text
 * placement, header checks, restoring the caller's painter, and random damage.
 */
#include "platform/EmfPlayer.h"
#include "platform/Graphics.h"

#include "EmfBuilder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace platform;

namespace
{

// A COLORREF keeps red in the low byte while ARGB keeps it in the third, so each colour is given
// in both forms.
constexpr uint32_t kRedRef = 0x000000FF; // COLORREF is 0x00BBGGRR
constexpr uint32_t kBlueRef = 0x00FF0000;
constexpr uint32_t kGreenRef = 0x0000FF00;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr uint32_t kNullPen = 0x80000008;
using W = EmfBuilder;

// Solid brush in slot 1 selected, null pen selected.
EmfBuilder &solidFill(EmfBuilder &b, uint32_t colour)
{
    // Creates a solid brush of the given colour in handle slot 1, then selects it and the stock
    // null pen, so shapes get no outline from whatever pen would otherwise be current.
    return b.record(39, {1, 0, colour, 0}).record(37, {1}).record(37, {kNullPen});
}

QImage play(const std::vector<uint8_t> &emf, int size = 100)
{
    QImage canvas(size, size, QImage::Format_ARGB32);
    canvas.fill(kWhite);
    // A null Image means the bytes were refused; the empty canvas returned then fails the caller's
    // null check.
    auto image = Image::FromEmf(emf);
    if (!image)
        return QImage();
    {
        Graphics g(&canvas);
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        g.DrawImage(*image, RectF(0, 0, float(size), float(size)));
    }
    return canvas;
}

struct Sample {
    int x;
    int y;
    ARGB colour;
};

struct PictureCase {
    const char *name;
    std::function<void(EmfBuilder &)> build;
    std::vector<Sample> samples;
};

class EmfPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

} // namespace

TEST_P(EmfPictureTest, PlaysIntoTheDestination)
{
    EmfBuilder b;
    GetParam().build(b);
    const QImage canvas = play(b.bytes());
    ASSERT_FALSE(canvas.isNull());
    for (const Sample &s : GetParam().samples)
        EXPECT_EQ(canvas.pixel(s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    EmfPlayer, EmfPictureTest,
    ::testing::Values(
        PictureCase{"Rectangle",
                    [](EmfBuilder &b) {
                        solidFill(b, kRedRef).record(43, {10, 10, 50, 50});
                    },
                    {{30, 30, kRed}, {60, 60, kWhite}, {5, 5, kWhite}}},
        PictureCase{"Polygon16",
                    [](EmfBuilder &b) {
                        solidFill(b, kBlueRef)
                            .record(86, {0, 0, 0, 0, 4, W::pack16(0, 0), W::pack16(60, 0), W::pack16(60, 60),
                                         W::pack16(0, 60)});
                    },
                    {{30, 30, kBlue}, {80, 80, kWhite}}},
        PictureCase{"AnisotropicMapping",
                    [](EmfBuilder &b) {
                        // A 1000-unit window over a 100-pixel viewport scales by 0.1, so the
                        // rectangle 100..500 covers pixels 10..50: (30, 30) is inside it, (60, 30)
                        // outside.
                        solidFill(b, kRedRef)
                            .record(17, {8})
                            .record(9, {1000, 1000})
                            .record(11, {100, 100})
                            .record(43, {100, 100, 500, 500});
                    },
                    {{30, 30, kRed}, {60, 30, kWhite}}},
        // Tenths of a millimetre with y growing upwards from the viewport origin at the bottom.
        PictureCase{"LoMetricIsYUp",
                    [](EmfBuilder &b) {
                        // Tenths of a millimetre at one pixel per millimetre give 0.1 pixel per
                        // unit, and y runs up from the origin at y = 100, so the rectangle spans x
                        // 10..50 and y 90 up to 50.
                        solidFill(b, kRedRef).record(17, {2}).record(12, {0, 100}).record(43, {100, 100, 500, 500});
                    },
                    {{30, 70, kRed}, {30, 30, kWhite}}},
        PictureCase{"WorldTransform",
                    [](EmfBuilder &b) {
                        // The last two floats are the translation, moving the 0..20 rectangle
                        // right by 50 to 50..70.
                        solidFill(b, kRedRef)
                            .record(35, {W::word(1.0f), 0, 0, W::word(1.0f), W::word(50.0f), 0})
                            .record(43, {0, 0, 20, 20});
                    },
                    {{60, 10, kRed}, {10, 10, kWhite}}},
        PictureCase{"RestoreDcUndoesTheTransform",
                    [](EmfBuilder &b) {
                        // A save before the transform and a restore with -1 return to that saved
                        // state, so the rectangle is drawn untranslated.
                        solidFill(b, kRedRef)
                            .record(33, {})
                            .record(35, {W::word(1.0f), 0, 0, W::word(1.0f), W::word(50.0f), 0})
                            .record(34, {W::word(-1)})
                            .record(43, {0, 0, 20, 20});
                    },
                    {{10, 10, kRed}, {60, 10, kWhite}}},
        PictureCase{"PenLine",
                    [](EmfBuilder &b) {
                        // A solid pen 6 wide in slot 2 draws y = 50 from x 10 to 90; it reaches
                        // about 3 pixels either side, so y = 45 stays white.
                        b.record(38, {2, 0, 6, 0, kGreenRef}).record(37, {2}).record(27, {10, 50}).record(54, {90, 50});
                    },
                    {{50, 50, kGreen}, {50, 45, kWhite}}},
        PictureCase{"ClipRectangle",
                    [](EmfBuilder &b) {
                        solidFill(b, kRedRef).record(30, {0, 0, 50, 100}).record(43, {0, 0, 100, 100});
                    },
                    {{25, 50, kRed}, {75, 50, kWhite}}},
        PictureCase{"FilledPath",
                    [](EmfBuilder &b) {
                        solidFill(b, kBlueRef)
                            .record(59, {})
                            .record(27, {20, 20})
                            .record(54, {80, 20})
                            .record(54, {80, 80})
                            .record(54, {20, 80})
                            .record(61, {})
                            .record(60, {})
                            .record(62, {0, 0, 0, 0});
                    },
                    {{50, 50, kBlue}, {10, 50, kWhite}}},
        // A 2 x 1 bottom-up 24-bit DIB (red, blue) stretched over the top half.
        PictureCase{"StretchDiBits",
                    [](EmfBuilder &b) {
                        // Destination origin, source origin 0,0 and size 2 x 1, header at byte 80
                        // (8 record bytes plus 18 words) for 40 bytes, pixels at 120 for 8 bytes,
                        // SRCCOPY, destination 100 x 50.
                        std::vector<uint32_t> w = {0, 0,  99, 49,  0, 0, 0,        0,   2,
                                                   1, 80, 40, 120, 8, 0, 0xCC0020, 100, 50};
                        // BITMAPINFOHEADER: size, width, height, planes 1 + bit count 24, BI_RGB, ...
                        const std::vector<uint32_t> bmi = {40, 2, 1, 1u | (24u << 16), 0, 8, 0, 0, 0, 0};
                        w.insert(w.end(), bmi.begin(), bmi.end());
                        w.push_back(0xFFFF0000); // bytes 00 00 FF (red as B G R), then FF: blue's B
                        w.push_back(0x00000000); // blue's G and R, then two bytes of row padding
                        // Each source pixel becomes a 50 x 50 block: red left, blue right, the
                        // lower half untouched.
                        b.record(81, w);
                    },
                    {{25, 25, kRed}, {75, 25, kBlue}, {50, 75, kWhite}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmfPlayer, TextIsDrawnInTheTextColourAtTheReferencePoint)
{
    EmfBuilder b;
    // Font handle 3; a height of -40 asks for a 40-unit character height and 400 is normal weight;
    // the face name follows as 32 UTF-16 units packed two per word.
    std::vector<uint32_t> font = {3, W::word(-40), 0, 0, 0, 400, 0, 0, 0};
    const QString face = QStringLiteral("Arial");
    for (int i = 0; i < 32; i += 2) {
        const uint32_t lo = i < face.size() ? face[i].unicode() : 0;
        const uint32_t hi = i + 1 < face.size() ? face[i + 1].unicode() : 0;
        font.push_back(lo | hi << 16);
    }
    font.resize(font.size() + 80, 0); // the rest of the extended logical font
    b.record(82, font).record(37, {3}).record(24, {kRedRef}).text(10, 10, QStringLiteral("H"));
    const QImage canvas = play(b.bytes());
    int inked = 0, left = 100, top = 100;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (canvas.pixel(x, y) == kRed) {
                ++inked;
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_GT(inked, 50) << "a 40-pixel capital is drawn";
    EXPECT_NEAR(left, 13, 3) << "left side bearing after the reference point";
    // Integer arithmetic: 40 x 445 / 2048 = 8, so the top ink row is expected near 18.
    EXPECT_NEAR(top, 10 + 40 * (1854 - 1409) / 2048, 3) << "top alignment: the cell starts at the reference point";
}

TEST(EmfPlayer, HeaderGivesTheFrameAndRefusesForeignBytes)
{
    EmfBuilder b(200, 50);
    const auto bytes = b.bytes();
    const EmfPlayer player(bytes);
    ASSERT_TRUE(player.IsValid());
    EXPECT_EQ(player.FrameInDevicePixels(), QRectF(0, 0, 200, 50));

    std::vector<uint8_t> foreign = bytes;
    // Byte 40 is the first byte of the header's signature word in the builder's layout, so the
    // picture must be refused and Play must return false.
    foreign[40] = 0;
    const EmfPlayer refused(foreign);
    EXPECT_FALSE(refused.IsValid());
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    EXPECT_FALSE(refused.Play(painter, QRectF(0, 0, 10, 10)));
}

TEST(EmfPlayer, UnbalancedSavesInsideThePictureLeaveTheCallerPainterAsItWas)
{
    EmfBuilder b;
    // Two unmatched saves and a clip to 0..10 are still open when the picture ends.
    solidFill(b, kRedRef).record(33, {}).record(33, {}).record(30, {0, 0, 10, 10});
    const auto bytes = b.bytes();
    QImage canvas(100, 100, QImage::Format_ARGB32);
    canvas.fill(kWhite);
    QPainter painter(&canvas);
    painter.translate(3, 4);
    EmfPlayer(bytes).Play(painter, QRectF(0, 0, 100, 100));
    // The caller's translation must survive and no clip may remain; the blue square, shifted to
    // 53..63 by 58..64, would be cut off by a leftover 0..10 clip, yet must cover (58, 58).
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(3, 4));
    EXPECT_FALSE(painter.hasClipping());
    painter.fillRect(QRectF(50, 50, 10, 10), Qt::blue);
    painter.end();
    EXPECT_EQ(canvas.pixel(58, 58), kBlue);
}

// Lying lengths and counts anywhere in a picture end its playback; nothing reads past the bytes.
// (Run under the sanitizer build, an overrun here fails loudly.)
TEST(EmfPlayer, DamagedPicturesNeverReadPastTheirBytes)
{
    EmfBuilder b;
    // A polygon, a poly-polygon of one 3-point polygon, text and a 1 x 1 stretched DIB give the
    // damage counts and offsets to land in.
    solidFill(b, kRedRef)
        .record(86, {0, 0, 0, 0, 3, W::pack16(0, 0), W::pack16(60, 0), W::pack16(60, 60)})
        .record(91, {0, 0, 0, 0, 1, 3, 3, W::pack16(0, 0), W::pack16(9, 0), W::pack16(9, 9)})
        .text(5, 5, QStringLiteral("ab"))
        .record(81,
                {0, 0, 1, 1, 0, 0, 0,         0, 1, 1, 80, 40, 120, 4, 0, 0xCC0020, 2, 2, 40, 1, 1, 1u | (24u << 16),
                 0, 4, 0, 0, 0, 0, 0x00FF0000});
    const std::vector<uint8_t> good = b.bytes();
    std::mt19937 random(12345);
    // A fixed seed makes failures repeat. Every fourth round truncates after the 108-byte header
    // record (8 bytes plus 25 words). The other rounds overwrite one to five random bytes after
    // it, and those that are also multiples of 3 plant 0xFFFFFFF0 in an aligned word to fake a
    // huge length or count.
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> damaged = good;
        if (round % 4 == 0) {
            damaged.resize(108 + random() % (damaged.size() - 108));
        } else {
            for (int k = 0; k < 1 + round % 5; ++k) {
                const size_t at = 108 + random() % (damaged.size() - 108);
                damaged[at] = uint8_t(random());
            }
            if (round % 3 == 0) {
                const size_t at = 108 + 4 * (random() % ((damaged.size() - 108) / 4));
                const uint32_t huge = 0xFFFFFFF0u;
                std::memcpy(damaged.data() + at, &huge, 4);
            }
        }
        QImage canvas(50, 50, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        const EmfPlayer player(damaged);
        if (player.IsValid())
            player.Play(painter, QRectF(0, 0, 50, 50));
        // Whether playback stopped early or not, the painter must be back at the identity
        // transform.
        EXPECT_EQ(painter.transform(), QTransform()) << round;
    }
}
