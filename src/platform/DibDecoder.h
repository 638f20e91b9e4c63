#pragma once

#include <cstddef>
#include <cstdint>

class QImage;

namespace platform
{

// Device-independent bitmaps as metafiles carry them: a BITMAPINFOHEADER, a colour table for
// indexed depths, rows bottom-up unless the height is negative. Uncompressed 1, 4, 8, 16 (555 or
// 565 bit fields), 24 and 32 bits per pixel; anything else, or sizes that do not fit the bytes,
// gives a null image.
class DibDecoder
{
public:
    static QImage Decode(const uint8_t *info, size_t infoSize, const uint8_t *bits, size_t bitsSize);
};

} // namespace platform
