/*
 * Checks the scrolling drawing view through the fixture's window by asserting on window pixels and
 * scroll bar state after commands, wheel and mouse events: the drawing-to-window mapping, rulers,
 * grid dots, page breaks, layer order, zoom steps, fit-to-sheet and the cached and off-screen
 * pictures. Each fixture test changes settings(), viewState() or drawingState() and then calls
 * UpdateScrollSizes or a command, so the view picks up the change before grab() paints it. The
 * last three tests call RulerImages and GridImage directly, without a view.
 */
#include "ViewFixture.h"

#include "objects/ImageLib.h"
#include "platform/Image.h"
#include "view/GridImage.h"
#include "view/RulerImages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QTest>

namespace
{
using platform::PointF;

// Every case maps forward and back, so both directions must agree. Worked numbers: with rulers at
// zoom 2, drawing (10, 20) becomes 18 + 2·10 = 38 and 18 + 2·20 = 58; without rulers at zoom 2,
// scrolled by (100, 40), drawing (60, 30) becomes 120 − 100 = 20 and 60 − 40 = 20.
TEST_F(ViewFixture, DrawingPointsLandWhereTheMappingSays)
{
    struct Case {
        const char *label;
        bool rulers;
        float zoom;
        QPoint scroll;
        PointF drawing;
        PointF window;
    };
    const Case cases[] = {
        {"origin with rulers", true, 1, {0, 0}, {0, 0}, {18, 18}},
        {"origin without rulers", false, 1, {0, 0}, {0, 0}, {0, 0}},
        {"zoomed in", true, 2, {0, 0}, {10, 20}, {38, 58}},
        {"zoomed and scrolled", false, 2, {100, 40}, {60, 30}, {20, 20}},
    };
    for (const Case &c : cases) {
        settings().ShowScale = c.rulers;
        viewState().ZoomFactor = c.zoom;
        // The scroll range has to be recomputed for the new zoom before scrollTo, or the scroll
        // value may be clamped to the old range.
        view->UpdateScrollSizes();
        scrollTo(c.scroll.x(), c.scroll.y());
        const PointF w = view->DrawingToWindow(c.drawing);
        EXPECT_FLOAT_EQ(w.X, c.window.X) << c.label;
        EXPECT_FLOAT_EQ(w.Y, c.window.Y) << c.label;
        const PointF back = view->WindowToDrawing(QPointF(w.X, w.Y));
        EXPECT_FLOAT_EQ(back.X, c.drawing.X) << c.label;
        EXPECT_FLOAT_EQ(back.Y, c.drawing.Y) << c.label;
    }
}

// The 10 by 10 box at zoom 1 covers window pixels 18 to 27 with rulers. Pixel 28, on its edge, is
// not checked, and pixel 29 must already be white sheet.
TEST_F(ViewFixture, TheSheetIsDrawnAtItsMappedPlace)
{
    addBox(0, {0, 0}, {10, 10});
    settings().ShowScale = true;
    view->UpdateScrollSizes();
    QImage shown = grab();
    EXPECT_EQ(shown.pixel(18, 18), BoxColor) << "drawing point (0, 0) at window (18, 18)";
    EXPECT_EQ(shown.pixel(27, 27), BoxColor);
    EXPECT_EQ(shown.pixel(29, 29), White);

    // ShowRulers toggles the rulers, which are on at this point, so the sheet moves 18 pixels left
    // and the box now ends before pixel 12.
    view->OnCommand(CommandId::ShowRulers);
    shown = grab();
    EXPECT_EQ(shown.pixel(0, 0), BoxColor) << "without rulers the sheet starts at the corner";
    EXPECT_EQ(shown.pixel(12, 12), White);
}

// At zoom 2 the 100 by 100 box covers sheet pixels 0 to 200. After a scroll of 50 it spans window
// x 18 − 50 = −32 to 168, so part of it lies under the vertical ruler.
TEST_F(ViewFixture, RulersLieOverTheSheetAndMoveWithTheScroll)
{
    settings().ShowScale = true;
    view->OnCommand(CommandId::Zoom); // 800 x 600: wider than the window, so it scrolls
    addBox(0, {0, 0}, {100, 100});
    scrollTo(50, 0);
    const QImage shown = grab();
    // The box reaches under the vertical ruler; the ruler wins.
    EXPECT_EQ(shown.pixel(5, 100), RulerYellow);
    EXPECT_EQ(shown.pixel(18, 100), BoxColor);
    // A major tick every 100 pixels at zoom 2: sheet x 100 is window x 18 + 200 - 50.
    EXPECT_EQ(shown.pixel(168, 14), Black);
    // Column 160 at row 10 is in the upper part of the ruler, which the test expects to stay free
    // of black there.
    EXPECT_NE(shown.pixel(160, 10), Black);
}

// The move is sent straight to the viewport, so no real cursor is needed. The marks are expected
// in the rulers' outer pixels (row 3 and column 3) at the pointer's window coordinates.
TEST_F(ViewFixture, RedMarksFollowTheMouseInTheRulers)
{
    settings().ShowScale = true;
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 300), QPointF(200, 300), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->lastMousePoint(), QPoint(200, 300));
    const QImage shown = grab();
    EXPECT_EQ(shown.pixel(200, 3), Red);
    EXPECT_EQ(shown.pixel(3, 300), Red);
    EXPECT_NE(shown.pixel(200, 17), Red) << "the marks stop two pixels short of the sheet";
}

// A frameLeft of −1 stands for a left frame edge outside the window, so that check is skipped.
// With rulers the 400 pixel wide sheet starts at 18, its frame lies at 17 and 418, and grey starts
// at 419. Columns up to 599 and rows down to 499 are expected to be grey.
TEST_F(ViewFixture, GreyBandsAndTheFrameSurroundASmallSheet)
{
    struct Case {
        const char *label;
        bool rulers;
        int frameLeft;  // window x of the frame's left edge
        int frameRight; // window x of its right edge
        int bandStart;  // first grey column right of the sheet
    };
    const Case cases[] = {
        {"with rulers", true, 17, 418, 418 + 1},
        {"without rulers", false, -1, 400, 401},
    };
    for (const Case &c : cases) {
        settings().ShowScale = c.rulers;
        view->UpdateScrollSizes();
        const QImage shown = grab();
        if (c.frameLeft >= 0)
            EXPECT_EQ(shown.pixel(c.frameLeft, 100), Black) << c.label;
        EXPECT_EQ(shown.pixel(c.frameRight, 100), Black) << c.label;
        EXPECT_EQ(shown.pixel(c.frameRight - 1, 100), White) << c.label;
        EXPECT_EQ(shown.pixel(c.bandStart, 100), Grey) << c.label;
        EXPECT_EQ(shown.pixel(599, 100), Grey) << c.label;
        EXPECT_EQ(shown.pixel(100, 499), Grey) << c.label << ": the band below the sheet";
    }
}

// With a spacing of 3 at zoom 1, dots appear every 6 window pixels. Pixel 9 is a multiple of 3 but
// not of 6, so it stays white, and the stored spacing itself must not change.
TEST_F(ViewFixture, GridDotsUseTheDisplayedSpacingAndSnappingKeepsItsOwn)
{
    drawingState().HGridSpacing = 3.0f;
    drawingState().VGridSpacing = 3.0f;
    view->OnCommand(CommandId::ShowGrid);
    const QImage shown = grab();
    EXPECT_EQ(shown.pixel(6, 6), Black);
    EXPECT_EQ(shown.pixel(12, 18), Black);
    EXPECT_EQ(shown.pixel(9, 6), White) << "no dot at the grid spacing itself";
    EXPECT_EQ(shown.pixel(7, 6), White);
    EXPECT_FLOAT_EQ(drawingState().HGridSpacing, 3.0f);

    struct Case {
        float spacing;
        float shown;
    };
    // The expected values double a small spacing until it reaches at least 4: 0.5 → 1 → 2 → 4 and
    // 1.5 → 3 → 6. Spacings of 4 and 12 stay as they are.
    for (const Case c : {Case{0.5f, 4.0f}, Case{1.5f, 6.0f}, Case{3.0f, 6.0f}, Case{4.0f, 4.0f}, Case{12.0f, 12.0f}})
        EXPECT_FLOAT_EQ(GridImage::DisplayedSpacing(c.spacing), c.shown) << c.spacing;
}

// Zoom 2 doubles the grid spacing of 12 to 24. The checks assume no rulers here, since window x 18
// is sheet x 30 + 18 = 48.
TEST_F(ViewFixture, GridPhaseFollowsTheScroll)
{
    view->OnCommand(CommandId::Zoom); // 800 x 600, grid 24
    view->OnCommand(CommandId::ShowGrid);
    scrollTo(30, 0);
    const QImage shown = grab();
    // Sheet x 48 (a multiple of 24) is window x 18.
    EXPECT_EQ(shown.pixel(18, 24), Black);
    // Window x 24 is sheet x 54, which is not a multiple of 24, so no dot may be drawn there.
    EXPECT_EQ(shown.pixel(24, 24), White);
}

// The cases show that the factor is clamped to the range 0.125 to 8, while a factor already below
// the range still doubles (0.05 → 0.1). Restore returns to 1 from any factor.
TEST_F(ViewFixture, ZoomStepsStopAtTheirLimitsButStartFromAnyFactor)
{
    struct Case {
        const char *label;
        float before;
        int command;
        float after;
    };
    const Case cases[] = {
        {"zoom doubles", 1, CommandId::Zoom, 2},
        {"zoom at the top", 8, CommandId::Zoom, 8},
        {"zoom is limited", 6, CommandId::Zoom, 8},
        {"unzoom halves", 1, CommandId::Unzoom, 0.5f},
        {"unzoom at the bottom", 0.125f, CommandId::Unzoom, 0.125f},
        {"zoom from below the range", 0.05f, CommandId::Zoom, 0.1f},
        {"restore", 4, CommandId::Restore, 1},
    };
    for (const Case &c : cases) {
        viewState().ZoomFactor = c.before;
        drawingState().HGridSpacing = 12.0f * c.before;
        view->OnCommand(c.command);
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, c.after) << c.label;
        EXPECT_FLOAT_EQ(drawingState().HGridSpacing, 12.0f * c.after) << c.label << ": grid follows the zoom";
    }
}

TEST_F(ViewFixture, WholeDrawingFitsTheSheetBesideTheRulers)
{
    // A sheet taller than wide, so the height decides the zoom: the rulers' strip must come off it.
    drawingState().drawingWidth = 400;
    drawingState().drawingHeight = 900;
    for (const bool rulers : {false, true}) {
        settings().ShowScale = rulers;
        // Resetting the view state restarts each pass from the default zoom and scroll, so the
        // pass with rulers does not start from the first pass's fitted zoom.
        viewState() = ViewState();
        view->OnCommand(CommandId::WholeDrawing);
        const QSize client = view->viewport()->size();
        const int r = rulers ? CTarnView::RulerWidth : 0;
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "rulers " << rulers;
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "rulers " << rulers;
        const platform::PointF bottom = view->DrawingToWindow({0, 900});
        // The small tolerance allows float rounding: the bottom edge at drawing y 900 must land
        // within one pixel of the client height.
        EXPECT_LE(bottom.Y, float(client.height()) + 0.01f) << "the sheet's bottom edge is in view, rulers " << rulers;
        EXPECT_GE(bottom.Y, float(client.height() - 1)) << "and the sheet fills the height, rulers " << rulers;
        const QImage shown = grab();
        // The pixel just right of the ruler strip and near the bottom must still be white sheet,
        // not the grey band outside it.
        EXPECT_EQ(shown.pixel(r + 5, client.height() - 3), White) << "sheet, not outside, rulers " << rulers;
    }
}

// A notch is an angle delta of 120. The cases expect smaller deltas to add up until a full notch
// is reached, and each full notch to make one zoom step.
TEST_F(ViewFixture, CtrlWheelZoomsInStepsAboutThePointer)
{
    view->resize(300, 200); // smaller than the sheet at zoom 2, so the view can keep the point
    struct Case {
        const char *label;
        Qt::KeyboardModifiers mods;
        std::vector<int> notches; // angle deltas, one wheel event each
        float zoomAfter;
    };
    const Case cases[] = {
        {"one notch up zooms in", Qt::ControlModifier, {120}, 2},
        {"one notch down zooms out", Qt::ControlModifier, {-120}, 0.5f},
        {"two notches, two steps", Qt::ControlModifier, {120, 120}, 4},
        {"half notches add up to one step", Qt::ControlModifier, {60, 60}, 2},
        {"without Ctrl the wheel scrolls", Qt::NoModifier, {-120}, 1},
        {"half a notch does nothing yet", Qt::ControlModifier, {60}, 1},
    };
    const QPointF pointer(150, 90);
    for (const Case &c : cases) {
        viewState() = ViewState();
        view->UpdateScrollSizes();
        // The view starts scrolled, so keeping the point under the pointer also has to account for
        // the existing scroll offset.
        scrollTo(20, 10);
        const platform::PointF under = view->WindowToDrawing(pointer);
        for (const int delta : c.notches) {
            QWheelEvent wheel(pointer, view->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, delta),
                              Qt::NoButton, c.mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
        }
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, c.zoomAfter) << c.label;
        // The point under the pointer is only checked for zooming in. One window pixel is 1 / zoom
        // drawing units, which is the tolerance used.
        if (c.zoomAfter > 1) {
            const platform::PointF now = view->WindowToDrawing(pointer);
            EXPECT_NEAR(now.X, under.X, 1.0f / c.zoomAfter) << c.label << ": the point under the pointer stays";
            EXPECT_NEAR(now.Y, under.Y, 1.0f / c.zoomAfter) << c.label;
        }
    }
}

// With rulers at zoom 1, window (118, 68) is drawing (118 − 18, 68 − 18) = (100, 50). Zoom is
// reported once while Refresh reports nothing, so the count stays at 1.
TEST_F(ViewFixture, ThePointerAndTheZoomAreReported)
{
    std::vector<platform::PointF> moves;
    int zoomChanges = 0;
    view->onPointerMoved = [&](platform::PointF p) { moves.push_back(p); };
    view->onZoomChanged = [&] { ++zoomChanges; };
    settings().ShowScale = true;
    view->UpdateScrollSizes();
    QTest::mouseMove(view->viewport(), QPoint(118, 68));
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(moves.back().X, 100);
    EXPECT_FLOAT_EQ(moves.back().Y, 50);
    view->OnCommand(CommandId::Zoom);
    view->OnCommand(CommandId::Refresh);
    EXPECT_EQ(zoomChanges, 1);
}

// Sixteen pages make a sheet of 3264 by 4224 drawing units. Fitting it into a 300 by 200 window
// gives a factor below MinZoom, and a zoom step from there doubles that fitted factor instead of
// jumping into the range.
TEST_F(ViewFixture, WholeDrawingOfALargeSheetGoesBelowTheZoomSteps)
{
    DrawingState &state = drawingState();
    state.drawingWidth = 4 * 816;
    state.drawingHeight = 4 * 1056;
    state.pagesAcross = 4;
    state.pagesDown = 4;
    view->resize(300, 200);
    const QSize client = view->viewport()->size();
    view->OnCommand(CommandId::WholeDrawing);
    const float whole = std::min(float(client.width()) / float(state.drawingWidth),
                                 float(client.height()) / float(state.drawingHeight));
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, whole);
    EXPECT_LT(viewState().ZoomFactor, CTarnView::MinZoom);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << "the whole sheet fits";
    view->OnCommand(CommandId::Zoom);
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, 2 * whole);

    // The second part checks that Restore also resets the scroll position to the top-left corner
    // after a scroll at zoom 3.
    scrollTo(0, 0);
    viewState().ZoomFactor = 3;
    view->UpdateScrollSizes();
    scrollTo(500, 500);
    view->OnCommand(CommandId::Restore);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

// At zoom 2 the 400 by 300 sheet is 800 by 600 pixels. With the ruler strip added, the scroll
// maximum is that size minus the viewport size.
TEST_F(ViewFixture, ScrollRangeReachesTheWholeSheet)
{
    for (const bool rulers : {false, true}) {
        settings().ShowScale = rulers;
        viewState().ZoomFactor = 2;
        view->UpdateScrollSizes();
        const int r = rulers ? CTarnView::RulerWidth : 0;
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 800 + r - view->viewport()->width()) << rulers;
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 600 + r - view->viewport()->height()) << rulers;
        EXPECT_EQ(view->horizontalScrollBar()->pageStep(), 400) << "one page";
        // At full right scroll, the sheet's right edge (drawing x 400) must map exactly to the
        // viewport's right edge, so no part of the sheet is unreachable.
        scrollTo(view->horizontalScrollBar()->maximum(), 0);
        // The sheet's last column is the window's last column.
        EXPECT_FLOAT_EQ(view->DrawingToWindow({400, 0}).X, float(view->viewport()->width())) << rulers;
    }
}

// displayFlags holds one flag per layer. Clearing the flag at index 2 must remove the layer 2 box
// from the picture.
TEST_F(ViewFixture, HiddenLayersAreNotDrawn)
{
    addBox(2, {50, 50}, {100, 100});
    doc.store()->displayFlags.fill(1);
    EXPECT_EQ(grab().pixel(75, 75), BoxColor);
    doc.store()->displayFlags[2] = 0;
    EXPECT_EQ(grab().pixel(75, 75), White);
}

// Layer 4 is added first, yet it must cover layer 1. Within layer 0 the box appended later covers
// the earlier one at (60, 60), while (30, 60) is only inside the third box, which starts at 20.
TEST_F(ViewFixture, LaterLayersAndLaterObjectsLieOnTop)
{
    doc.store()->displayFlags.fill(1);
    addBox(4, {0, 0}, {50, 50}, 0xFFFF8000);
    addBox(1, {0, 0}, {50, 50}, 0xFF00A000);
    addBox(0, {20, 20}, {80, 80}, 0xFF0000A0);
    addBox(0, {40, 40}, {90, 90}, 0xFFA000A0);
    const QImage shown = grab();
    EXPECT_EQ(shown.pixel(10, 10), 0xFFFF8000) << "layer 4 over layer 1";
    EXPECT_EQ(shown.pixel(60, 60), 0xFFA000A0) << "the tail of a list over its head";
    EXPECT_EQ(shown.pixel(30, 60), 0xFF0000A0);
}

TEST_F(ViewFixture, RulerLinesAndPageBreaks)
{
    view->OnCommand(CommandId::ShowPageBreaks);
    QImage shown = grab();
    // Dotted, 3 wide, light grey at x = 200 and y = 150: some of the line is drawn, not all.
    int grey = 0;
    // Counting grey pixels along the break is expected to fall strictly between none and all 130
    // rows, which shows that the line is dotted and not solid or missing.
    for (int y = 10; y < 140; ++y)
        grey += shown.pixel(200, y) == 0xFFC0C0C0;
    EXPECT_GT(grey, 20);
    EXPECT_LT(grey, 130);
    EXPECT_EQ(shown.pixel(100, 100), White);

    // This switches page breaks off again so that only the ruler lines are drawn in the next
    // picture.
    view->OnCommand(CommandId::ShowPageBreaks);
    view->OnCommand(CommandId::ShowRulerLines);
    shown = grab();
    // Grid 12: ruler lines every 12 sheet pixels, hair lines one pixel wide.
    EXPECT_EQ(shown.pixel(12, 5), 0xFFC0C0C0);
    EXPECT_EQ(shown.pixel(5, 24), 0xFFC0C0C0);
    EXPECT_EQ(shown.pixel(6, 5), White);

    // A part repainted on its own shows what the whole paint shows there: only the lines that
    // reach the part are drawn, and dotted ones keep their phase.
    view->OnCommand(CommandId::ShowPageBreaks);
    for (const float zoom : {1.0f, 2.0f}) {
        if (zoom > 1)
            view->OnZoom();
        QImage whole(view->viewport()->size(), QImage::Format_ARGB32);
        {
            QPainter painter(&whole);
            view->Paint(painter, whole.rect());
        }
        // The parts straddle the vertical break at x 200, the horizontal break at y 150 and the
        // sheet's corner near (400, 300).
        for (const QRect &part : {QRect(190, 10, 30, 200), QRect(0, 140, 500, 25), QRect(395, 295, 20, 20)}) {
            QImage repainted = whole;
            // Filling with green first makes any pixel that Paint leaves untouched inside the part
            // show up as a difference from the whole paint.
            repainted.fill(0xFF00FF00);
            {
                QPainter painter(&repainted);
                view->Paint(painter, part);
            }
            EXPECT_EQ(repainted.copy(part), whole.copy(part)) << "zoom " << zoom << " part at " << part.x();
        }
    }
}

// Each switch is toggled twice and must come back to its first state. OnCommand returns true for a
// command it handles and false for an id it does not know, such as 57600.
TEST_F(ViewFixture, SwitchesToggleAndShowTheirChecks)
{
    const int switches[] = {CommandId::ShowRulers, CommandId::ShowGrid, CommandId::SnapToGrid,
                            CommandId::ShowRulerLines, CommandId::ShowPageBreaks};
    for (const int command : switches) {
        const bool before = view->IsChecked(command);
        EXPECT_TRUE(view->OnCommand(command));
        EXPECT_NE(view->IsChecked(command), before) << command;
        view->OnCommand(command);
        EXPECT_EQ(view->IsChecked(command), before) << command;
    }
    EXPECT_FALSE(view->OnCommand(57600)) << "not a view command";
}

// The keys identify the cached pictures. Page breaks and snapping do not change them, a zoom
// rebuilds both, and switching the grid off drops only the grid picture.
TEST_F(ViewFixture, CachedPicturesAreRebuiltOnlyWhenTheirInputsChange)
{
    settings().ShowScale = true;
    settings().ShowGrid = true;
    grab();
    ASSERT_TRUE(view->hasRulerImages());
    ASSERT_TRUE(view->hasGridImage());
    const qint64 rulers = view->rulerImageKey();
    const qint64 grid = view->gridImageKey();

    scrollTo(0, 0);
    view->OnCommand(CommandId::ShowPageBreaks);
    view->OnCommand(CommandId::SnapToGrid);
    grab();
    EXPECT_EQ(view->rulerImageKey(), rulers) << "a repaint reuses the rulers";
    EXPECT_EQ(view->gridImageKey(), grid) << "a repaint reuses the grid";

    view->OnCommand(CommandId::Zoom);
    grab();
    EXPECT_NE(view->rulerImageKey(), rulers) << "a new zoom needs new rulers";
    EXPECT_NE(view->gridImageKey(), grid);

    const qint64 zoomedRulers = view->rulerImageKey();
    view->OnCommand(CommandId::ShowGrid);
    EXPECT_FALSE(view->hasGridImage());
    EXPECT_EQ(view->rulerImageKey(), zoomedRulers);
}

// FlickerFree routes painting through a back buffer, and the result must match direct painting
// pixel for pixel. A resize must then discard the buffer.
TEST_F(ViewFixture, OffScreenBufferGivesTheSamePicture)
{
    settings().ShowScale = true;
    settings().ShowGrid = true;
    settings().ShowPageBreaks = true;
    addBox(0, {30, 30}, {120, 90});
    const QImage direct = grab();
    settings().FlickerFree = true;
    const QImage buffered = grab();
    EXPECT_TRUE(view->hasBackBuffer());
    EXPECT_EQ(direct, buffered);
    view->resize(500, 400);
    EXPECT_FALSE(view->hasBackBuffer()) << "a resize drops the buffer";
}

// Each pixel along the row must be pure black or pure white. A smoothed stretch would leave greys
// at the boundary between the two columns.
TEST_F(ViewFixture, OffScreenPicturesStretchWithoutSmoothing)
{
    // A black and a white column stretched over 200 x 100.
    QImage pixels(2, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        pixels.setPixel(0, y, qRgb(0, 0, 0));
        pixels.setPixel(1, y, qRgb(255, 255, 255));
    }
    auto picture = std::make_unique<CImageLib>();
    ASSERT_TRUE(picture->Place(std::shared_ptr<const platform::Image>(platform::Image::FromQImage(pixels)),
                               platform::RectF(0, 0, 200, 100)));
    // release() hands the picture to the list, so the unique_ptr no longer owns it after Append.
    doc.store()->lists[0]->Append(picture.release());
    settings().FlickerFree = true;
    const QImage shown = grab();
    for (int x = 5; x < 195; ++x) {
        const QRgb pixel = shown.pixel(x, 50);
        ASSERT_TRUE(pixel == Black || pixel == White) << "x " << x << ": " << std::hex << pixel;
    }
}

// Inch scales 8 and 16 give a major step of 0.75 with 12 divisions, while scale 4 gives a step of
// 1 with 8 divisions, so the choice depends on the scale as well as the unit.
TEST(RulerImages, StepsAndSubdivisionsFollowTheUnitAndScale)
{
    struct Case {
        int unit;
        int scale;
        float step;
        int divisions;
    };
    const Case cases[] = {
        {UnitPixel, 1, 100, 10},
        {UnitMillimeter, 50, 10, 10},
        {UnitMeter, 100, 0.01f, 10},
        {UnitCentimeter, 1, 1, 10},
        {UnitFeetInches, 96, 1, 8},
        {UnitInch, 8, 0.75f, 12},
        {UnitInch, 16, 0.75f, 12},
        {UnitInch, 1, 1, 12},
        {UnitInch, 4, 1, 8},
        {UnitInch, 12, 1, 12},
        {UnitFractionalInches, 48, 1, 12},
        {UnitFractionalFeetInches, 120, 1, 10},
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(RulerImages::MajorStep(c.unit, c.scale), c.step) << c.unit << " 1:" << c.scale;
        EXPECT_EQ(RulerImages::MinorDivisions(c.unit, c.scale), c.divisions) << c.unit << " 1:" << c.scale;
    }
}

TEST(RulerImages, FeetAndInchesAtScale96TickEveryInchInEighths)
{
    // UnitSetting and ScaleSetting are globals that Build reads. They are restored before any
    // ASSERT, so an early return on failure cannot leave them changed for later tests.
    const int unit = UnitSetting, scale = ScaleSetting;
    UnitSetting = UnitFeetInches;
    ScaleSetting = 96;
    // At feet and inches 1:96 at zoom 1, a major tick falls every 96 pixels, and eight minor ticks
    // per inch put one every 12 pixels.
    const RulerImages rulers = RulerImages::Build(400, 300, 1.0f, 1.0);
    UnitSetting = unit;
    ScaleSetting = scale;
    ASSERT_FALSE(rulers.isNull());
    EXPECT_EQ(rulers.horizontal.size(), QSize(400, 18));
    EXPECT_EQ(rulers.vertical.size(), QSize(18, 300));
    const QImage &h = rulers.horizontal;
    // Major ticks reach from the middle to the base line, minor ones only the last quarter.
    for (const int x : {96, 192, 288})
        EXPECT_EQ(h.pixel(x, 10), 0xFF000000) << "major at " << x;
    for (const int x : {12, 48, 108})
        EXPECT_EQ(h.pixel(x, 15), 0xFF000000) << "minor at " << x;
    EXPECT_NE(h.pixel(48, 10), 0xFF000000) << "a minor tick is short";
    EXPECT_NE(h.pixel(6, 15), 0xFF000000) << "eight minors per inch, not more";
    const QImage &v = rulers.vertical;
    EXPECT_EQ(v.pixel(10, 96), 0xFF000000) << "the vertical ruler turned";
    EXPECT_EQ(v.pixel(15, 12), 0xFF000000);
    EXPECT_EQ(v.pixel(17, 200), 0xFF000000) << "base line next to the sheet";
}

// The tile is built with the device pixel ratio given. A dot at window (6, 12) must cover an r by
// r block of device pixels starting at (6r, 12r), and the next device pixel must stay transparent.
TEST(GridImage, DotsStayOneWindowPixelOnDenseScreens)
{
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage tile = GridImage::Build(20, 20, 6, 6, ratio);
        ASSERT_FALSE(tile.isNull());
        EXPECT_DOUBLE_EQ(tile.devicePixelRatio(), ratio);
        const int r = int(ratio);
        EXPECT_EQ(tile.pixel(6 * r, 12 * r), 0xFF000000u) << ratio;
        EXPECT_EQ(tile.pixel(6 * r + r - 1, 12 * r + r - 1), 0xFF000000u) << ratio;
        EXPECT_EQ(qAlpha(tile.pixel(6 * r + r, 12 * r)), 0) << ratio;
    }
}

} // namespace
