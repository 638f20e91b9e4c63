/*
 * Turns a palette into the little-endian flags, count and entries layout, and reads it back.
 */
#include "platform/ColorPalette.h"

namespace platform
{

namespace
{

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    // Lowest byte first: 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t get32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

std::vector<uint8_t> ColorPalette::ToBytes() const
{
    std::vector<uint8_t> out;
    out.reserve(ByteSize());
    put32(out, Flags);
    put32(out, Count());
    for (ARGB c : Entries)
        put32(out, c);
    return out;
}

bool ColorPalette::FromBytes(const uint8_t *data, size_t size)
{
    if (!data || size < 8)
        return false;
    const uint32_t count = get32(data + 4);
    // The count is checked before any field is written, so a rejected buffer leaves the palette as
    // it was; two entries need exactly 16 bytes.
    if (count > 256 || size != 8 + size_t(count) * 4)
        return false;
    Flags = get32(data);
    Entries.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        Entries[i] = get32(data + 8 + 4 * i);
    return true;
}

} // namespace platform
