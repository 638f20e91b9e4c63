#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{

// GDI+ ColorPalette: flags (uint32), count (uint32), count ARGB entries, little-endian.
struct ColorPalette {
    enum : uint32_t { PaletteFlagsHasAlpha = 1, PaletteFlagsGrayScale = 2, PaletteFlagsHalftone = 4 };

    uint32_t Flags = 0;
    std::vector<ARGB> Entries;

    uint32_t Count() const { return uint32_t(Entries.size()); }
    // The serialized size: 8 + 4 * count.
    size_t ByteSize() const { return 8 + 4 * Entries.size(); }
    std::vector<uint8_t> ToBytes() const;
    // False unless the bytes hold exactly a header and the count entries it announces (at most 256).
    bool FromBytes(const uint8_t *data, size_t size);
    bool operator==(const ColorPalette &o) const { return Flags == o.Flags && Entries == o.Entries; }
};

} // namespace platform
