/*
 * Turns a picture into a single-frame GIF in memory and can write those bytes to a file. The
 * picture's colours are first reduced to an indexed palette by MedianCut. That palette is padded
 * to a power of two and becomes the global colour map. Each scan line of indices is then handed to
 * giflib, which streams its output into a byte array through a write callback.
 */
#include "platform/GifWriter.h"

#include "platform/MedianCut.h"
#include "platform/WholeFile.h"

#include <QImage>

#include <gif_lib.h>

#include <vector>

namespace platform
{

namespace
{
// The giflib write callback. It appends each chunk to the QByteArray given to EGifOpen as user
// data and reports the full length, which giflib takes as a successful write.
int appendToBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}
} // namespace

QByteArray GifWriter::Encode(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage indexed = MedianCut(image, 256);
    if (indexed.isNull() || indexed.colorCount() == 0)
        return {};
    // A GIF colour map holds a power of two entries.
    int mapSize = 2;
    // A 5-colour palette gives a map of 8 and a 256-colour palette stays at 256. A single colour
    // still gets a map of 2, because the search starts there.
    while (mapSize < indexed.colorCount())
        mapSize *= 2;
    // Map entries past the palette are padded with black; no pixel refers to them.
    std::vector<GifColorType> colours(mapSize, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.colorCount(); ++i) {
        const QRgb c = indexed.color(i);
        colours[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    ColorMapObject *map = GifMakeMapObject(mapSize, colours.data());
    if (!map)
        return {};
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, appendToBytes, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return {};
    }
    const int w = indexed.width(), h = indexed.height();
    // The screen uses 8 bits of colour resolution, background index 0 and the global map. The one
    // image covers the whole screen, is not interlaced and has no local map, so its indices refer
    // to the global map.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(w);
    for (int y = 0; ok && y < h; ++y) {
        const uchar *src = indexed.constScanLine(y);
        // Each byte of an indexed scan line is copied as one palette index into the buffer that
        // giflib reads.
        line.assign(src, src + w);
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    // The file is closed even after an earlier failure so that giflib releases its handle. The `&&
    // ok` keeps any earlier failure. The map passed in stays ours and is freed next.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    // Any failure discards the partial bytes, so callers only see a complete GIF or nothing.
    return ok ? bytes : QByteArray();
}

bool GifWriter::Write(const QImage &image, const QString &path, QString *reason)
{
    const QByteArray bytes = Encode(image);
    // An encoding failure of any kind is reported with the same reason as an empty picture.
    if (bytes.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("The picture is empty.");
        return false;
    }
    return WriteWholeFile(path, bytes, reason);
}

} // namespace platform
