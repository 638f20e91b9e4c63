#pragma once

#include <QImage>

namespace platform
{

// Reduces a picture to an indexed one of at most `maxColours` (2..256) colours chosen from the
// picture itself by median cut: the colour space of the picture's own colours is split, box by
// box, across the widest channel of the box with the widest spread, at the median of the pixels
// in it, and each box becomes the mean of its pixels. A picture with no more colours than that
// keeps them exactly. Alpha is ignored (the colours are taken as opaque). A null image when the
// picture is null.
QImage MedianCut(const QImage &image, int maxColours = 256);

} // namespace platform
