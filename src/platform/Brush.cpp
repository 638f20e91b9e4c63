#include "platform/Brush.h"

namespace platform
{

Brush::Brush(const Image &image, WrapMode wrap)
    : m_type(BrushTypeTextureFill), m_image(std::make_shared<const Image>(image)), m_wrap(wrap)
{
}

Brush::Brush(std::shared_ptr<const Image> image, WrapMode wrap)
    : m_type(image ? BrushTypeTextureFill : BrushTypeNone), m_image(std::move(image)), m_wrap(wrap)
{
}

void Brush::SetColor(ARGB color)
{
    m_type = BrushTypeSolidColor;
    m_color = color;
    m_image.reset();
}

void Brush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    m_transform.Translate(dx, dy, order);
}

void Brush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    m_transform.Scale(sx, sy, order);
}

void Brush::RotateTransform(float degrees, MatrixOrder order)
{
    m_transform.Rotate(degrees, order);
}

void Brush::MultiplyTransform(const Matrix &m, MatrixOrder order)
{
    m_transform.Multiply(m, order);
}

void Brush::SetTransformLinear(float m11, float m12, float m21, float m22)
{
    m_transform.SetElements(m11, m12, m21, m22, m_transform.OffsetX(), m_transform.OffsetY());
}

void Brush::SetTransformOffset(float dx, float dy)
{
    const auto e = m_transform.Elements();
    m_transform.SetElements(e[0], e[1], e[2], e[3], dx, dy);
}

} // namespace platform
