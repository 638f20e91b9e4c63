#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform
{

// Bounds-checked little-endian view of one metafile record: a read outside the record gives 0 and
// marks the record as not ok, so a lying count can never reach past the bytes.
class EmfRecord
{
public:
    EmfRecord(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    size_t size() const { return m_size; }
    bool has(size_t offset, size_t length) const { return offset <= m_size && length <= m_size - offset; }
    uint32_t u32(size_t at) const
    {
        if (!has(at, 4)) {
            m_ok = false;
            return 0;
        }
        const uint8_t *p = m_data + at;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t i32(size_t at) const { return int32_t(u32(at)); }
    int16_t i16(size_t at) const
    {
        if (!has(at, 2)) {
            m_ok = false;
            return 0;
        }
        return int16_t(m_data[at] | (m_data[at + 1] << 8));
    }
    float f32(size_t at) const
    {
        const uint32_t v = u32(at);
        float f;
        std::memcpy(&f, &v, 4);
        return std::isfinite(f) ? f : 0.0f;
    }
    const uint8_t *bytes(size_t at) const { return m_data + at; }
    bool ok() const { return m_ok; }

private:
    const uint8_t *m_data;
    size_t m_size;
    mutable bool m_ok = true;
};

} // namespace platform
