/*
 * Paints lines onto an image and checks the pixels: the white label box of dimension lines, the
 * read-outs shown while dragging, grey ghosts, the handles of a selected line, and the end caps.
 * LineDrawTest owns a grey canvas that each test refills before each new drawing. paint and
 * extentOf wrap the support helpers, and pixelsLike counts pixels near a colour. Checks go by
 * known coordinates and colour counts, not by exact images.
 */
#include "LineFixture.h"

#include "objects/AngleLine.h"
#include "objects/CapTable.h"
#include "objects/Line.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"
#include "platform/Graphics.h"
#include "support/Canvas.h"

#include <QImage>

using namespace platform;

namespace
{

// Mid grey, so both white label boxes and black ink stand out from it.
constexpr QRgb Background = 0xFF808080;
constexpr QRgb White = 0xFFFFFFFF;

class LineDrawTest : public LineTest
{
protected:
    LineDrawTest() : canvas(blankCanvas(240, 200, Background)) {}

    void paint(CDrawObject &object, int mode = DrawMode::Full) { paintOnto(canvas, object, mode); }

    QRect extentOf(QRgb color) const { return ::extentOf(canvas, color); }

    // Pixels close to the colour inside the rectangle.
    int pixelsLike(QRgb color, const QRect &area) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = canvas.pixel(x, y);
                if (std::abs(qRed(p) - qRed(color)) < 60 && std::abs(qGreen(p) - qGreen(color)) < 60 &&
                    std::abs(qBlue(p) - qBlue(color)) < 60)
                    ++count;
            }
        return count;
    }

    QImage canvas;
    const Pen black{0xFF000000, 1.0f};
    const Brush red{0xFFFF0000};
    // Size 20 matches the size used below to measure the expected ink of the label.
    const Font labelFont{QStringLiteral("Arial"), 20.0f};
};

TEST_F(LineDrawTest, DimensionLabelIsAWhiteBoxFittedToTheInkAtTheMiddle)
{
    struct Case {
        std::unique_ptr<CAbstractLine> line;
        QRgb text;
    };
    Case cases[] = {
        {std::make_unique<CSpecialLine>(&black, &red, &labelFont), 0xFF000000},
        // The angle kind keeps its own text colour once placed.
        {std::make_unique<CSpecialAngleLine>(&black, &red, &labelFont), 0xFFFF0000},
    };
    // The canvas is refilled per row so the second kind's box is not mixed with the first.
    for (Case &c : cases) {
        canvas.fill(Background);
        c.line->AddPoint({0, 100});
        c.line->TrackPoint({200, 100});
        ASSERT_TRUE(c.line->FinishCreate(true));
        paint(*c.line);
        EXPECT_EQ(c.line->GetWidthText(), QStringLiteral("200 pix"));

        // The same string in the same font gives the ink box the white label should fit.
        Path ink;
        ink.AddString(QStringLiteral("200 pix"), QStringLiteral("Arial"), 0, 20.0f, PointF(0, 0), nullptr);
        const RectF inkBounds = ink.GetBounds();
        const QRect box = extentOf(White);
        ASSERT_FALSE(box.isEmpty()) << c.line->GetType();
        // The box centre must land on the line's middle, (100,100), within one pixel.
        const double cx = box.left() + box.width() / 2.0;
        const double cy = box.top() + box.height() / 2.0;
        EXPECT_NEAR(cx, 100.0, 1.0) << c.line->GetType();
        EXPECT_NEAR(cy, 100.0, 1.0) << c.line->GetType();
        EXPECT_NEAR(box.width(), inkBounds.Width, 1.5) << c.line->GetType();
        EXPECT_NEAR(box.height(), inkBounds.Height, 1.5) << c.line->GetType();
        // The text's ink is inside the box, in the label's colour, and the line is hidden there.
        EXPECT_GT(pixelsLike(c.text, box), 40) << c.line->GetType();
        // A six-pixel ring around the box is checked. The box grown by 2 by 1 and the line's own
        // rows are excluded, so only stray paint fails.
        const QRect around = box.adjusted(-6, -6, 6, 6);
        const QRect grown = box.adjusted(-2, -1, 2, 1);
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                if (!grown.contains(x, y) && std::abs(y - 100) > 1)
                    ASSERT_EQ(canvas.pixel(x, y), Background) << x << "," << y << " kind " << c.line->GetType();
    }
}

TEST_F(LineDrawTest, PreviewsShowTheirReadouts)
{
    // While drawn, the plain line shows length and angle at its middle; a dimension line its
    // label in the object's text colour.
    CLine plain(&black, nullptr);
    plain.AddPoint({20, 100});
    plain.TrackPoint({220, 100});
    paint(plain);
    // Black ink to the right of the middle, where the plain line's read-out is drawn.
    EXPECT_GT(pixelsLike(0xFF000000, QRect(120, 100, 100, 14)), 30);
    // The plain line draws no white box; only dimension kinds have one.
    EXPECT_EQ(extentOf(White), QRect());

    canvas.fill(Background);
    CSpecialLine dimension(&black, &red, &labelFont);
    dimension.AddPoint({20, 100});
    dimension.TrackPoint({220, 100});
    paint(dimension);
    // The dimension preview's label is drawn in the brush colour, red, inside its white box.
    EXPECT_GT(pixelsLike(0xFFFF0000, extentOf(White)), 40);

    settings().ShowDimensions = false;
    canvas.fill(Background);
    CLine quiet(&black, nullptr);
    quiet.AddPoint({20, 100});
    quiet.TrackPoint({220, 100});
    paint(quiet);
    // The area starts three rows below the line, so the line's own pixels are not counted and only
    // a read-out could show.
    EXPECT_EQ(pixelsLike(0xFF000000, QRect(120, 103, 100, 14)), 0);
}

TEST_F(LineDrawTest, GhostsAreGreyAndPlacedLinesShowTwoHandlesWhenSelected)
{
    const Pen blue(0xFF0000FF, 3.0f);
    auto line = make<CLine>({40, 60}, {200, 60}, &blue);
    paint(*line);
    // The middle of the line shows the pen's blue exactly.
    EXPECT_EQ(canvas.pixel(120, 60), 0xFF0000FFu);
    // Unselected: no handle squares.
    EXPECT_EQ(canvas.pixel(40, 54), Background);

    canvas.fill(Background);
    line->Select(true);
    paint(*line);
    // The handle squares reach 3 pixels past each end, so (37,57) and (203,63) fall on their black
    // edges.
    EXPECT_EQ(canvas.pixel(37, 57), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(203, 63), 0xFF000000u);
    // Only two: the corners of the bounds stay empty.
    EXPECT_EQ(canvas.pixel(120, 54), Background);

    canvas.fill(Background);
    line->SetPlaced(false);
    paint(*line);
    // The ghost changes only how the line is drawn: the pen still holds its blue.
    EXPECT_EQ(canvas.pixel(120, 60), GhostOutlineGrey);
    EXPECT_EQ(line->GetPen()->GetColor(), 0xFF0000FFu);

    // A white canvas, so the light grey of the ghost label can be counted.
    canvas.fill(0xFFFFFFFF);
    auto dimension = make<CSpecialLine>({20, 100}, {220, 100});
    dimension->SetPlaced(false);
    paint(*dimension);
    // The ghost label shows grey near the middle and no black text.
    EXPECT_GT(pixelsLike(0xFFD0D0D0, QRect(90, 90, 60, 20)), 20);
    EXPECT_EQ(pixelsLike(0xFF000000, QRect(90, 90, 60, 20)), 0);
}

TEST_F(LineDrawTest, CapsAreDrawnAtTheEnds)
{
    const Pen pen(0xFF000000, 3.0f);
    auto line = make<CAngleLine>({40, 100}, {200, 100}, &pen);
    line->SetLineCaps(CapTable::SolidTriangle, CapTable::SolidTriangle);
    paint(*line);
    // Both heads open away from the line: 5 pen widths behind each tip, 1.5 widths aside.
    EXPECT_EQ(canvas.pixel(40 + 15, 100 + 4), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(200 - 15, 100 + 4), 0xFF000000u);
    // The middle of the shaft is thinner than the heads, so y 104 stays background there.
    EXPECT_EQ(canvas.pixel(120, 104), Background);
}

} // namespace
