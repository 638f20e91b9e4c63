/*
 * Brush values live behind a copy-on-write pointer that starts at one shared empty value. Each
 * setter reads through the const data first and writes only when the value would change; the write
 * detaches a shared value. Equal brushes can be made to share one value through an intern table,
 * keyed by a hash of most fields.
 */
#include "platform/Brush.h"

#include "platform/InternTable.h"

#include <QHashFunctions>

namespace platform
{

namespace
{
template <class Value> const QSharedDataPointer<Value> &emptyValue()
{
    // Every brush starts from this one value, so an empty brush allocates nothing.
    static const QSharedDataPointer<Value> value(new Value);
    return value;
}
} // namespace

Brush::Brush() : d(emptyValue<Value>()) {}

// Writing through d detaches from the shared empty value, so this brush gets its own copy.
Brush::Brush(ARGB color) : Brush()
{
    d->type = BrushTypeSolidColor;
    d->color = color;
}

Brush::Brush(const Image &image, WrapMode wrap) : Brush(std::make_shared<const Image>(image), wrap) {}

Brush::Brush(std::shared_ptr<const Image> image, WrapMode wrap) : Brush()
{
    d->type = image ? BrushTypeTextureFill : BrushTypeNone;
    d->image = std::move(image);
    d->wrap = wrap;
}

void Brush::SetColor(ARGB color)
{
    const Value &v = *d.constData();
    // Returning before any write keeps a brush that already has this solid colour sharing its
    // value.
    if (v.type == BrushTypeSolidColor && v.color == color && !v.image)
        return;
    d->type = BrushTypeSolidColor;
    d->color = color;
    d->image.reset();
}

void Brush::SetWrapMode(WrapMode w)
{
    if (d.constData()->wrap != w)
        d->wrap = w;
}

bool Brush::SameTransform(const Matrix &a, const Matrix &b)
{
    const auto ea = a.Elements(), eb = b.Elements();
    // Each element is compared by its bits, so equality here is exact, with no tolerance.
    for (std::size_t i = 0; i < ea.size(); ++i) {
        if (!SameBits(ea[i], eb[i]))
            return false;
    }
    return true;
}

void Brush::SetTransform(const Matrix &m)
{
    if (!SameTransform(d.constData()->transform, m))
        d->transform = m;
}

void Brush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    ChangeTransform([&](Matrix &m) { m.Translate(dx, dy, order); });
}

void Brush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    ChangeTransform([&](Matrix &m) { m.Scale(sx, sy, order); });
}

void Brush::RotateTransform(float degrees, MatrixOrder order)
{
    ChangeTransform([&](Matrix &m) { m.Rotate(degrees, order); });
}

void Brush::MultiplyTransform(const Matrix &m, MatrixOrder order)
{
    ChangeTransform([&](Matrix &t) { t.Multiply(m, order); });
}

void Brush::SetTransformLinear(float m11, float m12, float m21, float m22)
{
    ChangeTransform([&](Matrix &m) { m.SetElements(m11, m12, m21, m22, m.OffsetX(), m.OffsetY()); });
}

void Brush::SetTransformOffset(float dx, float dy)
{
    ChangeTransform([&](Matrix &m) {
        const auto e = m.Elements();
        // The first four elements are the linear part, kept as they are.
        m.SetElements(e[0], e[1], e[2], e[3], dx, dy);
    });
}

void Brush::Intern()
{
    InternTable<Value>::Intern(d, [](const Value &v) {
        // The hash leaves out the transform's linear part. Equal values still hash alike, since
        // every hashed field also takes part in equality.
        return qHashMulti(0, int(v.type), v.color, v.image.get(), int(v.wrap), v.transform.OffsetX(),
                          v.transform.OffsetY());
    });
}

} // namespace platform
