#include "TextFixture.h"

#include "measure/UnitUtils.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "support/Canvas.h"

#include <QImage>

using namespace platform;

namespace
{

constexpr QRgb Background = 0xFF7F7F7F;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;

// Painted pixels and where the ink (pixels of one colour) lies.
class TextDrawTest : public TextTest
{
protected:
    TextDrawTest() : canvas(blankCanvas(300, 160, Background)) {}

    void paint(CDrawObject &object)
    {
        canvas.fill(Background);
        paintOnto(canvas, object);
    }
    QRgb at(int x, int y) const { return canvas.pixel(x, y); }
    // Pixels close to the colour; anti-aliased glyph edges are left out.
    int count(QRgb color) const { return int(inkPixels(color).size()); }
    std::vector<QPoint> inkPixels(QRgb color) const
    {
        std::vector<QPoint> found;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (near(canvas.pixel(x, y), color))
                    found.push_back({x, y});
        return found;
    }
    QRect inkBox(QRgb color) const
    {
        QRect box;
        for (const QPoint &p : inkPixels(color))
            box |= QRect(p, QSize(1, 1));
        return box;
    }
    static bool near(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
               std::abs(qBlue(a) - qBlue(b)) < 24;
    }

    QImage canvas;
    const Font large{QStringLiteral("Arial"), 60.0f};
};

// "A" with a red pen and a black brush: a black A on a red box; without a pen the box is
// transparent, without a brush there is no letter.
TEST_F(TextDrawTest, ThePenFillsTheBoxAndTheBrushPaintsTheGlyphs)
{
    struct Case {
        bool withPen;
        bool withBrush;
    };
    const Case cases[] = {{true, true}, {false, true}, {true, false}};
    for (const TextKind &kind : textKinds()) {
        for (const Case &c : cases) {
            auto text = kind.make(c.withPen ? &pen : nullptr, c.withBrush ? &brush : nullptr, &large, 1, false);
            ASSERT_TRUE(typeText(*text, {20, 20}, {220, 120}, QStringLiteral("A")));
            paint(*text);
            const RectF b = text->GetBounds();
            // Beside the apex of the A: inside the box, outside the letter.
            const QPoint corner(int(b.X) + 2, int(b.Y) + 2);
            EXPECT_EQ(at(corner.x(), corner.y()), c.withPen ? Red : Background) << kind.name;
            EXPECT_EQ(at(5, 5), Background) << "nothing outside the box";
            const int black = count(0xFF000000);
            if (c.withBrush) {
                EXPECT_GT(black, 200) << kind.name;
                const QRect glyph = inkBox(0xFF000000);
                EXPECT_TRUE(QRect(20, 20, 201, 101).contains(glyph)) << kind.name;
                EXPECT_NEAR(glyph.center().x(), 120, 6) << kind.name << ": centred";
            } else {
                EXPECT_EQ(black, 0) << kind.name;
            }
        }
    }
}

TEST_F(TextDrawTest, AGhostShowsAWhiteBoxAndGreyGlyphs)
{
    for (const TextKind &kind : textKinds()) {
        for (bool withPen : {true, false}) {
            auto text = kind.make(withPen ? &pen : nullptr, &brush, &large, 0, false);
            ASSERT_TRUE(typeText(*text, {20, 20}, {220, 120}, QStringLiteral("H")));
            text->SetPlaced(false);
            paint(*text);
            const RectF b = text->GetBounds();
            // Between the stems of the H.
            EXPECT_EQ(at(int(b.GetCenter().X), int(b.Y) + 2), withPen ? White : Background) << kind.name;
            EXPECT_GT(count(GhostOutlineGrey), 200) << kind.name;
            EXPECT_EQ(count(0xFF000000), 0) << kind.name;
        }
    }
}

TEST_F(TextDrawTest, NormalTextFollowsItsAlignment)
{
    struct Case {
        int alignment;
        int left, right; // where the ink must lie
    };
    const Case cases[] = {{0, 10, 100}, {1, 100, 200}, {2, 200, 290}};
    for (const Case &c : cases) {
        CText text(nullptr, &brush, &font, c.alignment, false);
        ASSERT_TRUE(typeText(text, {10, 10}, {290, 70}, QStringLiteral("Den")));
        paint(text);
        const QRect ink = inkBox(0xFF000000);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.left) << c.alignment;
        EXPECT_LE(ink.right(), c.right) << c.alignment;
    }
}

TEST_F(TextDrawTest, VerticalNormalTextRunsDownTheRightEdge)
{
    CText text(nullptr, &brush, &font, 0, true);
    ASSERT_TRUE(typeText(text, {20, 10}, {280, 150}, QStringLiteral("MMMM\nMM")));
    paint(text);
    const QRect ink = inkBox(0xFF000000);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.right(), 270) << "the first column is on the right";
    EXPECT_LT(ink.top(), 20) << "starting at the top";
    EXPECT_GT(ink.height(), ink.width());
    // The second, shorter column stands left of the first and ends higher.
    const int firstColumnBottom = inkBox(0xFF000000).bottom();
    int secondColumnBottom = 0;
    for (const QPoint &p : inkPixels(0xFF000000))
        if (p.x() < ink.right() - int(font.GetHeight()))
            secondColumnBottom = std::max(secondColumnBottom, p.y());
    EXPECT_GT(secondColumnBottom, 0);
    EXPECT_LT(secondColumnBottom, firstColumnBottom - 20);
}

TEST_F(TextDrawTest, TurnedVectorTextKeepsAnUprightBackground)
{
    CTextVector text(&pen, &brush, &font, 0, false);
    ASSERT_TRUE(typeText(text, {40, 40}, {260, 100}, QStringLiteral("Terrace")));
    text.Rotate(30, nullptr);
    paint(text);
    const RectF b = text.GetBounds();
    // The corners of the axis-aligned bounds, away from the turned glyphs, are background red.
    EXPECT_EQ(at(int(b.X) + 2, int(b.GetBottom()) - 2), Red);
    EXPECT_EQ(at(int(b.GetRight()) - 2, int(b.Y) + 2), Red);
    EXPECT_GT(count(0xFF000000), 100);
}

TEST_F(TextDrawTest, APreviewShowsOnlyTheDashedBox)
{
    CText text(&pen, &brush, &font, 0, false);
    text.AddPoint({20, 20});
    text.TrackPoint({200, 100});
    paint(text);
    int marked = 0;
    for (int x = 20; x <= 200; ++x)
        marked += at(x, 20) != Background ? 1 : 0;
    EXPECT_GT(marked, 10) << "the box edge is drawn";
    EXPECT_LT(marked, 180) << "dashed, not solid";
    EXPECT_EQ(at(110, 60), Background) << "neither the pen's box nor the brush fills it";
}

// Both kinds measure the box while a corner is dragged (vector text through the base's handle
// drag) and paint the sizes below and beside it; with the button up only the handles remain.
TEST_F(TextDrawTest, ASelectedTextShowsHandlesAndItsSizeWhileResized)
{
    settings().ShowDimensions = true;
    for (const TextKind &kind : textKinds()) {
        SCOPED_TRACE(kind.name);
        viewState().PointerPressed = true;
        std::unique_ptr<CAbstractText> text = make(kind, 0, false, false);
        ASSERT_TRUE(typeText(*text, {40, 40}, {140, 90}, QStringLiteral("Bed")));
        text->Select(true);
        text->GetHandleRects();
        text->SetHandle(3);
        text->MoveHandle({20, 10}, nullptr, false);
        const RectF b = text->GetBounds();
        if (kind.type == 2) {
            EXPECT_EQ(text->GetWidthText(), FormatLength(120, 16));
            EXPECT_EQ(text->GetHeightText(), FormatLength(60, 16));
        }
        EXPECT_EQ(text->GetWidthText(), FormatLength(b.Width, 16));
        EXPECT_EQ(text->GetHeightText(), FormatLength(b.Height, 16));
        // The width read-out sits in a strip under the box, clear of the glyphs and the handles.
        const QRect underBox(int(b.X) + 2, int(b.GetBottom()) + 2, int(b.Width) - 4, 10);
        const auto readoutInk = [&] {
            int ink = 0;
            for (const QPoint &p : inkPixels(0xFF000000))
                ink += underBox.contains(p) ? 1 : 0;
            return ink;
        };
        paint(*text);
        EXPECT_GT(readoutInk(), 0);
        // Handle squares lie outside the corners.
        EXPECT_EQ(at(int(b.X) - 3, int(b.Y) - 3), 0xFF000000u);
        EXPECT_EQ(at(int(b.GetRight()) + 3, int(b.GetBottom()) + 3), 0xFF000000u);
        viewState().PointerPressed = false;
        paint(*text);
        EXPECT_EQ(readoutInk(), 0);
        EXPECT_EQ(at(int(b.X) - 3, int(b.Y) - 3), 0xFF000000u);
    }
}

TEST_F(TextDrawTest, TexturedGlyphsStartTheirPatternAtTheBox)
{
    // Red and green columns, one pixel each: a glyph stem that starts the pattern at the box
    // shows both colours, and the box's left edge decides which comes first.
    std::vector<uint8_t> rows = {
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, // red, green (BGRA)
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF,
    };
    std::shared_ptr<const Image> image(Image::FromBits(2, 2, 8, PixelFormat32bppARGB, rows));
    ASSERT_TRUE(image);
    const Brush texture(image, WrapModeTile);
    for (const TextKind &kind : textKinds()) {
        auto text = kind.make(nullptr, &texture, &large, 0, false);
        ASSERT_TRUE(typeText(*text, {20, 20}, {220, 120}, QStringLiteral("IIII")));
        text->MoveHandle({11, 0}, nullptr, false);
        canvas.fill(Background);
        {
            Graphics g(&canvas);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            text->Draw(&g, DrawMode::WithoutLabels);
            EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias) << kind.name;
        }
        ASSERT_NE(text->GetBrush(), nullptr);
        EXPECT_EQ(text->GetBrush()->GetTransform().OffsetX(), text->GetBounds().X) << kind.name;
        EXPECT_EQ(text->GetBrush()->GetTransform().OffsetY(), text->GetBounds().Y) << kind.name;
        EXPECT_GT(count(Red), 50) << kind.name;
        EXPECT_GT(count(0xFF00FF00), 50) << kind.name;
    }
}

} // namespace
