/*
 * Builds GDI+-style paths by appending points and their type bytes through appendPoint, which
 * drops the cached Qt form on every addition. m_startNew, read through figureOpen and
 * beginSegment, decides whether the next segment starts a figure or carries on from the last
 * point. Curves are stored as cubic Bezier triples: arcs are cut into pieces of at most 90
 * degrees, ellipses into four quarter curves, and cardinal splines are turned into control points
 * by their tension. Flatten, Widen and Reverse rebuild the whole entry list through assign. Bounds
 * and hit tests work on flattened copies through PathStroker or the Qt conversion.
 */
#include "platform/Path.h"

#include "platform/PathStroker.h"
#include "platform/Pen.h"
#include "platform/QtConvert.h"
#include "platform/QtShape.h"
#include "platform/TextLayout.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform
{

namespace
{

// The distance of a cubic Bezier's control points from the ends of a quarter circle, as a fraction
// of the radius; AddEllipse scales it by each radius.
constexpr double kKappa = 0.5522847498;
constexpr double kPi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The angle on the unit circle whose point, stretched onto the ellipse, lies in the direction
// `angle` from the centre. Axis directions map to themselves exactly; the result stays in the same
// turn as the input so that sweeps keep their length.
double ellipseParameter(double angle, double rx, double ry)
{
    // Near an axis, or with a zero radius, the angle is returned as it is; that also keeps atan2
    // away from a zero component.
    const double c = std::cos(angle), s = std::sin(angle);
    if (std::fabs(c) < 1e-5 || std::fabs(s) < 1e-5 || rx == 0 || ry == 0)
        return angle;
    // The parameter t solves tan t = (rx / ry) * tan(angle), so the point (rx cos t, ry sin t)
    // lies in the direction `angle`.
    double t = std::atan2(s / ry, c / rx);
    // Shifts t by whole turns to lie within half a turn of the input: with rx = ry and angle 350
    // degrees (6.109 rad), atan2 returns -0.1745, round((6.109 + 0.1745) / 6.283) = 1, and one
    // turn is added back to give 6.109.
    t += std::round((angle - t) / (2 * kPi)) * 2 * kPi;
    return t;
}

PointF onEllipse(double cx, double cy, double rx, double ry, double t)
{
    return {float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t))};
}

// Distance from p to the chord a-b, for flattening.
double chordDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    // The perpendicular distance is the cross product of (p - a) with the chord, divided by the
    // chord's length.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    // A chord of near zero length falls back to the plain distance from a.
    if (len < 1e-12)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / len;
}

void flattenBezier(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double tolerance,
                   int depth, std::vector<PointF> &out)
{
    // Stops once both control points lie within the tolerance of the chord, or at depth 16, which
    // caps a curve at 65536 segments. Only the end point is emitted, since the start is already
    // the last point of out.
    if (depth >= 16 || (chordDistance(p1, p0, p3) <= tolerance && chordDistance(p2, p0, p3) <= tolerance)) {
        out.push_back(fromQt(p3));
        return;
    }
    // Splits the curve at its midpoint (de Casteljau); m is the curve point at t = 0.5, and each
    // half is flattened in turn.
    const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
    const QPointF d = (a + b) / 2, e = (b + c) / 2, m = (d + e) / 2;
    flattenBezier(p0, a, d, m, tolerance, depth + 1, out);
    flattenBezier(m, e, c, p3, tolerance, depth + 1, out);
}

} // namespace

Path::QtCache::QtCache() noexcept = default;
// A copy starts with an empty cache, whatever the source holds.
Path::QtCache::QtCache(const QtCache &) noexcept {}
Path::QtCache::QtCache(QtCache &&) noexcept = default;
Path::QtCache &Path::QtCache::operator=(QtCache &&) noexcept = default;
Path::QtCache::~QtCache() = default;

// Assigning a copy drops both forms held here, since they describe the old geometry, and takes
// nothing from the source.
Path::QtCache &Path::QtCache::operator=(const QtCache &) noexcept
{
    shape.reset();
    caps.reset();
    return *this;
}

// Called by every mutator before it changes the entries or the fill mode.
void Path::changed()
{
    m_qt.shape.reset();
    m_qt.caps.reset();
}

Path::Path(const PointF *points, const uint8_t *types, int count, FillMode fillMode) : m_fillMode(fillMode)
{
    // Null arrays or a count of zero or less give an empty path.
    if (points && types && count > 0) {
        m_entries.assign(points, types, size_t(count));
    }
    // When the last point closes its figure, the next addition starts a new figure; otherwise it
    // continues the last one.
    m_startNew = m_entries.empty() || (m_entries.types().back() & PathPointTypeCloseSubpath);
}

Path::Path(std::vector<PointF> points, std::vector<uint8_t> types, FillMode fillMode)
    : m_entries(points.data(), types.data(), std::min(points.size(), types.size())), m_fillMode(fillMode)
{
    // Types are kept exactly as given (records round-trip); only a count mismatch is repaired.
    m_startNew = m_entries.empty() || (m_entries.types().back() & PathPointTypeCloseSubpath);
}

bool Path::GetPathPoints(PointF *points, int count) const
{
    // The caller's array must hold at least min(count, GetPointCount()) entries.
    const int n = std::min(count, GetPointCount());
    for (int i = 0; i < n; ++i)
        points[i] = m_entries.points()[size_t(i)];
    return count >= GetPointCount();
}

bool Path::GetPathTypes(uint8_t *types, int count) const
{
    const int n = std::min(count, GetPointCount());
    for (int i = 0; i < n; ++i)
        types[i] = m_entries.types()[size_t(i)];
    return count >= GetPointCount();
}

bool Path::GetLastPoint(PointF *point) const
{
    if (m_entries.empty())
        return false;
    *point = m_entries.points().back();
    return true;
}

void Path::Reset()
{
    changed();
    m_entries.clear();
    // Reset also restores the alternate fill mode, not the one given at construction.
    m_fillMode = FillModeAlternate;
    m_startNew = true;
}

void Path::CloseFigure()
{
    changed();
    // Only the open figure's last point is marked. After StartFigure, or a second call, nothing is
    // marked, but the cache is still dropped.
    if (!m_entries.empty() && !m_startNew)
        m_entries.types().back() |= PathPointTypeCloseSubpath;
    m_startNew = true;
}

void Path::CloseAllFigures()
{
    changed();
    const std::span<uint8_t> types = m_entries.types();
    for (size_t i = 0; i < types.size(); ++i) {
        // A point ends a figure when it is the final entry or when the next point's type, with its
        // flags masked off, is a start; figures already closed keep their flag.
        const bool lastOfFigure =
            i + 1 == types.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
        if (lastOfFigure)
            types[i] |= PathPointTypeCloseSubpath;
    }
    m_startNew = true;
}

bool Path::figureOpen() const
{
    return !m_startNew && !m_entries.empty();
}

void Path::appendPoint(const PointF &p, uint8_t type)
{
    changed();
    m_entries.push_back(p, type);
}

void Path::beginSegment(const PointF &p)
{
    // With an open figure the first point joins it as a line, so AddLine(a, b) followed by
    // AddLine(c, d) gives Start a, Line b, Line c, Line d in one figure.
    appendPoint(p, figureOpen() ? PathPointTypeLine : PathPointTypeStart);
    m_startNew = false;
}

void Path::AddLine(const PointF &a, const PointF &b)
{
    beginSegment(a);
    appendPoint(b, PathPointTypeLine);
}

void Path::AddLines(const PointF *points, int count)
{
    if (!points || count <= 0)
        return;
    // A single point is still added on its own, as a start or as a line from the open figure.
    beginSegment(points[0]);
    for (int i = 1; i < count; ++i)
        appendPoint(points[i], PathPointTypeLine);
}

void Path::AddBezier(const PointF &p1, const PointF &p2, const PointF &p3, const PointF &p4)
{
    beginSegment(p1);
    appendPoint(p2, PathPointTypeBezier);
    appendPoint(p3, PathPointTypeBezier);
    appendPoint(p4, PathPointTypeBezier);
}

void Path::AddBeziers(const PointF *points, int count)
{
    // Only counts of 1 + 3n with n >= 1 are accepted; 7 points make two curves, and 6 add nothing.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return;
    beginSegment(points[0]);
    for (int i = 1; i < count; ++i)
        appendPoint(points[i], PathPointTypeBezier);
}

void Path::addArcBeziers(const RectF &rect, float startAngle, float sweepAngle, bool continueFigure)
{
    const double rx = rect.Width / 2.0, ry = rect.Height / 2.0;
    const double cx = rect.X + rx, cy = rect.Y + ry;
    const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
    // With the sweep clamped to a full turn either way, the epsilon keeps an exact multiple of 90
    // from rounding up: 90 gives one piece and 200 gives three (90, 90 and 20). A zero sweep still
    // makes one degenerate curve.
    const int segments = std::max(1, int(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
    const double dir = sweep < 0 ? -1.0 : 1.0;
    double a0 = startAngle;
    for (int i = 0; i < segments; ++i) {
        const double remaining = std::fabs(sweep) - 90.0 * i;
        const double a1 = a0 + dir * std::min(90.0, remaining);
        const double t0 = ellipseParameter(radians(a0), rx, ry);
        const double t1 = ellipseParameter(radians(a1), rx, ry);
        // Control arm length on the unit circle for a piece spanning t1 - t0; for a quarter turn,
        // 4/3 * tan(pi / 8) is about 0.5523, which matches kKappa.
        const double k = 4.0 / 3.0 * std::tan((t1 - t0) / 4.0);
        const PointF p0 = onEllipse(cx, cy, rx, ry, t0);
        const PointF p3 = onEllipse(cx, cy, rx, ry, t1);
        // Control points lie along the tangent (-sin t, cos t) at each end, stretched by the
        // radii.
        const PointF p1(float(cx + rx * (std::cos(t0) - k * std::sin(t0))),
                        float(cy + ry * (std::sin(t0) + k * std::cos(t0))));
        const PointF p2(float(cx + rx * (std::cos(t1) + k * std::sin(t1))),
                        float(cy + ry * (std::sin(t1) - k * std::cos(t1))));
        // Only the first piece adds its start point; later pieces begin where the previous one
        // ended.
        if (i == 0) {
            if (continueFigure)
                beginSegment(p0);
            else
                appendPoint(p0, PathPointTypeStart);
        }
        appendPoint(p1, PathPointTypeBezier);
        appendPoint(p2, PathPointTypeBezier);
        appendPoint(p3, PathPointTypeBezier);
        a0 = a1;
    }
    // The arc leaves its figure open, so a following segment connects to its end.
    m_startNew = false;
}

void Path::AddArc(const RectF &rect, float startAngle, float sweepAngle)
{
    addArcBeziers(rect, startAngle, sweepAngle, true);
}

void Path::AddPie(const RectF &rect, float startAngle, float sweepAngle)
{
    // A pie always starts a new figure at the centre. The arc then joins it with a line from the
    // centre, and CloseFigure adds the closing line back to it.
    appendPoint(rect.GetCenter(), PathPointTypeStart);
    m_startNew = false;
    addArcBeziers(rect, startAngle, sweepAngle, true);
    CloseFigure();
}

void Path::AddEllipse(const RectF &rect)
{
    const double rx = rect.Width / 2.0, ry = rect.Height / 2.0;
    const double cx = rect.X + rx, cy = rect.Y + ry;
    const double kx = kKappa * rx, ky = kKappa * ry;
    // Thirteen points: a start at the rightmost point, then four quarter curves through the
    // bottom, left and top in y-down coordinates, ending back at the start.
    const double pts[13][2] = {
        {cx + rx, cy},      {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry},      {cx - kx, cy + ry},
        {cx - rx, cy + ky}, {cx - rx, cy},      {cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry},
        {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy},
    };
    for (int i = 0; i < 13; ++i)
        appendPoint(PointF(float(pts[i][0]), float(pts[i][1])), i == 0 ? PathPointTypeStart : PathPointTypeBezier);
    // An ellipse is always closed and never joins an open figure.
    m_entries.types().back() |= PathPointTypeCloseSubpath;
    m_startNew = true;
}

void Path::AddRectangle(const RectF &rect)
{
    // Corners run top-left, top-right, bottom-right, bottom-left, and the last one carries the
    // close flag. A zero-size rectangle is still added.
    appendPoint(PointF(rect.X, rect.Y), PathPointTypeStart);
    appendPoint(PointF(rect.X + rect.Width, rect.Y), PathPointTypeLine);
    appendPoint(PointF(rect.X + rect.Width, rect.Y + rect.Height), PathPointTypeLine);
    appendPoint(PointF(rect.X, rect.Y + rect.Height), PathPointTypeLine | PathPointTypeCloseSubpath);
    m_startNew = true;
}

void Path::AddRectangles(const RectF *rects, int count)
{
    for (int i = 0; rects && i < count; ++i)
        AddRectangle(rects[i]);
}

void Path::AddPolygon(const PointF *points, int count)
{
    // Fewer than three points add nothing, and a polygon always starts its own figure.
    if (!points || count < 3)
        return;
    for (int i = 0; i < count; ++i)
        appendPoint(points[i], i == 0 ? PathPointTypeStart : PathPointTypeLine);
    m_entries.types().back() |= PathPointTypeCloseSubpath;
    m_startNew = true;
}

namespace
{

// Bezier control points of a cardinal spline segment from p1 to p2, with neighbours p0 and p3.
void cardinalControls(const PointF &p0, const PointF &p1, const PointF &p2, const PointF &p3, float tension, PointF &c1,
                      PointF &c2)
{
    // c1 = p1 + t(p2 - p0) and c2 = p2 - t(p3 - p1) with t = tension / 3. For points (0,0), (3,0),
    // (6,3) at tension 0.5, the first segment gives c1 = (0.5, 0) and c2 = (2, -0.5).
    const double t = tension / 3.0;
    c1 = PointF(float(p1.X + t * (double(p2.X) - p0.X)), float(p1.Y + t * (double(p2.Y) - p0.Y)));
    c2 = PointF(float(p2.X - t * (double(p3.X) - p1.X)), float(p2.Y - t * (double(p3.Y) - p1.Y)));
}

} // namespace

void Path::AddCurve(const PointF *points, int count, float tension)
{
    if (!points || count < 2)
        return;
    beginSegment(points[0]);
    for (int i = 0; i + 1 < count; ++i) {
        // At either end the missing neighbour is replaced by the end point itself, which flattens
        // the tangent there.
        const PointF &p0 = points[std::max(i - 1, 0)];
        const PointF &p3 = points[std::min(i + 2, count - 1)];
        PointF c1, c2;
        cardinalControls(p0, points[i], points[i + 1], p3, tension, c1, c2);
        appendPoint(c1, PathPointTypeBezier);
        appendPoint(c2, PathPointTypeBezier);
        appendPoint(points[i + 1], PathPointTypeBezier);
    }
}

void Path::AddClosedCurve(const PointF *points, int count, float tension)
{
    if (!points || count < 3)
        return;
    appendPoint(points[0], PathPointTypeStart);
    for (int i = 0; i < count; ++i) {
        // Neighbours wrap around, and there are `count` segments, the last one returning to
        // points[0].
        const PointF &p0 = points[(i + count - 1) % count];
        const PointF &p2 = points[(i + 1) % count];
        const PointF &p3 = points[(i + 2) % count];
        PointF c1, c2;
        cardinalControls(p0, points[i], p2, p3, tension, c1, c2);
        appendPoint(c1, PathPointTypeBezier);
        appendPoint(c2, PathPointTypeBezier);
        appendPoint(p2, PathPointTypeBezier);
    }
    m_entries.types().back() |= PathPointTypeCloseSubpath;
    m_startNew = true;
}

void Path::AddPath(const Path &other, bool connect)
{
    changed();
    if (other.m_entries.empty())
        return;
    const size_t first = m_entries.size();
    // Joining needs an open figure here, and a first point in `other` that does not carry the
    // close flag.
    const bool join = connect && figureOpen() && !(other.m_entries.types().front() & PathPointTypeCloseSubpath);
    // Saved before the append, so it holds other's state even when `other` is this path.
    const bool otherStartsNew = other.m_startNew;
    m_entries.append(other.m_entries);
    if (join) {
        uint8_t &type = m_entries.types()[first];
        // The joined start becomes a line from the current last point, keeping its other flag
        // bits.
        type = (type & ~PathPointTypePathTypeMask) | PathPointTypeLine;
    }
    // Whether other's last figure was open decides whether the next addition continues it.
    m_startNew = otherStartsNew;
}

void Path::AddString(const QString &text, const QString &family, int style, float emSize, const RectF &layout,
                     const StringFormat *format)
{
    const Path glyphs = TextLayout(text, family, style, emSize, format).Outline(layout);
    AddPath(glyphs, false);
    // Whatever the glyphs left open, the next addition starts a new figure.
    m_startNew = true;
}

void Path::AddString(const QString &text, const QString &family, int style, float emSize, const PointF &origin,
                     const StringFormat *format)
{
    // A point origin becomes a zero-size layout rectangle, which is unbounded in both directions.
    AddString(text, family, style, emSize, RectF(origin.X, origin.Y, 0, 0), format);
}

void Path::Transform(const Matrix &matrix)
{
    changed();
    // Points are transformed in place; the types are left as they are.
    if (!m_entries.empty())
        matrix.TransformPoints(m_entries.points().data(), int(m_entries.size()));
}

void Path::Flatten(const Matrix *matrix, float flatness)
{
    changed();
    if (matrix)
        Transform(*matrix);
    // A zero or negative flatness is raised to a small tolerance, so the split test can still pass
    // before the depth cap.
    const double tolerance = std::max(0.0001, double(flatness));
    std::vector<PointF> pts;
    std::vector<uint8_t> types;
    const std::span<const PointF> from = m_entries.points();
    const std::span<const uint8_t> fromTypes = m_entries.types();
    pts.reserve(from.size());
    types.reserve(from.size());
    const size_t n = from.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = fromTypes[i] & PathPointTypePathTypeMask;
        // A Bezier triple is replaced by lines from the last output point, which is its start. A
        // Bezier type without a start before it, or without two more points after it, is copied as
        // it stands.
        if (kind == PathPointTypeBezier && i + 2 < n && !pts.empty()) {
            flattenBezier(toQt(pts.back()), toQt(from[i]), toQt(from[i + 1]), toQt(from[i + 2]), tolerance, 0, pts);
            // The new points are lines, and the last takes the close and marker flags of the
            // curve's end point.
            types.resize(pts.size(), PathPointTypeLine);
            types.back() |= fromTypes[i + 2] & (PathPointTypeCloseSubpath | PathPointTypePathMarker);
            // Skips the two remaining points of the triple; the loop steps past the third.
            i += 2;
        } else {
            pts.push_back(from[i]);
            types.push_back(fromTypes[i]);
        }
    }
    m_entries.assign(pts.data(), types.data(), pts.size());
}

bool Path::Widen(const Pen &pen, const Matrix *matrix, float flatness)
{
    changed();
    const PathStroker stroker(pen);
    // A lone straight segment has nothing to flatten, and most widened paths are one.
    std::array<PointF, 4> corners;
    if (!matrix && stroker.SegmentOutline(*this, corners)) {
        const std::array<uint8_t, 4> types = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                                              uint8_t(PathPointTypeLine | PathPointTypeCloseSubpath)};
        m_entries.assign(corners.data(), types.data(), corners.size());
        m_fillMode = FillModeWinding;
        m_startNew = true;
        return true;
    }
    // The stroke is taken on a flattened copy with the matrix applied. Its outline, converted back
    // with the winding rule, is flattened again so the result holds no curves.
    Path source = *this;
    source.Flatten(matrix, flatness);
    Path result = fromQt(stroker.Outline(source, true), FillModeWinding);
    result.Flatten(nullptr, flatness);
    m_entries = std::move(result.m_entries);
    m_fillMode = FillModeWinding;
    m_startNew = true;
    // Both branches report success.
    return true;
}

void Path::Reverse()
{
    changed();
    // Figures keep their order of points reversed inside each figure, as GDI+ reverses the whole
    // point list including the order of figures.
    const std::span<const PointF> from = m_entries.points();
    const std::span<const uint8_t> fromTypes = m_entries.types();
    // The point list is reversed as a whole, so figures appear in reverse order too.
    std::vector<PointF> pts(from.rbegin(), from.rend());
    std::vector<uint8_t> types(fromTypes.size());
    // Rebuild the types: each reversed figure starts where a figure ended.
    size_t i = 0;
    const size_t n = fromTypes.size();
    while (i < n) {
        size_t end = i;
        while (end + 1 < n && (fromTypes[end + 1] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++end;
        // Original figure occupies [i, end]; in the reversed list it occupies [n-1-end, n-1-i].
        const size_t rs = n - 1 - end;
        const bool closed = (fromTypes[end] & PathPointTypeCloseSubpath) != 0;
        types[rs] = PathPointTypeStart;
        for (size_t k = 1; k <= end - i; ++k)
            types[rs + k] = fromTypes[end - k + 1] & PathPointTypePathTypeMask;
        if (closed)
            types[n - 1 - i] |= PathPointTypeCloseSubpath;
        i = end + 1;
    }
    m_entries.assign(pts.data(), types.data(), pts.size());
}

RectF Path::GetBounds(const Matrix *matrix, const Pen *pen) const
{
    RectF r;
    GetBounds(&r, matrix, pen);
    return r;
}

bool Path::GetBounds(RectF *bounds, const Matrix *matrix, const Pen *pen) const
{
    if (!bounds)
        return false;
    if (m_entries.empty()) {
        *bounds = RectF();
        return true;
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    const std::span<const PointF> points = m_entries.points();
    for (size_t i = 0; i < points.size(); ++i) {
        // Every point counts, control points included, and min and max are seeded from the first
        // point.
        const PointF p = matrix ? matrix->Map(points[i]) : points[i];
        if (i == 0) {
            minX = maxX = p.X;
            minY = maxY = p.Y;
        } else {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    }
    RectF r(minX, minY, maxX - minX, maxY - minY);
    if (pen) {
        Path source = *this;
        // The pen's extent is taken from the stroke of a flattened copy, with the same matrix
        // applied.
        source.Flatten(matrix, 0.25f);
        const QRectF stroke = PathStroker(*pen).Outline(source, false).boundingRect();
        // A stroke with extent in only one direction still widens the bounds.
        if (!stroke.isEmpty() || stroke.width() > 0 || stroke.height() > 0) {
            RectF u;
            RectF::Union(u, r, fromQt(stroke));
            r = u;
        }
    }
    *bounds = r;
    return true;
}

bool Path::IsVisible(const PointF &p) const
{
    if (m_entries.empty())
        return false;
    // The test is made on the Qt conversion of the path.
    return toQt(*this).contains(toQt(p));
}

bool Path::IsOutlineVisible(const PointF &p, const Pen &pen) const
{
    if (m_entries.empty())
        return false;
    Path source = *this;
    // The stroke test runs on a flattened copy with a tolerance of 0.25.
    source.Flatten(nullptr, 0.25f);
    return PathStroker(pen).Contains(source, p);
}

} // namespace platform
