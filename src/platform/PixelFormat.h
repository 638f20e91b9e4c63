/*
 * Defines GDI+ pixel format codes and reads their fields from the bits of the code.
 */
#pragma once

#include <cstdint>

namespace platform
{

// GDI+ PixelFormat codes as stored in bitmap records: bits 8..15 hold the bits per pixel.
using PixelFormat = int32_t;

constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppGrayScale = 0x00101004;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat16bppARGB1555 = 0x00061007;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr PixelFormat PixelFormat48bppRGB = 0x0010300C;
constexpr PixelFormat PixelFormat64bppARGB = 0x0034400D;
constexpr PixelFormat PixelFormat64bppPARGB = 0x001A400E;

// For example, 0x00021808 shifted right by 8 and masked gives 0x18, which is 24 bits.
constexpr int GetPixelFormatSize(PixelFormat f)
{
    return (f >> 8) & 0xff;
}
// Bit 16: 0x00030803 has it set, while 0x00021808 does not.
constexpr bool IsIndexedPixelFormat(PixelFormat f)
{
    return (f & 0x00010000) != 0;
}
// Bit 18: 0x0026200A has it set, while 0x00022009 does not.
constexpr bool IsAlphaPixelFormat(PixelFormat f)
{
    return (f & 0x00040000) != 0;
}

// Formats this program can hold, convert and draw.
bool IsSupportedPixelFormat(PixelFormat f);

} // namespace platform
