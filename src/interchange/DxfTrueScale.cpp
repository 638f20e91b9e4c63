/*
 * Turns a parsed DXF drawing into drawing objects at true scale. Build walks the top-level
 * entities, maps each one's layer to a slot and hands it to a Builder. The Builder makes lines,
 * arcs, ellipses, polygons and texts under an Affine transform and expands each INSERT recursively
 * into a group, composing the insert's placement inside its parent's transform. A budget shared by
 * the whole build caps both the objects made and the entities visited, and sets truncated when it
 * is hit. Objects then reports its extent, FitOnSheet turns that into an offset and a page count,
 * and MoveBy applies the offset.
 */
#include "interchange/DxfTrueScale.h"

#include "document/DrawingState.h"
#include "document/PageGeometry.h"
#include "interchange/DxfArcs.h"
#include "interchange/DxfFlatten.h"
#include "interchange/DxfLayerSlots.h"
#include "objects/AbstractLine.h"
#include "objects/Arc.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/HandleId.h"
#include "objects/Line.h"
#include "objects/Polygon.h"
#include "objects/Text.h"
#include "objects/TextVector.h"
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using platform::PointF;
using platform::RectF;
using Entity = DxfDrawing::Entity;
using Kind = DxfDrawing::Entity::Kind;

namespace DxfTrueScale
{
namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
// A bulge smaller than this is a straight segment.
constexpr double StraightBulge = 1e-9;
// Arial's capital letters stand this share of its em: a DXF text height is the capitals' height.
constexpr float CapHeightPerEm = 0.716f;
// Room beside the measured text so the laid-out line never breaks.
constexpr float TextBoxSlack = 1.05f;
// Build asks the progress callback on every 1024th top-level entity, starting with the first.
constexpr std::size_t ProgressEvery = 1024;
// Entities and insert cells visited, at most.
constexpr std::size_t MaxVisits = 4 * MaxObjects;

const platform::Pen &importPen()
{
    // One pen shared by all imported objects, made on first use and kept for the rest of the run.
    static const platform::Pen pen(0xFF000000, 0.01f);
    return pen;
}

const platform::Brush &textBrush()
{
    static const platform::Brush brush(0xFF000000);
    return brush;
}

// x' = a x + c y + e, y' = b x + d y + f, in double precision.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // Composition stays in double, and rounding to float happens only when a point is mapped.
    PointF Map(double x, double y) const { return PointF(float(a * x + c * y + e), float(b * x + d * y + f)); }
    // This transform applied after `inner`.
    Affine After(const Affine &inner) const
    {
        // Matrix product of this and inner: result.Map(p) is this applied to inner applied to p.
        // For example, Translation(5, 0).After(Scaling(2, 2)) maps (1, 0) to (7, 0).
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    platform::Matrix ToMatrix() const
    {
        return platform::Matrix(float(a), float(b), float(c), float(d), float(e), float(f));
    }
    bool Finite() const
    {
        // MakeArc checks this before placing, since huge or NaN insert scales can make the
        // composed coefficients overflow.
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
               std::isfinite(f);
    }
    static Affine Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Rotation(double degrees)
    {
        const double r = degrees * Pi / 180.0;
        // Counter-clockwise in DXF's y-up frame: turning (1, 0) by 90 degrees gives (0, 1).
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    static Affine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

class Builder
{
public:
    Builder(const DxfDrawing &drawing, Objects &out) : m_drawing(drawing), m_out(out) {}

    // Stops at the first entity the budget refuses; whatever was already added to `into` stays.
    void Entities(const std::vector<Entity> &entities, const Affine &t, int slot, int depth,
                  CGroup::MemberList &into)
    {
        for (const Entity &entity : entities) {
            if (!Budget())
                return;
            One(entity, t, slot, depth, into);
        }
    }

    // `slot` is the layer slot of the top-level entity; objects inside inserts take it too, rather
    // than their own DXF layer.
    void One(const Entity &entity, const Affine &t, int slot, int depth, CGroup::MemberList &into)
    {
        switch (entity.kind) {
        case Kind::Line:
            Keep(MakeLine(t.Map(entity.x, entity.y), t.Map(entity.x2, entity.y2)), slot, into);
            break;
        case Kind::Arc:
            Keep(MakeArc(entity, t), slot, into);
            break;
        case Kind::Polyline:
            Polyline(entity, t, slot, into);
            break;
        case Kind::Text:
            Keep(MakeText(entity, t), slot, into);
            break;
        case Kind::Insert:
            Insert(entity, t, slot, depth, into);
            break;
        }
    }

private:
    // Whether there is work left in the budget: blocks that insert each other many times over
    // could otherwise multiply into more objects, or more empty inserts, than any memory or time.
    bool Budget()
    {
        // The visit counter only advances while the object count is under MaxObjects. Once either
        // limit is reached, every later call sets truncated again and returns false.
        if (m_count < MaxObjects && ++m_visited <= MaxVisits)
            return true;
        m_out.truncated = true;
        return false;
    }

    void Keep(std::unique_ptr<CDrawObject> object, int slot, CGroup::MemberList &into)
    {
        // A null object is neither counted nor kept.
        if (!object)
            return;
        object->SetLayer(slot);
        into.push_back(std::move(object));
        ++m_count;
    }

    static std::unique_ptr<CDrawObject> MakeLine(PointF from, PointF to)
    {
        auto line = std::make_unique<CLine>(&importPen(), nullptr);
        line->AddPoint(from);
        line->AddPoint(to);
        // When FinishCreate refuses the line, null is returned and Keep drops it.
        if (!line->FinishCreate(false))
            return nullptr;
        return line;
    }

    // Circles, arcs and ellipses are made on the unit circle and mapped onto the ellipse: its axes
    // in DXF coordinates, then the transform down to the drawing.
    static std::unique_ptr<CDrawObject> MakeArc(const Entity &e, const Affine &t)
    {
        // An ARC or CIRCLE keeps its radius in x2; an ELLIPSE its major axis in (x2, y2).
        const bool circular = e.y2 == 0.0 && e.ratio == 1.0;
        // `axes` maps the unit circle onto the ellipse: (1, 0) goes to the centre plus the major
        // axis, and (0, 1) to the centre plus the major axis turned a quarter and scaled by the
        // ratio. For a circle of radius 3 at (1, 2), it maps (1, 0) to (4, 2).
        const double mx = e.x2, my = circular ? 0.0 : e.y2;
        const Affine axes{mx, my, -my * e.ratio, mx * e.ratio, e.x, e.y};
        // Rejects a circle without a positive radius, a ratio that is not positive, and a zero
        // major axis; the negated comparisons also catch NaN.
        if ((circular && !(e.x2 > 0.0)) || !(e.ratio > 0.0) || std::hypot(mx, my) == 0.0)
            return nullptr;
        const Affine placed = t.After(axes);
        if (!placed.Finite())
            return nullptr;
        const RectF unit(-1.0f, -1.0f, 2.0f, 2.0f);
        std::unique_ptr<CDrawObject> object;
        if (e.full) {
            auto ellipse = std::make_unique<CEllipse>(&importPen(), nullptr);
            ellipse->AddPoint(PointF(-1.0f, -1.0f));
            // Made from corner (-1, -1) to (1, 1), the same unit square the arc uses, before
            // PlaceBy carries it onto the real shape.
            ellipse->TrackPoint(PointF(1.0f, 1.0f));
            if (!ellipse->FinishCreate(false))
                return nullptr;
            object = std::move(ellipse);
        } else {
            // Angles are radians counter-clockwise, with the end already past the start. The sweep
            // is capped at one turn and converted to degrees, so start 0 and end 3π/2 give a
            // 270-degree arc.
            const double sweep = std::min(e.end - e.start, TwoPi);
            auto arc = std::make_unique<CArc>(&importPen(), nullptr);
            if (!(sweep > 0) || !arc->FinishWithSweep(unit, float(e.start * 180.0 / Pi), float(sweep * 180.0 / Pi)))
                return nullptr;
            object = std::move(arc);
        }
        // Placing by the composed matrix lets unequal insert scales turn a circle into an ellipse.
        object->PlaceBy(placed.ToMatrix());
        return object;
    }

    // A closed polyline of straight segments is a polygon; any other one a group of its lines and
    // arcs.
    void Polyline(const Entity &e, const Affine &t, int slot, CGroup::MemberList &into)
    {
        const std::vector<DxfDrawing::Vertex> &v = e.vertices;
        if (v.size() < 2)
            return;
        // A closed polyline has a segment from its last vertex back to the first, so all its
        // bulges are checked; an open one ignores the last vertex's bulge.
        const std::size_t segments = e.closed ? v.size() : v.size() - 1;
        const bool straight = std::all_of(v.begin(), v.begin() + std::ptrdiff_t(segments),
                                          [](const auto &vertex) { return std::fabs(vertex.bulge) < StraightBulge; });
        // A closed polyline of two vertices skips the polygon and becomes a group of its two
        // segments.
        if (e.closed && straight && v.size() >= 3) {
            auto polygon = std::make_unique<CPolygon>(&importPen(), nullptr);
            for (const auto &vertex : v)
                polygon->AddPoint(t.Map(vertex.x, vertex.y));
            // A polygon that FinishCreate refuses is dropped, with no fallback to segments.
            if (polygon->FinishCreate(false))
                Keep(std::move(polygon), slot, into);
            return;
        }
        CGroup::MemberList parts;
        for (std::size_t i = 0; i < segments; ++i) {
            const DxfDrawing::Vertex &p = v[i];
            // The modulo wraps the closing segment of a closed polyline back to vertex 0.
            const DxfDrawing::Vertex &q = v[(i + 1) % v.size()];
            if (std::fabs(p.bulge) < StraightBulge) {
                Keep(MakeLine(t.Map(p.x, p.y), t.Map(q.x, q.y)), slot, parts);
                continue;
            }
            // BulgeSegment gives a centre, a radius, a start angle and a signed sweep, the sign
            // giving the direction.
            const DxfArcs::BulgeArc arc = DxfArcs::BulgeSegment({p.x, p.y}, {q.x, q.y}, p.bulge);
            Entity segment;
            segment.kind = Kind::Arc;
            segment.x = arc.centre.x;
            segment.y = arc.centre.y;
            segment.x2 = arc.radius;
            // Counter-clockwise from the arc's start, whichever way the polyline runs through it.
            segment.start = arc.sweep < 0 ? arc.startAngle + arc.sweep : arc.startAngle;
            // For example, start π/2 with sweep −π/2 becomes start 0 and end π/2: the same arc,
            // traced the other way.
            segment.end = segment.start + std::fabs(arc.sweep);
            Keep(MakeArc(segment, t), slot, parts);
        }
        // The segments go into a group even when there is only one, and each segment and the group
        // itself count toward MaxObjects.
        MakeGroup(parts, slot, into);
    }

    void MakeGroup(CGroup::MemberList &members, int slot, CGroup::MemberList &into)
    {
        if (members.empty())
            return;
        auto group = std::make_unique<CGroup>();
        group->SetPen(&importPen());
        // The group keeps its members in reverse; handing them over reversed keeps the file's order.
        std::reverse(members.begin(), members.end());
        group->SetMembers(members);
        Keep(std::move(group), slot, into);
    }

    // The text laid out at its DXF height around its alignment point; turned text becomes vector
    // text, which turns with its glyphs.
    static std::unique_ptr<CDrawObject> MakeText(const Entity &e, const Affine &t)
    {
        // Blank text, and a zero, negative or NaN height, make nothing.
        if (e.text.trimmed().isEmpty() || !(e.height > 0))
            return nullptr;
        const double r = e.rotation * Pi / 180.0;
        // The text's own direction and up vector, down to the drawing.
        const double ux = t.a * std::cos(r) + t.c * std::sin(r), uy = t.b * std::cos(r) + t.d * std::sin(r);
        const double vx = -t.a * std::sin(r) + t.c * std::cos(r), vy = -t.b * std::sin(r) + t.d * std::cos(r);
        const float height = float(e.height * std::hypot(vx, vy));
        // Under the y-flipping drawing transform, DXF's counter-clockwise angles come out
        // negative: a 90-degree TEXT gives atan2(−k, 0) = −90.
        const float turn = float(std::atan2(uy, ux) * 180.0 / Pi);
        if (!(height > 0) || !std::isfinite(height) || !std::isfinite(turn))
            return nullptr;
        // The em size is the cap height divided by 0.716, so a DXF height of 7.16 pixels gives a
        // 10-pixel font.
        const platform::Font font(QStringLiteral("Arial"), height / CapHeightPerEm);
        platform::StringFormat format;
        format.SetAlignment(platform::StringAlignment(e.hAlign));
        const RectF measured =
            platform::TextLayout(e.text, font.GetFamily(), font.GetStyle(), font.GetSize(), &format).Measure(RectF());
        // For example, a measured width of 100 gives a box 106 wide.
        const float width = measured.Width * TextBoxSlack + 1.0f;
        const float boxHeight = measured.Height;
        const PointF anchor = t.Map(e.x, e.y);
        // hAlign 1 centres the box on the anchor and 2 ends it there; 0 and any other value start
        // it there.
        float left = anchor.X - (e.hAlign == 1 ? width / 2 : e.hAlign == 2 ? width : 0.0f);
        float top = anchor.Y;
        // The top edge moves up from the anchor by the ascent for baseline, by the whole box
        // height for bottom and by half of it for middle; 3 and any other value keep the anchor at
        // the top.
        switch (e.vAlign) {
        case 0: // baseline
            top -= font.GetAscent();
            break;
        case 1: // bottom
            top -= boxHeight;
            break;
        case 2: // middle
            top -= boxHeight / 2;
            break;
        default: // top
            break;
        }
        // A turn under a hundredth of a degree counts as none, and the upright text kind is used.
        const bool turned = std::fabs(turn) > 0.01f;
        std::unique_ptr<CAbstractText> text;
        if (turned)
            text = std::make_unique<CTextVector>(nullptr, &textBrush(), &font, e.hAlign, false);
        else
            text = std::make_unique<CText>(nullptr, &textBrush(), &font, e.hAlign, false);
        text->AddPoint(PointF(left, top));
        text->TrackPoint(PointF(left + width, top + boxHeight));
        if (!text->FinishCreate(false) || !text->FinishCreateText(e.text))
            return nullptr;
        if (turned) {
            // Rotating about a zero-size rectangle at the anchor keeps the alignment point where
            // the DXF put it.
            const RectF about(anchor.X, anchor.Y, 0.0f, 0.0f);
            text->Rotate(turn, &about);
        }
        return text;
    }

    void Insert(const Entity &e, const Affine &t, int slot, int depth, CGroup::MemberList &into)
    {
        // An insert of an unknown block makes nothing and does not set truncated.
        const auto found = m_drawing.blocks.find(e.block);
        if (found == m_drawing.blocks.end())
            return;
        // depth counts the inserts already being expanded, so a block that inserts itself stops
        // after MaxInsertDepth levels.
        if (depth >= MaxInsertDepth) {
            m_out.truncated = true;
            return;
        }
        const DxfDrawing::Block &block = found->second;
        // Zero or negative counts read as a single cell.
        const int cols = std::max(1, e.cols), rows = std::max(1, e.rows);
        const Affine turn = Affine::Rotation(e.rotation);
        CGroup::MemberList members;
        // Budget is spent once per cell, so an array of empty blocks still uses up the visit
        // limit.
        for (int row = 0; row < rows && Budget(); ++row) {
            for (int col = 0; col < cols && Budget(); ++col) {
                // Block point p lands at insertion + R (S (p - base) + cell offset).
                const Affine cell = Affine::Translation(col * e.colSpacing, row * e.rowSpacing)
                                        .After(Affine::Scaling(e.sx, e.sy))
                                        .After(Affine::Translation(-block.baseX, -block.baseY));
                // For example, with base (1, 0), scale 2, no rotation, insertion (10, 0) and
                // column 0, block point (3, 0) lands at 10 + 2 × (3 − 1) = 14 before `t`.
                const Affine local = Affine::Translation(e.x, e.y).After(turn).After(cell);
                // Every cell's objects go into one member list, so the whole array becomes a
                // single group.
                Entities(block.entities, t.After(local), slot, depth + 1, members);
            }
        }
        MakeGroup(members, slot, into);
    }

    const DxfDrawing &m_drawing;
    Objects &m_out;
    std::size_t m_count = 0;
    std::size_t m_visited = 0;
};
} // namespace

bool Objects::empty() const
{
    return std::all_of(perSlot.begin(), perSlot.end(), [](const auto &list) { return list.empty(); });
}

RectF Objects::Extent() const
{
    // Starting with min above max lets the final check tell when no point was taken.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    const auto take = [&](PointF p) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    };
    // The geometry itself: a line's ends rather than its widened outline, a curve's points rather
    // than its control points, which stand off the curve.
    std::function<void(const CDrawObject &)> add = [&](const CDrawObject &object) {
        if (const auto *group = dynamic_cast<const CGroup *>(&object)) {
            for (const auto &member : group->Members())
                add(*member);
        } else if (dynamic_cast<const CAbstractLine *>(&object)) {
            for (const PointF &p : object.GetPoints())
                take(p);
        } else if (dynamic_cast<const CAbstractText *>(&object)) {
            const RectF &b = object.GetBounds();
            take(PointF(b.X, b.Y));
            take(PointF(b.X + b.Width, b.Y + b.Height));
        } else {
            // Any other object is flattened, and the flattened points are taken.
            for (const DxfOutline &figure : FlattenFiguresForDxf(object.GetPath()))
                for (const PointF &p : figure.points)
                    take(p);
        }
    };
    for (const auto &list : perSlot)
        for (const auto &object : list)
            add(*object);
    // With no points at all, for example only empty groups, the result is an empty rectangle.
    if (minX > maxX || minY > maxY)
        return RectF();
    return RectF(minX, minY, maxX - minX, maxY - minY);
}

void Objects::MoveBy(PointF offset)
{
    for (auto &list : perSlot)
        for (auto &object : list) {
            object->SetHandle(HandleId::None);
            object->MoveHandle(offset, nullptr, true);
        }
}

Objects Build(const DxfDrawing &drawing, int lastSlot, double pixelsPerUnit, const Progress &progress,
              bool *cancelled)
{
    Objects out;
    // Cleared first, so the caller's flag is false unless this call cancels.
    if (cancelled)
        *cancelled = false;
    DxfLayerSlots layers(lastSlot);
    Builder builder(drawing, out);
    // k pixels per unit with y negated: DXF point (1, 2) at k = 10 lands at (10, −20).
    const Affine toDrawing = Affine::Scaling(pixelsPerUnit, -pixelsPerUnit);
    const std::size_t total = drawing.entities.size();
    for (std::size_t n = 0; n < total; ++n) {
        // A cancel throws away every object made so far.
        if (progress && n % ProgressEvery == 0 && !progress(n, total)) {
            if (cancelled)
                *cancelled = true;
            return Objects{};
        }
        const Entity &entity = drawing.entities[n];
        const int slot = layers.Map(entity.layer);
        // Entities whose layer gets no valid slot are left out.
        if (CLayers::IsSlot(slot))
            builder.One(entity, toDrawing, slot, 0, out.perSlot[std::size_t(slot)]);
    }
    out.firstSlot = layers.FirstSlot();
    out.layerNames = layers.TakeNames();
    return out;
}

Fit FitOnSheet(const RectF &extent, const DrawingState &sheet)
{
    // A page size below 1 counts as 1.
    const double pageWidth = std::max(1, sheet.pageWidth);
    const double pageHeight = std::max(1, sheet.pageHeight);
    const double left = extent.X, top = extent.Y;
    const double right = extent.X + extent.Width, bottom = extent.Y + extent.Height;
    // Past the most a sheet can have (or not a number at all) counts as one page too many.
    const auto pages = [](double length, double page) {
        // The small tolerance keeps a length that fills whole pages, give or take rounding, from
        // asking for one more; 2000 over pages of 1000 gives 2.
        const double n = std::ceil(length / page - 1e-6);
        if (!(n <= PageGeometry::MaxPagesPerSide))
            return PageGeometry::MaxPagesPerSide + 1;
        // A negative count, from a drawing that lies wholly on the far side of the origin, means
        // no pages.
        return n < 0 ? 0 : int(n);
    };

    // First the origin stays at the left edge, with a shift right only by how far the drawing
    // reaches left of it; left −50 and right 950 give dx 50 and a span of 1000.
    double dx = left < 0 ? -left : 0.0;
    int across = pages(right + dx, pageWidth);
    if (across > PageGeometry::MaxPagesPerSide) {
        // When that is too wide, the drawing's own left edge goes to the sheet's left edge.
        dx = -left;
        across = pages(right - left, pageWidth);
    }
    // How far below the DXF origin the drawing reaches: the sheet's bottom edge goes there.
    double base = bottom > 0 ? bottom : 0.0;
    int down = pages(base - top, pageHeight);
    if (down > PageGeometry::MaxPagesPerSide) {
        // When that is too tall, the drawing's own bottom becomes the base.
        base = bottom;
        down = pages(base - top, pageHeight);
    }
    Fit fit;
    // Never fewer pages than the sheet already has, and always within 1 to MaxPagesPerSide.
    fit.pagesAcross = std::clamp(std::max(across, sheet.pagesAcross), 1, PageGeometry::MaxPagesPerSide);
    fit.pagesDown = std::clamp(std::max(down, sheet.pagesDown), 1, PageGeometry::MaxPagesPerSide);
    fit.grows = fit.pagesAcross > sheet.pagesAcross || fit.pagesDown > sheet.pagesDown;
    // The offset puts the base at the bottom of the chosen pages: pages 1000 high, 2 pages down
    // and base 0 move y by 2000, so the DXF origin lands on the sheet's bottom edge.
    fit.offset = PointF(float(dx), float(pageHeight * fit.pagesDown - base));
    return fit;
}
} // namespace DxfTrueScale
