/*
 * Converts the attribute and geometry pieces of an object record to bytes and back. Each writer
 * puts a RecordTag and then its fields. Each tagged reader uses readTag to match one of the tags
 * it accepts and rewinds over any other tag, so the caller can try another reading at the same
 * place. Readers bound every announced count by a fixed maximum and by file.Remaining() before
 * allocating. The pen, brush, font, image and path readers fill their output argument only at the
 * end, so a failed read leaves it as it was. Images nest inside texture brushes, and bitmaps carry
 * an optional palette before their rows.
 */
#include "objects/ObjectRecord.h"

#include "objects/RecordTag.h"
#include "platform/Brush.h"
#include "platform/File.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Path.h"
#include "platform/Pen.h"

#include <QtEndian>
#include <vector>

namespace ObjectRecord
{

using namespace platform;

namespace
{
// The family field always has this many UTF-16 units (64 bytes); WriteFont keeps at most 31
// characters so that at least one 0 unit ends the name.
constexpr int FamilyUnits = 32;
// The largest palette record accepted is 8 + 4 * 256 = 1032 bytes; readBitmap also refuses fewer
// than 8.
constexpr qint64 MaxPaletteBytes = 8 + 4 * 256;

// Reads a tag and answers which of the accepted ones it is (index into accepted). An unknown tag
// puts the position back where the tag began.
bool readTag(CFile &file, std::initializer_list<const char *> accepted, int &which)
{
    QString tag;
    if (!RecordTag::Read(file, tag))
        return false;
    int index = 0;
    for (const char *candidate : accepted) {
        if (tag == QLatin1String(candidate)) {
            which = index;
            return true;
        }
        ++index;
    }
    // Only a tag that was read but matched nothing is undone; a failed RecordTag::Read returns
    // without seeking. For example, ReadPen meeting a brush tag leaves the file positioned at that
    // tag.
    file.Seek(-RecordTag::Size, CFile::current);
    return false;
}

bool readBytes(CFile &file, qint64 count, std::vector<uint8_t> &bytes)
{
    // Refuses a negative count and any count larger than what is left in the file, so a damaged
    // length fails before it can cause a huge allocation.
    if (count < 0 || count > file.Remaining())
        return false;
    bytes.resize(size_t(count));
    return file.Read(bytes.data(), count);
}

bool isKnownDashStyle(qint32 style)
{
    // Relies on the dash styles being consecutive values from DashStyleSolid to DashStyleCustom.
    return style >= DashStyleSolid && style <= DashStyleCustom;
}

bool isRasterFormat(RawFormat raw)
{
    // Only these formats are written as a "BMP" record, and WriteImage also requires that the
    // image is not a metafile.
    switch (raw) {
    case RawFormat::BMP:
    case RawFormat::MemoryBMP:
    case RawFormat::GIF:
    case RawFormat::JPEG:
    case RawFormat::PNG:
    case RawFormat::TIFF:
        return true;
    default:
        return false;
    }
}

bool writeBitmap(CFile &file, const Image &image)
{
    // The header order that readBitmap reads back field by field: tag, width, height, stride,
    // pixel format.
    if (!RecordTag::Write(file, "BMP") || !file.WriteInt32(image.GetWidth()) || !file.WriteInt32(image.GetHeight()) ||
        !file.WriteInt32(image.GetStride()) || !file.WriteInt32(image.GetPixelFormat()))
        return false;
    // Indexed formats put the palette's byte length and its bytes between the header and the rows;
    // other formats write no palette.
    if (IsIndexedPixelFormat(image.GetPixelFormat())) {
        const std::vector<uint8_t> palette = image.GetPalette().ToBytes();
        if (!file.WriteInt32(qint32(palette.size())) || !file.Write(palette.data(), qint64(palette.size())))
            return false;
    }
    const std::vector<uint8_t> &rows = image.Bits();
    return file.Write(rows.data(), qint64(rows.size()));
}

bool readBitmap(CFile &file, std::shared_ptr<const Image> &image)
{
    qint32 width = 0, height = 0, stride = 0, format = 0;
    if (!file.ReadInt32(width) || !file.ReadInt32(height) || !file.ReadInt32(stride) || !file.ReadInt32(format))
        return false;
    // Each dimension must be positive and at most Image::MaxDimension; zero or negative sizes end
    // the read.
    if (width <= 0 || height <= 0 || width > Image::MaxDimension || height > Image::MaxDimension)
        return false;
    ColorPalette palette;
    // Only these three formats read a palette block; any other format value goes straight to the
    // rows.
    const bool indexed =
        format == PixelFormat1bppIndexed || format == PixelFormat4bppIndexed || format == PixelFormat8bppIndexed;
    if (indexed) {
        qint32 paletteSize = 0;
        if (!file.ReadInt32(paletteSize) || paletteSize < 8 || paletteSize > MaxPaletteBytes)
            return false;
        std::vector<uint8_t> bytes;
        if (!readBytes(file, paletteSize, bytes) || !palette.FromBytes(bytes.data(), bytes.size()))
            return false;
    }
    // 64-bit arithmetic: the stride may be any int32, including the one without a positive twin.
    const qint64 rowBytes = qAbs(qint64(stride));
    // For example, a stride of -12 with a height of 5 gives 12 * 5 = 60 row bytes.
    const qint64 total = rowBytes * height;
    // Capped at Image::MaxPixelBytes before readBytes allocates, on top of the remaining-bytes
    // check that readBytes makes.
    if (total > qint64(Image::MaxPixelBytes))
        return false;
    std::vector<uint8_t> rows;
    if (!readBytes(file, total, rows))
        return false;
    // The palette is passed only for indexed formats; a null result from FromBits refuses the
    // record and leaves image untouched.
    std::unique_ptr<Image> bitmap =
        Image::FromBits(width, height, stride, format, std::move(rows), indexed ? &palette : nullptr);
    if (!bitmap)
        return false;
    image = std::move(bitmap);
    return true;
}

bool readMetafile(CFile &file, std::shared_ptr<const Image> &image)
{
    qint32 size = 0;
    // The metafile length must be positive and within Image::MaxPixelBytes, so an empty metafile
    // is refused, just as WriteImage never writes one.
    if (!file.ReadInt32(size) || size <= 0 || qint64(size) > qint64(Image::MaxPixelBytes))
        return false;
    std::vector<uint8_t> bytes;
    if (!readBytes(file, size, bytes))
        return false;
    // If Image::FromEmf rejects the bytes, the read fails; image is set only on success.
    std::unique_ptr<Image> metafile = Image::FromEmf(std::move(bytes));
    if (!metafile)
        return false;
    image = std::move(metafile);
    return true;
}

// Figures begin with a start point, Beziers come in complete triples after a point, and no type
// carries bits GDI+ does not define. The path code relies on all three.
bool isValidPathTypes(const std::vector<uint8_t> &types)
{
    // These flag bits may accompany a point kind; any bit outside them and the kind mask rejects
    // the whole record.
    constexpr uint8_t knownFlags = PathPointTypeDashMode | PathPointTypePathMarker | PathPointTypeCloseSubpath;
    const size_t n = types.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t type = types[i];
        if ((type & ~(PathPointTypePathTypeMask | knownFlags)) != 0)
            return false;
        const uint8_t kind = type & PathPointTypePathTypeMask;
        if (kind != PathPointTypeStart && kind != PathPointTypeLine && kind != PathPointTypeBezier)
            return false;
        // Only the first entry is required to be a start point.
        if (i == 0 && kind != PathPointTypeStart)
            return false;
        if (kind == PathPointTypeBezier) {
            // Example: the types Start, Bezier, Bezier, Bezier pass, while Start, Bezier, Bezier
            // fails at i = 1 because i + 2 equals the count of 3.
            if (i + 2 >= n || (types[i + 1] & PathPointTypePathTypeMask) != PathPointTypeBezier ||
                (types[i + 2] & PathPointTypePathTypeMask) != PathPointTypeBezier)
                return false;
            // The outer loop skips these two entries, so their flag bits are checked here.
            for (size_t k = i + 1; k <= i + 2; ++k) {
                if ((types[k] & ~(PathPointTypePathTypeMask | knownFlags)) != 0)
                    return false;
            }
            // Steps over the whole triple; the loop's own increment then moves to the entry after
            // it.
            i += 2;
        }
    }
    return true;
}

} // namespace

bool WriteCountedString(CFile &file, const QString &text)
{
    // The count includes the terminator, so "ab" is written as 3 followed by three 16-bit units,
    // the last of them 0.
    if (!file.WriteInt32(qint32(text.size() + 1)))
        return false;
    for (QChar unit : text) {
        if (!file.WriteUInt16(unit.unicode()))
            return false;
    }
    return file.WriteUInt16(0);
}

bool ReadCountedString(CFile &file, QString &text)
{
    qint32 length = 0;
    if (!file.ReadInt32(length))
        return false;
    // The text is cleared before validation, so a refused record leaves it empty rather than
    // unchanged.
    text.clear();
    if (length <= 0)
        return true;
    // The length is bounded before it is doubled, and 2 * length is computed in 64 bits because
    // each unit takes two bytes.
    if (length > MaxStringUnits || 2 * qint64(length) > file.Remaining())
        return false;
    std::vector<uint8_t> raw;
    if (!readBytes(file, 2 * qint64(length), raw))
        return false;
    text.reserve(length);
    for (qint32 i = 0; i < length; ++i) {
        // Units are read little-endian. The first 0 unit ends the text even if more units were
        // counted, and the bytes after it stay consumed.
        const quint16 unit = qFromLittleEndian<quint16>(raw.data() + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return true;
}

bool WritePen(CFile &file, const Pen *pen)
{
    // A missing pen is a bare tag with no fields.
    if (!pen)
        return RecordTag::Write(file, "PNN");
    return RecordTag::Write(file, "PEN") && file.WriteUInt32(pen->GetColor()) && file.WriteInt32(pen->GetDashStyle()) &&
           file.WriteFloat(pen->GetWidth());
}

bool ReadPen(CFile &file, std::unique_ptr<Pen> &pen)
{
    int which = -1;
    if (!readTag(file, {"PNN", "PEN"}, which))
        return false;
    // A "PNN" record resets pen, so reading an empty pen record drops any pen the caller held.
    if (which == 0) {
        pen.reset();
        return true;
    }
    quint32 color = 0;
    qint32 dash = 0;
    float width = 0;
    if (!file.ReadUInt32(color) || !file.ReadInt32(dash) || !file.ReadFloat(width))
        return false;
    // The pen is built from colour and width only; the alignment and dash style are applied
    // afterwards, since the record stores no alignment.
    auto made = std::make_unique<Pen>(color, width);
    made->SetAlignment(StoredPenAlignment);
    // An unknown style is refused by the pen as by GDI+: it stays solid.
    if (isKnownDashStyle(dash))
        made->SetDashStyle(DashStyle(dash));
    pen = std::move(made);
    return true;
}

bool WriteBrush(CFile &file, const Brush *brush, int version)
{
    // A null brush and a brush of type None write the same empty record, which ReadBrush turns
    // into a null brush.
    if (!brush || brush->GetType() == BrushTypeNone)
        return RecordTag::Write(file, "BSN");
    if (brush->GetType() == BrushTypeSolidColor)
        return RecordTag::Write(file, "BSH") && file.WriteUInt32(brush->GetColor());
    // Any other brush type, or a texture without an image, writes nothing and returns false.
    if (brush->GetType() != BrushTypeTextureFill || !brush->GetImage())
        return false;
    if (!RecordTag::Write(file, "BTX"))
        return false;
    // Only version 13 records carry the six transform elements, so ReadBrush must be given the
    // same version or every later field is read from the wrong offset.
    if (version == 13) {
        const std::array<float, 6> m = brush->GetTransform().Elements();
        for (float element : m) {
            if (!file.WriteFloat(element))
                return false;
        }
    }
    return WriteImage(file, *brush->GetImage());
}

bool ReadBrush(CFile &file, std::unique_ptr<Brush> &brush, int version)
{
    int which = -1;
    if (!readTag(file, {"BSN", "BSH", "BTX"}, which))
        return false;
    if (which == 0) {
        brush.reset();
        return true;
    }
    if (which == 1) {
        quint32 color = 0;
        if (!file.ReadUInt32(color))
            return false;
        brush = std::make_unique<Brush>(color);
        return true;
    }
    // Identity when the record holds no transform.
    float m[6] = {1, 0, 0, 1, 0, 0};
    if (version == 13) {
        for (float &element : m) {
            if (!file.ReadFloat(element))
                return false;
        }
    }
    std::shared_ptr<const Image> image;
    if (!ReadImage(file, image))
        return false;
    // Textures are always tiled on reading; WriteBrush stores no wrap mode.
    auto texture = std::make_unique<Brush>(std::move(image), WrapModeTile);
    // Example: a stored {2, 0, 0, 2, 10, 20} becomes a pure scale by 2, because elements 4 and 5
    // are dropped.
    texture->SetTransform(Matrix(m[0], m[1], m[2], m[3], 0, 0));
    brush = std::move(texture);
    return true;
}

bool WriteFont(CFile &file, const Font &font)
{
    if (!RecordTag::Write(file, "FNT"))
        return false;
    // "Arial" is written as 5 units followed by 27 zero units.
    const QString family = font.GetFamily().left(FamilyUnits - 1);
    for (int i = 0; i < FamilyUnits; ++i) {
        if (!file.WriteUInt16(i < family.size() ? family.at(i).unicode() : 0))
            return false;
    }
    return file.WriteFloat(font.GetSize()) && file.WriteInt32(font.GetStyle());
}

bool ReadFont(CFile &file, std::unique_ptr<Font> &font)
{
    int which = -1;
    if (!readTag(file, {"FNT"}, which))
        return false;
    // The whole fixed-size field is read at once, and the name is taken up to its first 0 unit; a
    // name filling all 32 units is read in full.
    uchar raw[2 * FamilyUnits];
    float size = 0;
    qint32 style = 0;
    if (!file.Read(raw, sizeof raw) || !file.ReadFloat(size) || !file.ReadInt32(style))
        return false;
    QString family;
    for (int i = 0; i < FamilyUnits; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(raw + 2 * i);
        if (unit == 0)
            break;
        family.append(QChar(unit));
    }
    // The size is always taken as pixels, since WriteFont stores no unit.
    font = std::make_unique<Font>(family, size, style, UnitPixel);
    return true;
}

bool WriteImage(CFile &file, const Image &image)
{
    const RawFormat raw = image.GetRawFormat();
    // WMF images are also written under the "EMF" tag from their EmfBits, so they read back
    // through Image::FromEmf.
    if (raw == RawFormat::EMF || raw == RawFormat::WMF) {
        const std::vector<uint8_t> &bytes = image.EmfBits();
        // An empty byte block, or one too long for its int32 length, writes nothing.
        if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<qint32>::max()))
            return false;
        return RecordTag::Write(file, "EMF") && file.WriteInt32(qint32(bytes.size())) &&
               file.Write(bytes.data(), qint64(bytes.size()));
    }
    if (isRasterFormat(raw) && !image.IsMetafile())
        return writeBitmap(file, image);
    return false;
}

bool ReadImage(CFile &file, std::shared_ptr<const Image> &image)
{
    int which = -1;
    if (!readTag(file, {"EMF", "BMP"}, which))
        return false;
    // Dispatches on the tag's index: 0 is "EMF" and 1 is "BMP".
    return which == 0 ? readMetafile(file, image) : readBitmap(file, image);
}

bool WritePath(CFile &file, const Path &path)
{
    const std::span<const PointF> points = path.Points();
    const std::span<const uint8_t> types = path.Types();
    // Only the point count is written; ReadPath then reads one type byte per point after the
    // coordinates.
    if (!file.WriteInt32(qint32(points.size())))
        return false;
    for (const PointF &p : points) {
        if (!file.WriteFloat(p.X) || !file.WriteFloat(p.Y))
            return false;
    }
    return file.Write(types.data(), qint64(types.size()));
}

bool ReadPath(CFile &file, Path &path)
{
    qint32 count = 0;
    // A negative count or one above MaxPathPoints is refused; a count of 0 reads an empty path.
    if (!file.ReadInt32(count) || count < 0 || count > MaxPathPoints)
        return false;
    // Each point takes 8 bytes of coordinates and 1 byte of type.
    if (9 * qint64(count) > file.Remaining())
        return false;
    std::vector<PointF> points(static_cast<size_t>(count));
    for (PointF &p : points) {
        if (!file.ReadFloat(p.X) || !file.ReadFloat(p.Y))
            return false;
    }
    std::vector<uint8_t> types;
    // The types are validated before the path is built, so a refused record leaves path unchanged.
    if (!readBytes(file, count, types) || !isValidPathTypes(types))
        return false;
    // The record holds no fill mode, so every path read from it uses FillModeAlternate.
    path = Path(std::move(points), std::move(types), FillModeAlternate);
    return true;
}

} // namespace ObjectRecord
