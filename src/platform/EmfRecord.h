/*
 * Defines the record types the player recognises and a reader that pulls little-endian integers
 * and floats out of one record's bytes. Each reader goes through has(), and a failed read returns
 * 0 and clears a sticky flag, so a caller can make a run of reads and test ok() once afterwards.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform
{

// Record types, from the public EMF format.
enum EmfRecordType : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    // The player stops at this type and skips EMR_HEADER rather than passing it on.
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

// Bounds-checked little-endian view of one metafile record: a read outside the record gives 0 and
// marks the record as not ok, so a lying count can never reach past the bytes.
class EmfRecord
{
public:
    EmfRecord(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    size_t size() const { return m_size; }
    // Written as a subtraction so offset plus length can never overflow; with size 16, (12,4)
    // passes but (13,4) fails.
    bool has(size_t offset, size_t length) const { return offset <= m_size && length <= m_size - offset; }
    uint32_t u32(size_t at) const
    {
        if (!has(at, 4)) {
            m_ok = false;
            return 0;
        }
        const uint8_t *p = m_data + at;
        // Bytes are assembled low first, so 01 02 00 00 reads as 0x0201 whatever the host byte
        // order.
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t i32(size_t at) const { return int32_t(u32(at)); }
    int16_t i16(size_t at) const
    {
        if (!has(at, 2)) {
            m_ok = false;
            return 0;
        }
        // Both bytes promote to int before the shift, then the cast gives the sign: FF FF reads as
        // -1.
        return int16_t(m_data[at] | (m_data[at + 1] << 8));
    }
    float f32(size_t at) const
    {
        const uint32_t v = u32(at);
        float f;
        std::memcpy(&f, &v, 4);
        // NaN and infinities read as 0; a failed read also gives 0.0f.
        return std::isfinite(f) ? f : 0.0f;
    }
    // Unchecked: callers must confirm the range with has() first.
    const uint8_t *bytes(size_t at) const { return m_data + at; }
    bool ok() const { return m_ok; }

private:
    const uint8_t *m_data;
    size_t m_size;
    // Mutable so the const readers can record a failure.
    mutable bool m_ok = true;
};

} // namespace platform
