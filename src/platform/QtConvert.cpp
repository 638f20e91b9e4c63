/*
 * Converts between Path and QPainterPath in both directions. toQt builds a fresh Qt path from the
 * GDI+ point types. fromQt builds a Path back, marking as closed each figure that returns to its
 * start. keptShape and capsFor hand out caches stored in the path's `m_qt` member, so these
 * functions must be able to reach that member.
 */
#include "platform/QtConvert.h"

#include "platform/Path.h"
#include "platform/Pen.h"
#include "platform/QtShape.h"

namespace platform
{

namespace
{
// For example, a start, two lines and a close flag reserve 3 + 1 = 4 elements.
QPainterPath converted(const Path &path)
{
    QPainterPath out;
    out.setFillRule(path.GetFillMode() == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const auto &pts = path.Points();
    const auto &types = path.Types();
    const size_t n = pts.size();
    // Kept for many repaints: room for exactly the elements (a closed figure may add one).
    qsizetype elements = qsizetype(n);
    for (const uint8_t type : types)
        elements += (type & PathPointTypeCloseSubpath) ? 1 : 0;
    out.reserve(elements);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = types[i] & PathPointTypePathTypeMask;
        // A first point that is not a start type still opens a figure.
        if (kind == PathPointTypeStart || i == 0) {
            out.moveTo(toQt(pts[i]));
        } else if (kind == PathPointTypeBezier && i + 2 < n) {
            out.cubicTo(toQt(pts[i]), toQt(pts[i + 1]), toQt(pts[i + 2]));
            i += 2;
        } else {
            out.lineTo(toQt(pts[i]));
        }
        // After a curve `i` points at its last control point, so a close flag on that point closes
        // the figure.
        if (types[i] & PathPointTypeCloseSubpath)
            out.closeSubpath();
    }
    return out;
}
} // namespace

QPainterPath toQt(const Path &path)
{
    return converted(path);
}

std::unique_ptr<QtShape> &keptShape(const Path &path)
{
    return path.m_qt.shape;
}
// Rebuilds the entry whenever any remembered pen property or `thin` differs, which discards the
// kept strokes and fills. Custom caps are compared by address.
QtCaps &capsFor(const Path &path, const Pen &pen, bool thin)
{
    std::unique_ptr<QtCaps> &caps = path.m_qt.caps;
    if (!caps || caps->customStart != pen.GetCustomStartCap() || caps->customEnd != pen.GetCustomEndCap() ||
        caps->start != pen.GetStartCap() || caps->end != pen.GetEndCap() ||
        caps->dashStyle != pen.GetDashStyle() || caps->width != pen.GetWidth() || caps->thin != thin) {
        caps = std::make_unique<QtCaps>();
        caps->customStart = pen.GetCustomStartCap();
        caps->customEnd = pen.GetCustomEndCap();
        caps->start = pen.GetStartCap();
        caps->end = pen.GetEndCap();
        caps->dashStyle = pen.GetDashStyle();
        caps->width = pen.GetWidth();
        caps->thin = thin;
    }
    return *caps;
}

Path fromQt(const QPainterPath &path, FillMode mode)
{
    std::vector<PointF> pts;
    std::vector<uint8_t> types;
    pts.reserve(path.elementCount());
    types.reserve(path.elementCount());
    size_t figureStart = 0;
    // A figure of two or more points that ends on its start is flagged closed. The repeated point
    // is dropped only when it is a line point and the figure has more than two points. For
    // example, (0,0) (1,0) (1,1) (0,0) becomes three points, the last one flagged.
    auto closeIfReturned = [&]() {
        if (pts.size() > figureStart + 1 && pts.back() == pts[figureStart]) {
            if ((types.back() & PathPointTypePathTypeMask) == PathPointTypeLine && pts.size() > figureStart + 2) {
                pts.pop_back();
                types.pop_back();
            }
            types.back() |= PathPointTypeCloseSubpath;
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfReturned();
            figureStart = pts.size();
            pts.push_back(fromQt(QPointF(e)));
            types.push_back(PathPointTypeStart);
            break;
        case QPainterPath::LineToElement:
            pts.push_back(fromQt(QPointF(e)));
            types.push_back(PathPointTypeLine);
            break;
        case QPainterPath::CurveToElement:
        // Control points and end points alike become Bezier points.
        case QPainterPath::CurveToDataElement:
            pts.push_back(fromQt(QPointF(e)));
            types.push_back(PathPointTypeBezier);
            break;
        }
    }
    // The last figure has no MoveTo after it to trigger the check.
    closeIfReturned();
    return Path(std::move(pts), std::move(types), mode);
}

} // namespace platform
