#include "interchange/DxfFlatten.h"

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
    return {a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X, a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y};
}
} // namespace

DxfOutline FlattenForDxf(const platform::Path &path)
{
    DxfOutline outline;
    const std::vector<platform::PointF> &points = path.Points();
    const std::vector<std::uint8_t> &types = path.Types();
    if (points.empty() || types.size() != points.size())
        return outline;
    outline.points.push_back(points[0]);
    // The curve's start and the Bezier points met since.
    platform::PointF curve[4] = {points[0]};
    int pending = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const std::uint8_t kind = types[i] & TypeMask;
        if (kind == 0)
            break; // a second figure: only the first is written
        if (kind == LinePoint) {
            outline.points.push_back(points[i]);
            pending = 0;
            curve[0] = points[i];
        } else if (kind == BezierPoint) {
            curve[++pending] = points[i];
            if (pending == 3) {
                for (int k = 0; k <= CurveSteps; ++k)
                    outline.points.push_back(cubic(curve, float(k) / CurveSteps));
                curve[0] = points[i];
                pending = 0;
            }
        }
        if (types[i] & CloseFlag) {
            outline.closed = true;
            break;
        }
    }
    return outline;
}
