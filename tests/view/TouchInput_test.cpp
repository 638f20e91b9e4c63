#include "view/TouchInput.h"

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
