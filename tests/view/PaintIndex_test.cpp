// The view's index of where objects paint: a repaint from it shows exactly what walking the whole
// store shows, and it is rebuilt whenever the drawing may have changed.

#include "view/PaintIndex.h"

#include "TestPaths.h"
#include "TileRepaint.h"

#include "core/RecordingUi.h"
#include "core/Settings.h"
#include "core/UiScope.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "document/TarnDoc.h"
#include "document/TestObject.h"
#include "document/UndoHistory.h"
#include "measure/UnitUtils.h"
#include "objects/Rectangle.h"
#include "platform/Graphics.h"
#include "support/ProcessState.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using platform::PointF;
using platform::RectF;

// The shipped drawings hold every kind of object, joined hollow walls, groups and pictures: every
// tile repainted from the index matches the same tile of a whole paint.
class PaintIndexSamples : public ::testing::TestWithParam<const char *>
{
protected:
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    CTarnDoc doc;
};

TEST_P(PaintIndexSamples, EveryTileMatchesTheWholePaint)
{
    ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral(VELLUMET_SAMPLES "/") + QString::fromLatin1(GetParam())));
    CLayers &layers = *doc.store();
    const int w = drawingState().drawingWidth;
    const int h = drawingState().drawingHeight;
    for (const float zoom : {1.0f, 2.5f}) {
        CPaintIndex index;
        const QImage whole = wholePaint(layers, zoom, QSize(int(w * zoom), int(h * zoom)));
        ASSERT_EQ(tileDifference(doc, index, zoom, whole, int(48 * zoom)), "") << GetParam() << " at zoom " << zoom;
        EXPECT_TRUE(index.IsCurrent(doc)) << "the index served every tile without being rebuilt";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PaintIndexSamples, ::testing::Values("house.vdw", "apartment.vdw", "shapes.vdw"));

// A box that counts how often it is drawn and asked for its extent; an unbounded one answers
// that it may paint anywhere.
class CountingBox : public TestObject
{
public:
    explicit CountingBox(RectF bounds, bool unbounded = false) : m_unbounded(unbounded)
    {
        m_bounds = bounds;
        m_flags |= ObjectFlags::Complete;
    }
    void Draw(Graphics *, int) override { ++draws; }
    RectF PaintedExtent() const override
    {
        ++extents;
        return m_unbounded ? Unbounded() : m_bounds;
    }
    int draws = 0;
    mutable int extents = 0;

private:
    bool m_unbounded;
};

TEST(PaintIndex, LaterRepaintsVisitOnlyWhatReachesTheirArea)
{
    ProcessState processState;
    CTarnDoc doc;
    doc.SetStore(std::make_unique<CLayers>());
    CLayers &layers = *doc.store();
    layers.displayFlags.fill(1);
    layers.lists[0] = std::make_unique<CLinkList>();
    layers.lists[4] = std::make_unique<CLinkList>();
    std::vector<std::unique_ptr<CountingBox>> boxes;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            boxes.push_back(std::make_unique<CountingBox>(RectF(i * 20.0f, j * 20.0f, 10, 10)));
            layers.lists[(i + j) % 2 == 0 ? 0 : 4]->Append(boxes.back().get());
        }
    boxes.push_back(std::make_unique<CountingBox>(RectF(5000, 5000, 1, 1), true));
    layers.lists[4]->Append(boxes.back().get());
    // A node without an object goes on the way.
    layers.lists[0]->Append(nullptr);
    const int before = layers.lists[0]->count();

    CPaintIndex index;
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    platform::Graphics g(&image);
    const RectF area(195, 195, 30, 30); // the boxes at (200, 200), (200, 220), (220, 200), (220, 220)
    index.Paint(g, doc, area);
    EXPECT_EQ(layers.lists[0]->count(), before - 1);
    for (auto &box : boxes) {
        EXPECT_EQ(box->extents, 1);
        box->extents = box->draws = 0;
    }

    index.Paint(g, doc, area);
    int drawn = 0;
    for (auto &box : boxes) {
        EXPECT_EQ(box->extents, 0) << "the second repaint asks no object for its extent";
        drawn += box->draws;
    }
    EXPECT_EQ(drawn, 5) << "four boxes in the area and the one that may paint anywhere";
    EXPECT_EQ(boxes.back()->draws, 1);
    EXPECT_EQ(boxes[10 * 40 + 10]->draws, 1);
    EXPECT_EQ(boxes[11 * 40 + 11]->draws, 1);

    // Areas beside the grid, or far beyond it, hold only the box that may paint anywhere.
    for (const RectF &off : {RectF(-500, -500, 100, 100), RectF(900, 0, 50, 50), RectF(3e9f, 3e9f, 10, 10)}) {
        for (auto &box : boxes)
            box->draws = 0;
        index.Paint(g, doc, off);
        int offDrawn = 0;
        for (auto &box : boxes)
            offDrawn += box->draws;
        EXPECT_EQ(offDrawn, 1) << off.X;
        EXPECT_EQ(boxes.back()->draws, 1) << off.X;
    }

    for (auto &list : layers.lists)
        if (list)
            while (list->count() > 0) {
                list->ResetToTail();
                list->Remove();
            }
}

// After each kind of change a repaint shows the drawing as it now is.
class PaintIndexChanges : public ::testing::Test
{
protected:
    static constexpr int Size = 400;

    PaintIndexChanges()
    {
        settings().HandleSize = 16;
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        auto store = std::make_unique<CLayers>();
        store->displayFlags.fill(1);
        store->enabledFlags.fill(1);
        store->lists[0] = std::make_unique<CLinkList>();
        store->lists[2] = std::make_unique<CLinkList>();
        doc.SetStore(std::move(store));
        far = addBox(0, {300, 300}, {360, 360}, 0xFF2080C0);
        near = addBox(2, {20, 20}, {80, 80}, 0xFFC08020);
    }

    CRectangle *addBox(int slot, PointF a, PointF b, platform::ARGB color)
    {
        const platform::Brush fill(color);
        const platform::Pen pen(0xFF000000, 2.0f);
        auto box = std::make_unique<CRectangle>(&pen, &fill);
        box->AddPoint(a);
        box->TrackPoint(b);
        EXPECT_TRUE(box->FinishCreate(true));
        box->SetLayer(slot);
        CRectangle *raw = box.release();
        doc.store()->lists[slot]->Append(raw);
        return raw;
    }
    CLayers &layers() { return *doc.store(); }

    // A repaint of `region` (drawing units; by default the top-left quarter, where `near` is and
    // `far` is not) from the index, against one that walks the store.
    void expectIndexShowsTheDrawing(const char *label, float zoom = 1.0f,
                                    QRectF region = QRectF(0, 0, Size / 2, Size / 2))
    {
        QImage target(int(Size * zoom), int(Size * zoom), QImage::Format_ARGB32_Premultiplied);
        const QRect window = QRectF(region.topLeft() * zoom, region.size() * zoom).toRect();
        const QImage fromIndex = repaint(target, doc, zoom, window, &index);
        const QImage walked = repaint(target, doc, zoom, window, nullptr);
        EXPECT_EQ(firstDifference(fromIndex, walked), "") << label;
    }

    ProcessState processState;
    CTarnDoc doc;
    CPaintIndex index;
    CRectangle *far = nullptr;
    CRectangle *near = nullptr;
};

TEST_F(PaintIndexChanges, ARepaintShowsTheDrawingAsItNowIs)
{
    // Between (300, 300) and (40, 40), the corner of the quarter that is repainted.
    bool farIsFar = true;
    const auto moveFar = [&] {
        far->SetHandle(0);
        const float d = farIsFar ? -260.0f : 260.0f;
        far->MoveHandle(PointF(d, d), nullptr, false);
        farIsFar = !farIsFar;
    };
    struct Case {
        const char *label;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"moved by an immediate edit",
         [&] {
             doc.EditStart(true);
             moveFar();
         }},
        {"appended without a word",
         [&] {
             addBox(0, {120, 10}, {150, 30}, 0xFF40A040);
         }},
        {"selected, so its handles show",
         [&] {
             near->Select(true);
             doc.NoteDrawingChanged();
         }},
        {"its layer hidden", [&] { layers().displayFlags[2] = 0; }},
        {"moved while an edit is open",
         [&] {
             doc.EditStart(false);
             moveFar();
         }},
        // A drag moves the object at every step of one open edit, with repaints in between.
        {"moved again in the same edit", moveFar},
        {"and back", moveFar},
        {"the edit closed", [&] { doc.EditFinished(true); }},
        {"undone", [&] { doc.history().Undo(); }},
    };
    expectIndexShowsTheDrawing("before any change");
    for (const Case &c : cases) {
        c.change();
        expectIndexShowsTheDrawing(c.label);
    }
    // Handles keep their size on screen, so their extent in drawing units follows the zoom.
    layers().displayFlags[2] = 1;
    layers().lists[2]->FirstObject()->Select(true);
    doc.NoteDrawingChanged();
    // Right of the box, where only its handles reach, and further at a smaller zoom.
    const QRectF besideTheBox(110, 0, 30, 100);
    expectIndexShowsTheDrawing("handles at zoom 1", 1.0f, besideTheBox);
    expectIndexShowsTheDrawing("handles at a quarter", 0.25f, besideTheBox);
}

// On screen an object whose painted extent is smaller than a device pixel is a dot of its colour:
// the picture differs from the full one only within the pixels of such objects, and each of them
// leaves its dot.
TEST(PaintIndex, OnScreenOnlyObjectsSmallerThanAPixelBecomeDots)
{
    ProcessState processState;
    CTarnDoc doc;
    doc.SetStore(std::make_unique<CLayers>());
    CLayers &layers = *doc.store();
    layers.displayFlags.fill(1);
    layers.enabledFlags.fill(1);
    layers.lists[0] = std::make_unique<CLinkList>();
    const auto add = [&](PointF a, PointF b, const platform::Pen *pen, platform::ARGB fill) {
        const platform::Brush brush(fill);
        auto box = std::make_unique<CRectangle>(pen, &brush);
        box->AddPoint(a);
        box->TrackPoint(b);
        EXPECT_TRUE(box->FinishCreate(true));
        CRectangle *raw = box.release();
        layers.lists[0]->Append(raw);
        return raw;
    };
    const platform::Pen pen(0xFF000000, 2.0f);
    const platform::Pen thin(0xFF2040C0, 0.4f);
    add({20, 20}, {420, 300}, &pen, 0xFFC08020);
    add({500, 600}, {900, 950}, &pen, 0xFF2080C0);
    // Smaller than a tenth of a unit at a zoom of a tenth, one of them on a large box.
    struct Tiny {
        CRectangle *box;
        QRgb dot;
    };
    const Tiny tiny[] = {{add({600, 100}, {603, 104}, nullptr, 0xFF208020), 0xFF208020},
                         {add({100, 100}, {103, 102}, nullptr, 0xFFA02020), 0xFFA02020},
                         {add({300, 800}, {302, 802}, &thin, 0xFFFFFFFF), 0xFF2040C0}};
    constexpr float Zoom = 0.1f;
    const QRect window(0, 0, 100, 100);
    QImage target(window.size(), QImage::Format_ARGB32_Premultiplied);
    CPaintIndex index;
    const QImage full = repaint(target, doc, Zoom, window, &index, CPaintIndex::Detail::Full);
    const QImage screen = repaint(target, doc, Zoom, window, &index, CPaintIndex::Detail::Screen);
    std::vector<QRect> dotted;
    for (const Tiny &t : tiny) {
        const RectF e = t.box->PaintedExtent();
        ASSERT_LT(e.Width * Zoom, 1.0f);
        const QRect pixels = QRectF(e.X * Zoom, e.Y * Zoom, e.Width * Zoom, e.Height * Zoom).toAlignedRect();
        dotted.push_back(pixels.adjusted(-1, -1, 1, 1));
        bool dot = false;
        for (int y = dotted.back().top(); y <= dotted.back().bottom(); ++y)
            for (int x = dotted.back().left(); x <= dotted.back().right(); ++x)
                dot = dot || screen.pixel(x, y) == t.dot;
        EXPECT_TRUE(dot) << "the dot of the object at " << e.X << ", " << e.Y;
    }
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            if (full.pixel(x, y) == screen.pixel(x, y))
                continue;
            ++differing;
            const bool inDot = std::any_of(dotted.begin(), dotted.end(), [&](const QRect &r) { return r.contains(x, y); });
            EXPECT_TRUE(inDot) << "pixel (" << x << ", " << y << ") changed outside every object smaller than a pixel";
        }
    EXPECT_GT(differing, 0);
    for (auto &list : layers.lists)
        if (list)
            list->DeleteObjects();
}

} // namespace
