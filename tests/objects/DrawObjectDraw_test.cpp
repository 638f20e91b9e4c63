/*
 * Paints objects into a 200 × 200 ARGB image and checks single pixels or counts of dark pixels.
 * The fixture fills the canvas with a mid grey and resets the shared settings and view state, so
 * each test starts with read-outs off, 12-pixel handles and zoom 1, and turns on what it needs.
 * The tests cover the preview while a box is dragged, ghosts, fill then outline, handle colours
 * when locked or reshaping, size read-outs, hidden objects and the origin of texture fills. A last
 * test checks that the read-out font size is divided by the zoom.
 */
#include "TestBox.h"

#include "objects/ObjectFlags.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace platform;

namespace
{

// Grey background, distinct from the red fill, the blue pen, black or white handles and the ghost
// greys (D0 fill, 80 outline).
constexpr QRgb Background = 0xFF7F7F7F;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

class DrawObjectDrawTest : public ::testing::Test
{
protected:
    DrawObjectDrawTest() : canvas(200, 200, QImage::Format_ARGB32)
    {
        canvas.fill(Background);
        // Read-outs are off unless a test asks for them, so their text cannot land on a pixel a
        // colour check reads.
        settings().ShowDimensions = false;
        settings().HandleSize = 12;
        viewState().ZoomFactor = 1.0f;
    }

    void paint(CDrawObject &object)
    {
        Graphics g(&canvas);
        object.Draw(&g, 0);
    }

    QRgb at(int x, int y) const { return canvas.pixel(x, y); }

    // Pixels in the area much darker than the background: text of the read-outs.
    int darkPixels(int x, int y, int w, int h) const
    {
        int count = 0;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                // qGray below 60 is far darker than the background (gray 127); the blue pen (gray
                // 39) would also count, so the read-out tests use objects with no pen.
                if (qGray(canvas.pixel(i, j)) < 60)
                    ++count;
            }
        }
        return count;
    }

    ProcessState processState;
    QImage canvas;
    const Pen pen{Blue, 4.0f};
    const Brush brush{Red};
};

TEST_F(DrawObjectDrawTest, PreviewFillsAndOutlinesTheDraggedBox)
{
    CTestBox box(&pen, &brush);
    box.AddPoint({20, 20});
    box.TrackPoint({120, 80});
    paint(box);
    EXPECT_EQ(at(70, 50), Red);
    EXPECT_EQ(at(20, 50), Blue);
    EXPECT_EQ(at(70, 79), Blue);
    EXPECT_EQ(at(70, 90), Background);
}

TEST_F(DrawObjectDrawTest, PreviewWithAZeroCoordinateIsNotOutlined)
{
    CTestBox box(&pen, &brush);
    box.AddPoint({0, 20});
    box.TrackPoint({120, 80});
    paint(box);
    EXPECT_EQ(at(70, 50), Red);
    EXPECT_EQ(at(70, 80), Background);
}

TEST_F(DrawObjectDrawTest, PreviewShowsTheSizeReadoutsBesideTheBox)
{
    settings().ShowDimensions = true;
    CTestBox box(nullptr, nullptr);
    box.AddPoint({20, 20});
    box.TrackPoint({120, 80});
    paint(box);
    // The width read-out is looked for in the 16 rows under the box, the height read-out to its
    // right, and the strip above the box must stay empty.
    EXPECT_GT(darkPixels(20, 81, 100, 16), 10) << "width read-out below the box";
    EXPECT_GT(darkPixels(121, 30, 79, 40), 10) << "height read-out right of the box";
    EXPECT_EQ(darkPixels(0, 0, 200, 19), 0);
}

TEST_F(DrawObjectDrawTest, GhostsAreGreyAndKeepTheirPenColour)
{
    auto box = makeBox(20, 20, 100, 60, &pen, &brush);
    box->SetPlaced(false);
    paint(*box);
    // A ghost fills with light grey and strokes with its ghost pen, which is grey; the object's
    // own pen keeps its blue.
    EXPECT_EQ(at(70, 50), 0xFFD0D0D0u);
    EXPECT_EQ(at(70, 21), 0xFF808080u) << "outline in the ghost pen's colour";
    EXPECT_EQ(box->GetPen()->GetColor(), Blue);
}

TEST_F(DrawObjectDrawTest, NormalObjectsFillThenOutlineWithoutHandles)
{
    auto box = makeBox(20, 20, 100, 60, &pen, &brush);
    paint(*box);
    EXPECT_EQ(at(70, 50), Red);
    EXPECT_EQ(at(70, 20), Blue);
    EXPECT_EQ(at(13, 13), Background) << "no handles unless selected";

    // The same box with a zero-width pen and no brush leaves its left edge at background grey.
    Pen hairless(Blue, 0.0f);
    auto unstroked = makeBox(20, 20, 100, 60, &hairless, nullptr);
    canvas.fill(Background);
    paint(*unstroked);
    EXPECT_EQ(at(20, 50), Background) << "a pen of width 0 draws nothing";
}

TEST_F(DrawObjectDrawTest, HandlesAreBlackOrWhiteWhenLocked)
{
    struct Case {
        bool locked;
        bool reshape;
        QPoint inside; // a pixel inside one handle square
        QRgb fill;
    };
    // At zoom 1 the corner squares are 12 wide and sit outside the corners, so (13, 13) is inside
    // the one at (8, 8); in reshape mode the squares are centred on path points, so (20, 80) and
    // (120, 20) fall on the bottom-left and top-right corners.
    const Case cases[] = {
        {false, false, {13, 13}, 0xFF000000},
        {true, false, {13, 13}, 0xFFFFFFFF},
        {false, true, {20, 80}, 0xFF000000},
        {true, true, {120, 20}, 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        canvas.fill(Background);
        auto box = makeBox(20, 20, 100, 60, nullptr, &brush);
        if (c.reshape)
            ASSERT_TRUE(box->HitTestReshape({70, 50}, true));
        box->Select(true);
        box->SetLocked(c.locked);
        paint(*box);
        EXPECT_EQ(at(c.inside.x(), c.inside.y()), c.fill) << c.locked << c.reshape;
    }
}

TEST_F(DrawObjectDrawTest, ResizeReadoutsOnlyWhileAHandleIsDragged)
{
    settings().ShowDimensions = true;
    for (const bool pressed : {false, true}) {
        canvas.fill(Background);
        // PointerPressed stands for the mouse button being held; read-outs should appear only
        // while it is.
        viewState().PointerPressed = pressed;
        auto box = makeBox(20, 20, 100, 60, nullptr, nullptr);
        box->Select(true);
        // Handle 3 is the bottom-right corner, so the drag grows the box to 110 × 70 and the
        // read-out is looked for below its new bottom edge, 20 units in from each side.
        box->SetHandle(3);
        box->MoveHandle({10, 10}, nullptr, false);
        paint(*box);
        const RectF b = box->GetBounds();
        const int below = darkPixels(int(b.X) + 20, int(b.GetBottom()) + 2, int(b.Width) - 40, 14);
        if (pressed)
            EXPECT_GT(below, 10);
        else
            EXPECT_EQ(below, 0);
    }
}

TEST_F(DrawObjectDrawTest, HiddenObjectsDrawNothing)
{
    auto box = makeBox(20, 20, 100, 60, &pen, &brush);
    box->Select(true);
    box->SetVisible(false);
    // A full copy, so the check after painting compares every pixel, handles included.
    const QImage before = canvas.copy();
    paint(*box);
    EXPECT_EQ(canvas, before);
}

TEST_F(DrawObjectDrawTest, TexturesStartAtTheTopLeftCorner)
{
    std::vector<uint8_t> rows = {
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, // red, green (BGRA)
        0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // blue, white
    };
    std::shared_ptr<const Image> image(Image::FromBits(2, 2, 8, PixelFormat32bppARGB, rows));
    ASSERT_TRUE(image);
    const Brush texture(image, WrapModeTile);
    auto box = makeBox(21, 31, 40, 40, nullptr, &texture);
    // Moving the 40 × 40 box by (10, 10) puts its top-left corner at (31, 41).
    box->MoveHandle({10, 10}, nullptr, false);
    {
        Graphics g(&canvas);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        box->Draw(&g, 0);
        // Drawing a textured fill must not leave its own smoothing mode on the caller's Graphics.
        EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias) << "the texture's smoothing is put back";
    }
    // The 2 × 2 tile starts at the box corner: (31, 41) red, (32, 41) green, (31, 42) blue, and
    // (34, 44), three pixels in each way, lands on tile cell (1, 1) again, which is white.
    EXPECT_EQ(at(31, 41), 0xFFFF0000u);
    EXPECT_EQ(at(32, 41), 0xFF00FF00u);
    EXPECT_EQ(at(31, 42), 0xFF0000FFu);
    EXPECT_EQ(at(34, 44), 0xFFFFFFFFu);
}

} // namespace

// Read-outs stay ten window pixels high at every zoom: the font is made again in drawing units.
TEST(DrawObjectReadouts, FontFollowsTheZoom)
{
    // Subclass only to reach the protected ReadoutFont.
    struct Probe : CTestBox {
        using CDrawObject::ReadoutFont;
    };
    const float kept = viewState().ZoomFactor;
    const struct {
        float zoom, size;
    } cases[] = {{1.0f, 10.0f}, {2.0f, 5.0f}, {0.125f, 80.0f}, {8.0f, 1.25f}, {0.0f, 10.0f}};
    for (const auto &c : cases) {
        viewState().ZoomFactor = c.zoom;
        EXPECT_FLOAT_EQ(Probe::ReadoutFont().GetSize(), c.size) << "zoom " << c.zoom;
    }
    // viewState is shared by every test and this one has no fixture to reset it, so the zoom is
    // put back by hand.
    viewState().ZoomFactor = kept;
}
