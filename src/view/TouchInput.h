#pragma once

#include "view/ViewInput.h"

#include <QPoint>
#include <QTimer>

#include <functional>

// One finger or a pen on the view, turned into the press, move and release the mouse gives: a
// long press (1000 ms without moving) is a right click where the finger went down, and two taps
// within 300 ms and less than 25 pixels apart in x and y are a double click (or a right click
// while a gesture holds the input). The second of two quick taps is never a release of its own,
// unless it lands 25 pixels or more from the first: then it is an ordinary release, so that the
// gesture its press started ends. The key assists stand in for the keyboard: their key is held
// together with the left button, so a drag keeps its button.
class CTouchInput
{
public:
    struct Hooks {
        std::function<ViewInput *()> input;
        std::function<bool()> shiftAssist;
        std::function<bool()> ctrlAssist;
        // Whether a gesture holds the input (the mouse capture).
        std::function<bool()> captured;
        // A long press or a double tap ends the pointer's own gesture first.
        std::function<void()> endButtonGesture;
    };
    static constexpr int LongPressMs = 1000;
    static constexpr int TapMs = 300;
    static constexpr int TapDistance = 25;

    explicit CTouchInput(Hooks hooks);

    void Down(QPoint window, QPoint global);
    void Update(QPoint window, QPoint global);
    void Up(QPoint window, QPoint global);
    // Forgets the finger that is down and the taps counted so far (a second finger took the view).
    void Cancel();

private:
    ViewPointerEvent event(QPoint window, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) const;
    void LongPress();

    Hooks m_hooks;
    QTimer m_longPress;
    QTimer m_tapTimer;
    QPoint m_last;       // where the last finger went down
    QPoint m_lastGlobal;
    QPoint m_firstTap;
    int m_taps = 0;
};
