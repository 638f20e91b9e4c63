#include "interchange/DxfArcs.h"

#include <cmath>

namespace DxfArcs
{
namespace
{
// The files this import was written for converted with this value of pi; the chords land where
// they always did.
constexpr double Pi = 3.1415927;
constexpr double TwoPi = 2.0 * Pi;
// Rounding may leave a step a hair short of the end; that step is the end itself, not a chord
// of no length before it.
constexpr double EndTolerance = 1e-9;
} // namespace

std::vector<Point> ArcChordPoints(double cx, double cy, double radius, double startDegrees, double endDegrees)
{
    double start = startDegrees * Pi / 180.0;
    double end = endDegrees * Pi / 180.0;
    // Angles far out of range would take forever to bring back one turn at a time.
    if (!std::isfinite(start) || !std::isfinite(end) || std::fabs(start) > 1e6 || std::fabs(end) > 1e6)
        return {};
    while (start < 0.0 || end < 0.0) {
        start += TwoPi;
        end += TwoPi;
    }
    if (end <= start)
        end += TwoPi;
    const double step = (end - start) / 20.0;
    std::vector<Point> points;
    points.reserve(22);
    points.push_back({cx + radius * std::cos(start), cy + radius * std::sin(start)});
    for (int k = 1; k < 20 && start + k * step < end - EndTolerance; ++k) {
        const double a = start + k * step;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    points.push_back({cx + radius * std::cos(end), cy + radius * std::sin(end)});
    return points;
}

BulgeArc BulgeSegment(Point p, Point q, double bulge)
{
    BulgeArc arc;
    const double theta = 4.0 * std::atan(std::fabs(bulge));
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double d = std::hypot(dx, dy);
    const double phi = theta > Pi ? (TwoPi - theta) / 2.0 : theta / 2.0;
    arc.radius = std::fabs((d / 2.0) / std::sin(phi));
    const double offset = arc.radius * std::cos(phi);
    const bool left = (bulge > 0 && theta < Pi) || (bulge < 0 && theta >= Pi);
    // The unit normal to PQ on its left (y up); a chord without length has none.
    const double nx = d > 0 ? -dy / d : 0.0;
    const double ny = d > 0 ? dx / d : 0.0;
    const double side = left ? 1.0 : -1.0;
    arc.centre = {(p.x + q.x) / 2.0 + side * offset * nx, (p.y + q.y) / 2.0 + side * offset * ny};
    arc.startAngle = std::atan2(p.y - arc.centre.y, p.x - arc.centre.x);
    arc.sweep = bulge < 0 ? -theta : theta;
    if (!std::isfinite(arc.radius) || !std::isfinite(arc.centre.x) || !std::isfinite(arc.centre.y))
        return arc;
    const double step = arc.sweep / 8.0;
    for (int k = 1; k < 8 && std::fabs(k * step) < std::fabs(arc.sweep) - EndTolerance; ++k) {
        const double a = arc.startAngle + k * step;
        arc.inner.push_back({arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a)});
    }
    return arc;
}
} // namespace DxfArcs
