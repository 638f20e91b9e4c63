#pragma once

#include "platform/Enums.h"

#include <QString>
#include <memory>

class CFile;

namespace platform
{
class Brush;
class Font;
class Image;
class Path;
class Pen;
} // namespace platform

// Readers and writers of the pieces an object record is made of: counted strings, the attribute
// sub-records (pen, brush, font, image) and the path record. Readers check every count and length
// against the bytes that remain before allocating, refuse what the file cannot hold, and on an
// unknown tag move back to where the tag began.
namespace ObjectRecord
{

// Longest counted string accepted (UTF-16 units, terminator included); names and texts are typed
// by hand, so anything longer is a damaged record.
inline constexpr qint32 MaxStringUnits = 1 << 20;
// Most points a path record may announce.
inline constexpr qint32 MaxPathPoints = 1 << 24;

// Length + 1 as int32, then the UTF-16LE units and a 0 unit.
bool WriteCountedString(CFile &file, const QString &text);
// A length of 0 or less reads nothing and gives the empty text; otherwise the text is taken up to
// its first 0 unit.
bool ReadCountedString(CFile &file, QString &text);

// The alignment of every pen a record gives back: the record keeps none. Objects hold their pens
// aligned so from the start, so that they paint after saving and opening as they did before.
inline constexpr platform::PenAlignment StoredPenAlignment = platform::PenAlignmentInset;

// "PNN" for no pen, else "PEN" colour, dash style, width. The caps that follow a pen belong to
// the object and are written by it.
bool WritePen(CFile &file, const platform::Pen *pen);
// pen is null after an empty pen record. Pens read from a record have StoredPenAlignment.
bool ReadPen(CFile &file, std::unique_ptr<platform::Pen> &pen);

// "BSN", "BSH" colour, or "BTX" (the texture transform only when version is 13) and its image.
// False for a brush that has no record form.
bool WriteBrush(CFile &file, const platform::Brush *brush, int version);
// A texture keeps only the 2x2 part of a stored transform; its translation is set later from the
// object's bounds.
bool ReadBrush(CFile &file, std::unique_ptr<platform::Brush> &brush, int version);

// "FNT", the family in 32 UTF-16 units (0-padded), size, style.
bool WriteFont(CFile &file, const platform::Font &font);
bool ReadFont(CFile &file, std::unique_ptr<platform::Font> &font);

// "EMF" for metafiles, "BMP" for bitmaps of the raster formats; false for other raw formats.
bool WriteImage(CFile &file, const platform::Image &image);
bool ReadImage(CFile &file, std::shared_ptr<const platform::Image> &image);

// Count, points, point types. Types read from a file must form a valid path (figures begin with a
// start point, Beziers come in threes, only known type bits), or the record is refused.
bool WritePath(CFile &file, const platform::Path &path);
bool ReadPath(CFile &file, platform::Path &path);

} // namespace ObjectRecord
