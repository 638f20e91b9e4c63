#pragma once

#include <QPaintDevice>

namespace platform
{
// What a metafile recorder reports to QPainter: a sheet of `width` x `height` drawing pixels at
// 96 per inch, `depth` bits per pixel.
int MetafileMetric(QPaintDevice::PaintDeviceMetric metric, int width, int height, int depth);
} // namespace platform
