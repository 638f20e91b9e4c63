/*
 * Builds the thin black pen with an even four-and-four dash pattern once, on first call.
 */
#include "objects/DragBoxPen.h"

const platform::Pen &DragBoxPen()
{
    static const platform::Pen pen = [] {
        platform::Pen p(0xFF000000, 0.06f);
        const float dashes[] = {4.0f, 4.0f};
        p.SetDashPattern(dashes, 2);
        return p;
    }();
    return pen;
}
