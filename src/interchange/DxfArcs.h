#pragma once

#include <vector>

// The arc geometry of the DXF import, in DXF coordinates (y up), as doubles.
namespace DxfArcs
{
struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The points an ARC is drawn through: its start point, then one point per twentieth of the sweep
// while the angle is below the end, then the end point. Angles are in degrees; an arc whose end
// is not past its start runs through 0 degrees.
std::vector<Point> ArcChordPoints(double cx, double cy, double radius, double startDegrees, double endDegrees);

// The arc segment of a polyline vertex with a bulge: from P to Q, bulging by `bulge` (the tangent
// of a quarter of the included angle; positive turns counter-clockwise).
struct BulgeArc {
    Point centre;
    double radius = 0.0;
    double startAngle = 0.0; // radians, from the centre to P
    double sweep = 0.0;      // radians, signed as the bulge
    // The points strictly inside the arc at every eighth of the sweep: seven of them.
    std::vector<Point> inner;
};
BulgeArc BulgeSegment(Point p, Point q, double bulge);
} // namespace DxfArcs
