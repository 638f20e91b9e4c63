/*
 * Keeps an image either as pixel rows in a GDI+ pixel format (width, height, signed stride,
 * format, palette) or as the bytes of an EMF metafile. Loading runs FromFile, which sniffs the EMF
 * header and otherwise decodes with Qt and goes through FromQImage; that picks a pixel format,
 * packs rows with encodeRows and hands them to FromBits, which accepts them only if
 * CheckBitmapLayout does. Drawing and saving go the other way through ToQImage, which converts
 * once and keeps the result in m_drawable. RotateFlip and CloneArea round-trip through that QImage
 * and re-encode in the image's own format and palette.
 */
#include "platform/Image.h"

#include "platform/GifWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

#include <cstring>

namespace platform
{

namespace
{

// Reads little-endian whatever the host byte order; p must have four readable bytes.
uint32_t le32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// Reinterprets the unsigned bits as two's complement, so bytes FF FF FF FF give -1; EMF rectangles
// are signed.
int32_t sle32(const uint8_t *p)
{
    return int32_t(le32(p));
}

// Compared with le32 of the four bytes at offset 40 of an EMF header.
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"

// Bytes that actually hold pixels in one row, rounded up to a whole byte: width 10 at 1 bpp gives
// (10+7)/8 = 2.
size_t rowBytes(int width, PixelFormat format)
{
    return (size_t(width) * GetPixelFormatSize(format) + 7) / 8;
}

// Row length padded to a multiple of 4 bytes: width 10 at 24 bpp is 240 bits, (240+31)/32 = 8
// words, 32 bytes, against 30 from rowBytes.
int stockStride(int width, PixelFormat format)
{
    return int(((size_t(width) * GetPixelFormatSize(format) + 31) / 32) * 4);
}

// Exactly `size` entries: palette entries past `size` are dropped and missing ones are opaque
// black, so a 2-entry palette for 4 bpp gives 14 black entries.
QList<QRgb> colorTable(const ColorPalette &palette, int size)
{
    QList<QRgb> table(size, 0xFF000000);
    for (int i = 0; i < size && i < int(palette.Entries.size()); ++i)
        table[i] = palette.Entries[i];
    return table;
}

// Indexed rows (1, 4 or 8 bits per index) widened to one byte per index.
QImage expandIndexed(const Image &img)
{
    const int w = img.GetWidth(), h = img.GetHeight(), bpp = GetPixelFormatSize(img.GetPixelFormat());
    // The absolute stride reads rows top-down at stride*y, so a negative stride does not reverse
    // the row order here.
    const size_t stride = size_t(std::abs(img.GetStride()));
    QImage out(w, h, QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    // One colour for every index the format can hold, so no decoded index falls outside the table.
    out.setColorTable(colorTable(img.GetPalette(), 1 << bpp));
    const uint8_t *bits = img.Bits().data();
    for (int y = 0; y < h; ++y) {
        const uint8_t *row = bits + stride * y;
        uint8_t *dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // Sub-byte indices are packed left to right from the high bits: at 4 bpp the high
            // nibble is the even pixel, at 1 bpp x = 3 reads bit 4 of byte 0.
            if (bpp == 8)
                dst[x] = row[x];
            else if (bpp == 4)
                dst[x] = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
            else
                dst[x] = (row[x / 8] >> (7 - (x & 7))) & 1;
        }
    }
    return out;
}

// Qt formats whose bytes match the GDI+ row layout, so rows can be copied directly; 24 bpp maps to
// BGR888 because GDI+ stores blue first. ARGB1555 and the indexed formats give Format_Invalid and
// are handled by hand.
QImage::Format directQtFormat(PixelFormat f)
{
    switch (f) {
    case PixelFormat16bppRGB555:
        return QImage::Format_RGB555;
    case PixelFormat16bppRGB565:
        return QImage::Format_RGB16;
    case PixelFormat16bppGrayScale:
        return QImage::Format_Grayscale16;
    case PixelFormat24bppRGB:
        return QImage::Format_BGR888;
    case PixelFormat32bppRGB:
        return QImage::Format_RGB32;
    case PixelFormat32bppARGB:
        return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return QImage::Format_Invalid;
    }
}

// Rows of `source` in the GDI+ format; for indexed formats `source` must be Indexed8 holding the
// palette's indices.
std::vector<uint8_t> encodeRows(const QImage &source, PixelFormat format, int stride)
{
    const int w = source.width(), h = source.height();
    // Zero-filled, so the OR packing of sub-byte indices starts clean and padding bytes stay zero.
    std::vector<uint8_t> rows(size_t(stride) * h, 0);
    if (IsIndexedPixelFormat(format)) {
        const int bpp = GetPixelFormatSize(format);
        for (int y = 0; y < h; ++y) {
            const uchar *src = source.constScanLine(y);
            uint8_t *dst = rows.data() + size_t(stride) * y;
            for (int x = 0; x < w; ++x) {
                if (bpp == 8)
                    dst[x] = src[x];
                else if (bpp == 4)
                    dst[x / 2] |= (x & 1) ? (src[x] & 0x0F) : uint8_t(src[x] << 4);
                else if (src[x] & 1)
                    dst[x / 8] |= uint8_t(0x80 >> (x & 7));
            }
        }
        return rows;
    }
    if (format == PixelFormat16bppARGB1555) {
        const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            const QRgb *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            uint8_t *dst = rows.data() + size_t(stride) * y;
            for (int x = 0; x < w; ++x) {
                const QRgb c = src[x];
                // The alpha bit is set from alpha 128 upward, and each channel keeps its top 5
                // bits (red 200 becomes 25); the 16-bit value is stored low byte first.
                const uint16_t v = uint16_t((qAlpha(c) >= 128 ? 0x8000 : 0) | ((qRed(c) >> 3) << 10) |
                                            ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                dst[2 * x] = uint8_t(v);
                dst[2 * x + 1] = uint8_t(v >> 8);
            }
        }
        return rows;
    }
    // Only rowBytes are copied per row because Qt's own line length can differ from the stride;
    // the padding keeps its zeros.
    const QImage converted = source.convertToFormat(directQtFormat(format));
    const size_t n = rowBytes(w, format);
    for (int y = 0; y < h; ++y)
        std::memcpy(rows.data() + size_t(stride) * y, converted.constScanLine(y), n);
    return rows;
}

// Names Qt reports are matched case-insensitively; anything not listed counts as MemoryBMP.
RawFormat rawFormatOf(const QByteArray &qtFormat)
{
    const QByteArray f = qtFormat.toLower();
    if (f == "bmp" || f == "dib")
        return RawFormat::BMP;
    if (f == "png")
        return RawFormat::PNG;
    if (f == "jpeg" || f == "jpg")
        return RawFormat::JPEG;
    if (f == "gif")
        return RawFormat::GIF;
    if (f == "tiff" || f == "tif")
        return RawFormat::TIFF;
    if (f == "ico")
        return RawFormat::Icon;
    return RawFormat::MemoryBMP;
}

} // namespace

bool IsSupportedPixelFormat(PixelFormat f)
{
    switch (f) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
        return true;
    default:
        return false;
    }
}

// A negative stride is allowed, but INT32_MIN is rejected since its absolute value overflows. The
// size test divides rather than multiplies so absStride*height cannot overflow: with height 1000
// the stride may be at most MaxPixelBytes/1000.
bool Image::CheckBitmapLayout(int width, int height, int stride, PixelFormat format, size_t *pixelBytes)
{
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension)
        return false;
    if (!IsSupportedPixelFormat(format) || stride == 0 || stride == INT32_MIN)
        return false;
    const size_t absStride = size_t(std::abs(stride));
    if (absStride % 4 != 0 || absStride < rowBytes(width, format))
        return false;
    if (absStride > MaxPixelBytes / size_t(height))
        return false;
    if (pixelBytes)
        *pixelBytes = absStride * size_t(height);
    return true;
}

std::unique_ptr<Image> Image::FromBits(int width, int height, int stride, PixelFormat format, std::vector<uint8_t> rows,
                                       const ColorPalette *palette)
{
    size_t expected = 0;
    // The rows must fill exactly |stride| * height bytes, neither short nor padded.
    if (!CheckBitmapLayout(width, height, stride, format, &expected) || rows.size() != expected)
        return nullptr;
    if (IsIndexedPixelFormat(format)) {
        // Entries beyond what the format can index are kept (they round-trip) but never used.
        if (!palette || palette->Entries.size() > 256)
            return nullptr;
    }
    // The raw format always starts as MemoryBMP; FromQImage and RotateFlip overwrite it
    // afterwards.
    auto img = std::make_unique<Image>();
    img->m_type = ImageTypeBitmap;
    img->m_raw = RawFormat::MemoryBMP;
    img->m_width = width;
    img->m_height = height;
    img->m_stride = stride;
    img->m_format = format;
    if (palette)
        img->m_palette = *palette;
    img->m_bits = std::move(rows);
    return img;
}

std::unique_ptr<Image> Image::FromQImage(const QImage &source, RawFormat raw)
{
    if (source.isNull() || source.width() > MaxDimension || source.height() > MaxDimension)
        return nullptr;
    // RGB32 and the 24-bit Qt formats become 24bppRGB, dropping the unused byte; formats not
    // listed become 32bppARGB only when Qt reports an alpha channel.
    PixelFormat format = PixelFormat32bppARGB;
    QImage work = source;
    ColorPalette palette;
    switch (source.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        format = PixelFormat1bppIndexed;
        break;
    case QImage::Format_Indexed8:
        format = PixelFormat8bppIndexed;
        break;
    case QImage::Format_Grayscale8: {
        format = PixelFormat8bppIndexed;
        QList<QRgb> grey(256);
        for (int i = 0; i < 256; ++i)
            grey[i] = qRgb(i, i, i);
        // Grey levels become indices into a 256-step grey table; Entries stays empty here, so the
        // table is copied from `work` below.
        work = source.convertToFormat(QImage::Format_Indexed8, grey);
        palette.Flags = ColorPalette::PaletteFlagsGrayScale;
        break;
    }
    case QImage::Format_RGB555:
        format = PixelFormat16bppRGB555;
        break;
    case QImage::Format_RGB16:
        format = PixelFormat16bppRGB565;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        format = PixelFormat24bppRGB;
        break;
    case QImage::Format_ARGB32_Premultiplied:
        format = PixelFormat32bppPARGB;
        break;
    default:
        format = source.hasAlphaChannel() ? PixelFormat32bppARGB : PixelFormat24bppRGB;
        break;
    }
    if (IsIndexedPixelFormat(format)) {
        // Mono images are widened to one byte per index, the form encodeRows reads for indexed
        // formats.
        if (work.format() != QImage::Format_Indexed8)
            work = work.convertToFormat(QImage::Format_Indexed8);
        if (palette.Entries.empty()) {
            const auto table = work.colorTable();
            palette.Entries.assign(table.begin(), table.end());
            bool alpha = false;
            for (QRgb c : table)
                alpha = alpha || qAlpha(c) != 255;
            if (alpha)
                palette.Flags |= ColorPalette::PaletteFlagsHasAlpha;
        }
        // The table is cut to the format's index range, so a mono image keeps at most 2 entries.
        palette.Entries.resize(std::min<size_t>(palette.Entries.size(), size_t(1) << GetPixelFormatSize(format)));
    }
    // A positive stride, so the rows are stored top-down.
    const int stride = stockStride(work.width(), format);
    auto img = FromBits(work.width(), work.height(), stride, format, encodeRows(work, format, stride),
                        IsIndexedPixelFormat(format) ? &palette : nullptr);
    if (img)
        img->m_raw = raw;
    return img;
}

std::unique_ptr<Image> Image::FromEmf(std::vector<uint8_t> bytes)
{
    // EMR_HEADER: type 1, size, bounds (device units), frame (0.01 mm), signature " EMF".
    if (bytes.size() < 88 || le32(bytes.data()) != 1 || le32(bytes.data() + 40) != kEmfSignature)
        return nullptr;
    // The header must cover the 88 bytes read above and lie within the blob.
    const uint32_t headerSize = le32(bytes.data() + 4);
    if (headerSize < 88 || headerSize > bytes.size())
        return nullptr;
    const int64_t fw = int64_t(sle32(bytes.data() + 32)) - sle32(bytes.data() + 24);
    const int64_t fh = int64_t(sle32(bytes.data() + 36)) - sle32(bytes.data() + 28);
    // The frame is in hundredths of a millimetre, 2540 per inch, converted at 96 pixels per inch:
    // a frame width of 2540 gives 96 pixels. The differences use int64 so extreme signed bounds
    // cannot overflow.
    int64_t w = fw * 96 / 2540, h = fh * 96 / 2540;
    if (w <= 0 || h <= 0) {
        // Bounds are inclusive device units, hence the +1; they are used only when the frame gives
        // no positive size.
        w = int64_t(sle32(bytes.data() + 16)) - sle32(bytes.data() + 8) + 1;
        h = int64_t(sle32(bytes.data() + 20)) - sle32(bytes.data() + 12) + 1;
    }
    auto img = std::make_unique<Image>();
    img->m_type = ImageTypeMetafile;
    img->m_raw = RawFormat::EMF;
    // Clamping can leave a width or height of 0.
    img->m_width = int(std::clamp<int64_t>(w, 0, MaxDimension));
    img->m_height = int(std::clamp<int64_t>(h, 0, MaxDimension));
    img->m_emf = std::move(bytes);
    return img;
}

std::unique_ptr<Image> Image::FromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // peek does not consume, so the reader below still starts at byte 0.
    const QByteArray head = file.peek(44);
    if (head.size() >= 44 && le32(reinterpret_cast<const uint8_t *>(head.constData())) == 1 &&
        le32(reinterpret_cast<const uint8_t *>(head.constData()) + 40) == kEmfSignature) {
        // Oversized metafiles are refused before anything is read into memory.
        if (file.size() > qint64(MaxPixelBytes))
            return nullptr;
        const QByteArray all = file.readAll();
        return FromEmf(std::vector<uint8_t>(all.begin(), all.end()));
    }
    QImageReader reader(&file);
    // Taken before read, so the detected format names the raw format.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return FromQImage(image, rawFormatOf(format));
}

QImage Image::ToQImage() const
{
    // Metafiles and images without rows give a null QImage.
    if (m_type != ImageTypeBitmap || m_bits.empty())
        return QImage();
    // Converted on the first call only; later calls return the kept image, which QImage shares
    // implicitly rather than copying pixels.
    if (!m_drawable)
        m_drawable = std::make_shared<const QImage>(convert());
    return *m_drawable;
}

QImage Image::convert() const
{
    if (IsIndexedPixelFormat(m_format))
        return expandIndexed(*this);
    const size_t stride = size_t(std::abs(m_stride));
    if (m_format == PixelFormat16bppARGB1555) {
        QImage out(m_width, m_height, QImage::Format_ARGB32);
        for (int y = 0; y < m_height; ++y) {
            const uint8_t *row = m_bits.data() + stride * y;
            QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < m_width; ++x) {
                const uint16_t v = uint16_t(row[2 * x] | (row[2 * x + 1] << 8));
                const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Five bits widen to eight by repeating the top bits: 31 gives 255, 16 gives 128|4
                // = 132.
                dst[x] = qRgba((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2), (v & 0x8000) ? 255 : 0);
            }
        }
        return out;
    }
    const QImage::Format qf = directQtFormat(m_format);
    if (qf == QImage::Format_Invalid)
        return QImage();
    // The wrapper only borrows m_bits; copy() gives an image that owns its pixels. The absolute
    // stride reads rows top-down.
    QImage out = QImage(m_bits.data(), m_width, m_height, qsizetype(stride), qf).copy();
    if (m_format == PixelFormat32bppRGB) {
        // The fourth byte is unused in GDI+; Qt expects it opaque.
        for (int y = 0; y < m_height; ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < m_width; ++x)
                row[x] |= 0xFF000000u;
        }
    }
    return out;
}

bool Image::Save(const QString &path, const char *format) const
{
    if (m_type == ImageTypeMetafile) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return f.write(reinterpret_cast<const char *>(m_emf.data()), qint64(m_emf.size())) == qint64(m_emf.size());
    }
    const QImage img = ToQImage();
    if (img.isNull())
        return false;
    // A MIME type such as "image/png" is cut to "png"; no format at all falls back to the file
    // suffix.
    QByteArray qtFormat = format ? QByteArray(format).toLower() : QByteArray();
    if (qtFormat.startsWith("image/"))
        qtFormat = qtFormat.mid(6);
    if (qtFormat.isEmpty())
        qtFormat = QFileInfo(path).suffix().toLower().toLatin1();
    if (qtFormat == "gif")
        return GifWriter::Write(img, path);
    // QImageWriter is given "jpg" in place of "jpeg".
    QImageWriter writer(path, qtFormat == "jpeg" ? QByteArray("jpg") : qtFormat);
    return writer.write(img);
}

bool Image::RotateFlip(RotateFlipType type)
{
    if (m_type != ImageTypeBitmap)
        return false;
    QImage img = ToQImage();
    if (img.isNull())
        return false;
    // Values from RotateNoneFlipX upward mirror horizontally first; the low two bits then give the
    // number of quarter turns applied after the mirror.
    const bool flipX = type >= RotateNoneFlipX;
    if (flipX)
        img = img.mirrored(true, false);
    const int quarter = int(type) & 3;
    if (quarter)
        img = img.transformed(QTransform().rotate(90.0 * quarter));
    // An indexed image must still be Indexed8 after the transform to be re-encoded with its
    // palette; otherwise the call fails and the image is left unchanged.
    if (IsIndexedPixelFormat(m_format) && img.format() != QImage::Format_Indexed8)
        return false;
    // The new stride keeps the sign of the old one.
    const int stride = (m_stride < 0 ? -1 : 1) * stockStride(img.width(), m_format);
    auto rotated = FromBits(img.width(), img.height(), stride, m_format, encodeRows(img, m_format, std::abs(stride)),
                            IsIndexedPixelFormat(m_format) ? &m_palette : nullptr);
    if (!rotated)
        return false;
    rotated->m_raw = m_raw;
    *this = std::move(*rotated);
    return true;
}

std::unique_ptr<Image> Image::CloneArea(int x, int y, int width, int height) const
{
    // The bounds are tested as x > m_width - width so that x + width cannot overflow.
    if (m_type != ImageTypeBitmap || x < 0 || y < 0 || width <= 0 || height <= 0 || x > m_width - width ||
        y > m_height - height)
        return nullptr;
    // The area is cut from the decoded image, then re-encoded in this image's own format and
    // palette.
    const QImage area = ToQImage().copy(x, y, width, height);
    const int stride = stockStride(width, m_format);
    auto img = FromBits(width, height, stride, m_format, encodeRows(area, m_format, stride),
                        IsIndexedPixelFormat(m_format) ? &m_palette : nullptr);
    if (img)
        img->m_raw = RawFormat::MemoryBMP;
    return img;
}

bool Image::operator==(const Image &o) const
{
    // Compares the stored data, not the kept QImage, so equal pixels with a different stride or
    // raw format still differ.
    return m_type == o.m_type && m_raw == o.m_raw && m_width == o.m_width && m_height == o.m_height &&
           m_stride == o.m_stride && m_format == o.m_format && m_palette == o.m_palette && m_bits == o.m_bits &&
           m_emf == o.m_emf;
}

} // namespace platform
