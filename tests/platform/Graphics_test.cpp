/*
 * Checks that Graphics paints the expected pixels on a white 100 x 100 ARGB image, on a caller's
 * QPainter and on a PDF printer. Most cases paint inside a scope, so the Graphics is destroyed
 * before the Canvas pixels are read, and then compare chosen points with exact colours. Other
 * tests paint twice and compare the pictures pixel by pixel: rectangles against the same
 * rectangles as paths, screen detail on against off, and a kept object against a fresh copy. The
 * text tests measure the box of dark pixels found by inkOf instead of exact colours.
 */
#include "platform/Graphics.h"
#include "platform/TextCache.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace
{

// ARGB values are 0xAARRGGBB, the same layout QImage::pixel returns, so Canvas::at results compare
// directly with these constants.
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// A white 100 x 100 canvas; pixels are read after the Graphics has finished.
class Canvas
{
public:
    // Format_ARGB32 is not premultiplied, so pixel() gives back the colour as painted, with no
    // alpha rounding.
    Canvas() : m_image(100, 100, QImage::Format_ARGB32) { m_image.fill(kWhite); }
    QImage *device() { return &m_image; }
    ARGB at(int x, int y) const { return m_image.pixel(x, y); }

private:
    QImage m_image;
};

struct Sample {
    int x;
    int y;
    ARGB colour;
};

struct PaintCase {
    const char *name;
    // A plain function pointer, so only captureless lambdas fit here, and the cases stay copyable
    // test parameters.
    void (*paint)(Graphics &);
    std::vector<Sample> samples;
};

class GraphicsPaintTest : public ::testing::TestWithParam<PaintCase>
{
};

} // namespace

// Paints one case on a fresh canvas and checks every sample; the scope ends the Graphics first, so
// the checks see the finished picture.
TEST_P(GraphicsPaintTest, PaintsThePixelsExpected)
{
    const PaintCase &c = GetParam();
    Canvas canvas;
    {
        Graphics g(canvas.device());
        // ASSERT returns from the test body, so no samples are checked when the Graphics could not
        // start on the image.
        ASSERT_TRUE(g.IsValid());
        c.paint(g);
    }
    for (const Sample &s : c.samples)
        EXPECT_EQ(canvas.at(s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Graphics, GraphicsPaintTest,
    ::testing::
        Values(
            PaintCase{"FillRectangle",
                      [](Graphics &g) { g.FillRectangle(Brush(kRed), RectF(10, 10, 20, 20)); },
                      {{15, 15, kRed}, {5, 5, kWhite}, {30, 30, kWhite}}},
            PaintCase{"ClearPaintsEverything", [](Graphics &g) { g.Clear(kBlue); }, {{0, 0, kBlue}, {99, 99, kBlue}}},
            // Prepend: the rectangle is scaled first, then moved.
            PaintCase{"WorldTransformInGdiPlusOrder",
                      [](Graphics &g) {
                          // Each call is prepended, so a point maps to (2x + 50, 2y): the 10 x 10
                          // square covers x 50..70 and y 0..20, which holds (55, 15) but not (71,
                          // 5) or (5, 5).
                          g.TranslateTransform(50, 0);
                          g.ScaleTransform(2, 2);
                          g.FillRectangle(Brush(kRed), RectF(0, 0, 10, 10));
                      },
                      {{55, 15, kRed}, {71, 5, kWhite}, {5, 5, kWhite}}},
            PaintCase{"SaveRestoreReturnsTheTransform",
                      [](Graphics &g) {
                          // The translation made after Save is undone by Restore, so the square
                          // lands at the origin and nothing reaches (55, 55).
                          const GraphicsState s = g.Save();
                          g.TranslateTransform(50, 50);
                          g.Restore(s);
                          g.FillRectangle(Brush(kRed), RectF(0, 0, 10, 10));
                      },
                      {{5, 5, kRed}, {55, 55, kWhite}}},
            PaintCase{"ContainerComposesWithTheOuterTransform",
                      [](Graphics &g) {
                          g.TranslateTransform(40, 0);
                          // Inside the container the outer translation still applies, so the red
                          // square sits at 40..50 on both axes; after EndContainer only (40, 0)
                          // remains and the blue one lands at x 40..50, y 0..10.
                          const GraphicsContainer c = g.BeginContainer();
                          g.TranslateTransform(0, 40);
                          g.FillRectangle(Brush(kRed), RectF(0, 0, 10, 10));
                          g.EndContainer(c);
                          g.FillRectangle(Brush(kBlue), RectF(0, 0, 10, 10));
                      },
                      {{45, 45, kRed}, {45, 5, kBlue}, {5, 45, kWhite}}},
            PaintCase{"ClipRectangleLimitsPainting",
                      [](Graphics &g) {
                          // Only the left half can be painted; ResetClip has to come before the
                          // blue fill, or the corner at (90, 90) would be clipped away too.
                          g.SetClip(RectF(0, 0, 50, 100));
                          g.FillRectangle(Brush(kRed), RectF(0, 0, 100, 100));
                          g.ResetClip();
                          g.FillRectangle(Brush(kBlue), RectF(90, 90, 10, 10));
                      },
                      {{25, 50, kRed}, {75, 50, kWhite}, {95, 95, kBlue}}},
            PaintCase{"IntersectClip",
                      [](Graphics &g) {
                          g.SetClip(RectF(0, 0, 50, 100));
                          // The intersection of the left half and the top half leaves only the 50
                          // x 50 top-left quarter for the full-canvas fill.
                          g.IntersectClip(RectF(0, 0, 100, 50));
                          g.FillRectangle(Brush(kRed), RectF(0, 0, 100, 100));
                      },
                      {{25, 25, kRed}, {75, 25, kWhite}, {25, 75, kWhite}}},
            // Without smoothing, a 4-wide centred stroke of x = 20 covers x 18..21.
            PaintCase{"CentredPenStraddlesTheEdge",
                      [](Graphics &g) { g.DrawRectangle(Pen(kRed, 4), RectF(20, 20, 60, 60)); },
                      {{19, 50, kRed}, {21, 50, kRed}, {17, 50, kWhite}, {23, 50, kWhite}}},
            PaintCase{"InsetPenStaysInside",
                      [](Graphics &g) {
                          Pen pen(kRed, 4);
                          // Inset alignment keeps the 4-wide stroke inside the edge at x = 20, so
                          // it covers x 20..23: 21 and 23 are red, 19 and 25 stay white, and so
                          // does the centre.
                          pen.SetAlignment(PenAlignmentInset);
                          g.DrawRectangle(pen, RectF(20, 20, 60, 60));
                      },
                      {{21, 50, kRed}, {23, 50, kRed}, {19, 50, kWhite}, {25, 50, kWhite}, {50, 50, kWhite}}},
            PaintCase{"ZeroWidthPenIsOneDevicePixelAtAnyScale",
                      [](Graphics &g) {
                          // At scale 10 the line lies at device y = 50.5, so a width of 0 must
                          // still give exactly one device row, 50, with 48 and 52 left white.
                          g.ScaleTransform(10, 10);
                          g.DrawLine(Pen(kRed, 0), PointF(0, 5.05f), PointF(10, 5.05f));
                      },
                      {{50, 50, kRed}, {50, 48, kWhite}, {50, 52, kWhite}}},
        // Thinner than a pixel on the device: still one pixel, like handle outlines at any zoom.
        PaintCase{"SubPixelPenStillPaintsAPixel",
                  [](Graphics &g) {
                      g.SetSmoothingMode(SmoothingModeAntiAlias);
                      // With a width of 0.01 the stroke is far thinner than a pixel, yet the test
                      // expects ink on row 20 and column 20, where the edges at 20.5 fall, and
                      // none in the middle.
                      g.DrawRectangle(Pen(kRed, 0.01f), RectF(20.5f, 20.5f, 40, 40));
                  },
                  {{40, 20, kRed}, {20, 40, kRed}, {40, 40, kWhite}}},
            // Dash 3 on 1 off in pen widths: with width 4, 12 on then 4 off.
            PaintCase{"DashedPenLeavesGaps",
                      [](Graphics &g) {
                          Pen pen(kRed, 4);
                          pen.SetDashStyle(DashStyleDash);
                          // Dashes start at x = 0, so red runs over 0..12, the gap over 12..16 and
                          // the next dash from 16, which gives the samples at 6, 14 and 22.
                          g.DrawLine(pen, PointF(0, 50), PointF(100, 50));
                      },
                      {{6, 50, kRed}, {14, 50, kWhite}, {22, 50, kRed}}},
            PaintCase{"FillEllipseAndPie",
                      [](Graphics &g) {
                          g.FillEllipse(Brush(kRed), RectF(0, 0, 50, 50));
                          // The pie sweeps 90 degrees from the positive x axis, and on a y-down
                          // device that is the lower-right quarter around the centre (75, 75), so
                          // (85, 85) is blue and (65, 65) stays white.
                          g.FillPie(Brush(kBlue), RectF(50, 50, 50, 50), 0, 90);
                      },
                      {{25, 25, kRed}, {2, 2, kWhite}, {85, 85, kBlue}, {65, 65, kWhite}}},
            // Images are 96 dpi: half an inch is 48 pixels.
        PaintCase{"PageUnitInch",
                  [](Graphics &g) {
                      g.SetPageUnit(UnitInch);
                      // Half an inch at 96 dpi is 48 pixels, so (46, 46) lies inside the square
                      // and (50, 50) lies outside it.
                      g.FillRectangle(Brush(kRed), RectF(0, 0, 0.5f, 0.5f));
                  },
                  {{46, 46, kRed}, {50, 50, kWhite}}},
        PaintCase{"FillRegionExcludesTheHole",
                      [](Graphics &g) {
                          Region r(RectF(0, 0, 100, 100));
                          // The hole covers 25..75 on both axes, so the centre stays white while
                          // the border band is filled.
                          r.Exclude(RectF(25, 25, 50, 50));
                          g.FillRegion(Brush(kRed), r);
                      },
                      {{10, 10, kRed}, {50, 50, kWhite}}},
            PaintCase{
                "CustomEndCapIsDrawn",
                [](Graphics &g) {
                    Path stroke;
                    const PointF arrow[3] = {{-3, -3}, {0, 0}, {3, -3}};
                    stroke.AddLines(arrow, 3);
                    Pen pen(kRed, 2);
                    // A null fill path with this stroke path makes the cap an outline only; the
                    // expected arm ends assume the cap points are multiplied by the pen width 2,
                    // giving 6 units.
                    pen.SetCustomEndCap(CustomLineCap(nullptr, &stroke));
                    // Only the end cap is set, so the start at (10, 50) gets no arrow and (16, 46)
                    // stays white.
                    g.DrawLine(pen, PointF(10, 50), PointF(80, 50));
                },
                // the arms run back from (80, 50) to (74, 44) and (74, 56)
                {{76, 46, kRed}, {76, 54, kRed}, {16, 46, kWhite}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Zoomed out, a line thinner than a pixel still shows its arrowheads, scaled with it.
TEST(Graphics, CustomCapsOfHairLinesAreStillDrawn)
{
    Path arrow;
    const PointF pts[3] = {{-6, -6}, {0, 0}, {6, -6}};
    arrow.AddLines(pts, 3);
    // Pen width 2 at scale 0.25 is half a device pixel, and the arms of 6 units times width 2
    // times 0.25 are 3 device pixels, which is where the boxes below look.
    Pen pen(kRed, 2);
    pen.SetCustomEndCap(CustomLineCap(nullptr, &arrow));
    Canvas canvas;
    {
        Graphics g(canvas.device());
        g.ScaleTransform(0.25f, 0.25f);
        g.DrawLine(pen, PointF(40, 200), PointF(360, 200)); // device (10, 50) to (90, 50)
    }
    // The arms end 3 device pixels back and 3 to each side of (90, 50).
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (canvas.at(x, y) != kWhite)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(86, 46, 89, 48)) << "upper arm";
    EXPECT_TRUE(inkIn(86, 52, 89, 54)) << "lower arm";
    // This box sits just above the start of the line, where only a start cap could leave ink.
    EXPECT_FALSE(inkIn(10, 46, 14, 48)) << "no cap at the start";
}

TEST(Graphics, TextureBrushTilesFromItsTranslation)
{
    // 2 x 2 texture: red left column, blue right column.
    auto texture = Image::FromBits(
        2, 2, 8, PixelFormat32bppARGB,
        {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF});
    ASSERT_NE(texture, nullptr);
    Canvas canvas;
    {
        Graphics g(canvas.device());
        // Nearest neighbour keeps each texel a solid block, so the exact colour checks at the
        // block centres hold.
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        Brush brush(*texture);
        // Each texel spans 10 x 10 units, and with the offset of 5 the tiles start at x = 5: red
        // over 5..15, blue over 15..25, red over 25..35.
        brush.SetTransformLinear(10, 0, 0, 10); // 10 units per texel
        brush.SetTransformOffset(5, 0);
        g.FillRectangle(brush, RectF(0, 0, 100, 100));
    }
    EXPECT_EQ(canvas.at(7, 50), kRed);
    EXPECT_EQ(canvas.at(17, 50), kBlue);
    EXPECT_EQ(canvas.at(27, 50), kRed);
    // x = 3 falls in the tile before the origin, whose blue column covers -5..5.
    EXPECT_EQ(canvas.at(3, 50), kBlue) << "the tile repeats to the left of its origin";
}

TEST(Graphics, DrawImageIntoARectangleAndAParallelogram)
{
    auto picture = Image::FromBits(2, 1, 8, PixelFormat32bppRGB, {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0});
    ASSERT_NE(picture, nullptr);
    Canvas canvas;
    {
        Graphics g(canvas.device());
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        // Stretched to 40 x 20, each of the two source pixels covers a 20 x 20 block, so (10, 10)
        // and (30, 10) each land in the middle of one block.
        g.DrawImage(*picture, RectF(0, 0, 40, 20));
        // Turned a quarter: the upper-right corner goes below the upper-left one.
        const PointF corners[3] = {{90, 40}, {90, 80}, {70, 40}};
        // The three points are the picture's upper-left, upper-right and lower-left corners, so
        // its width runs down from (90, 40) to (90, 80) and its height runs left to x = 70; the
        // first pixel covers y 40..60 and the second covers y 60..80.
        g.DrawImage(*picture, corners, 3);
    }
    EXPECT_EQ(canvas.at(10, 10), kRed);
    EXPECT_EQ(canvas.at(30, 10), kBlue);
    EXPECT_EQ(canvas.at(80, 50), kRed);
    EXPECT_EQ(canvas.at(80, 70), kBlue);
    // x = 60 lies left of the parallelogram's left edge at 70, so it stays white.
    EXPECT_EQ(canvas.at(60, 50), kWhite);
}

namespace
{

// Ink columns of a string drawn in black on white.
struct InkSpan {
    // Every field stays at -1 when no dark pixel is found, which the callers test through left.
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// Scans rows from the top and counts a pixel as ink when its grey level is below 128, so
// antialiased edge pixels lighter than mid grey are ignored.
InkSpan inkOf(const QImage &img)
{
    InkSpan s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                s.left = s.left < 0 ? x : std::min(s.left, x);
                s.right = std::max(s.right, x);
                // Rows are visited top to bottom, so the first dark pixel found fixes top and
                // later rows never change it.
                s.top = s.top < 0 ? y : s.top;
                s.bottom = std::max(s.bottom, y);
            }
    return s;
}

} // namespace

TEST(Graphics, DrawStringPlacesTextInsideTheLayoutRectWithTheAlignment)
{
    const Font font(QStringLiteral("Arial"), 16);
    // The layout spans x 20..280 and y 10..70, so its centre is (150, 40), which is what the
    // centring checks below compare with.
    const RectF layout(20, 10, 260, 60);
    const struct {
        StringAlignment align;
        int expectedCentre;
    } cases[] = {{StringAlignmentNear, -1}, {StringAlignmentCenter, 150}, {StringAlignmentFar, -1}};
    int previousLeft = -1;
    for (const auto &c : cases) {
        QImage img(300, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            Graphics g(&img);
            StringFormat format;
            format.SetAlignment(c.align);
            format.SetLineAlignment(StringAlignmentCenter);
            g.DrawString(QStringLiteral("Kitchen"), font, layout, &format, Brush(0xFF000000));
        }
        const InkSpan ink = inkOf(img);
        ASSERT_GE(ink.left, 0) << "text was drawn";
        EXPECT_GE(ink.left, 20);
        EXPECT_LE(ink.right, 280);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40, 6) << "vertically centred";
        if (c.align == StringAlignmentNear)
            EXPECT_LE(ink.left, 20 + 16 / 6 + 3);
        if (c.align == StringAlignmentFar)
            EXPECT_GE(ink.right, 280 - 16 / 6 - 4);
        if (c.expectedCentre > 0)
            EXPECT_NEAR((ink.left + ink.right) / 2.0, c.expectedCentre, 2);
        // Each alignment in turn must start strictly further right, since the cases run near,
        // centre, far on the same word.
        EXPECT_GT(ink.left, previousLeft);
        previousLeft = ink.left;
    }
}

TEST(Graphics, DrawStringClipsToTheLayoutRectangleUnlessNoClip)
{
    const Font font(QStringLiteral("Arial"), 30);
    for (bool noClip : {false, true}) {
        QImage img(300, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            Graphics g(&img);
            // With 0 as the flags the text is clipped to the layout rectangle, which ends at y =
            // 25.
            StringFormat format(noClip ? StringFormatFlagsNoClip : 0);
            // The rectangle is shorter than the capitals.
            g.DrawString(QStringLiteral("HHHH"), font, RectF(10, 10, 260, 15), &format, Brush(0xFF000000));
        }
        const InkSpan ink = inkOf(img);
        ASSERT_GE(ink.left, 0);
        // The capitals of a 30-unit font reach below the 15-unit rectangle, so without clipping
        // ink appears past row 26 and with clipping it stops above row 25.
        if (noClip)
            EXPECT_GT(ink.bottom, 26);
        else
            EXPECT_LT(ink.bottom, 25);
    }
}

// On a printer the default page unit is a hundredth of an inch, whatever the printer's resolution.
TEST(Graphics, PrinterPagesAreMeasuredInHundredthsOfAnInch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // HighResolution gives the printer a resolution different from a screen's, so the check below
    // shows the scale follows logicalDpiX and not a fixed value.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    Graphics g(&printer);
    ASSERT_TRUE(g.IsValid());
    EXPECT_EQ(g.GetPageUnit(), UnitDisplay);
    const QTransform t = g.Painter()->transform();
    // The page transform scales by dpi / 100, so one unit of the default page unit is a hundredth
    // of an inch.
    EXPECT_NEAR(t.m11(), printer.logicalDpiX() / 100.0, 1e-9);
    g.SetPageUnit(UnitPixel);
    EXPECT_NEAR(g.Painter()->transform().m11(), 1.0, 1e-9);
}

TEST(Graphics, SmoothingModeIsKeptAndRestored)
{
    Canvas canvas;
    Graphics g(canvas.device());
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
    const GraphicsState s = g.Save();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_TRUE(g.Painter()->testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(g.Restore(s));
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
    EXPECT_FALSE(g.Painter()->testRenderHint(QPainter::Antialiasing));
    // Restore consumes the state, so a second Restore with the same state returns false.
    EXPECT_FALSE(g.Restore(s)) << "a state restores once";
}

TEST(Graphics, PainterGivenByTheCallerKeepsItsOwnTransformAsDeviceSpace)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.translate(50, 0);
    {
        // The Graphics works on the caller's painter and composes with its translation, so the
        // square lands at x 50..60 and y 0..10.
        Graphics g(&painter);
        g.ScaleTransform(2, 2);
        g.FillRectangle(Brush(kRed), RectF(0, 0, 5, 5));
    }
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(50, 0)) << "the caller's painter state comes back";
    // Painting is finished before the image's pixels are read.
    painter.end();
    EXPECT_EQ(img.pixel(55, 5), kRed);
    // Without the caller's translation the square would have covered (5, 5), so white there shows
    // the translation was kept.
    EXPECT_EQ(img.pixel(5, 5), 0xFFFFFFFFu);
}

// Rectangles filled and outlined in one call give the pixels of the same rectangles painted as
// paths, whatever the transform and smoothing; on a picture they take a quicker road there, whose
// edge pixels may round their coverage one level apart.
TEST(Graphics, RectanglesPaintAsTheirPaths)
{
    struct Case {
        const char *label;
        float scale;
        float degrees;
        bool smooth;
        float penWidth;
    };
    // The cases cover scales below and above 1, a rotation, smoothing off, a hairline pen, a
    // sub-pixel pen and a pen wider than a pixel.
    const Case cases[] = {
        {"plain", 1, 0, true, 0},         {"shrunk", 0.25f, 0, true, 0.01f}, {"enlarged", 3.3f, 0, true, 0},
        {"turned", 1, 30, true, 0},       {"jagged", 0.7f, 0, false, 0},     {"wide pen", 2, 0, true, 2},
    };
    // The fourth square has a negative width, so the single-call rectangle methods must treat it
    // as the same area its path covers.
    const RectF squares[] = {{10.5f, 12.25f, 12, 12}, {30, 30, 7.3f, 5.1f}, {18, 20, 12, 12}, {60, 5, -8, 9}};
    for (const Case &c : cases) {
        // Draws every fill before any outline in both modes, so the two pictures overlap in the
        // same order and only the painting route differs.
        const auto paint = [&](bool asPaths) {
            Canvas canvas;
            {
                Graphics g(canvas.device());
                g.SetSmoothingMode(c.smooth ? SmoothingModeAntiAlias : SmoothingModeNone);
                g.TranslateTransform(3, 2);
                g.ScaleTransform(c.scale, c.scale);
                g.RotateTransform(c.degrees);
                const Brush fill(kBlue);
                const Pen outline(kRed, c.penWidth);
                if (asPaths) {
                    for (const RectF &r : squares) {
                        Path p;
                        p.AddRectangle(r);
                        g.FillPath(fill, p);
                    }
                    for (const RectF &r : squares) {
                        Path p;
                        p.AddRectangle(r);
                        g.DrawPath(outline, p);
                    }
                } else {
                    g.FillRectangles(fill, squares, 4);
                    g.DrawRectangles(outline, squares, 4);
                }
            }
            return canvas;
        };
        const Canvas fast = paint(false), paths = paint(true);
        int differing = 0, worst = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const QColor a = QColor::fromRgba(fast.at(x, y)), b = QColor::fromRgba(paths.at(x, y));
                // The largest channel difference of a pixel; alpha is left out because both
                // canvases are opaque white under opaque paint.
                const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                        std::abs(a.blue() - b.blue())});
                differing += d > 0;
                worst = std::max(worst, d);
            }
        // differing only feeds the failure message; the test fails only when some channel differs
        // by more than one level.
        EXPECT_LE(worst, 1) << c.label << ": " << differing << " pixels differ, by up to " << worst;
    }
}

// With screen detail a path, line end or text whose every figure is smaller than a device pixel
// is a dot of its colour in the pixel of each figure's first point (its box's centre when it is
// alone); the picture changes nowhere else, anything larger paints as without screen detail.
TEST(Graphics, ScreenDetailTurnsOnlyFiguresSmallerThanAPixelIntoDots)
{
    // None means no pixel may change, Allowed means changes are permitted only inside near, and
    // Dots also requires that something change and that near hold the colour.
    enum class Change { None, Allowed, Dots };
    struct Case {
        const char *name;
        float zoom;
        void (*paint)(Graphics &);
        Change change;
        // The device pixels the picture may change in.
        QRect near;
        // The pixels that must hold a dot of `colour`.
        std::vector<QPoint> dots;
        ARGB colour;
    };
    const auto twoSpecks = [](Graphics &g) {
        Path specks;
        // At a quarter each lies in the lower right quarter of a device pixel, (10, 10) and (50, 30),
        // away from the pixel's centre, so a plain fill leaves them out.
        specks.AddRectangle(RectF(43, 43, 1, 1));
        // At a quarter these squares start at (10.75, 10.75) and (50.75, 30.75), inside device
        // pixels (10, 10) and (50, 30), which the case's dots list names.
        specks.AddRectangle(RectF(203, 123, 1, 1));
        g.FillPath(Brush(kRed), specks);
    };
    const auto speckAndBox = [](Graphics &g) {
        Path mixed;
        // At a quarter this speck is half a pixel, but the second square is 10 device pixels wide,
        // so the path has a figure larger than a pixel and must paint unchanged.
        mixed.AddRectangle(RectF(40, 40, 2, 2));
        mixed.AddRectangle(RectF(200, 120, 40, 40)); // ten device pixels wide
        g.FillPath(Brush(kRed), mixed);
    };
    const auto arrowLine = [](Graphics &g) {
        Path arrow;
        // Multiplied by the pen width 2 and the zoom 0.25, the arms are a quarter of a device
        // pixel long.
        const PointF pts[3] = {{-0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}};
        arrow.AddLines(pts, 3);
        Pen pen(kRed, 2);
        pen.SetCustomEndCap(CustomLineCap(nullptr, &arrow));
        g.DrawLine(pen, PointF(40, 200), PointF(360, 200)); // its arrowhead is a quarter pixel at (90, 50)
    };
    const auto tinyText = [](Graphics &g) {
        // A 2.4-pixel font at a quarter is 0.6 device pixels high, below one pixel.
        const Font font(QStringLiteral("Liberation Sans"), 2.4f, FontStyleRegular, UnitPixel);
        g.DrawString(QStringLiteral("plan"), font, PointF(80, 80), nullptr, Brush(kBlue)); // device (20, 20)
    };
    const Case cases[] = {
        {"figures smaller than a pixel", 0.25f, twoSpecks, Change::Dots, QRect(10, 10, 41, 21), {{10, 10}, {50, 30}}, kRed},
        {"the same figures larger than a pixel", 4.0f, twoSpecks, Change::None, {}, {}, kRed},
        {"a path with one figure larger than a pixel", 0.25f, speckAndBox, Change::None, {}, {}, kRed},
        {"an arrowhead smaller than a pixel", 0.25f, arrowLine, Change::Allowed, QRect(88, 48, 4, 4), {}, kRed},
        {"text smaller than a pixel", 0.25f, tinyText, Change::Dots, QRect(19, 19, 6, 3), {}, kBlue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas full, screen;
        // Each canvas gets its own Graphics in the loop body, destroyed before the comparison;
        // only the second one has screen detail on.
        for (Canvas *canvas : {&full, &screen}) {
            Graphics g(canvas->device());
            g.SetScreenDetail(canvas == &screen);
            g.ScaleTransform(c.zoom, c.zoom);
            c.paint(g);
        }
        int differing = 0, dotted = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // Counts pixels of the expected colour inside near on the screen-detail canvas,
                // whether or not they also differ from the full picture.
                dotted += c.near.contains(x, y) && screen.at(x, y) == c.colour ? 1 : 0;
                if (full.at(x, y) == screen.at(x, y))
                    continue;
                ++differing;
                // Every difference must fall inside near; with an empty near this fails on any
                // change at all.
                EXPECT_TRUE(c.near.contains(x, y)) << "pixel (" << x << ", " << y << ") changed";
            }
        if (c.change == Change::None)
            EXPECT_EQ(differing, 0);
        if (c.change == Change::Dots) {
            EXPECT_GT(differing, 0);
            EXPECT_GT(dotted, 0);
        }
        for (const QPoint &dot : c.dots)
            EXPECT_EQ(screen.at(dot.x(), dot.y()), c.colour) << "no dot at " << dot.x() << ", " << dot.y();
    }
}

// What a path, its arrowheads or a text keep while they are too small to see is only enough for
// the dots: drawn larger afterwards they paint exactly as a fresh copy does.
TEST(Graphics, FormsKeptAsDotsPaintWholeWhenDrawnLarger)
{
    Path specks;
    specks.AddRectangle(RectF(43, 43, 1, 1));
    specks.AddRectangle(RectF(203, 123, 1, 1));
    Path arrow;
    const PointF pts[3] = {{-0.5f, -0.5f}, {0, 0}, {0.5f, -0.5f}};
    arrow.AddLines(pts, 3);
    Pen arrowPen(kRed, 2);
    arrowPen.SetCustomEndCap(CustomLineCap(nullptr, &arrow));
    Path line;
    line.AddLine(PointF(2, 2), PointF(20, 20));
    const Font font(QStringLiteral("Liberation Sans"), 2.4f, FontStyleRegular, UnitPixel);
    // Shared by the small and kept drawings of the text, so what the first drawing stores is
    // reused when the same text is drawn larger.
    TextCache text;
    struct Case {
        const char *name;
        std::function<void(Graphics &, bool fresh)> paint;
    };
    const Case cases[] = {
        {"a path of specks", [&](Graphics &g, bool fresh) { g.FillPath(Brush(kRed), fresh ? Path(specks) : specks); }},
        {"a line with an arrowhead",
         [&](Graphics &g, bool fresh) { g.DrawPath(arrowPen, fresh ? Path(line) : line); }},
        {"a text", [&](Graphics &g, bool fresh) {
             // A new cache on each call, so the fresh drawing cannot reuse anything stored
             // earlier.
             TextCache own;
             g.DrawString(QStringLiteral("plan"), font, RectF(2, 2, 0, 0), nullptr, Brush(kBlue), fresh ? own : text);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas small, kept, fresh;
        // small is drawn first, so the kept path, pen and text cache have already been used at a
        // quarter before kept draws them at twice the size.
        for (Canvas *canvas : {&small, &kept, &fresh}) {
            Graphics g(canvas->device());
            g.SetScreenDetail(true);
            // A quarter makes every figure smaller than a pixel; at twice the size they are whole.
            const float zoom = canvas == &small ? 0.25f : 2.0f;
            g.ScaleTransform(zoom, zoom);
            c.paint(g, canvas == &fresh);
        }
        int differing = 0, inked = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                // kept must match fresh on every pixel, while small serves only to put the kept
                // objects through the sub-pixel drawing first.
                differing += kept.at(x, y) != fresh.at(x, y) ? 1 : 0;
                inked += fresh.at(x, y) != kWhite ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        // Guards against a case that passes only because both the kept and fresh canvases stayed
        // blank.
        EXPECT_GT(inked, 0) << "the case paints nothing on the canvas";
    }
}
