#pragma once

#include <QImage>

// The dot grid of the view.
namespace GridImage
{

// The spacing the dots and the ruler lines use for a grid spacing in window pixels: doubled until
// the dots are at least 4 window pixels apart. Snapping keeps the spacing itself.
float DisplayedSpacing(float spacing);

// One tile of dots, dx by dy window pixels apart starting at (0, 0), large enough to cover
// `width` by `height` window pixels from any phase of the grid; transparent between the dots.
// `pixelRatio` device pixels make one window pixel, so every dot stays one crisp window pixel.
QImage Build(float width, float height, float dx, float dy, qreal pixelRatio);

} // namespace GridImage
