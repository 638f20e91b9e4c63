#pragma once

#include "platform/Enums.h"
#include "platform/SameBits.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <memory>

class QFont;
class QRawFont;

namespace platform
{

// Font as drawing records keep it: family name, em size in pixels, GDI+ style bits. An immutable
// value shared between copies, so copying a font is one reference count.
class Font
{
public:
    // Longest family name a record holds (UTF-16 code units, without the terminator).
    static constexpr int MaxFamilyLength = 31;

    explicit Font(const QString &family = QStringLiteral("Arial"), float emSize = 10.0f, int style = FontStyleRegular,
                  Unit unit = UnitPixel);

    std::unique_ptr<Font> Clone() const { return std::make_unique<Font>(*this); }

    const QString &GetFamily() const { return d->family; }
    // Em size in the font's unit (pixels for every font the program makes).
    float GetSize() const { return d->size; }
    int GetStyle() const { return d->style; }
    Unit GetUnit() const { return d->unit; }
    bool IsBold() const { return (d->style & FontStyleBold) != 0; }
    bool IsItalic() const { return (d->style & FontStyleItalic) != 0; }
    bool IsUnderline() const { return (d->style & FontStyleUnderline) != 0; }
    bool IsStrikeout() const { return (d->style & FontStyleStrikeout) != 0; }
    // Em size in pixels at the resolution.
    float GetSizeInPixels(float dpi = 96.0f) const;
    // Line spacing in pixels at the resolution, from the face's design metrics (GDI+ GetHeight).
    float GetHeight(float dpi = 96.0f) const;
    // Ascent and descent in pixels at the resolution.
    float GetAscent(float dpi = 96.0f) const;
    float GetDescent(float dpi = 96.0f) const;
    // Whether a face of this family (or its metric-compatible substitute) is installed.
    bool IsAvailable() const;

    // The face Qt resolves for this font at the given pixel size (Arial -> Liberation Sans).
    QFont ToQFont(float pixelSize) const;
    QRawFont ToRawFont(float pixelSize) const;

    bool operator==(const Font &o) const
    {
        return d == o.d ||
               (d->family == o.d->family && d->size == o.d->size && d->style == o.d->style && d->unit == o.d->unit);
    }
    // Whether both fonts share one value (not merely equal ones).
    bool SharesValueWith(const Font &o) const { return d == o.d; }
    // Makes this font share the value of an equal font (bit for bit) interned before, or interns
    // its own.
    void Intern();

private:
    struct Value : QSharedData {
        QString family;
        float size = 0;
        int style = 0;
        Unit unit = UnitPixel;
        bool operator==(const Value &o) const
        {
            return family == o.family && SameBits(size, o.size) && style == o.style && unit == o.unit;
        }
    };
    // The value Held keeps for a missing font: no shared value at all.
    template <class> friend class Held;
    struct AbsentTag {
    };
    explicit Font(AbsentTag) {}
    static Font Absent() { return Font(AbsentTag{}); }
    bool IsAbsent() const { return !d; }
    QSharedDataPointer<Value> d;
};

} // namespace platform
