#pragma once

#include "interchange/ExportFormats.h"

#include <QByteArray>

#include <functional>

namespace platform
{
class Graphics;
}

// An SVG document of width by height pixels, one pixel one user unit, painted by `paint`. Empty
// bytes, with `reason` set, when it cannot be made.
QByteArray RecordSvg(int width, int height, const QString &title,
                     const std::function<void(platform::Graphics &)> &paint, QString *reason = nullptr);

// The sheet as SVG: one drawing pixel one user unit, the physical size (96 pixels to the inch) in
// the width and height attributes, text as text.
bool ExportSvg(const ExportSheet &sheet, const QString &path, QString *reason);
