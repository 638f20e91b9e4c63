/*
 * Paints shapes onto a shared 200 × 200 grey canvas and checks chosen pixels to tell fill, outline
 * and background apart. Finished shapes must colour only their own path, and an unplaced shape
 * draws in the ghost greys. Previews built with AddPoint, AddVertex and TrackPoint must show the
 * shape being dragged, the rubber band, or the size read-out. The canvas is refilled before each
 * painting so one case's pixels cannot satisfy the next.
 */
#include "ShapeKinds.h"

#include "platform/Graphics.h"
#include "support/Canvas.h"

#include <QImage>

using namespace platform;

namespace
{

// Opaque ARGB colours: red for the brush, blue for the 3-pixel pen, so outline pixels lie within
// about 1.5 pixels of the path.
constexpr QRgb Background = 0xFF7F7F7F;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

class ShapeDrawTest : public ShapeTest
{
protected:
    ShapeDrawTest() : canvas(blankCanvas(200, 200, Background)) {}

    void paint(CDrawObject &object) { paintOnto(canvas, object); }

    QRgb at(int x, int y) const { return canvas.pixel(x, y); }

    QImage canvas;
    const Pen pen{Blue, 3.0f};
    const Brush brush{Red};
};

// Pixels that tell the kinds apart once each has been created in the box (20, 30, 100, 60).
struct PixelCase {
    const char *kind;
    // The kind's type code, as matched against shapeKinds at 385.
    int type;
    QPoint inside;    // filled (or, for the open kinds, on the outline)
    QPoint outside;   // inside the box but not part of the shape
    QRgb insideColor; // red fill or blue outline
};

TEST_F(ShapeDrawTest, FinishedShapesPaintTheirPathOnly)
{
    // The box spans x 20 to 120 and y 30 to 90. The rectangle's inside point (24, 34) lies 4
    // pixels in from its corner, clear of the 1.5-pixel half-width of the outline. Points such as
    // (23, 33) sit in the box's corner but outside the curved kinds.
    const PixelCase cases[] = {
        {"rectangle", 9, {24, 34}, {10, 10}, Red},          {"ellipse", 10, {70, 60}, {23, 33}, Red},
        {"rounded rectangle", 11, {70, 60}, {21, 31}, Red}, {"polygon", 12, {70, 80}, {25, 35}, Red},
        {"regular polygon", 13, {70, 60}, {22, 32}, Red},   {"closed curve", 14, {70, 75}, {22, 32}, Red},
        {"freehand", 8, {45, 60}, {70, 40}, Blue},          {"arc", 15, {90, 47}, {70, 80}, Blue},
        {"arc tangent", 16, {80, 50}, {30, 80}, Red},       {"arc pie", 17, {30, 80}, {110, 35}, Red},
    };
    for (const PixelCase &c : cases) {
        const auto kind = std::find_if(shapeKinds().begin(), shapeKinds().end(),
                                       [&](const ShapeKind &k) { return k.type == c.type; });
        // Stops the test if a code here has no entry in shapeKinds.
        ASSERT_NE(kind, shapeKinds().end());
        std::unique_ptr<CDrawObject> object = kind->make(&pen, &brush);
        ASSERT_TRUE(createInBox(*object)) << c.kind;
        canvas.fill(Background);
        paint(*object);
        EXPECT_EQ(at(c.inside.x(), c.inside.y()), c.insideColor) << c.kind;
        EXPECT_EQ(at(c.outside.x(), c.outside.y()), Background) << c.kind;
        // (150, 150) lies beyond the box, so any shape that draws outside its path fails here.
        EXPECT_EQ(at(150, 150), Background) << c.kind;
    }
}

TEST_F(ShapeDrawTest, AGhostIsGrey)
{
    CEllipse ellipse(&pen, &brush);
    ASSERT_TRUE(createInBox(ellipse));
    ellipse.SetPlaced(false);
    // White rather than the grey background, so the ghost greys are not mistaken for the canvas.
    canvas.fill(0xFFFFFFFF);
    paint(ellipse);
    EXPECT_EQ(at(70, 60), GhostFillGrey);
    // (70, 30) lies on the box's top edge, where the outline runs.
    EXPECT_EQ(at(70, 30), GhostOutlineGrey) << "outline in the ghost pen's grey";
}

TEST_F(ShapeDrawTest, PreviewsShowTheShapeBeingDragged)
{
    // The box kinds preview their own shape: the corner of the drag stays empty.
    std::unique_ptr<CDrawObject> rounded = std::make_unique<CRndRectangle>(&pen, &brush);
    std::unique_ptr<CDrawObject> ellipse = std::make_unique<CEllipse>(&pen, &brush);
    for (auto *object : {rounded.get(), ellipse.get()}) {
        canvas.fill(Background);
        object->AddPoint({20, 30});
        // Dragging (20, 30) to (120, 90) gives the same box that createInBox uses in the cases
        // above.
        object->TrackPoint({120, 90});
        paint(*object);
        EXPECT_EQ(at(70, 60), Red) << object->GetType();
        EXPECT_EQ(at(21, 31), Background) << object->GetType();
    }

    // The pie previews the quarter slice; the chord the quarter arc and its chord.
    CArcPie pie(&pen, &brush);
    pie.AddPoint({20, 30});
    pie.TrackPoint({120, 90});
    canvas.fill(Background);
    paint(pie);
    EXPECT_EQ(at(30, 80), Red);
    EXPECT_EQ(at(110, 35), Background);

    CArcTangent chord(&pen, &brush);
    chord.AddPoint({20, 30});
    chord.TrackPoint({120, 90});
    canvas.fill(Background);
    paint(chord);
    // (70, 60) lies on the line from (20, 30) to (120, 90): at x = 70 it gives 30 + 0.6 × 50 = 60.
    // So the chord joins the drag's corners.
    EXPECT_EQ(at(70, 60), Blue) << "on the chord";
    // The finished arc tangent fills (80, 50), as the cases at 377 show; the preview must not.
    EXPECT_EQ(at(80, 50), Background) << "the preview is not filled";
}

TEST_F(ShapeDrawTest, MultiPointPreviewsRunThroughTheRubberBand)
{
    CPolygon polygon(&pen, &brush);
    polygon.AddPoint({20, 30});
    polygon.AddVertex({120, 30});
    polygon.TrackPoint({120, 130});
    paint(polygon);
    EXPECT_EQ(at(70, 30), Blue);
    EXPECT_EQ(at(120, 80), Blue);
    // (70, 80) lies on the segment from the tracked point (120, 130) back to (20, 30), where y = x
    // + 10. Background there shows that the preview has neither the closing edge nor a fill.
    EXPECT_EQ(at(70, 80), Background) << "the open outline is not filled yet";

    canvas.fill(Background);
    CClosedCurve curve(&pen, &brush);
    curve.AddPoint({20, 30});
    curve.AddVertex({120, 30});
    curve.TrackPoint({70, 130});
    paint(curve);
    // The closed curve's preview is already filled through the tracked point.
    EXPECT_EQ(at(70, 60), Red);

    canvas.fill(Background);
    CFreehand stroke(&pen, nullptr);
    stroke.AddPoint({20, 30});
    stroke.TrackPoint({120, 30});
    // A second TrackPoint adds a sample, so both segments of the stroke appear.
    stroke.TrackPoint({120, 130});
    paint(stroke);
    EXPECT_EQ(at(70, 30), Blue);
    EXPECT_EQ(at(120, 80), Blue);
}

TEST_F(ShapeDrawTest, PreviewsCarryTheSizeReadouts)
{
    settings().ShowDimensions = true;
    CGeoPolygon polygon(&pen, nullptr);
    polygon.AddPoint({20, 30});
    polygon.TrackPoint({120, 90});
    EXPECT_FALSE(polygon.GetWidthText().isEmpty());
    paint(polygon);
    int dark = 0;
    // The band starts at y = 92, below the box's bottom edge at y = 90 with its 3-pixel pen,
    // because the pen's blue has a qGray of 39 and would also count as dark.
    for (int y = 92; y < 110; ++y)
        for (int x = 40; x < 110; ++x)
            dark += qGray(at(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(dark, 0) << "the width read-out below the box";
}

} // namespace
