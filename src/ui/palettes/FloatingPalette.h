#pragma once

#include <QDockWidget>

#include <functional>

// The base of every palette: a dock widget of the main frame that floats over it as a tool window
// without a close box (the main bar's buttons show and hide palettes), and that the user may
// dock at an edge of the frame by dragging it there. It keeps its floating place while hidden or
// docked and, when it is shown floating, comes up inside the screen's work area and clear of the
// frame's menu. Subclasses put their controls into body(); the palette takes the body's size.
class CFloatingPalette : public QDockWidget
{
public:
    explicit CFloatingPalette(QWidget *frame);

    // What the palette shows.
    QWidget *body() const { return m_body; }

    // Where the palette floats on the desktop: the top-left corner of its window frame, as move()
    // takes it, so that a stored place brings it back exactly there. While docked it is where the
    // palette floated last (or will float first).
    QPoint place() const;
    void setPlace(QPoint topLeft);
    // The place the palette takes when shown at `topLeft`: moved inside the work area of the
    // screen it would be on, then below the area it must keep clear of if it would cover that.
    QPoint fitted(QPoint topLeft) const;
    // Takes the size of the body at once, also while hidden.
    void fitToBody();

    // The desktop area the palette must never cover (the frame's menu bar); empty for none.
    std::function<QRect()> keepClear;
    // Told whenever the palette is shown or hidden, so that the buttons showing it follow.
    std::function<void()> onVisibilityChanged;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // A click on a floating palette leaves the keyboard with the drawing.
    void KeepFocusAway();

    QWidget *m_body;
    // Where the palette goes when it floats again after being docked.
    QPoint m_place;
    // Where it floats now, or floated last.
    QPoint m_floatedAt;
    // The left button went down on the title bar and has not been released.
    bool m_titlePressed = false;
};
