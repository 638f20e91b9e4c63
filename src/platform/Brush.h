#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Matrix.h"

#include <memory>

namespace platform
{

// Fill: solid colour or tiled texture. A value type; a texture's image is immutable and shared
// between copies, so copying a brush never copies pixels.
class Brush
{
public:
    Brush() = default;
    explicit Brush(ARGB color) : m_type(BrushTypeSolidColor), m_color(color) {}
    explicit Brush(const Image &image, WrapMode wrap = WrapModeTile);
    explicit Brush(std::shared_ptr<const Image> image, WrapMode wrap = WrapModeTile);

    std::unique_ptr<Brush> Clone() const { return std::make_unique<Brush>(*this); }

    BrushType GetType() const { return m_type; }
    ARGB GetColor() const { return m_color; }
    // Makes the brush solid.
    void SetColor(ARGB color);

    // Null unless texture.
    const Image *GetImage() const { return m_image.get(); }
    std::shared_ptr<const Image> GetSharedImage() const { return m_image; }
    WrapMode GetWrapMode() const { return m_wrap; }
    void SetWrapMode(WrapMode w) { m_wrap = w; }

    // The texture's transform: texture space to world space.
    const Matrix &GetTransform() const { return m_transform; }
    void SetTransform(const Matrix &m) { m_transform = m; }
    void ResetTransform() { m_transform.Reset(); }
    void TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    void ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    void RotateTransform(float degrees, MatrixOrder order = MatrixOrderPrepend);
    void MultiplyTransform(const Matrix &m, MatrixOrder order = MatrixOrderPrepend);
    // The 2x2 part alone, keeping the translation, and the translation alone.
    void SetTransformLinear(float m11, float m12, float m21, float m22);
    void SetTransformOffset(float dx, float dy);

private:
    BrushType m_type = BrushTypeNone;
    ARGB m_color = 0;
    std::shared_ptr<const Image> m_image;
    WrapMode m_wrap = WrapModeTile;
    Matrix m_transform;
};

} // namespace platform
