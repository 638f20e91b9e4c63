#include "interchange/PictureExport.h"

#include "document/LayerPainter.h"
#include "platform/GifWriter.h"
#include "platform/Graphics.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>

namespace
{
// A picture of more than this many pixels (a gigabyte of ARGB) is refused rather than attempted.
constexpr qint64 MaxPixels = qint64(1) << 28;

const char *encoderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Tiff:
        return "TIFF";
    default:
        return nullptr;
    }
}

// One page the size of the picture, a point per pixel, the picture filling it.
bool writePdf(const QImage &image, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(image.width(), image.height()), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.drawImage(QRectF(0, 0, image.width(), image.height()), image);
    return painter.end();
}

// giflib writes to a path of its own: a temporary file beside the target, renamed over it once
// complete, keeps the old picture when anything fails.
bool writeGif(const QImage &image, const QString &path)
{
    QTemporaryFile temporary(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".export-XXXXXX.gif")));
    if (!temporary.open())
        return false;
    temporary.close();
    if (!platform::GifWriter::Write(image, temporary.fileName()))
        return false;
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}
} // namespace

PictureFormat PictureFormatFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return PictureFormat::Tiff;
    if (suffix == QLatin1String("gif"))
        return PictureFormat::Gif;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::None;
}

QImage RenderDrawing(const CLayers &layers, int width, int height)
{
    if (width <= 0 || height <= 0 || qint64(width) * height > MaxPixels)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    {
        platform::Graphics g(&image);
        g.Clear(0xFFFFFFFF);
        PaintLayers(g, layers);
    }
    return image;
}

bool ExportPicture(const CLayers &layers, int width, int height, const QString &path, PictureFormat format)
{
    if (format == PictureFormat::None)
        return false;
    const QImage image = RenderDrawing(layers, width, height);
    if (image.isNull())
        return false;
    if (format == PictureFormat::Gif)
        return writeGif(image, path);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = format == PictureFormat::Pdf ? writePdf(image, file) : image.save(&file, encoderName(format));
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
