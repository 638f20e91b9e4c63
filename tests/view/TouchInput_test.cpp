#include "view/TouchInput.h"

#include "ViewFixture.h"
#include "core/CommandId.h"

#include <QPointingDevice>
#include <QScrollBar>
#include <QTabletEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every call the view's input gets, as "kind x,y keys".
class RecordingInput : public ViewInput
{
public:
    std::vector<std::string> calls;
    void Press(const ViewPointerEvent &e) override { note("press", e); }
    void Move(const ViewPointerEvent &e) override { note("move", e); }
    void Release(const ViewPointerEvent &e) override { note("release", e); }
    void RightRelease(const ViewPointerEvent &e) override { note("right", e); }
    void DoubleClick(const ViewPointerEvent &e) override { note("double", e); }
    void CancelGesture() override { calls.push_back("cancel"); }
    bool Key(int, Qt::KeyboardModifiers) override { return false; }
    CursorRole Cursor(Qt::KeyboardModifiers) const override { return {}; }
    void PaintOverlay(platform::Graphics &) override {}

private:
    void note(const char *kind, const ViewPointerEvent &e)
    {
        std::string text = std::string(kind) + " " + std::to_string(e.window.x()) + "," + std::to_string(e.window.y());
        if (e.modifiers & Qt::ShiftModifier)
            text += " shift";
        if (e.modifiers & Qt::ControlModifier)
            text += " ctrl";
        if (e.buttons & Qt::LeftButton)
            text += " left";
        calls.push_back(text);
    }
};

struct TouchCase {
    const char *name;
    // Taps as (x, y) down and up at the same place; a wait in ms before each after the first.
    std::vector<std::pair<QPoint, int>> taps;
    bool captured;
    std::vector<std::string> expected;
};
} // namespace

TEST(TouchInput, TapsBecomeClicksAndDoubleClicks)
{
    const TouchCase cases[] = {
        {"one tap", {{{10, 10}, 0}}, false, {"press 10,10 left", "release 10,10"}},
        {"two quick taps close by", {{{10, 10}, 0}, {{30, 34}, 50}}, false,
         {"press 10,10 left", "release 10,10", "press 30,34 left", "double 30,34 left"}},
        {"two quick taps while a gesture holds the input", {{{10, 10}, 0}, {{12, 12}, 50}}, true,
         {"press 10,10 left", "release 10,10", "press 12,12 left", "right 12,12"}},
        // 25 pixels apart is too far for a double click: an ordinary release instead.
        {"two quick taps too far apart", {{{10, 10}, 0}, {{35, 10}, 50}}, false,
         {"press 10,10 left", "release 10,10", "press 35,10 left", "release 35,10"}},
        {"two slow taps", {{{10, 10}, 0}, {{12, 12}, CTouchInput::TapMs + 150}}, false,
         {"press 10,10 left", "release 10,10", "press 12,12 left", "release 12,12"}},
    };
    for (const TouchCase &c : cases) {
        RecordingInput input;
        bool ended = false;
        CTouchInput touch({.input = [&] { return static_cast<ViewInput *>(&input); },
                           .shiftAssist = [] { return false; },
                           .ctrlAssist = [] { return false; },
                           .captured = [&] { return c.captured; },
                           .endButtonGesture = [&] { ended = true; }});
        for (const auto &[at, wait] : c.taps) {
            if (wait)
                QTest::qWait(wait);
            touch.Down(at, at);
            touch.Up(at, at);
        }
        EXPECT_EQ(input.calls, c.expected) << c.name;
        EXPECT_EQ(ended, c.expected.back().starts_with("double") || c.expected.back().starts_with("right")) << c.name;
    }
}

TEST(TouchInput, LongPressIsARightClickUnlessTheFingerMoves)
{
    for (const bool moves : {false, true}) {
        RecordingInput input;
        CTouchInput touch({.input = [&] { return static_cast<ViewInput *>(&input); }});
        touch.Down({40, 40}, {40, 40});
        if (moves)
            touch.Update({80, 40}, {80, 40});
        QTest::qWait(CTouchInput::LongPressMs + 200);
        const bool right = !input.calls.empty() && input.calls.back() == "right 40,40";
        EXPECT_EQ(right, !moves) << (moves ? "moved" : "held still");
    }
}

TEST(TouchInput, AssistsHoldTheirKeyWithTheLeftButton)
{
    const struct {
        bool shift, ctrl;
        const char *press;
    } cases[] = {{true, false, "press 5,5 shift left"}, {false, true, "press 5,5 ctrl left"},
                 {true, true, "press 5,5 shift left"}, {false, false, "press 5,5 left"}};
    for (const auto &c : cases) {
        RecordingInput input;
        CTouchInput touch({.input = [&] { return static_cast<ViewInput *>(&input); },
                           .shiftAssist = [&] { return c.shift; },
                           .ctrlAssist = [&] { return c.ctrl; }});
        touch.Down({5, 5}, {5, 5});
        touch.Update({50, 60}, {50, 60});
        ASSERT_EQ(input.calls.size(), 2u);
        EXPECT_EQ(input.calls[0], c.press);
        // A drag keeps the left button, so nothing the tools carry is dropped on the way.
        EXPECT_TRUE(input.calls[1].ends_with("left")) << input.calls[1];
    }
}

namespace
{
// The view of ViewFixture with its input recorded, fingers put on it through Qt's touch events.
class TouchViewFixture : public ViewFixture
{
protected:
    TouchViewFixture()
    {
        // A sheet larger than the window, so that the view can scroll at every zoom tried.
        drawingState().drawingWidth = 2000;
        drawingState().drawingHeight = 1500;
        view->UpdateScrollSizes();
        view->SetInput(&input);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    ~TouchViewFixture() override { view->SetInput(nullptr); }
    QTest::QTouchEventWidgetSequence fingers() { return QTest::touchEvent(view->viewport(), screen); }
    // Two fingers down `distance` apart about `centre`, spread (or closed) to `to` apart, lifted.
    void pinch(QPoint centre, int distance, int to)
    {
        fingers().press(0, centre - QPoint(distance / 2, 0)).press(1, centre + QPoint(distance / 2, 0));
        for (int step = 1; step <= 4; ++step) {
            const int d = distance + (to - distance) * step / 4;
            fingers().move(0, centre - QPoint(d / 2, 0)).move(1, centre + QPoint(d / 2, 0));
        }
        fingers().release(0, centre - QPoint(to / 2, 0)).release(1, centre + QPoint(to / 2, 0));
    }

    RecordingInput input;
    QPointingDevice *screen = QTest::createTouchDevice();
};
} // namespace

TEST_F(TouchViewFixture, FingersReachTheToolsAsClicksDoubleClicksAndRightClicks)
{
    const struct {
        const char *name;
        std::vector<std::pair<QPoint, int>> taps; // where, and the wait before it
        int holdLast;                             // ms the last finger stays down
        std::vector<std::string> expected;
    } cases[] = {
        {"a tap", {{{100, 80}, 0}}, 0, {"press 100,80 left", "release 100,80"}},
        {"a double tap",
         {{{100, 80}, 0}, {{110, 96}, 60}},
         0,
         {"press 100,80 left", "release 100,80", "press 110,96 left", "double 110,96 left"}},
        {"taps 25 pixels apart",
         {{{100, 80}, 0}, {{100, 105}, 60}},
         0,
         {"press 100,80 left", "release 100,80", "press 100,105 left", "release 100,105"}},
        {"a long press",
         {{{140, 90}, 0}},
         CTouchInput::LongPressMs + 200,
         {"press 140,90 left", "right 140,90", "release 140,90"}},
    };
    for (const auto &c : cases) {
        input.calls.clear();
        for (size_t i = 0; i < c.taps.size(); ++i) {
            QTest::qWait(c.taps[i].second);
            const QPoint at = c.taps[i].first;
            fingers().press(0, at);
            if (i + 1 == c.taps.size())
                QTest::qWait(c.holdLast);
            fingers().release(0, at);
        }
        EXPECT_EQ(input.calls, c.expected) << c.name;
        // The next case starts with no tap counted.
        QTest::qWait(CTouchInput::TapMs + 100);
    }
}

TEST_F(TouchViewFixture, APinchZoomsThroughTheZoomStepsAboutItsCentre)
{
    const struct {
        int from, to;
        float zoom;
    } cases[] = {
        {100, 130, 1.0f}, // too little for a step
        {100, 160, 2.0f}, {100, 320, 4.0f}, {160, 100, 0.5f}, {320, 100, 0.25f},
    };
    const QPoint centre(300, 250);
    for (const auto &c : cases) {
        view->OnRestore();
        scrollTo(200, 200);
        const platform::PointF under = view->WindowToDrawing(centre);
        input.calls.clear();
        pinch(centre, c.from, c.to);
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, c.zoom) << c.from << " to " << c.to;
        EXPECT_TRUE(input.calls.empty()) << "two fingers never reach the tools";
        if (c.zoom > 1.0f) {
            // The drawing point under the fingers stays there (to a window pixel).
            const platform::PointF after = view->WindowToDrawing(centre);
            EXPECT_NEAR(after.X, under.X, 1.0f / c.zoom) << c.to;
            EXPECT_NEAR(after.Y, under.Y, 1.0f / c.zoom) << c.to;
        }
    }
    // Out and back in one pinch: each step is taken once, and undone once.
    view->OnRestore();
    fingers().press(0, {250, 250}).press(1, {350, 250});
    fingers().move(0, {200, 250}).move(1, {400, 250});
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, 2.0f);
    fingers().move(0, {250, 250}).move(1, {350, 250});
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, 1.0f);
    fingers().release(0, {250, 250}).release(1, {350, 250});
}

TEST_F(TouchViewFixture, TwoFingersDragTheSheetAndTakeTheViewFromAFirstFinger)
{
    scrollTo(100, 100);
    // The first finger starts a gesture in the drawing; the second takes the view from it.
    fingers().press(0, {200, 200});
    QTest::qWait(50);
    // (A finger held still is given as moved to where it is: QTest places stationary points wrongly.)
    fingers().move(0, {200, 200}).press(1, {300, 220});
    for (int step = 1; step <= 3; ++step)
        fingers().move(0, QPoint(200, 200) - step * QPoint(10, 8)).move(1, QPoint(300, 220) - step * QPoint(10, 8));
    fingers().release(1, QPoint(270, 196)).move(0, {170, 176});
    // The finger left behind moves and lifts without drawing.
    fingers().move(0, {100, 100});
    fingers().release(0, {100, 100});
    EXPECT_EQ(view->horizontalScrollBar()->value(), 130);
    EXPECT_EQ(view->verticalScrollBar()->value(), 124);
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, 1.0f);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"press 200,200 left", "cancel"}));
    // Nor does a long press fire later for the finger that was cancelled.
    QTest::qWait(CTouchInput::LongPressMs + 100);
    EXPECT_EQ(input.calls.size(), 2u);
}

TEST_F(TouchViewFixture, ThePenTipRunsTheToolsWithTheAssistsAndTheBarrelButtonIsTheMouse)
{
    ASSERT_TRUE(view->OnCommand(CommandId::ShiftAssist));
    const QPointingDevice pen(QStringLiteral("pen"), 77, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 2);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QTabletEvent event(type, &pen, at, view->viewport()->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, held);
        // The platform hands a tablet event over unaccepted and makes mouse events of it unless the
        // widget accepts it.
        event.setAccepted(false);
        QCoreApplication::sendEvent(view->viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(send(QEvent::TabletPress, {60, 70}, Qt::LeftButton, Qt::LeftButton));
    EXPECT_TRUE(send(QEvent::TabletMove, {90, 100}, Qt::NoButton, Qt::LeftButton));
    EXPECT_TRUE(send(QEvent::TabletRelease, {90, 100}, Qt::LeftButton, Qt::NoButton));
    EXPECT_EQ(input.calls,
              (std::vector<std::string>{"press 60,70 shift left", "move 90,100 shift left", "release 90,100 shift"}));
    EXPECT_EQ(view->lastMousePoint(), QPoint(90, 100)) << "the ruler marks follow the pen";
    // A hovering pen and its barrel button are left to become mouse events.
    input.calls.clear();
    EXPECT_FALSE(send(QEvent::TabletMove, {120, 100}, Qt::NoButton, Qt::NoButton));
    EXPECT_FALSE(send(QEvent::TabletPress, {120, 100}, Qt::RightButton, Qt::RightButton));
    EXPECT_FALSE(send(QEvent::TabletRelease, {120, 100}, Qt::RightButton, Qt::NoButton));
    EXPECT_TRUE(input.calls.empty());
}
