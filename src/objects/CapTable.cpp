/*
 * Builds the line-end caps once and shares them. Each kind's stroke is drawn in cap space and
 * wrapped in a stroke-only custom cap with a flat base. The caps live in a function-local static
 * table, whose initialisation C++ runs only once. Cap looks kinds up, KindForOutlineSetting swaps
 * the outlined and solid forms, and ApplyCapKinds sets both ends of a pen.
 */
#include "objects/CapTable.h"

#include "platform/CustomLineCap.h"
#include "platform/Path.h"
#include "platform/Pen.h"

#include <array>
#include <vector>

using platform::CustomLineCap;
using platform::Path;
using platform::PointF;

namespace
{
// Cap space: the line ends at (0, 0) and arrives from negative y; one unit is one pen width.
constexpr float U = 6.0f;

// Starting a new figure keeps each polyline from joining the one before it.
void addPolyline(Path &path, std::initializer_list<PointF> points)
{
    path.StartFigure();
    path.AddLines(std::vector<PointF>(points));
}

// A solid shape is drawn as outlines shrinking towards the tip; with the pen's own width between
// them they close up into a filled shape at every pen width.
template <typename AddOutline> void addNested(Path &path, float step, AddOutline addOutline)
{
    // Example: a step of 0.5 gives a = 6, 5.5, …, 0, which is 13 outlines. A step of 0.25 gives
    // 25. The last outline, at a = 0, has no size.
    for (int i = 0;; ++i) {
        const float a = U - step * float(i);
        if (a < 0.0f)
            break;
        addOutline(path, a);
    }
}

void addTriangle(Path &path, float a, float depth)
{
    // The tip lies at the line end (0,0) and the base at y = -depth·a. A depth of 2 makes the head
    // twice as long as it is wide.
    path.AddPolygon(std::vector<PointF>{{-a, -depth * a}, {0, 0}, {a, -depth * a}, {-a, -depth * a}});
}

Path strokeOf(int kind)
{
    Path p;
    switch (kind) {
    case CapTable::Triangle:
        // The triangles close into outlines, while the arrows below stay open.
        addPolyline(p, {{-U, -U}, {0, 0}, {U, -U}, {-U, -U}});
        p.CloseFigure();
        break;
    case CapTable::LargeTriangle:
        addPolyline(p, {{-U, -2 * U}, {0, 0}, {U, -2 * U}, {-U, -2 * U}});
        p.CloseFigure();
        break;
    case CapTable::Arrow:
        addPolyline(p, {{-U, -U}, {0, 0}, {U, -U}});
        break;
    case CapTable::LargeArrow:
        addPolyline(p, {{-U, -2 * U}, {0, 0}, {U, -2 * U}});
        break;
    case CapTable::Cross:
        // Four strokes from the line end to the corners of a square around it, forming an X
        // centred on the end.
        addPolyline(p, {{-U, -U}, {0, 0}, {U, -U}, {0, 0}, {-U, U}, {0, 0}, {U, U}});
        break;
    case CapTable::Line:
        p.AddLine(-U, 0, U, 0);
        break;
    case CapTable::ForwardSlash:
        p.AddLine(-U, -U, U, U);
        break;
    case CapTable::BackwardSlash:
        p.AddLine(-U, U, U, -U);
        break;
    case CapTable::Circle:
        p.AddEllipse(-U, -U, 2 * U, 2 * U);
        break;
    case CapTable::SolidTriangle:
        addNested(p, 0.5f, [](Path &path, float a) { addTriangle(path, a, 1.0f); });
        break;
    case CapTable::SolidLargeTriangle:
        addNested(p, 0.25f, [](Path &path, float a) { addTriangle(path, a, 2.0f); });
        break;
    case CapTable::SolidCircle:
        addNested(p, 0.25f, [](Path &path, float a) { path.AddEllipse(-a, -a, 2 * a, 2 * a); });
        break;
    default:
        break;
    }
    return p;
}

using Table = std::array<std::shared_ptr<const CustomLineCap>, CapTable::KindCount>;

const Table &table()
{
    static const Table caps = [] {
        Table t;
        // Kinds 1 to 12 each have a case above. Slot 0 is left null, which Cap reports as no cap.
        for (int kind = 1; kind < CapTable::KindCount; ++kind) {
            const Path stroke = strokeOf(kind);
            // There is no fill path; the stroke path alone shapes the cap, on a flat base with no
            // inset.
            t[size_t(kind)] = std::make_shared<const CustomLineCap>(nullptr, &stroke, platform::LineCapFlat, 0.0f);
        }
        return t;
    }();
    return caps;
}

void applyEnd(platform::Pen &pen, int kind, bool start)
{
    // A null cap, for kind 0 or a kind outside the table, leaves that end flat.
    std::shared_ptr<const CustomLineCap> cap = CapTable::Cap(kind);
    if (cap) {
        if (start)
            pen.SetCustomStartCap(std::move(cap));
        else
            pen.SetCustomEndCap(std::move(cap));
    } else if (start) {
        pen.SetStartCap(platform::LineCapFlat);
    } else {
        pen.SetEndCap(platform::LineCapFlat);
    }
}

} // namespace

std::shared_ptr<const CustomLineCap> CapTable::Cap(int kind)
{
    // The range test keeps a kind read from a damaged file from indexing past the table.
    if (kind <= NoCap || kind >= KindCount)
        return nullptr;
    return table()[size_t(kind)];
}

int CapTable::KindForOutlineSetting(int kind, bool outlined)
{
    // Example: SolidCircle with outlined gives Circle, and Circle with solid gives SolidCircle.
    // Arrow stays Arrow either way.
    if (outlined) {
        switch (kind) {
        case SolidTriangle:
            return Triangle;
        case SolidLargeTriangle:
            return LargeTriangle;
        case SolidCircle:
            return Circle;
        default:
            return kind;
        }
    }
    switch (kind) {
    case Triangle:
        return SolidTriangle;
    case LargeTriangle:
        return SolidLargeTriangle;
    case Circle:
        return SolidCircle;
    default:
        return kind;
    }
}

void ApplyCapKinds(platform::Pen &pen, int startKind, int endKind)
{
    applyEnd(pen, startKind, true);
    applyEnd(pen, endKind, false);
}
