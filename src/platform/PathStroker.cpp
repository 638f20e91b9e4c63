#include "platform/PathStroker.h"

#include "platform/Path.h"
#include "platform/Pen.h"
#include "platform/QtConvert.h"

#include <QPainterPathStroker>

#include <array>
#include <cmath>

namespace platform
{

namespace
{

QPainterPath simpleCap(LineCap cap, const QPointF &tip, const QPointF &d, double width)
{
    const double h = width / 2;
    const QPointF n(-d.y(), d.x());
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    switch (cap) {
    case LineCapSquare:
        p.addPolygon(QPolygonF({tip + n * h, tip + n * h + d * h, tip - n * h + d * h, tip - n * h}));
        p.closeSubpath();
        break;
    case LineCapRound:
        p.addEllipse(tip, h, h);
        break;
    case LineCapTriangle:
        p.addPolygon(QPolygonF({tip + n * h, tip + d * h, tip - n * h}));
        p.closeSubpath();
        break;
    // Anchors are drawn larger than the line, centred on the end point.
    case LineCapSquareAnchor:
        p.addPolygon(
            QPolygonF({tip + (n + d) * width, tip + (d - n) * width, tip - (n + d) * width, tip + (n - d) * width}));
        p.closeSubpath();
        break;
    case LineCapRoundAnchor:
        p.addEllipse(tip, width, width);
        break;
    case LineCapDiamondAnchor:
        p.addPolygon(QPolygonF({tip + d * width, tip + n * width, tip - d * width, tip - n * width}));
        p.closeSubpath();
        break;
    case LineCapArrowAnchor:
        p.addPolygon(QPolygonF({tip + d * width, tip + n * width - d * width, tip - n * width - d * width}));
        p.closeSubpath();
        break;
    default:
        break;
    }
    return p;
}

// One side of a stroke along the segment p..q: the segment moved half the width to its left,
// the offset taken exactly as Qt's stroker takes it, through QLineF, so the sums round alike.
QLineF strokeSide(const QPointF &p, const QPointF &q, double half)
{
    QLineF side(p, q);
    QLineF normal = side.normalVector();
    normal.setLength(half);
    side.translate(normal.dx(), normal.dy());
    return side;
}

// Whether Qt's stroker closes the end between the side `from` ends and the side `to` starts with
// the flat cut alone. It takes a detour through the end point itself when the two sides cross or
// the cut turns back by more than a right angle (rounding far from the origin can do that), and
// joins nothing when the two points are one.
bool flatCutOnly(const QLineF &from, const QLineF &to)
{
    if (qFuzzyCompare(from.x2(), to.x1()) && qFuzzyCompare(from.y2(), to.y1()))
        return false;
    if (from.intersects(to) == QLineF::BoundedIntersection)
        return false;
    // Almost always the cut turns a right angle from the side to within rounding, far inside what
    // Qt counts as no turn back at all: then no angles need measuring.
    const QPointF side = from.p2() - from.p1();
    const QPointF cut = to.p1() - from.p2();
    const double along = QPointF::dotProduct(side, cut);
    const double across = side.x() * cut.y() - side.y() * cut.x();
    if (across > 0 && along * along <= 1e-26 * across * across)
        return true;
    const qreal turn = QLineF(from.p2(), to.p1()).angleTo(from);
    return !(turn > 90 && !qFuzzyCompare(turn, qreal(90)));
}

// Whether a QPainterPath keeps every point of the closed figure: it drops a point equal to the one
// before it, and refuses coordinates that are not finite or beyond its range.
bool keepsEveryPoint(const std::array<QPointF, 4> &figure)
{
    for (size_t i = 0; i < figure.size(); ++i) {
        const QPointF &p = figure[i];
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 1e100 || std::fabs(p.y()) > 1e100)
            return false;
        if (p == figure[(i + 1) % figure.size()])
            return false;
    }
    return true;
}

} // namespace

PathStroker::PathStroker(const Pen &pen) : m_pen(pen) {}

std::vector<PathStroker::Figure> PathStroker::Figures(const Path &path)
{
    std::vector<Figure> out;
    const auto &types = path.Types();
    const size_t n = types.size();
    size_t i = 0;
    while (i < n) {
        size_t end = i;
        while (end + 1 < n && (types[end + 1] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++end;
        out.push_back({i, end, (types[end] & PathPointTypeCloseSubpath) != 0});
        i = end + 1;
    }
    return out;
}

bool PathStroker::CapsInBody() const
{
    const LineCap s = m_pen.GetStartCap(), e = m_pen.GetEndCap();
    return s == e && (s == LineCapFlat || s == LineCapSquare || s == LineCapRound) &&
           m_pen.GetDashStyle() == DashStyleSolid;
}

QPainterPath PathStroker::body(const Path &flat, float width, bool dashes) const
{
    // A width past every number (a damaged file) outlines nothing; Qt's stroker would never finish.
    if (!std::isfinite(width))
        return {};
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(qtJoin(m_pen.GetLineJoin()));
    stroker.setMiterLimit(m_pen.GetMiterLimit());
    const bool dashed = dashes && m_pen.GetDashStyle() != DashStyleSolid && !m_pen.DashLengths().empty();
    if (CapsInBody())
        stroker.setCapStyle(qtCap(m_pen.GetStartCap()));
    else if (dashed)
        stroker.setCapStyle(m_pen.GetDashCap() == DashCapRound ? Qt::RoundCap : Qt::FlatCap);
    else
        stroker.setCapStyle(Qt::FlatCap);
    if (dashed) {
        const auto lengths = m_pen.DashLengths();
        stroker.setDashPattern(QList<qreal>(lengths.begin(), lengths.end()));
        stroker.setDashOffset(m_pen.GetDashOffset());
    }
    QPainterPath source = toQt(flat);
    QPainterPath out = stroker.createStroke(source);
    out.setFillRule(Qt::WindingFill);
    return out;
}

void PathStroker::forEachEnd(
    const Path &flat,
    const std::function<void(const QPointF &, const QPointF &, LineCap, const CustomLineCap *)> &visit) const
{
    const auto &pts = flat.Points();
    for (const Figure &f : Figures(flat)) {
        if (f.closed || f.last == f.first)
            continue;
        struct End {
            size_t tip;
            size_t from;
            int step;
            LineCap cap;
            const CustomLineCap *custom;
        };
        const End ends[2] = {{f.first, f.first + 1, 1, m_pen.GetStartCap(), m_pen.GetCustomStartCap()},
                             {f.last, f.last - 1, -1, m_pen.GetEndCap(), m_pen.GetCustomEndCap()}};
        for (const End &e : ends) {
            // The direction comes from the nearest point that differs from the end point.
            for (size_t i = e.from;; i += e.step) {
                const QPointF d = toQt(pts[e.tip]) - toQt(pts[i]);
                const double len = std::hypot(d.x(), d.y());
                if (len > 1e-9) {
                    visit(toQt(pts[e.tip]), d / len, e.cap, e.custom);
                    break;
                }
                if (i == (e.step > 0 ? f.last : f.first))
                    break;
            }
        }
    }
}

void PathStroker::PlaceCustomCaps(const Path &flat, float width, std::vector<Path> &strokes,
                                  std::vector<Path> &fills) const
{
    forEachEnd(flat, [&](const QPointF &tip, const QPointF &dir, LineCap cap, const CustomLineCap *custom) {
        Path stroke, fill;
        if (cap != LineCapCustom || !custom || !custom->Place(fromQt(tip - dir), fromQt(tip), width, &stroke, &fill))
            return;
        if (stroke.GetPointCount() > 0)
            strokes.push_back(std::move(stroke));
        if (fill.GetPointCount() > 0)
            fills.push_back(std::move(fill));
    });
}

std::vector<QPainterPath> PathStroker::EndCaps(const Path &flat, float width) const
{
    std::vector<QPainterPath> caps;
    std::vector<Path> strokes, fills;
    PlaceCustomCaps(flat, width, strokes, fills);
    for (Path &stroke : strokes) {
        stroke.Flatten(nullptr, 0.25f);
        QPainterPathStroker s;
        s.setWidth(width);
        s.setCapStyle(Qt::FlatCap);
        const CustomLineCap *any = m_pen.GetCustomStartCap() ? m_pen.GetCustomStartCap() : m_pen.GetCustomEndCap();
        s.setJoinStyle(qtJoin(any ? any->GetStrokeJoin() : LineJoinMiter));
        QPainterPath cp = s.createStroke(toQt(stroke));
        cp.setFillRule(Qt::WindingFill);
        caps.push_back(cp);
    }
    for (const Path &fill : fills) {
        QPainterPath fp = toQt(fill);
        fp.setFillRule(Qt::WindingFill);
        caps.push_back(fp);
    }
    if (!CapsInBody()) {
        forEachEnd(flat, [&](const QPointF &tip, const QPointF &dir, LineCap cap, const CustomLineCap *custom) {
            if (cap == LineCapCustom && custom)
                return;
            QPainterPath cp = simpleCap(cap, tip, dir, width);
            if (!cp.isEmpty())
                caps.push_back(cp);
        });
    }
    return caps;
}

QPainterPath PathStroker::Outline(const Path &flat, bool dashes) const
{
    const float width = m_pen.GetWidth() > 0 ? m_pen.GetWidth() : 1.0f;
    QPainterPath out = body(flat, width, dashes);
    for (const QPainterPath &cap : EndCaps(flat, width))
        out = out.united(cap);
    out.setFillRule(Qt::WindingFill);
    return out;
}

bool PathStroker::SegmentOutline(const Path &flat, std::array<PointF, 4> &corners) const
{
    const auto &types = flat.Types();
    if (types.size() != 2 || types[0] != PathPointTypeStart || types[1] != PathPointTypeLine)
        return false;
    if (m_pen.GetStartCap() != LineCapFlat || m_pen.GetEndCap() != LineCapFlat ||
        m_pen.GetDashStyle() != DashStyleSolid)
        return false;
    const QPointF a = toQt(flat.Points()[0]);
    const QPointF b = toQt(flat.Points()[1]);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()) || a == b)
        return false;
    const double half = double(m_pen.GetWidth() > 0 ? m_pen.GetWidth() : 1.0f) / 2;
    // Qt strokes the segment forwards on its left, cuts across the far end, comes back along the
    // other side, and cuts across the near end to where it began.
    const QLineF there = strokeSide(a, b, half);
    const QLineF back = strokeSide(b, a, half);
    if (!flatCutOnly(there, back) || !flatCutOnly(back, there))
        return false;
    const std::array<QPointF, 4> figure{there.p1(), there.p2(), back.p1(), back.p2()};
    if (!keepsEveryPoint(figure))
        return false;
    for (size_t i = 0; i < figure.size(); ++i)
        corners[i] = fromQt(figure[i]);
    return true;
}

bool PathStroker::Contains(const Path &flat, const PointF &p) const
{
    const float width = m_pen.GetWidth() > 0 ? m_pen.GetWidth() : 1.0f;
    const QPointF q = toQt(p);
    bool allClosed = true;
    for (const Figure &f : Figures(flat))
        allClosed = allClosed && f.closed;
    const bool inset = m_pen.GetAlignment() == PenAlignmentInset && allClosed && flat.GetPointCount() > 0;
    if (inset) {
        // The inset stroke is the inner half of a stroke twice as wide.
        return body(flat, 2 * width, true).contains(q) && flat.IsVisible(p);
    }
    if (body(flat, width, true).contains(q))
        return true;
    for (const QPainterPath &cap : EndCaps(flat, width))
        if (cap.contains(q))
            return true;
    return false;
}

} // namespace platform
