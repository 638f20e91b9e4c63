/*
 * Turns a platform::Path into point lists for DXF POLYLINEs by reading each point's type byte. Low
 * bits of 1 add a line point, 3 collects Bezier control points, and 0 begins the next figure; the
 * 0x80 bit closes the figure. Each cubic curve is sampled at CurveSteps intervals. FlattenForDxf
 * returns the first figure only, and FlattenFiguresForDxf returns every figure with at least two
 * points.
 */
#include "interchange/DxfFlatten.h"

#include <algorithm>

namespace
{
constexpr int CurveSteps = 16;
constexpr std::uint8_t TypeMask = 0x07;
constexpr std::uint8_t LinePoint = 1;
constexpr std::uint8_t BezierPoint = 3;
constexpr std::uint8_t CloseFlag = 0x80;

platform::PointF cubic(const platform::PointF *p, float t)
{
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    // This is the Bernstein form of the cubic: t = 0 gives p[0] and t = 1 gives p[3].
    return {a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X, a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y};
}

// The figure starting at point `from`; `next` is set to the start of the one after it (the end of
// the path when there is none).
DxfOutline flattenFigure(const platform::Path &path, std::size_t from, std::size_t &next)
{
    DxfOutline outline;
    const std::span<const platform::PointF> points = path.Points();
    const std::span<const std::uint8_t> types = path.Types();
    next = points.size();
    // A start past the end, or type and point counts that differ, give an empty open outline.
    if (from >= points.size() || types.size() != points.size())
        return outline;
    outline.points.push_back(points[from]);
    // The curve's start and the Bezier points met since.
    platform::PointF curve[4] = {points[from]};
    int pending = 0;
    for (std::size_t i = from + 1; i < points.size(); ++i) {
        const std::uint8_t kind = types[i] & TypeMask;
        if (kind == 0) {
            next = i; // a second figure
            break;
        }
        if (kind == LinePoint) {
            outline.points.push_back(points[i]);
            pending = 0;
            curve[0] = points[i];
        } else if (kind == BezierPoint) {
            curve[++pending] = points[i];
            if (pending == 3) {
                // Each complete curve adds 17 points, t = 0 to 1 in sixteenths, and its last
                // control point becomes the next curve's start.
                for (int k = 0; k <= CurveSteps; ++k)
                    outline.points.push_back(cubic(curve, float(k) / CurveSteps));
                curve[0] = points[i];
                pending = 0;
            }
        }
        // The close flag ends the figure even partway through a curve, and control points not yet
        // completed are dropped.
        if (types[i] & CloseFlag) {
            outline.closed = true;
            next = i + 1;
            break;
        }
    }
    return outline;
}
} // namespace

DxfOutline FlattenForDxf(const platform::Path &path)
{
    std::size_t next = 0;
    return flattenFigure(path, 0, next);
}

std::vector<DxfOutline> FlattenFiguresForDxf(const platform::Path &path)
{
    std::vector<DxfOutline> figures;
    for (std::size_t from = 0; from < path.Points().size();) {
        std::size_t next = from;
        DxfOutline figure = flattenFigure(path, from, next);
        if (figure.points.size() >= 2)
            figures.push_back(std::move(figure));
        // The max keeps the loop advancing by at least one point. For example, types 0, 1, 1|0x80,
        // 0, 1 give a closed three-point figure, then an open two-point one.
        from = std::max(next, from + 1);
    }
    return figures;
}
