/*
 * Answers QPainter's metric queries for a metafile recorder: a page of the given drawing-pixel
 * size and bit depth, at a fixed 96 pixels per inch and a device pixel ratio of 1.
 */
#include "platform/MetafileMetrics.h"

#include <cmath>

namespace platform
{
int MetafileMetric(QPaintDevice::PaintDeviceMetric metric, int width, int height, int depth)
{
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return width;
    case QPaintDevice::PdmHeight:
        return height;
    case QPaintDevice::PdmWidthMM:
        // The size in millimetres comes from the pixel count at 96 per inch, rounded to the
        // nearest whole millimetre; 960 pixels give 960 * 25.4 / 96 = 254 mm.
        return int(std::lround(width * 25.4 / 96.0));
    case QPaintDevice::PdmHeightMM:
        return int(std::lround(height * 25.4 / 96.0));
    case QPaintDevice::PdmNumColors:
        return 0xFFFFFF;
    case QPaintDevice::PdmDepth:
        return depth;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return 96;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
} // namespace platform
