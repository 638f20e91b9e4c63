/*
 * Computes the spacing the grid is shown at and paints a tile of dots, each one window pixel in
 * size, for the view's grid.
 */
#include "view/GridImage.h"

#include <algorithm>
#include <cmath>

namespace GridImage
{

float DisplayedSpacing(float spacing)
{
    // Spacings below 1 are multiplied by 8, below 2 by 4 and below 4 by 2. For example 0.75, 1.5
    // and 3 all give 6, and 4 or more is kept as it is.
    if (spacing < 1.0f)
        return spacing * 8;
    if (spacing < 2.0f)
        return spacing * 4;
    if (spacing < 4.0f)
        return spacing * 2;
    return spacing;
}

QImage Build(float width, float height, float dx, float dy, qreal pixelRatio)
{
    // A zero or negative spacing would never advance the loops below. The negated tests refuse NaN
    // as well.
    if (!(dx > 0.0f) || !(dy > 0.0f) || !(pixelRatio > 0))
        return QImage();
    // One extra spacing in each direction lets the tile cover the area from any starting phase of
    // the grid.
    const int w = int(width + dx);
    const int h = int(height + dy);
    if (w <= 0 || h <= 0)
        return QImage();
    // Fractional ratios round up. At 1.5, each dot is a 2 by 2 block and the tile is marked as
    // ratio 2.
    const int ratio = std::max(1, int(std::ceil(pixelRatio)));
    QImage tile(w * ratio, h * ratio, QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull())
        return tile;
    tile.fill(Qt::transparent);
    const QRgb black = qRgba(0, 0, 0, 255);
    for (float y = 0; y < float(h); y += dy) {
        const int py = int(std::floor(y)) * ratio;
        for (float x = 0; x < float(w); x += dx) {
            const int px = int(std::floor(x)) * ratio;
            for (int j = 0; j < ratio; ++j) {
                QRgb *row = reinterpret_cast<QRgb *>(tile.scanLine(py + j));
                for (int i = 0; i < ratio; ++i)
                    row[px + i] = black;
            }
        }
    }
    tile.setDevicePixelRatio(ratio);
    return tile;
}

} // namespace GridImage
