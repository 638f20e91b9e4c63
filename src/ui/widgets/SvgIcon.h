#pragma once

#include <QByteArray>
#include <QIcon>
#include <QSize>
#include <QString>

// An icon of an SVG picture (a file or a resource) shown at `size` logical pixels, drawn
// separately for each device pixel ratio in use (1, 2 and every screen's), so that it is sharp
// on every screen rather than scaled from one drawing. A null icon when the picture cannot be read.
QIcon SvgIcon(const QString &path, QSize size);
// The same for an SVG document held in memory (a picture the program draws itself).
QIcon SvgIconFromData(const QByteArray &svg, QSize size);
