#pragma once

#include "platform/Brush.h"

#include <QFrame>

// The current fill display of the main bars: the current fill inside a frame of the current
// outline colour, or the no-fill sign. Every display shows the one shared state.
class CColorShow : public QFrame
{
    Q_OBJECT
public:
    struct State {
        platform::ARGB outline = 0xFF000000;
        platform::ARGB fill = 0xFFFFFFFF;
        platform::Brush brush{platform::ARGB(0xFFFFFFFF)};
        bool noFill = false;
    };
    // The state every display shows; change it, then repaint the displays.
    static State &state();

    explicit CColorShow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
