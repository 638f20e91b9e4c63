#include "RecordBytes.h"
#include "TestBox.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "measure/UnitUtils.h"
#include "objects/Blinds.h"
#include "objects/ObjectFactory.h"
#include "objects/PolygonBlinds.h"
#include "objects/StudSettings.h"
#include "platform/Graphics.h"
#include "support/Canvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace
{

class BlindsTest : public ::testing::Test
{
protected:
    BlindsTest() : canvas(blankCanvas(240, 200, Background))
    {
        ScaleSetting = 96;
        settings().ShowDimensions = false;
        settings().HandleSize = 12;
        viewState().ZoomFactor = 1.0f;
    }
    ~BlindsTest() override
    {
        ScaleSetting = m_scale;
        studSettings() = m_studs;
    }

    static constexpr QRgb Background = 0xFF808080;

    // A box of studs dragged from a to b with the given settings.
    std::unique_ptr<CBlinds> dragBlinds(PointF a, PointF b, int design, int width, int height, int spacing)
    {
        studSettings() = {design, width, height, spacing};
        auto blinds = std::make_unique<CBlinds>(&pen, &brush);
        blinds->AddPoint(a);
        blinds->TrackPoint(b);
        blinds->FinishCreate(true);
        return blinds;
    }

    // The record of a stud object whose outline is the polygon through the corners.
    static QByteArray studRecord(const std::vector<PointF> &corners, int design, int width, int height, int spacing)
    {
        RecordBytes b;
        b.header(0x101, 0, 0, 0, 0.0f, 0, QString());
        b.tag("BSH").u32(0xFFFF0000);
        b.tag("PEN").u32(0xFF000000).i32(0).f32(1.0f).i32(0).i32(0);
        b.i32(qint32(corners.size()));
        for (PointF p : corners)
            b.f32(p.X).f32(p.Y);
        for (size_t i = 0; i < corners.size(); ++i)
            b.u8(i == 0 ? 0 : i + 1 == corners.size() ? 0x81 : 1);
        b.i32(height).i32(width).i32(spacing).i32(design);
        return b;
    }

    template <class Kind>
    std::unique_ptr<Kind> loaded(const std::vector<PointF> &corners, int design, int width, int height, int spacing)
    {
        auto object = std::make_unique<Kind>();
        EXPECT_TRUE(loadRecord(*object, studRecord(corners, design, width, height, spacing)));
        return object;
    }

    // The stud rectangles of the stud path, top to bottom, then left to right.
    static std::vector<RectF> studsOf(const CBlinds &blinds)
    {
        const std::span<const PointF> p = blinds.StudPath().Points();
        std::vector<RectF> rects;
        for (size_t i = 0; i + 3 < p.size(); i += 4) {
            const float x0 = std::min({p[i].X, p[i + 1].X, p[i + 2].X, p[i + 3].X});
            const float y0 = std::min({p[i].Y, p[i + 1].Y, p[i + 2].Y, p[i + 3].Y});
            const float x1 = std::max({p[i].X, p[i + 1].X, p[i + 2].X, p[i + 3].X});
            const float y1 = std::max({p[i].Y, p[i + 1].Y, p[i + 2].Y, p[i + 3].Y});
            rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
        }
        std::sort(rects.begin(), rects.end(),
                  [](const RectF &a, const RectF &b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
        return rects;
    }

    void paint(CDrawObject &object) { paintOnto(canvas, object, DrawMode::Full); }

    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    QImage canvas;
    const Pen pen{0xFF000000, 1.0f};
    const Brush brush{0xFFFF0000};

private:
    int m_scale = ScaleSetting;
    StudSettings m_studs = studSettings();
};

TEST_F(BlindsTest, ADraggedBoxGetsWholeStudsFromItsCornerWhileOneMoreFits)
{
    // At 1:96, 960 is 10 drawing pixels and 480 is 5.
    struct Case {
        const char *name;
        int design;
        float height;
        std::vector<RectF> studs;
    };
    const Case cases[] = {
        {"bars across", 0, 50, {{20, 30, 100, 10}, {20, 45, 100, 10}, {20, 60, 100, 10}}},
        // 40 high: 30 is not below 40 - 10.
        {"bars across, lower box", 0, 40, {{20, 30, 100, 10}, {20, 45, 100, 10}}},
        {"bars down",
         1,
         50,
         {{20, 30, 10, 50}, {35, 30, 10, 50}, {50, 30, 10, 50}, {65, 30, 10, 50}, {80, 30, 10, 50}, {95, 30, 10, 50}}},
        {"a column of studs", 2, 50, {{20, 30, 10, 10}, {20, 45, 10, 10}, {20, 60, 10, 10}}},
        {"a row of studs",
         3,
         50,
         {{20, 30, 10, 10}, {35, 30, 10, 10}, {50, 30, 10, 10}, {65, 30, 10, 10}, {80, 30, 10, 10}, {95, 30, 10, 10}}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CBlinds> blinds = dragBlinds({20, 30}, {120, 30 + c.height}, c.design, 960, 960, 480);
        ASSERT_TRUE(blinds->IsComplete()) << c.name;
        EXPECT_EQ(blinds->GetBounds(), RectF(20, 30, 100, c.height)) << c.name;
        EXPECT_TRUE(blinds->GetPoints().empty()) << c.name;
        EXPECT_EQ(studsOf(*blinds), c.studs) << c.name;
    }
}

TEST_F(BlindsTest, AFlatBoxIsRefusedWithABeep)
{
    std::unique_ptr<CBlinds> blinds = dragBlinds({20, 100}, {120, 100}, 0, 960, 960, 480);
    EXPECT_FALSE(blinds->IsComplete());
    EXPECT_EQ(recorder.beeps(), 1);
}

TEST_F(BlindsTest, TheLayoutStartsOnePixelInsideAndKeepsToTheOutline)
{
    // Laid out again from the bitmap (here by loading), the bars of a box start one pixel inside
    // it and stop one pixel before its right edge; the rows step from there.
    const std::vector<PointF> box = {{20, 30}, {120, 30}, {120, 80}, {20, 80}};
    std::unique_ptr<CBlinds> blinds = loaded<CBlinds>(box, 0, 960, 960, 480);
    const std::vector<RectF> expected = {{21, 31, 98, 10}, {21, 46, 98, 10}, {21, 61, 98, 10}};
    EXPECT_EQ(studsOf(*blinds), expected);
    EXPECT_EQ(blinds->GetBounds(), RectF(20, 30, 100, 50));
}

TEST_F(BlindsTest, AConcaveOutlineGetsABarInEverySpanOrOnlyInTheFirst)
{
    // A U open at the top: rows above y = 60 cross the two arms.
    const std::vector<PointF> u = {{0, 0}, {30, 0}, {30, 60}, {70, 60}, {70, 0}, {100, 0}, {100, 100}, {0, 100}};
    ScaleSetting = 1;
    std::unique_ptr<CBlinds> box = loaded<CBlinds>(u, 0, 10, 10, 5);
    std::unique_ptr<CPolygonBlinds> polygon = loaded<CPolygonBlinds>(u, 0, 10, 10, 5);
    auto rowsAt = [](const std::vector<RectF> &studs, float y) {
        std::vector<RectF> row;
        for (const RectF &r : studs)
            if (r.Y == y)
                row.push_back(r);
        return row;
    };
    for (float y : {1.0f, 16.0f, 31.0f, 46.0f}) {
        const std::vector<RectF> boxRow = rowsAt(studsOf(*box), y);
        const std::vector<RectF> polygonRow = rowsAt(studsOf(*polygon), y);
        ASSERT_EQ(boxRow.size(), 1u) << y;
        EXPECT_EQ(boxRow[0], RectF(1, y, 29, 10)) << y;
        ASSERT_EQ(polygonRow.size(), 2u) << y;
        EXPECT_EQ(polygonRow[0], RectF(1, y, 29, 10)) << y;
        EXPECT_EQ(polygonRow[1], RectF(71, y, 28, 10)) << y;
    }
    // Below the arms one bar spans the whole width in both.
    EXPECT_EQ(rowsAt(studsOf(*box), 61.0f), std::vector<RectF>{RectF(1, 61, 98, 10)});
    EXPECT_EQ(rowsAt(studsOf(*polygon), 61.0f), std::vector<RectF>{RectF(1, 61, 98, 10)});
    // The same with columns: the column through the gap of the U gets one bar below it.
    std::unique_ptr<CPolygonBlinds> columns = loaded<CPolygonBlinds>(u, 1, 10, 10, 5);
    for (const RectF &r : studsOf(*columns)) {
        EXPECT_EQ(r.Width, 10.0f);
        if (r.X > 30 && r.X + 10 < 70)
            EXPECT_GE(r.Y, 60.0f) << r.X;
    }
}

TEST_F(BlindsTest, RotatedStudsStayLevelAndInsideTheTurnedOutline)
{
    std::unique_ptr<CBlinds> blinds = dragBlinds({60, 60}, {180, 140}, 0, 960, 960, 480);
    blinds->Rotate(45.0f, nullptr);
    const std::vector<RectF> studs = studsOf(*blinds);
    ASSERT_GE(studs.size(), 5u);
    for (const RectF &r : studs) {
        EXPECT_EQ(r.Height, 10.0f);
        // Every corner, one and a half pixels in, lies inside the turned outline.
        for (PointF corner :
             {PointF(r.X + 1.5f, r.Y + 1.5f), PointF(r.X + r.Width - 1.5f, r.Y + 1.5f),
              PointF(r.X + 1.5f, r.Y + r.Height - 1.5f), PointF(r.X + r.Width - 1.5f, r.Y + r.Height - 1.5f)})
            EXPECT_TRUE(blinds->GetPath().IsVisible(corner)) << corner.X << "," << corner.Y;
    }
    // Rows near the middle of the diamond are wider than those near its top.
    EXPECT_GT(studs[studs.size() / 2].Width, studs.front().Width);
}

TEST_F(BlindsTest, SingleStudsFollowTheLeftEdgeOfTheOutline)
{
    ScaleSetting = 1;
    // A triangle whose left edge runs from (50, 0) down to (0, 100).
    std::unique_ptr<CBlinds> blinds = loaded<CBlinds>({{50, 0}, {100, 100}, {0, 100}}, 2, 10, 10, 5);
    const std::vector<RectF> studs = studsOf(*blinds);
    ASSERT_GE(studs.size(), 4u);
    for (size_t i = 0; i < studs.size(); ++i) {
        EXPECT_EQ(studs[i].Width, 10.0f);
        EXPECT_EQ(studs[i].Height, 10.0f);
        // The left edge at the stud's top: x = 50 - y / 2.
        EXPECT_GE(studs[i].X, 50 - studs[i].Y / 2) << i;
        EXPECT_LE(studs[i].X, 50 - studs[i].Y / 2 + 3) << i;
        if (i > 0)
            EXPECT_LT(studs[i].X, studs[i - 1].X) << i;
    }
    // A rectangle: every row's stud at its left edge.
    std::unique_ptr<CBlinds> box = loaded<CBlinds>({{0, 0}, {80, 0}, {80, 60}, {0, 60}}, 2, 10, 10, 5);
    for (const RectF &r : studsOf(*box))
        EXPECT_EQ(r.X, 1.0f);
}

TEST_F(BlindsTest, PolygonStudsUseTheStoredSizesAsPixelsAndTheirBoundsFrameTheStuds)
{
    ScaleSetting = 2;
    const std::vector<PointF> square = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    std::unique_ptr<CBlinds> box = loaded<CBlinds>(square, 0, 20, 20, 10);
    std::unique_ptr<CPolygonBlinds> polygon = loaded<CPolygonBlinds>(square, 0, 20, 20, 10);
    EXPECT_EQ(studsOf(*box).front().Height, 10.0f);
    EXPECT_EQ(studsOf(*polygon).front().Height, 20.0f);
    EXPECT_EQ(box->GetBounds(), RectF(0, 0, 200, 200));
    const RectF studBounds = polygon->StudPath().GetBounds();
    EXPECT_EQ(polygon->GetBounds(), studBounds);
    EXPECT_NE(studBounds, RectF(0, 0, 200, 200));
    const std::span<const RectF> handles = polygon->GetHandleRects();
    EXPECT_EQ(handles[0].X + handles[0].Width, studBounds.X);
    EXPECT_EQ(handles[2].X, studBounds.X + studBounds.Width);
}

TEST_F(BlindsTest, APolygonIsClickedVertexByVertex)
{
    studSettings() = {1, 10, 10, 10};
    CPolygonBlinds polygon(&pen, &brush);
    polygon.AddPoint({10, 10});
    polygon.AddVertex({110, 10});
    polygon.AddVertex({110, 90});
    polygon.TrackPoint({10, 90});
    ASSERT_TRUE(polygon.FinishCreate(true));
    EXPECT_EQ(polygon.Design(), 1);
    const std::vector<RectF> studs = studsOf(polygon);
    ASSERT_FALSE(studs.empty());
    EXPECT_EQ(studs.front(), RectF(11, 11, 10, 78));
}

TEST_F(BlindsTest, EditsLayTheStudsOutAgainAndAMoveCarriesThem)
{
    std::unique_ptr<CBlinds> blinds = dragBlinds({20, 30}, {120, 80}, 0, 960, 960, 480);
    blinds->SetHandle(0);
    blinds->MoveHandle({10, 5}, nullptr, false);
    std::vector<RectF> moved = studsOf(*blinds);
    EXPECT_EQ(moved.front(), RectF(30, 35, 100, 10));
    EXPECT_EQ(moved.size(), 3u);
    // Dragging the bottom-right corner down makes room for more rows.
    blinds->SetHandle(3);
    blinds->MoveHandle({0, 50}, nullptr, false);
    EXPECT_NEAR(blinds->GetBounds().Height, 100.0f, 0.1f);
    EXPECT_EQ(studsOf(*blinds).size(), 6u);
    // A flip lays out again from the flipped outline.
    blinds->Flip(1, -1, nullptr);
    EXPECT_EQ(studsOf(*blinds).size(), 6u);
    // A copy of the box kind lays its studs out again; a polygon copy takes them as they are.
    std::unique_ptr<CDrawObject> copy = blinds->Clone();
    EXPECT_EQ(studsOf(static_cast<CBlinds &>(*copy)), studsOf(*blinds));
    blinds->SetLocked(true);
    blinds->Rotate(30.0f, nullptr);
    EXPECT_EQ(studsOf(*blinds), studsOf(static_cast<CBlinds &>(*copy)));
}

TEST_F(BlindsTest, OnlyTheStudsArePaintedNeverTheOutline)
{
    std::unique_ptr<CBlinds> blinds = dragBlinds({20, 30}, {120, 80}, 0, 960, 960, 480);
    paint(*blinds);
    EXPECT_EQ(canvas.pixel(70, 35), 0xFFFF0000u); // inside a bar
    EXPECT_EQ(canvas.pixel(70, 42), Background);  // between bars
    EXPECT_EQ(canvas.pixel(70, 75), Background);  // below the last bar, inside the outline
    EXPECT_EQ(canvas.pixel(20, 78), Background);  // the outline's edge
    canvas.fill(Background);
    blinds->SetPlaced(false);
    paint(*blinds);
    EXPECT_EQ(canvas.pixel(70, 35), GhostFillGrey);
}

TEST_F(BlindsTest, EverythingPaintedLiesInThePaintedExtent)
{
    // The view skips objects by their painted extent, so no stud may reach beyond it, also on
    // fractional and negative positions where the layout's whole pixels round outwards.
    ScaleSetting = 1;
    // A pen of width 0 draws no outline and adds nothing to the extent; the fill alone must fit.
    const Pen pens[] = {Pen(0xFF000000, 3.0f), Pen(0xFF000000, 0.0f)};
    const std::vector<PointF> shapes[] = {
        {{-20.6f, -10.3f}, {60.4f, -10.3f}, {60.4f, 50.8f}, {-20.6f, 50.8f}},
        {{-5.5f, 20.5f}, {70.25f, -15.75f}, {40.5f, 60.5f}},
        // Single studs larger than the outline is wide near its point stick out of it.
        {{20.0f, -40.0f}, {60.0f, 60.0f}, {-20.0f, 60.0f}},
    };
    int ink = 0;
    for (const std::vector<PointF> &shape : shapes) {
        for (int design : {0, 1, 2, 3}) {
            const int size = design >= 2 ? 30 : 6;
            std::unique_ptr<CBlinds> kinds[] = {
                loaded<CBlinds>(shape, design, size, size, 3), loaded<CPolygonBlinds>(shape, design, size, size, 3),
                loaded<CBlinds>(shape, design, size, size, 3), loaded<CPolygonBlinds>(shape, design, size, size, 3)};
            for (size_t k = 0; k < std::size(kinds); ++k) {
                std::unique_ptr<CBlinds> &blinds = kinds[k];
                blinds->SetPenStyle(&pens[k / 2]);
                blinds->Rotate(20.0f, nullptr);
                canvas.fill(Background);
                {
                    Graphics g(&canvas);
                    g.TranslateTransform(100, 100);
                    blinds->Draw(&g, DrawMode::Full);
                }
                RectF e = blinds->PaintedExtent();
                e.X += 100;
                e.Y += 100;
                const QRect reach = QRectF(e.X, e.Y, e.Width, e.Height).toAlignedRect().adjusted(-1, -1, 1, 1);
                int stray = 0;
                for (int y = 0; y < canvas.height(); ++y)
                    for (int x = 0; x < canvas.width(); ++x) {
                        if (canvas.pixel(x, y) == Background)
                            continue;
                        ++ink;
                        stray += reach.contains(x, y) ? 0 : 1;
                    }
                EXPECT_EQ(stray, 0) << design << " " << blinds->GetType();
            }
        }
    }
    EXPECT_GT(ink, 1000);
}

TEST_F(BlindsTest, RecordsRoundTripByteForByteAndLayTheStudsOutOnLoading)
{
    const QByteArray record = studRecord({{10, 10}, {110, 10}, {110, 70}, {10, 70}}, 0, 960, 960, 480);
    for (int code : {20, 21}) {
        std::unique_ptr<CDrawObject> object = CObjectFactory::Create(code);
        ASSERT_NE(object, nullptr);
        qint64 consumed = 0;
        ASSERT_TRUE(loadRecord(*object, record, &consumed)) << code;
        EXPECT_EQ(consumed, record.size());
        auto &blinds = static_cast<CBlinds &>(*object);
        EXPECT_EQ(blinds.StudHeight(), 960);
        EXPECT_EQ(blinds.StudWidth(), 960);
        EXPECT_EQ(blinds.Spacing(), 480);
        EXPECT_EQ(blinds.Design(), 0);
        EXPECT_FALSE(studsOf(blinds).empty() && code == 20) << code;
        EXPECT_EQ(recordOf(*object), record) << code;
        for (qsizetype cut = 1; cut <= record.size(); ++cut) {
            std::unique_ptr<CDrawObject> damaged = CObjectFactory::Create(code);
            EXPECT_FALSE(loadRecord(*damaged, record.left(record.size() - cut))) << code << " cut " << cut;
        }
    }
}

TEST_F(BlindsTest, SizesThatCannotStepOnOrOutlinesTooLargeLayOutNoStuds)
{
    struct Case {
        const char *name;
        int scale;
        std::vector<PointF> outline;
        int design, width, height, spacing;
    };
    const std::vector<PointF> box = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Case cases[] = {
        // At 1:1000 the stored 600 is no pixel at all: bars of no height at no spacing.
        {"scale beyond the sizes", 1000, box, 0, 600, 600, 600},
        {"columns beyond the sizes", 1000, box, 1, 600, 600, 600},
        {"negative spacing", 1, box, 0, 10, 10, -10},
        {"unknown design", 1, box, 7, 10, 10, 10},
        {"outline larger than any bitmap", 1, {{0, 0}, {1.0e7f, 0}, {1.0e7f, 1.0e7f}, {0, 1.0e7f}}, 0, 10, 10, 10},
        {"outline far away", 1, {{3.0e9f, 0}, {3.1e9f, 0}, {3.1e9f, 10}, {3.0e9f, 10}}, 0, 1, 1, 1},
    };
    for (const Case &c : cases) {
        ScaleSetting = c.scale;
        std::unique_ptr<CBlinds> blinds = loaded<CBlinds>(c.outline, c.design, c.width, c.height, c.spacing);
        EXPECT_EQ(blinds->StudPath().GetPointCount(), 0) << c.name;
        std::unique_ptr<CPolygonBlinds> polygon =
            loaded<CPolygonBlinds>(c.outline, c.design, c.width / c.scale, c.height / c.scale, c.spacing / c.scale);
        if (c.scale > 1)
            EXPECT_EQ(polygon->StudPath().GetPointCount(), 0) << c.name;
        // Dragged out at such a scale, the box is made without studs.
        std::unique_ptr<CBlinds> dragged = dragBlinds({0, 0}, {50, 50}, c.design, c.width, c.height, c.spacing);
        EXPECT_TRUE(dragged->IsComplete()) << c.name;
    }
}

} // namespace
