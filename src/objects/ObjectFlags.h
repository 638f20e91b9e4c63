#pragma once

#include <QtGlobal>

// Bits of the object flags word. The word is stored as it stands in object records, so the values
// are fixed; bits 10..31 are unused and always written as 0.
namespace ObjectFlags
{
inline constexpr quint32 Complete = 0x1;   // creation finished, the object is valid
inline constexpr quint32 Locked = 0x2;     // geometry frozen against rotate, resize and flip
inline constexpr quint32 Selected = 0x4;   // never stored
inline constexpr quint32 Grouped = 0x8;    // member of a group
inline constexpr quint32 Ghost = 0x10;     // its layer is disabled: drawn grey and frozen
inline constexpr quint32 Reshape = 0x20;   // handles sit on the path points; never stored
inline constexpr quint32 NoFill = 0x40;    // the kind never carries a brush
inline constexpr quint32 NoOutline = 0x80; // the kind never carries a pen
inline constexpr quint32 NoFont = 0x100;   // the kind never carries a font
inline constexpr quint32 VerticalText = 0x200;

// Fixed by each kind's constructor; they decide which attribute sub-records a record holds.
inline constexpr quint32 KindMask = NoFill | NoOutline | NoFont;
inline constexpr quint32 Default = NoFont;
// What a record keeps: selection and reshape mode belong to the session, not to the drawing.
inline constexpr quint32 Stored = 0x3FF & ~(Selected | Reshape);
} // namespace ObjectFlags
