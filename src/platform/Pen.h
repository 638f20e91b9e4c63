#pragma once

#include "platform/CustomLineCap.h"
#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/SameBits.h"

#include <QSharedData>
#include <QSharedDataPointer>

#include <memory>
#include <vector>

namespace platform
{

// Outline pen. A value type whose value is shared, immutable, between copies until one of them
// changes (copy on write), so copying a pen is one reference count; custom caps are immutable
// and shared as well.
class Pen
{
public:
    explicit Pen(ARGB color = 0xFF000000, float width = 1.0f);

    std::unique_ptr<Pen> Clone() const { return std::make_unique<Pen>(*this); }

    ARGB GetColor() const { return d->color; }
    void SetColor(ARGB c);
    // World units; 0 draws a one-device-pixel line.
    float GetWidth() const { return d->width; }
    void SetWidth(float w);
    DashStyle GetDashStyle() const { return d->dashStyle; }
    void SetDashStyle(DashStyle s);
    // Dash and gap lengths in pen widths, used with DashStyleCustom.
    const std::vector<float> &GetDashPattern() const { return d->dashPattern; }
    void SetDashPattern(const float *lengths, int count);
    float GetDashOffset() const { return d->dashOffset; }
    void SetDashOffset(float offset);
    // Dash and gap lengths in pen widths for the current style (empty for solid).
    std::vector<float> DashLengths() const;
    DashCap GetDashCap() const { return d->dashCap; }
    void SetDashCap(DashCap c);
    PenAlignment GetAlignment() const { return d->alignment; }
    void SetAlignment(PenAlignment a);
    LineJoin GetLineJoin() const { return d->join; }
    void SetLineJoin(LineJoin j);
    float GetMiterLimit() const { return d->miterLimit; }
    void SetMiterLimit(float m);

    LineCap GetStartCap() const { return d->startCap; }
    void SetStartCap(LineCap c);
    LineCap GetEndCap() const { return d->endCap; }
    void SetEndCap(LineCap c);
    void SetLineCap(LineCap start, LineCap end, DashCap dash);

    // The pen keeps its own (shared, immutable) copy; the cap kind becomes LineCapCustom. A null
    // cap or a cap without paths returns the end to a flat cap.
    void SetCustomStartCap(const CustomLineCap &cap);
    void SetCustomEndCap(const CustomLineCap &cap);
    void SetCustomStartCap(std::shared_ptr<const CustomLineCap> cap);
    void SetCustomEndCap(std::shared_ptr<const CustomLineCap> cap);
    const CustomLineCap *GetCustomStartCap() const { return d->customStart.get(); }
    const CustomLineCap *GetCustomEndCap() const { return d->customEnd.get(); }

    // Equal values: every setting bit for bit, custom caps compared by identity.
    bool operator==(const Pen &o) const { return d == o.d || *d == *o.d; }
    // Whether both pens share one value (not merely equal ones).
    bool SharesValueWith(const Pen &o) const { return d == o.d; }
    // Makes this pen share the value of an equal pen interned before, or interns its own, so that
    // the many objects of a drawing read from a file hold one value per distinct pen.
    void Intern();

private:
    struct Value : QSharedData {
        ARGB color = 0xFF000000;
        float width = 1.0f;
        DashStyle dashStyle = DashStyleSolid;
        std::vector<float> dashPattern;
        float dashOffset = 0.0f;
        DashCap dashCap = DashCapFlat;
        PenAlignment alignment = PenAlignmentCenter;
        LineJoin join = LineJoinMiter;
        float miterLimit = 10.0f;
        LineCap startCap = LineCapFlat;
        LineCap endCap = LineCapFlat;
        std::shared_ptr<const CustomLineCap> customStart;
        std::shared_ptr<const CustomLineCap> customEnd;
        bool operator==(const Value &o) const;
    };
    // Changes one setting, leaving a shared value alone when the setting already has it.
    template <class Field, class T> void Set(Field Value::*field, const T &value)
    {
        if (SameBits(d.constData()->*field, Field(value)))
            return;
        d->*field = value;
    }
    // The value Held keeps for a missing pen: no shared value at all.
    template <class> friend class Held;
    struct AbsentTag {
    };
    explicit Pen(AbsentTag) {}
    static Pen Absent() { return Pen(AbsentTag{}); }
    bool IsAbsent() const { return !d; }
    QSharedDataPointer<Value> d;
};

} // namespace platform
