/*
 * Tests PaintLayers and PaintedExtent on a drawing whose objects paint beyond their bounds. A tile
 * repainted with an area restriction must give the same pixels as a whole paint at several zooms.
 * Each object's painted extent must hold a point its bounds miss. A counting test object shows
 * which objects a restricted paint draws. The fixture sets global unit, scale, handle size and
 * pointer state, so each paint depends only on the zoom it sets.
 */
#include "document/LayerPainter.h"

#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TestObject.h"
#include "measure/UnitUtils.h"
#include "objects/Ellipse.h"
#include "objects/Line.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/SpecialLine.h"
#include "objects/TestBox.h"
#include "platform/Graphics.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
using platform::Brush;
using platform::Font;
using platform::Pen;
using platform::PointF;
using platform::RectF;

// Sheet size in drawing units; the image is this times the zoom, so 100×80 at zoom 0.5.
constexpr int SheetWidth = 200;
constexpr int SheetHeight = 160;

// A drawing whose objects paint well outside their bounds: arrow heads on a thick short line, a
// dimension label wider than its line, handles of a selected box, mitred spikes of a thick
// polygon, and a hidden layer that must stay unpainted.
class PaintedExtentFixture : public ::testing::Test
{
protected:
    PaintedExtentFixture()
    {
        UnitSetting = 0;
        ScaleSetting = 1;
        settings().HandleSize = 12;
        viewState().PointerPressed = false;
        // Only slots 0, 3 and 5 get lists. Slot 5 is hidden, so the sheet-sized ellipse there must
        // be skipped by both full and tile paints.
        layers.lists[0] = std::make_unique<CLinkList>();
        layers.lists[3] = std::make_unique<CLinkList>();
        layers.lists[5] = std::make_unique<CLinkList>();
        layers.displayFlags.fill(1);
        layers.displayFlags[5] = 0;

        const Pen thick(0xFF2040C0, 4.0f);
        auto arrow = std::make_unique<CLine>(&thick, nullptr);
        // A line only 20 long with thick capped ends, so its arrow heads reach (54, 31), left of
        // and below its bounds.
        drag(*arrow, {60, 20}, {80, 24});
        arrow->SetLineCaps(4, 4);
        add(0, std::move(arrow));

        const Pen black(0xFF000000, 1.0f);
        const Brush text(0xFF000000);
        const Font big(QStringLiteral("Arial"), 28.0f);
        auto dimension = std::make_unique<CSpecialLine>(&black, &text, &big);
        // A vertical dimension line at x 150; its 28-point label reaches x 160, beyond the line's
        // thin bounds.
        drag(*dimension, {150, 60}, {150, 88});
        add(0, std::move(dimension));

        const Brush fill(0xFF80C080);
        auto box = std::make_unique<CRectangle>(&black, &fill);
        drag(*box, {20, 70}, {60, 110});
        box->Select(true);
        add(3, std::move(box));

        const Pen spiky(0xFFC04020, 6.0f);
        // Corners (100, 140), (170, 120), (100, 100) make a sharp vertex at x 170 whose 6-wide
        // mitre reaches (178, 120).
        auto polygon = std::make_unique<CPolygon>(&spiky, nullptr);
        polygon->AddPoint({100, 140});
        polygon->AddVertex({170, 120});
        polygon->TrackPoint({100, 100});
        EXPECT_TRUE(polygon->FinishCreate(true));
        add(3, std::move(polygon));

        auto hidden = std::make_unique<CEllipse>(&thick, &fill);
        drag(*hidden, {10, 10}, {190, 150});
        add(5, std::move(hidden));
    }

    // Builds an object by press, track and finish; a failed FinishCreate fails the test.
    static void drag(CDrawObject &object, PointF a, PointF b)
    {
        object.AddPoint(a);
        object.TrackPoint(b);
        EXPECT_TRUE(object.FinishCreate(true));
    }
    // The layer is set before the list takes ownership through release.
    void add(int slot, std::unique_ptr<CDrawObject> object)
    {
        object->SetLayer(slot);
        layers.lists[slot]->Append(object.release());
    }

    // The drawing at `zoom`, painted whole or only with the objects that reach `window`.
    QImage paint(float zoom, const QRect *window)
    {
        // The global zoom is set too, so anything sized on screen, such as handles, matches the
        // transform.
        viewState().ZoomFactor = zoom;
        QImage image(int(SheetWidth * zoom), int(SheetHeight * zoom), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        platform::Graphics g(&image);
        g.SetSmoothingMode(platform::SmoothingModeAntiAlias);
        g.ScaleTransform(zoom, zoom);
        if (!window) {
            PaintLayers(g, layers);
            return image;
        }
        // The view's own widening: two window pixels of anti-aliased fringe.
        const float fringe = 2.0f / zoom;
        const RectF area(window->x() / zoom - fringe, window->y() / zoom - fringe, window->width() / zoom + 2 * fringe,
                         window->height() / zoom + 2 * fringe);
        PaintLayers(g, layers, &area);
        return image;
    }

    ProcessState processState;
    CLayers layers;
};

TEST_F(PaintedExtentFixture, RepaintingAnyTileGivesTheSamePixelsAsAFullPaint)
{
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        const QImage whole = paint(zoom, nullptr);
        // Tiles are 4, 8 and 16 pixels at zooms 0.5, 1 and 2, with a floor of 4.
        const int tile = std::max(4, int(8 * zoom));
        int mismatches = 0;
        // Scanning stops at the first mismatching pixel for a zoom, so one fault reports once.
        for (int ty = 0; ty < whole.height() && mismatches == 0; ty += tile) {
            for (int tx = 0; tx < whole.width() && mismatches == 0; tx += tile) {
                const QRect window(tx, ty, tile, tile);
                // Each tile is painted on a fresh white image of full size; only its own pixels
                // are compared.
                const QImage part = paint(zoom, &window);
                // The minimums clip tiles at the right and bottom edges.
                for (int y = ty; y < std::min(ty + tile, whole.height()); ++y) {
                    for (int x = tx; x < std::min(tx + tile, whole.width()); ++x) {
                        if (part.pixel(x, y) != whole.pixel(x, y)) {
                            ADD_FAILURE() << "zoom " << zoom << ": pixel (" << x << ", " << y << ") differs";
                            ++mismatches;
                            break;
                        }
                    }
                    if (mismatches)
                        break;
                }
            }
        }
    }
}

TEST_F(PaintedExtentFixture, ExtentsCoverWhatIsPaintedOutsideTheBounds)
{
    struct Case {
        const char *label;
        int slot;
        int index;
        PointF paintedOutside; // a point the object paints that its bounds do not hold
    };
    const Case cases[] = {
        {"arrow head beyond a short thick line", 0, 0, {54, 31}},
        {"label wider than its dimension line", 0, 1, {160, 74}},
        {"handle square left of a selected box", 3, 0, {12, 66}},
        {"mitred spike of a thick polygon", 3, 1, {178, 120}},
    };
    for (const Case &c : cases) {
        // Objects are found by their order of adding in the slot: Reset, then Next once per index.
        layers.lists[c.slot]->Reset();
        for (int i = 0; i < c.index; ++i)
            layers.lists[c.slot]->Next();
        const CDrawObject *object = layers.lists[c.slot]->Current();
        ASSERT_NE(object, nullptr) << c.label;
        EXPECT_FALSE(object->GetBounds().Contains(c.paintedOutside)) << c.label;
        EXPECT_TRUE(object->PaintedExtent().Contains(c.paintedOutside)) << c.label;
    }
}

// Counts its Draw calls, so a test can see which objects a partial repaint visited.
class CountingBox : public TestObject
{
public:
    // Bounds and the Complete flag are set directly, without the press-track-finish steps.
    explicit CountingBox(RectF bounds)
    {
        m_bounds = bounds;
        m_flags |= ObjectFlags::Complete;
    }
    void Draw(Graphics *, int mode) override
    {
        ++draws;
        // Keeps the mode of the latest Draw; it stays -1 until the box is drawn.
        lastMode = mode;
    }
    int draws = 0;
    int lastMode = -1;
};

TEST(LayerPainter, SkipsOnlyObjectsThatMissTheRepaintedArea)
{
    ProcessState processState;
    CLayers layers;
    layers.lists[0] = std::make_unique<CLinkList>();
    // The first box lies inside the area, the second far outside, and the third spans x 95 to 105
    // across the area's right edge at 100.
    layers.lists[0]->Append(new CountingBox(RectF(0, 0, 10, 10)));
    layers.lists[0]->Append(new CountingBox(RectF(500, 500, 10, 10)));
    layers.lists[0]->Append(new CountingBox(RectF(95, 0, 10, 10)));
    // Walks from the head on each call, moving the list's cursor.
    auto boxAt = [&](int index) {
        layers.lists[0]->Reset();
        for (int i = 0; i < index; ++i)
            layers.lists[0]->Next();
        return static_cast<CountingBox *>(layers.lists[0]->Current());
    };
    // Draw only counts, so the image size does not matter.
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    platform::Graphics g(&image);

    const RectF area(0, 0, 100, 100);
    PaintLayers(g, layers, &area);
    EXPECT_EQ(boxAt(0)->draws, 1);
    EXPECT_EQ(boxAt(1)->draws, 0);
    EXPECT_EQ(boxAt(2)->draws, 1) << "a box that only overlaps the edge is drawn";
    // Dimension lines print their length only when asked to refresh it.
    EXPECT_EQ(boxAt(0)->lastMode, 1);

    PaintLayers(g, layers);
    // A paint without an area draws the far box too.
    EXPECT_EQ(boxAt(1)->draws, 1) << "without an area everything is drawn";
}

} // namespace
