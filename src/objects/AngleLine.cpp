/*
 * Implements the line of the 45-degree angle tool. It takes neither fill nor font. Its angle
 * read-out comes from which way the second point lies from the first, not from a computed angle.
 */
#include "objects/AngleLine.h"

#include "measure/UnitUtils.h"

CAngleLine::CAngleLine(const Pen *pen, const Brush *brush) : CAbstractLine(pen, brush)
{
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoFont);
}

QString CAngleLine::GetTypeName() const
{
    return QStringLiteral("Line");
}

std::unique_ptr<CDrawObject> CAngleLine::Clone() const
{
    auto copy = std::make_unique<CAngleLine>(m_pen.get(), m_brush.get());
    CloneLineInto(*copy);
    return copy;
}

// Screen y grows downward, so "below" turns clockwise. For example, (0,0) to (3,-3) is right and
// not below, giving ", 315.00". Any direction off the axes is named by its quadrant alone, so
// (0,0) to (3,-1) also reads ", 315.00".
QString CAngleLine::OctantReadout(PointF start, PointF end)
{
    // The axis cases come first. Two equal points match both tests here and read ", 180.00".
    if (start.Y == end.Y)
        return start.X < end.X ? QStringLiteral(", 0.00") : QStringLiteral(", 180.00");
    if (start.X == end.X)
        return start.Y < end.Y ? QStringLiteral(", 90.00") : QStringLiteral(", 270.00");
    const bool right = end.X > start.X;
    const bool below = end.Y > start.Y;
    if (below)
        return right ? QStringLiteral(", 45.00") : QStringLiteral(", 135.00");
    return right ? QStringLiteral(", 315.00") : QStringLiteral(", 225.00");
}

QString CAngleLine::AngleReadout() const
{
    // Reads the first two points, so it relies on the line holding both.
    return OctantReadout(m_points[0], m_points[1]) + DegreeName();
}
