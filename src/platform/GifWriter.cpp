#include "platform/GifWriter.h"

#include <QFile>
#include <QImage>

#include <gif_lib.h>

#include <vector>

namespace platform
{

bool GifWriter::Write(const QImage &image, const QString &path)
{
    if (image.isNull())
        return false;
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither | Qt::ThresholdDither);
    if (indexed.isNull() || indexed.colorCount() == 0)
        return false;
    // A GIF colour map holds a power of two entries.
    int mapSize = 2;
    while (mapSize < indexed.colorCount())
        mapSize *= 2;
    std::vector<GifColorType> colours(mapSize, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.colorCount(); ++i) {
        const QRgb c = indexed.color(i);
        colours[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    ColorMapObject *map = GifMakeMapObject(mapSize, colours.data());
    if (!map)
        return false;
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    const int w = indexed.width(), h = indexed.height();
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(w);
    for (int y = 0; ok && y < h; ++y) {
        const uchar *src = indexed.constScanLine(y);
        line.assign(src, src + w);
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

} // namespace platform
