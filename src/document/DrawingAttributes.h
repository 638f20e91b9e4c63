#pragma once

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"

// What new objects are made with; the palettes, the line-style and text commands change them
// and every new or opened drawing starts from the defaults again. Objects take copies.
struct DrawingAttributes {
    platform::Pen CurrentPen;
    platform::Brush CurrentFill;
    platform::Pen TextPen;
    bool HasTextPen = true; // the no-pattern item takes the text background away
    platform::Brush TextBrush;
    platform::Font TextFont;
    int TextAlignment = 0; // 0 left, 1 centre, 2 right
    bool TextVertical = false; // new text is written top to bottom
    int StartCapKind = 0;  // cap kinds of new lines, freehand strokes and arcs
    int EndCapKind = 0;
    bool DimensionCaps = false; // the line tools make dimension lines
    // What the measuring scale draws with; its width follows the zoom.
    platform::Pen MeasuringPen;
    int CurrentTool = 0;        // tool code; 0 is the pointer

    // The size of the default text font: 12 points on a 96 dpi screen.
    static constexpr float DefaultTextPixels = 12.0f * 96.0f / 72.0f;

    DrawingAttributes();

    // The pen new text gets its background from, or null for no background.
    const platform::Pen *TextBackground() const { return HasTextPen ? &TextPen : nullptr; }

    // Back to the defaults of a new drawing. The text alignment is the user's choice and stays.
    void Reset();
};

DrawingAttributes &drawingAttributes();
