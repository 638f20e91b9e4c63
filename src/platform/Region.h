#pragma once

#include "platform/Geometry.h"
#include "platform/Matrix.h"

#include <QPainterPath>

namespace platform
{

class Path;

// An area of the plane: infinite, empty, or the union of path interiors combined with set
// operations. Curves are flattened when regions are combined.
class Region
{
public:
    // The infinite region, as GDI+'s default constructor makes.
    Region() = default;
    explicit Region(const RectF &rect);
    explicit Region(const Path &path);

    void MakeInfinite();
    void MakeEmpty();

    void Intersect(const Region &r);
    void Intersect(const RectF &r) { Intersect(Region(r)); }
    void Intersect(const Path &p) { Intersect(Region(p)); }
    void Union(const Region &r);
    void Union(const RectF &r) { Union(Region(r)); }
    void Union(const Path &p) { Union(Region(p)); }
    void Exclude(const Region &r);
    void Exclude(const RectF &r) { Exclude(Region(r)); }
    void Exclude(const Path &p) { Exclude(Region(p)); }
    void Xor(const Region &r);
    void Xor(const RectF &r) { Xor(Region(r)); }
    void Xor(const Path &p) { Xor(Region(p)); }

    void Transform(const Matrix &m);
    void Translate(float dx, float dy);

    bool IsEmpty() const;
    // Whether the two areas share any point: the answer of Intersect followed by IsEmpty, without
    // building the intersection.
    bool Intersects(const Region &r) const;
    bool IsInfinite() const { return m_infinite; }
    bool IsVisible(const PointF &p) const;
    // True when the rectangle overlaps the region.
    bool IsVisible(const RectF &r) const;
    // Empty rectangle for an empty region; a huge one for the infinite region.
    RectF GetBounds() const;

    // The area as a winding-filled QPainterPath (meaningless for the infinite region).
    const QPainterPath &Area() const { return m_area; }

private:
    bool m_infinite = true;
    QPainterPath m_area;
};

} // namespace platform
