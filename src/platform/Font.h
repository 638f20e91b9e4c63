#pragma once

#include "platform/Enums.h"

#include <QString>

#include <memory>

class QFont;
class QRawFont;

namespace platform
{

// Font as drawing records keep it: family name, em size in pixels, GDI+ style bits.
class Font
{
public:
    // Longest family name a record holds (UTF-16 code units, without the terminator).
    static constexpr int MaxFamilyLength = 31;

    explicit Font(const QString &family = QStringLiteral("Arial"), float emSize = 10.0f, int style = FontStyleRegular,
                  Unit unit = UnitPixel);

    std::unique_ptr<Font> Clone() const { return std::make_unique<Font>(*this); }

    const QString &GetFamily() const { return m_family; }
    // Em size in the font's unit (pixels for every font the program makes).
    float GetSize() const { return m_size; }
    int GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    bool IsBold() const { return (m_style & FontStyleBold) != 0; }
    bool IsItalic() const { return (m_style & FontStyleItalic) != 0; }
    bool IsUnderline() const { return (m_style & FontStyleUnderline) != 0; }
    bool IsStrikeout() const { return (m_style & FontStyleStrikeout) != 0; }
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
        return m_family == o.m_family && m_size == o.m_size && m_style == o.m_style && m_unit == o.m_unit;
    }

private:
    QString m_family;
    float m_size;
    int m_style;
    Unit m_unit;
};

} // namespace platform
