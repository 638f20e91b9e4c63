/*
 * Region keeps its area as a QPainterPath plus a flag for the infinite region, whose path is
 * ignored and left empty. Each set operation first settles the cases where either side is
 * infinite, and otherwise hands the work to QPainterPath's intersected, united and subtracted.
 * Where an infinite side needs a real shape (Exclude from infinite, and either side of Xor), the
 * square kHuge takes its place, so the result is finite. Queries count the infinite region as
 * non-empty and as containing every point.
 */
#include "platform/Region.h"

#include "platform/Path.h"
#include "platform/QtConvert.h"

namespace platform
{

namespace
{

// Stands in for the infinite region where a finite shape is needed.
const QRectF kHuge(-4194304.0, -4194304.0, 8388608.0, 8388608.0);

QPainterPath hugeArea()
{
    QPainterPath p;
    p.addRect(kHuge);
    return p;
}

} // namespace

Region::Region(const RectF &rect) : m_infinite(false)
{
    if (rect.Width > 0 && rect.Height > 0)
        m_area.addRect(toQt(rect));
    m_area.setFillRule(Qt::WindingFill);
}

Region::Region(const Path &path) : m_infinite(false)
{
    // The path keeps its own fill rule: set operations and point tests honour each operand's.
    m_area = toQt(path);
}

// The path is cleared because, once the flag is set, nothing reads it.
void Region::MakeInfinite()
{
    m_infinite = true;
    m_area = QPainterPath();
}

void Region::MakeEmpty()
{
    m_infinite = false;
    m_area = QPainterPath();
}

// An infinite operand leaves this region as it is; an infinite this becomes a copy of `r`, fill
// rule included.
void Region::Intersect(const Region &r)
{
    if (r.m_infinite)
        return;
    if (m_infinite) {
        *this = r;
        return;
    }
    m_area = m_area.intersected(r.m_area);
}

void Region::Union(const Region &r)
{
    if (m_infinite)
        return;
    if (r.m_infinite) {
        MakeInfinite();
        return;
    }
    m_area = m_area.united(r.m_area);
}

// Excluding from the infinite region gives kHuge minus `r`, so the result is bounded by ±4194304
// and is no longer infinite.
void Region::Exclude(const Region &r)
{
    if (r.m_infinite) {
        MakeEmpty();
        return;
    }
    if (m_infinite) {
        m_infinite = false;
        m_area = hugeArea();
    }
    m_area = m_area.subtracted(r.m_area);
}

// Both sides are made finite first, so infinite xor infinite gives kHuge minus kHuge, which is
// empty.
void Region::Xor(const Region &r)
{
    const QPainterPath a = m_infinite ? hugeArea() : m_area;
    const QPainterPath b = r.m_infinite ? hugeArea() : r.m_area;
    m_infinite = false;
    m_area = a.united(b).subtracted(a.intersected(b));
}

// The infinite region stays infinite under any matrix.
void Region::Transform(const Matrix &m)
{
    if (!m_infinite)
        m_area = toQt(m).map(m_area);
}

void Region::Translate(float dx, float dy)
{
    if (!m_infinite)
        m_area.translate(dx, dy);
}

// A box of zero width or height, such as a lone line, counts as empty; the costlier simplified()
// test runs only after the cheap ones pass.
bool Region::IsEmpty() const
{
    if (m_infinite)
        return false;
    const QRectF b = m_area.boundingRect();
    return m_area.isEmpty() || b.width() <= 0 || b.height() <= 0 || m_area.simplified().isEmpty();
}

bool Region::Intersects(const Region &r) const
{
    if (m_infinite)
        return !r.IsEmpty();
    if (r.m_infinite)
        return !IsEmpty();
    return !m_area.isEmpty() && !r.m_area.isEmpty() && m_area.intersects(r.m_area);
}

bool Region::IsVisible(const PointF &p) const
{
    return m_infinite || m_area.contains(toQt(p));
}

// A rectangle with no area is never visible, not even in the infinite region.
bool Region::IsVisible(const RectF &r) const
{
    if (r.Width <= 0 || r.Height <= 0)
        return false;
    if (m_infinite)
        return true;
    return m_area.intersects(toQt(r));
}

RectF Region::GetBounds() const
{
    if (m_infinite)
        return fromQt(kHuge);
    if (IsEmpty())
        return RectF();
    return fromQt(m_area.boundingRect());
}

} // namespace platform
