/*
 * RenderSvg and RenderSvgData load an SVG through QSvgRenderer and paint it into a transparent
 * premultiplied image that carries the device pixel ratio.
 */
#include "platform/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace
{
QImage Render(QSvgRenderer &renderer, QSize size, qreal ratio)
{
    // The test !(ratio > 0) also turns away a NaN ratio.
    if (!renderer.isValid() || size.isEmpty() || !(ratio > 0))
        return QImage();
    // Device pixels are rounded up, so 33 logical pixels at ratio 1.5 (49.5) become 50.
    const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A failed allocation, for example on a huge size, returns the null image.
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    // The ratio is set only after painting, so the painter worked in device pixels over the whole
    // image.
    image.setDevicePixelRatio(ratio);
    return image;
}
} // namespace

QImage platform::RenderSvg(const QString &path, QSize size, qreal ratio)
{
    QSvgRenderer renderer(path);
    return Render(renderer, size, ratio);
}

QImage platform::RenderSvgData(const QByteArray &svg, QSize size, qreal ratio)
{
    QSvgRenderer renderer(svg);
    return Render(renderer, size, ratio);
}

QSize platform::SvgDefaultSize(const QString &path)
{
    const QSvgRenderer renderer(path);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}
