#pragma once

#include "platform/Geometry.h"
#include "platform/Path.h"
#include "platform/StringFormat.h"

#include <QString>

class QPainter;

namespace platform
{

// Lays text out the way GDI+ does for DrawString, MeasureString and AddString: lines broken at
// line feeds and, inside a layout width, at word boundaries; line spacing from the font's design
// metrics; alignment within the layout rectangle, or around the origin when it has no size; the
// vertical flag turning the whole block a quarter clockwise.
class TextLayout
{
public:
    TextLayout(const QString &text, const QString &family, int style, float emSize, const StringFormat *format);

    // Glyph outlines laid into the rectangle (a zero width or height lays out from its origin).
    Path Outline(const RectF &layout) const;
    // The same lines drawn as text (for vector devices, where text should stay text), in the
    // painter's pen; the painter's font is changed.
    void DrawText(QPainter &painter, const RectF &layout) const;
    // The box the laid-out lines occupy, in the same coordinates.
    RectF Measure(const RectF &layout, int *linesFilled = nullptr) const;

private:
    QString m_text;
    QString m_family;
    int m_style;
    float m_emSize;
    StringFormat m_format;
};

} // namespace platform
