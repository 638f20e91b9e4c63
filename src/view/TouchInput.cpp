/*
 * Turns one finger's down, move and up into ViewInput calls, with two single-shot timers.
 * m_longPress sends a right release at the last down point unless the finger first moves the drag
 * distance or lifts. m_tapTimer clears the tap count TapMs after a lift. Up counts taps: the first
 * is an ordinary release that remembers its point, and a second one within the timer becomes a
 * release, a double click, or a right release when a gesture holds the input. The key assists
 * enter every event as modifiers through event().
 */
#include "view/TouchInput.h"

#include <QApplication>

#include <cstdlib>

CTouchInput::CTouchInput(Hooks hooks) : m_hooks(std::move(hooks))
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(LongPressMs);
    QObject::connect(&m_longPress, &QTimer::timeout, [this] { LongPress(); });
    m_tapTimer.setSingleShot(true);
    m_tapTimer.setInterval(TapMs);
    QObject::connect(&m_tapTimer, &QTimer::timeout, [this] { m_taps = 0; });
}

ViewPointerEvent CTouchInput::event(QPoint window, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) const
{
    // Shift wins when both assists are on; with neither, the modifiers stay empty.
    Qt::KeyboardModifiers keys;
    if (m_hooks.shiftAssist && m_hooks.shiftAssist())
        keys = Qt::ShiftModifier;
    else if (m_hooks.ctrlAssist && m_hooks.ctrlAssist())
        keys = Qt::ControlModifier;
    return {window, global, button, held, keys};
}

void CTouchInput::Down(QPoint window, QPoint global)
{
    m_last = window;
    m_lastGlobal = global;
    if (ViewInput *input = m_hooks.input())
        input->Press(event(window, global, Qt::LeftButton, Qt::LeftButton));
    m_longPress.start();
}

void CTouchInput::Update(QPoint window, QPoint global)
{
    // The distance is measured from where the finger went down, so a drag never becomes a right
    // click: with a drag distance of 10, moving from (0,0) to (6,5) gives 11 and stops the timer.
    if (m_longPress.isActive() && (window - m_last).manhattanLength() >= QApplication::startDragDistance())
        m_longPress.stop();
    if (ViewInput *input = m_hooks.input())
        input->Move(event(window, global, Qt::NoButton, Qt::LeftButton));
}

void CTouchInput::Up(QPoint window, QPoint global)
{
    m_longPress.stop();
    ++m_taps;
    m_tapTimer.start();
    ViewInput *input = m_hooks.input();
    if (!input)
        return;
    if (m_taps == 1) {
        m_firstTap = m_last;
        input->Release(event(window, global, Qt::LeftButton, Qt::NoButton));
        return;
    }
    // Cleared here, so a third quick tap starts a new pair instead of making a further double tap.
    m_taps = 0;
    const QPoint second = m_last;
    const bool near = std::abs(second.x() - m_firstTap.x()) < TapDistance &&
                      std::abs(second.y() - m_firstTap.y()) < TapDistance;
    if (!near) {
        input->Release(event(window, global, Qt::LeftButton, Qt::NoButton));
        return;
    }
    // Read before endButtonGesture runs, so the choice below follows the state while the gesture
    // still held the input.
    const bool captured = m_hooks.captured && m_hooks.captured();
    if (m_hooks.endButtonGesture)
        m_hooks.endButtonGesture();
    if (captured)
        input->RightRelease(event(second, m_lastGlobal, Qt::RightButton, Qt::NoButton));
    else
        input->DoubleClick(event(second, m_lastGlobal, Qt::LeftButton, Qt::LeftButton));
}

void CTouchInput::Cancel()
{
    m_longPress.stop();
    m_tapTimer.stop();
    m_taps = 0;
}

void CTouchInput::LongPress()
{
    if (m_hooks.endButtonGesture)
        m_hooks.endButtonGesture();
    if (ViewInput *input = m_hooks.input())
        input->RightRelease(event(m_last, m_lastGlobal, Qt::RightButton, Qt::NoButton));
}
