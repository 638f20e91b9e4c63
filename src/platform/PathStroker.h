#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"

#include <QPainterPath>

#include <array>
#include <functional>
#include <vector>

namespace platform
{

class CustomLineCap;
class Path;
class Pen;

// The area a pen paints along a path, as GDI+ computes it for Widen, hit tests and bounds: width,
// dashes, joins, a different cap at each end, custom caps. Expects a flattened path.
class PathStroker
{
public:
    explicit PathStroker(const Pen &pen);

    // Fill with the winding rule. Without dashes when `dashes` is false (bounds need no gaps).
    QPainterPath Outline(const Path &flat, bool dashes) const;
    // Outline's answer for the commonest case, one open straight segment under a solid pen with flat
    // ends, worked out without the general stroker: the corners of the one closed figure Outline
    // gives, in its order. False (and `corners` untouched) for anything else, and for the rare
    // segment the stroker treats otherwise (one without length, or so far out that rounding bends
    // its ends): the caller then takes Outline.
    bool SegmentOutline(const Path &flat, std::array<PointF, 4> &corners) const;
    // Whether the point lies on the painted stroke; an inset pen paints only inside closed figures.
    bool Contains(const Path &flat, const PointF &p) const;

    // Qt can stroke both ends alike only; everything the stroker cannot do is added as cap shapes.
    struct Figure {
        size_t first;
        size_t last;
        bool closed;
    };
    static std::vector<Figure> Figures(const Path &path);

    // True when one Qt cap style draws both ends (no dashes, equal flat, square or round caps).
    bool CapsInBody() const;
    // The cap shapes at the open ends that the body does not draw (custom caps, unequal or
    // triangle and anchor caps), for a pen of the given width.
    std::vector<QPainterPath> EndCaps(const Path &flat, float width) const;
    // The custom caps at the open ends laid in place for a pen of the given width: the paths to
    // stroke and the paths to fill.
    void PlaceCustomCaps(const Path &flat, float width, std::vector<Path> &strokes, std::vector<Path> &fills) const;

private:
    void forEachEnd(
        const Path &flat,
        const std::function<void(const QPointF &, const QPointF &, LineCap, const CustomLineCap *)> &visit) const;
    QPainterPath body(const Path &flat, float width, bool dashes) const;

    const Pen &m_pen;
};

} // namespace platform
