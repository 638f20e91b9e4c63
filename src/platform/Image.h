#pragma once

#include "platform/ColorPalette.h"
#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/PixelFormat.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace platform
{

// The container format a picture came from (GDI+ Image::GetRawFormat).
enum class RawFormat { Undefined, MemoryBMP, BMP, EMF, WMF, JPEG, PNG, GIF, TIFF, EXIF, Icon };

enum ImageType { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };

// A picture: either a bitmap that keeps its pixel rows exactly as given (format code, stride sign,
// palette), so a record read and written again is byte-identical, or an enhanced metafile that
// keeps its bytes verbatim.
class Image
{
public:
    // Largest pixel data accepted, so a lying record cannot make us allocate gigabytes.
    static constexpr size_t MaxPixelBytes = size_t(512) * 1024 * 1024;
    static constexpr int MaxDimension = 1 << 16;

    Image() = default;

    // Whether a bitmap of these dimensions, stride and format is acceptable; *pixelBytes gets
    // |stride| * height. Readers call this before reading the pixel rows.
    static bool CheckBitmapLayout(int width, int height, int stride, PixelFormat format, size_t *pixelBytes = nullptr);

    // Bitmap from raw rows (abs(stride) * height bytes, top row first). Null when the sizes do not
    // fit: dimensions not positive or too large, |stride| below the row size or not a multiple of
    // 4, a byte count other than |stride| * height, an indexed format without a palette (an empty
    // one is allowed) or with more than 256 entries, or an unsupported format.
    static std::unique_ptr<Image> FromBits(int width, int height, int stride, PixelFormat format,
                                           std::vector<uint8_t> rows, const ColorPalette *palette = nullptr);
    // Bitmap in the GDI+ format nearest to the QImage's; raw format MemoryBMP unless given.
    static std::unique_ptr<Image> FromQImage(const QImage &image, RawFormat raw = RawFormat::MemoryBMP);
    // Enhanced metafile bytes; null unless they start with a plausible EMF header.
    static std::unique_ptr<Image> FromEmf(std::vector<uint8_t> bytes);
    // Any picture Qt can read (BMP, GIF, JPEG, PNG, TIFF) or an EMF file; null on failure.
    static std::unique_ptr<Image> FromFile(const QString &path);

    std::unique_ptr<Image> Clone() const { return std::make_unique<Image>(*this); }
    // A bitmap of the pixels inside the rectangle, in this bitmap's pixel format and palette. Null
    // for metafiles and for a rectangle not inside the bitmap.
    std::unique_ptr<Image> CloneArea(int x, int y, int width, int height) const;

    ImageType GetType() const { return m_type; }
    bool IsMetafile() const { return m_type == ImageTypeMetafile; }
    RawFormat GetRawFormat() const { return m_raw; }
    void SetRawFormat(RawFormat raw) { m_raw = raw; }
    // Pixels for bitmaps; for metafiles the frame size at 96 dpi.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // As given: negative means the rows were bottom-up in the source.
    int GetStride() const { return m_stride; }
    PixelFormat GetPixelFormat() const { return m_format; }
    const ColorPalette &GetPalette() const { return m_palette; }
    // abs(stride) * height bytes, top row first.
    const std::vector<uint8_t> &Bits() const { return m_bits; }
    // The metafile's bytes (empty for bitmaps).
    const std::vector<uint8_t> &EmfBits() const { return m_emf; }

    // The bitmap as a drawable QImage (null QImage for metafiles and on failure). Converted once
    // and shared by copies, as painting asks for it on every repaint.
    QImage ToQImage() const;
    // Writes a bitmap through the encoder of the MIME type ("image/png", "image/bmp",
    // "image/jpeg", "image/tiff", "image/gif") or format name ("png", ...); without one, by the
    // file's extension. A metafile writes its bytes. False on failure.
    bool Save(const QString &path, const char *format = nullptr) const;
    // Rotated or mirrored copy, keeping the pixel format.
    bool RotateFlip(RotateFlipType type);

    bool operator==(const Image &o) const;

private:
    QImage convert() const;

    ImageType m_type = ImageTypeUnknown;
    RawFormat m_raw = RawFormat::Undefined;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    PixelFormat m_format = PixelFormatUndefined;
    ColorPalette m_palette;
    std::vector<uint8_t> m_bits;
    std::vector<uint8_t> m_emf;
    mutable std::shared_ptr<const QImage> m_drawable;
};

} // namespace platform
