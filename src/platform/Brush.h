#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Matrix.h"
#include "platform/SameBits.h"

#include <QSharedData>
#include <QSharedDataPointer>

#include <memory>

namespace platform
{

// Fill: solid colour or tiled texture. A value type whose value is shared, immutable, between
// copies until one of them changes (copy on write); a texture's image is immutable and shared
// as well, so copying a brush never copies pixels.
class Brush
{
public:
    Brush();
    explicit Brush(ARGB color);
    explicit Brush(const Image &image, WrapMode wrap = WrapModeTile);
    explicit Brush(std::shared_ptr<const Image> image, WrapMode wrap = WrapModeTile);

    std::unique_ptr<Brush> Clone() const { return std::make_unique<Brush>(*this); }

    BrushType GetType() const { return d->type; }
    ARGB GetColor() const { return d->color; }
    // Makes the brush solid.
    void SetColor(ARGB color);

    // Null unless texture.
    const Image *GetImage() const { return d->image.get(); }
    std::shared_ptr<const Image> GetSharedImage() const { return d->image; }
    WrapMode GetWrapMode() const { return d->wrap; }
    void SetWrapMode(WrapMode w);

    // The texture's transform: texture space to world space.
    const Matrix &GetTransform() const { return d->transform; }
    void SetTransform(const Matrix &m);
    void ResetTransform() { SetTransform(Matrix()); }
    void TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    void ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    void RotateTransform(float degrees, MatrixOrder order = MatrixOrderPrepend);
    void MultiplyTransform(const Matrix &m, MatrixOrder order = MatrixOrderPrepend);
    // The 2x2 part alone, keeping the translation, and the translation alone.
    void SetTransformLinear(float m11, float m12, float m21, float m22);
    void SetTransformOffset(float dx, float dy);

    // Equal values: type, colour, wrap and transform (bit for bit), the texture image compared by
    // identity.
    bool operator==(const Brush &o) const { return d == o.d || *d == *o.d; }
    // Whether both brushes share one value (not merely equal ones).
    bool SharesValueWith(const Brush &o) const { return d == o.d; }
    // Makes this brush share the value of an equal brush interned before, or interns its own.
    void Intern();

private:
    struct Value : QSharedData {
        BrushType type = BrushTypeNone;
        ARGB color = 0;
        std::shared_ptr<const Image> image;
        WrapMode wrap = WrapModeTile;
        Matrix transform;
        bool operator==(const Value &o) const
        {
            return type == o.type && color == o.color && image == o.image && wrap == o.wrap &&
                   SameTransform(transform, o.transform);
        }
    };
    static bool SameTransform(const Matrix &a, const Matrix &b);
    // Changes the transform through `change`, applied to a copy so that a shared value is left
    // alone when nothing changes.
    template <class Change> void ChangeTransform(Change change)
    {
        Matrix m = d.constData()->transform;
        change(m);
        SetTransform(m);
    }
    // The value Held keeps for a missing brush: no shared value at all.
    template <class> friend class Held;
    struct AbsentTag {
    };
    explicit Brush(AbsentTag) {}
    static Brush Absent() { return Brush(AbsentTag{}); }
    bool IsAbsent() const { return !d; }
    QSharedDataPointer<Value> d;
};

} // namespace platform
