#pragma once

#include "view/CursorRole.h"

#include <QPoint>
#include <Qt>

namespace platform
{
class Graphics;
}

// A pointer event as the view received it: window coordinates, before any conversion.
struct ViewPointerEvent {
    QPoint window;
    QPoint global;
    Qt::MouseButton button = Qt::NoButton; // the button that changed, for presses and releases
    Qt::MouseButtons buttons;              // the buttons held after the event
    Qt::KeyboardModifiers modifiers;
};

// Whoever handles the view's input (the tool manager). The view's mouse, key and touch handlers
// only convert and forward to it.
class ViewInput
{
public:
    virtual ~ViewInput() = default;

    virtual void Press(const ViewPointerEvent &event) = 0;
    virtual void Move(const ViewPointerEvent &event) = 0;
    virtual void Release(const ViewPointerEvent &event) = 0;
    virtual void RightRelease(const ViewPointerEvent &event) = 0;
    virtual void DoubleClick(const ViewPointerEvent &event) = 0;
    // Ends the gesture in progress without finishing it, as when a second finger takes the view.
    virtual void CancelGesture() = 0;
    // True when the key was used.
    virtual bool Key(int key, Qt::KeyboardModifiers modifiers) = 0;
    virtual CursorRole Cursor(Qt::KeyboardModifiers modifiers) const = 0;
    // Painted over the drawing, in drawing units (rubber bands, what is being created).
    virtual void PaintOverlay(platform::Graphics &g) = 0;
};
