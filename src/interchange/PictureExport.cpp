/*
 * Renders the drawing to a raster image and saves it as PNG, BMP, JPEG, TIFF, GIF or a one-page
 * PDF. RenderPicture is the shared surface: it checks the size, makes a premultiplied ARGB image,
 * and lets a callback paint through a Graphics that ends before the image is returned.
 * ExportPicture takes the format from PictureFormatFor, the picture from RenderDrawing and the
 * bytes from encode. It writes the file whole only when every step succeeded.
 */
#include "interchange/PictureExport.h"

#include "document/LayerPainter.h"
#include "platform/GifWriter.h"
#include "platform/WholeFile.h"
#include "platform/Graphics.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace
{
// A picture of more than this many pixels (a gigabyte of ARGB) is refused rather than attempted.
constexpr qint64 MaxPixels = qint64(1) << 28;

// Only the Qt image formats are named here. GIF and PDF have their own paths in encode, so they
// reach the null case.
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

// One page the size of the picture, a point per pixel, the picture filling it. The sheet is kept
// exactly (Flate), never as a JPEG: its lines and text would show the JPEG's artefacts.
bool writePdf(const QImage &image, QIODevice &device)
{
    QPdfWriter writer(&device);
    // At 72 units per inch, one device unit is one point, so the image fills its
    // width-by-height-point page at one pixel per point.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(image.width(), image.height()), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The sheet is opaque: without an alpha channel the PDF holds no soft mask beside it.
    painter.drawImage(QRectF(0, 0, image.width(), image.height()), image.convertToFormat(QImage::Format_RGB32));
    return painter.end();
}

// The whole file in memory, so that every format reaches the disk the same way.
QByteArray encode(const QImage &image, PictureFormat format)
{
    if (format == PictureFormat::Gif)
        return platform::GifWriter::Encode(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save, such as a missing Qt image plugin, leaves the result empty. ExportPicture
    // treats empty bytes as the failure.
    const bool written = format == PictureFormat::Pdf ? writePdf(image, buffer) : image.save(&buffer, encoderName(format));
    return written ? bytes : QByteArray();
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}
} // namespace

PictureFormat PictureFormatFor(const QString &path)
{
    // Only the text after the last dot counts, in lower case: "Plan.JPEG" gives Jpeg, and
    // "plan.png.bak" gives None.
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

QImage RenderPicture(int width, int height, const std::function<void(platform::Graphics &)> &paint)
{
    // The product is taken in 64 bits so it cannot overflow. 16384 by 16384 is exactly 2^28 and is
    // allowed; 20000 by 15000 is refused.
    if (width <= 0 || height <= 0 || qint64(width) * height > MaxPixels)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Allocation can still fail below the limit, which also gives a null image.
    if (image.isNull())
        return {};
    {
        // The Graphics is destroyed at the end of this block, finishing the painting before the
        // image is returned.
        platform::Graphics g(&image);
        paint(g);
    }
    return image;
}

QImage RenderDrawing(const CLayers &layers, int width, int height, int longerSide)
{
    if (width <= 0 || height <= 0)
        return {};
    // With a longer side of 200, a 1000 by 500 sheet scales by 0.2 to 200 by 100. A 1000 by 2
    // sheet would round its height to 0, so it is kept at 1.
    const double scale = longerSide > 0 ? double(longerSide) / std::max(width, height) : 1.0;
    const int pictureWidth = longerSide > 0 ? std::max(1, int(std::lround(width * scale))) : width;
    const int pictureHeight = longerSide > 0 ? std::max(1, int(std::lround(height * scale))) : height;
    return RenderPicture(pictureWidth, pictureHeight, [&](platform::Graphics &g) {
        // The clear is opaque white, because RenderPicture's surface starts uncleared.
        g.Clear(0xFFFFFFFF);
        if (longerSide > 0)
            g.ScaleTransform(float(scale), float(scale));
        PaintLayers(g, layers);
    });
}

bool ExportPicture(const CLayers &layers, int width, int height, const QString &path, PictureFormat format,
                   QString *reason, int longerSide)
{
    // An unknown extension is refused before any rendering work.
    if (format == PictureFormat::None) {
        setReason(reason, QStringLiteral("The file name has no picture format's extension."));
        return false;
    }
    const QImage image = RenderDrawing(layers, width, height, longerSide);
    if (image.isNull()) {
        // The message gives the requested sheet size, not the scaled picture size.
        setReason(reason, QStringLiteral("A picture of %1 by %2 pixels cannot be made.").arg(width).arg(height));
        return false;
    }
    const QByteArray bytes = encode(image, format);
    if (bytes.isEmpty()) {
        setReason(reason, QStringLiteral("The picture could not be encoded."));
        return false;
    }
    return platform::WriteWholeFile(path, bytes, reason);
}
