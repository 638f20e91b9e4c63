#pragma once

#include <QWidget>

#include <functional>

// The base of every floating palette: a tool window over the main frame without a close box
// (the main bar's buttons show and hide palettes), which keeps its place while hidden and, when
// it is shown, comes up inside the screen's work area and clear of the frame's menu.
class CFloatingPalette : public QWidget
{
public:
    explicit CFloatingPalette(QWidget *frame);

    // Where the palette sits on the desktop: the top-left corner of its window frame, as move()
    // takes it, so that a stored place brings it back exactly there.
    QPoint place() const { return pos(); }
    void setPlace(QPoint topLeft) { move(topLeft); }
    // The place the palette takes when shown at `topLeft`: moved inside the work area of the
    // screen it would be on, then below the area it must keep clear of if it would cover that.
    QPoint fitted(QPoint topLeft) const;

    // The desktop area the palette must never cover (the frame's menu bar); empty for none.
    std::function<QRect()> keepClear;
    // Told whenever the palette is shown or hidden, so that the buttons showing it follow.
    std::function<void()> onVisibilityChanged;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
};
