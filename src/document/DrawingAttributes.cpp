/*
 * Defines the defaults that new drawings start from and holds the single process-wide
 * DrawingAttributes.
 */
#include "document/DrawingAttributes.h"

namespace
{
constexpr platform::ARGB OpaqueBlack = 0xFF000000;
constexpr platform::ARGB OpaqueWhite = 0xFFFFFFFF;
} // namespace

DrawingAttributes::DrawingAttributes()
{
    // Reset holds the defaults, so a new instance and a reset one start out the same.
    Reset();
}

// Assigns every field except TextAlignment, which keeps its value across resets.
void DrawingAttributes::Reset()
{
    CurrentPen = platform::Pen(OpaqueBlack, 1.0f);
    CurrentFill = platform::Brush(OpaqueWhite);
    TextPen = platform::Pen(OpaqueWhite, 1.0f);
    HasTextPen = true;
    TextBrush = platform::Brush(OpaqueBlack);
    TextFont =
        platform::Font(QStringLiteral("Arial"), DefaultTextPixels, platform::FontStyleRegular, platform::UnitPixel);
    TextVertical = false;
    StartCapKind = 0;
    EndCapKind = 0;
    DimensionCaps = false;
    MeasuringPen = platform::Pen(OpaqueBlack, 1.0f);
    CurrentTool = 0;
}

DrawingAttributes &drawingAttributes()
{
    static DrawingAttributes s;
    return s;
}
