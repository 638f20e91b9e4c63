#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/Matrix.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// Conversions between the GDI+-meaning types and Qt's. Used inside the platform layer only.
namespace platform
{

class Path;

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

QPainterPath toQt(const Path &path);
// Curves stay Beziers; a subpath that returns to its start point is marked closed.
Path fromQt(const QPainterPath &path, FillMode mode);

} // namespace platform
