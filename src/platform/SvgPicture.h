#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform
{
// Draws an SVG picture (a file, or a resource such as ":/pictures/splash.svg") for a screen of
// device pixel ratio `ratio`: the image holds size × ratio device pixels and carries the ratio,
// so it shows at `size` logical pixels and stays sharp on high-density screens. The picture keeps
// its proportions, centred, on a transparent ground. A null image when the SVG cannot be read.
QImage RenderSvg(const QString &path, QSize size, qreal ratio);
// The same for an SVG document held in memory.
QImage RenderSvgData(const QByteArray &svg, QSize size, qreal ratio);

// The size the SVG file gives itself; empty when it cannot be read.
QSize SvgDefaultSize(const QString &path);
} // namespace platform
