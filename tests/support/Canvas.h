#pragma once

#include "objects/DrawObject.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QRectF>

#include <cmath>

// What a ghost paints: the outline in the ghost pen's grey, the fill in a lighter grey.
inline constexpr QRgb GhostOutlineGrey = 0xFF808080;
inline constexpr QRgb GhostFillGrey = 0xFFD0D0D0;

// A w × h ARGB image filled with `background`, one drawing unit to the pixel.
inline QImage blankCanvas(int w, int h, QRgb background)
{
    QImage canvas(w, h, QImage::Format_ARGB32);
    canvas.fill(background);
    return canvas;
}

// Paints `object` onto `canvas` without clearing it first.
inline void paintOnto(QImage &canvas, CDrawObject &object, int mode = DrawMode::WithoutLabels)
{
    platform::Graphics g(&canvas);
    object.Draw(&g, mode);
}

// The smallest rectangle holding every pixel of exactly `color` (empty when there is none).
inline QRect extentOf(const QImage &canvas, QRgb color)
{
    QRect r;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) == color)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Pixels other than `background` that lie outside `extent` (canvas pixels), beyond the one-pixel
// anti-aliasing fringe the view adds itself. An extent that is not finite holds no pixel.
inline int pixelsOutside(const QImage &canvas, QRgb background, const platform::RectF &extent)
{
    QRect reach;
    if (std::isfinite(extent.X) && std::isfinite(extent.Y) && std::isfinite(extent.Width) &&
        std::isfinite(extent.Height)) {
        // Clipped to the canvas first, so that a huge extent cannot overflow the pixel numbers.
        const QRectF area = QRectF(extent.X, extent.Y, extent.Width, extent.Height)
                                .intersected(QRectF(canvas.rect()).adjusted(-2, -2, 2, 2));
        reach = area.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    int stray = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != background && !reach.contains(x, y))
                ++stray;
    return stray;
}
