/*
 * StringFormat is a small value type for the layout options of text. The direction, wrap and clip
 * settings are bits of one flags word, read with masks. The defaulted == compares all five fields,
 * so two formats with the same flags but different trimming or typographic setting are unequal.
 */
#pragma once

#include "platform/Enums.h"

namespace platform
{

// Layout options of DrawString, MeasureString and Path::AddString.
class StringFormat
{
public:
    StringFormat() = default;
    // The flags replace the whole word; alignments and trimming keep their defaults.
    explicit StringFormat(int formatFlags) : m_flags(formatFlags) {}

    // GDI+'s two stock formats: the default one pads each line by 1/6 em at both ends; the
    // typographic one lays glyphs out without padding.
    static StringFormat GenericDefault() { return StringFormat(); }
    static StringFormat GenericTypographic();

    StringAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(StringAlignment a) { m_alignment = a; }
    StringAlignment GetLineAlignment() const { return m_lineAlignment; }
    void SetLineAlignment(StringAlignment a) { m_lineAlignment = a; }
    int GetFormatFlags() const { return m_flags; }
    void SetFormatFlags(int flags) { m_flags = flags; }
    StringTrimming GetTrimming() const { return m_trimming; }
    void SetTrimming(StringTrimming t) { m_trimming = t; }
    // No setter exists for this, so only GenericTypographic produces a typographic format.
    bool IsTypographic() const { return m_typographic; }

    bool IsVertical() const { return (m_flags & StringFormatFlagsDirectionVertical) != 0; }
    bool IsNoWrap() const { return (m_flags & StringFormatFlagsNoWrap) != 0; }
    bool IsNoClip() const { return (m_flags & StringFormatFlagsNoClip) != 0; }

    // TextCache entries use this to decide whether kept outlines can be reused.
    bool operator==(const StringFormat &) const = default;

private:
    StringAlignment m_alignment = StringAlignmentNear;
    StringAlignment m_lineAlignment = StringAlignmentNear;
    int m_flags = 0;
    StringTrimming m_trimming = StringTrimmingCharacter;
    bool m_typographic = false;
};

inline StringFormat StringFormat::GenericTypographic()
{
    // Three flags are set, and trimming is turned off as well.
    StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    f.m_trimming = StringTrimmingNone;
    f.m_typographic = true;
    return f;
}

} // namespace platform
