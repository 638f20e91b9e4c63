#pragma once

#include <QImage>
#include <QString>

#include <functional>

class CLayers;
namespace platform
{
class Graphics;
}

// The picture files a drawing is exported to, chosen by the file's extension.
enum class PictureFormat { None, Png, Bmp, Jpeg, Tiff, Gif, Pdf };

// The format for a file name's extension (any letter case); None for every other extension.
PictureFormat PictureFormatFor(const QString &path);

// A picture of width by height pixels in ARGB, painted by `paint` over an uncleared surface. A null
// image when the size is empty or too large to hold in memory.
QImage RenderPicture(int width, int height, const std::function<void(platform::Graphics &)> &paint);

// The sheet as a picture: an ARGB image of the drawing's size in drawing pixels, cleared to opaque
// white, with every displayed layer drawn over it. With `longerSide` above 0 the whole sheet is
// drawn smaller or larger instead, so that its longer side is that many pixels and its shape is
// kept (a thumbnail). A null image when the size is empty or too large to hold in memory.
QImage RenderDrawing(const CLayers &layers, int width, int height, int longerSide = 0);

// Renders the drawing and writes it in `format` (platform::WriteWholeFile: the previous file stays
// untouched unless the new one was written completely). False when the picture could not be made
// or written, with `reason` saying why.
bool ExportPicture(const CLayers &layers, int width, int height, const QString &path, PictureFormat format,
                   QString *reason = nullptr, int longerSide = 0);
