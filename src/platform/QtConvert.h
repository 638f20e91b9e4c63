#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/Matrix.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

// Conversions between the GDI+-meaning types and Qt's. Used inside the platform layer only.
namespace platform
{

class CustomLineCap;
class Path;
class Pen;
class QtShape;

inline QPointF toQt(const PointF &p)
{
    return {p.X, p.Y};
}
inline QRectF toQt(const RectF &r)
{
    return {r.X, r.Y, r.Width, r.Height};
}
inline PointF fromQt(const QPointF &p)
{
    return {float(p.x()), float(p.y())};
}
inline RectF fromQt(const QRectF &r)
{
    return {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
}
inline QColor toQColor(ARGB c)
{
    return QColor::fromRgba(c);
}

inline QTransform toQt(const Matrix &m)
{
    const auto e = m.Elements();
    return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
}
inline Matrix fromQt(const QTransform &t)
{
    return Matrix(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()), float(t.dy()));
}

inline Qt::PenCapStyle qtCap(LineCap cap)
{
    switch (cap) {
    case LineCapSquare:
        return Qt::SquareCap;
    case LineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}
inline Qt::PenJoinStyle qtJoin(LineJoin join)
{
    switch (join) {
    case LineJoinBevel:
        return Qt::BevelJoin;
    case LineJoinRound:
        return Qt::RoundJoin;
    case LineJoinMiterClipped:
        return Qt::MiterJoin;
    default:
        // GDI+'s miter join turns into a bevel past the limit, as SVG's does.
        return Qt::SvgMiterJoin;
    }
}

// The path in Qt's form, converted afresh (for clips, hit tests and the engines that write files).
QPainterPath toQt(const Path &path);
// The form of the path the raster engine paints, kept with the path until the path changes
// (Graphics makes it at the path's first paint).
std::unique_ptr<QtShape> &keptShape(const Path &path);

// The line ends a pen lays at the open ends of a path (custom caps, and the end shapes a wide
// stroke does not draw itself), in Qt's form: what to stroke in hair lines and what to fill.
// They depend on the path and on these properties of the pen only.
struct QtCaps {
    const CustomLineCap *customStart = nullptr;
    const CustomLineCap *customEnd = nullptr;
    LineCap start = LineCapFlat;
    LineCap end = LineCapFlat;
    DashStyle dashStyle = DashStyleSolid;
    float width = 0.0f;
    bool thin = false;
    bool made = false;
    std::vector<std::unique_ptr<QtShape>> strokes;
    std::vector<std::unique_ptr<QtShape>> fills;
};
// The ends kept with `path` for this pen, drawn thin (hair lines) or not; empty and not `made`
// when none are kept for it (the caller lays them and marks them made).
QtCaps &capsFor(const Path &path, const Pen &pen, bool thin);
// Curves stay Beziers; a subpath that returns to its start point is marked closed.
Path fromQt(const QPainterPath &path, FillMode mode);

} // namespace platform
