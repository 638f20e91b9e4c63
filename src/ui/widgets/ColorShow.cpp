/*
 * Paints the shared fill display from one function-static state that every CColorShow reads at
 * paint time.
 */
#include "ui/widgets/ColorShow.h"

#include "platform/Graphics.h"
#include "platform/Pen.h"
#include "styling/PaletteBrushes.h"

CColorShow::State &CColorShow::state()
{
    static State s;
    return s;
}

CColorShow::CColorShow(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void CColorShow::paintEvent(QPaintEvent *)
{
    const State &s = state();
    const float w = float(width());
    const float h = float(height());
    platform::Graphics g(this);
    // No fill: white with a thin black border and the no-fill bar, returning before the outline
    // and brush are drawn.
    if (s.noFill) {
        g.FillRectangle(platform::Brush(platform::ARGB(0xFFFFFFFF)), 0, 0, w, h);
        g.DrawRectangle(platform::Pen(0xFF000000, 1.0f), 0, 0, w - 1, h - 1);
        const QRect bar = styling::NoPatternBar(rect());
        g.FillRectangle(platform::Brush(platform::ARGB(0xFF000000)), float(bar.x()), float(bar.y()),
                        float(bar.width()), float(bar.height()));
        return;
    }
    g.FillRectangle(platform::Brush(platform::ARGB(0xFFFFFFFF)), 0, 0, w, h);
    g.DrawRectangle(platform::Pen(s.outline, 3.0f), 0, 0, w, h);
    // The fill sits inset inside the 3-wide outline: in a 30-pixel widget it covers 5 to 26.
    g.FillRectangle(s.brush, 5, 5, w - 9, h - 9);
}
