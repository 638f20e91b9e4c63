/*
 * Each pen holds a pointer to a shared Value, and every setter goes through Set, which compares
 * the stored setting with the new one bit for bit and writes only when they differ. Writing
 * through `d` detaches the pen from a value shared with other pens. Pens that keep the defaults
 * therefore all point at the one value made by defaultValue. Intern then lets equal pens read from
 * a file share one value.
 */
#include "platform/Pen.h"

#include "platform/InternTable.h"

#include <QHashFunctions>

namespace platform
{

namespace
{
// The function-local static is built on the first call only; each pen built from it adds one
// reference rather than a copy.
template <class Value> const QSharedDataPointer<Value> &defaultValue()
{
    // Every pen starts from this one value; a pen that keeps the defaults allocates nothing.
    static const QSharedDataPointer<Value> value(new Value);
    return value;
}
} // namespace

// Custom caps compare as shared_ptr, so they match only when both point at the same cap object;
// two separately held copies of one cap differ.
bool Pen::Value::operator==(const Value &o) const
{
    return color == o.color && SameBits(width, o.width) && dashStyle == o.dashStyle &&
           SameBits(dashPattern, o.dashPattern) && SameBits(dashOffset, o.dashOffset) && dashCap == o.dashCap &&
           alignment == o.alignment && join == o.join && SameBits(miterLimit, o.miterLimit) && startCap == o.startCap &&
           endCap == o.endCap && customStart == o.customStart && customEnd == o.customEnd;
}

// Color and width go through Set, so a pen made with the default color and width keeps sharing the
// default value.
Pen::Pen(ARGB color, float width) : d(defaultValue<Value>())
{
    Set(&Value::color, color);
    Set(&Value::width, width);
}

void Pen::SetColor(ARGB c)
{
    Set(&Value::color, c);
}

void Pen::SetWidth(float w)
{
    Set(&Value::width, w);
}

void Pen::SetDashStyle(DashStyle s)
{
    Set(&Value::dashStyle, s);
}

void Pen::SetDashOffset(float offset)
{
    Set(&Value::dashOffset, offset);
}

void Pen::SetDashCap(DashCap c)
{
    Set(&Value::dashCap, c);
}

void Pen::SetAlignment(PenAlignment a)
{
    Set(&Value::alignment, a);
}

void Pen::SetLineJoin(LineJoin j)
{
    Set(&Value::join, j);
}

void Pen::SetMiterLimit(float m)
{
    Set(&Value::miterLimit, m);
}

// A null `lengths` or a count of zero or less leaves the pattern empty; in every case the style
// becomes DashStyleCustom.
void Pen::SetDashPattern(const float *lengths, int count)
{
    Set(&Value::dashPattern, std::vector<float>(lengths, lengths + (lengths && count > 0 ? count : 0)));
    Set(&Value::dashStyle, DashStyleCustom);
}

// Returns a copy; DashStyleSolid and any style not listed give an empty list.
std::vector<float> Pen::DashLengths() const
{
    // GDI+'s stock patterns, in pen widths.
    switch (d->dashStyle) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom:
        return d->dashPattern;
    default:
        return {};
    }
}

// A non-custom kind drops the custom cap. LineCapCustom keeps whatever custom cap is held, which
// may be none.
void Pen::SetStartCap(LineCap c)
{
    Set(&Value::startCap, c);
    if (c != LineCapCustom)
        Set(&Value::customStart, std::shared_ptr<const CustomLineCap>());
}

void Pen::SetEndCap(LineCap c)
{
    Set(&Value::endCap, c);
    if (c != LineCapCustom)
        Set(&Value::customEnd, std::shared_ptr<const CustomLineCap>());
}

void Pen::SetLineCap(LineCap start, LineCap end, DashCap dash)
{
    SetStartCap(start);
    SetEndCap(end);
    Set(&Value::dashCap, dash);
}

void Pen::SetCustomStartCap(const CustomLineCap &cap)
{
    SetCustomStartCap(std::make_shared<const CustomLineCap>(cap));
}

void Pen::SetCustomEndCap(const CustomLineCap &cap)
{
    SetCustomEndCap(std::make_shared<const CustomLineCap>(cap));
}

// The kind is taken before `cap` is moved, because the moved-from pointer is null.
void Pen::SetCustomStartCap(std::shared_ptr<const CustomLineCap> cap)
{
    const LineCap kind = cap ? LineCapCustom : LineCapFlat;
    Set(&Value::customStart, std::move(cap));
    Set(&Value::startCap, kind);
}

void Pen::SetCustomEndCap(std::shared_ptr<const CustomLineCap> cap)
{
    const LineCap kind = cap ? LineCapCustom : LineCapFlat;
    Set(&Value::customEnd, std::move(cap));
    Set(&Value::endCap, kind);
}

// The hash reads only color, width, dash style, alignment, both cap kinds and the custom cap
// addresses, so pens that differ only in other settings hash alike.
void Pen::Intern()
{
    InternTable<Value>::Intern(d, [](const Value &v) {
        return qHashMulti(0, v.color, v.width, int(v.dashStyle), int(v.alignment), int(v.startCap), int(v.endCap),
                          v.customStart.get(), v.customEnd.get());
    });
}

} // namespace platform
