/*
 * Starts the dimension line with no kind flags and its own font, a copy of the given one or a
 * default; Clone passes all three on.
 */
#include "objects/SpecialLine.h"

CSpecialLine::CSpecialLine(const Pen *pen, const Brush *brush, const Font *font) : CAbstractLine(pen, brush)
{
    SetKindFlags(0);
    InitFont(font);
}

void CSpecialLine::InitFont(const Font *font)
{
    m_font = font ? font->Clone() : std::make_unique<Font>();
}

std::unique_ptr<CDrawObject> CSpecialLine::Clone() const
{
    auto copy = std::make_unique<CSpecialLine>(m_pen.get(), m_brush.get(), m_font.get());
    CloneLineInto(*copy);
    return copy;
}
