/*
 * Copies the angle-line dimension with its pen, brush and font; once placed, its label is drawn in
 * its own brush, or solid black without one.
 */
#include "objects/SpecialAngleLine.h"

CSpecialAngleLine::CSpecialAngleLine(const Pen *pen, const Brush *brush, const Font *font)
    : CSpecialLine(pen, brush, font)
{
}

std::unique_ptr<CDrawObject> CSpecialAngleLine::Clone() const
{
    auto copy = std::make_unique<CSpecialAngleLine>(m_pen.get(), m_brush.get(), m_font.get());
    CloneLineInto(*copy);
    return copy;
}

CDrawObject::Brush CSpecialAngleLine::PlacedLabelBrush() const
{
    return m_brush ? *m_brush : Brush(0xFF000000);
}
