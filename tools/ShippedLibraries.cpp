/*
 * Builds the furniture and fixture symbol libraries that ship with the program and writes them as
 * files. Each builder function draws one plan-view symbol by adding parts to a Symbol. Symbol
 * creates every part the way an interactive drag or vertex-by-vertex draw would: AddPoint, then
 * optional AddVertex calls, then TrackPoint and FinishCreate. It keeps only the parts that finish,
 * and make() moves them into a new named CGroup and empties the Symbol. Category functions such as
 * doors() or trees() return lists of these groups, compose() serialises a list through
 * LibraryFile::ComposeLibrary, and ShippedLibraries pairs each byte block with a file name for
 * WriteShippedLibraries to save.
 */
#include "ShippedLibraries.h"

#include "document/LibraryFile.h"
#include "objects/Arc.h"
#include "objects/ClosedCurve.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Line.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "platform/WholeFile.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <memory>

using platform::PointF;

namespace
{
// Ink is the pen for every filled shape and for lines or arcs at least 1 wide; Detail is the pen
// for thinner lines and arcs, and doubles as the fill for wheels and tyres.
constexpr platform::ARGB Ink = 0xFF1A1A1A;
constexpr platform::ARGB Detail = 0xFF5A5A5A;
constexpr platform::ARGB White = 0xFFFFFFFF;
constexpr platform::ARGB WallGrey = 0xFF9A9A9A;
constexpr platform::ARGB Glass = 0xFFDCEBF7;
constexpr platform::ARGB Water = 0xFFE4F0F8;
constexpr platform::ARGB Fabric = 0xFFF2EEE6;
constexpr platform::ARGB Wood = 0xFFE9DCC6;
constexpr platform::ARGB Leaf = 0xFFD7E9C8;
constexpr platform::ARGB LeafDark = 0xFFB9D7A4;
constexpr platform::ARGB Body = 0xFFE8ECF0;
// Kept as a float so angle arithmetic with std::cos and std::sin stays in float without
// conversions.
constexpr float Pi = 3.14159265f;

// One symbol, part by part: outlines one pixel (one inch at the default scale) wide, details half
// that, fills in a few quiet colours.
class Symbol
{
public:
    // Drawn as if dragged from corner (x, y) to (x + w, y + h); w and h are sizes, not a second
    // corner.
    void rect(float x, float y, float w, float h, platform::ARGB fill = White, float width = 1.0f)
    {
        dragged<CRectangle>(x, y, w, h, fill, width);
    }
    void rounded(float x, float y, float w, float h, platform::ARGB fill = White, float width = 1.0f)
    {
        dragged<CRndRectangle>(x, y, w, h, fill, width);
    }
    void ellipse(float x, float y, float w, float h, platform::ARGB fill = White, float width = 1.0f)
    {
        dragged<CEllipse>(x, y, w, h, fill, width);
    }
    // Expands to the bounding box of the circle, e.g. circle(10, 8, 4) becomes ellipse(6, 4, 8,
    // 8).
    void circle(float cx, float cy, float r, platform::ARGB fill = White, float width = 1.0f)
    {
        ellipse(cx - r, cy - r, 2 * r, 2 * r, fill, width);
    }
    // The pen colour follows the width: below 1 (the 0.5 default) gives a grey Detail line, 1 or
    // more gives an Ink line. Lines take no brush.
    void line(float x1, float y1, float x2, float y2, float width = 0.5f, bool dashed = false)
    {
        platform::Pen pen(width < 1 ? Detail : Ink, width);
        if (dashed)
            pen.SetDashStyle(platform::DashStyleDash);
        // Placed like a two-click line: the start is added, the end tracked, then finish() decides
        // whether it is kept.
        auto object = std::make_unique<CLine>(&pen, nullptr);
        object->AddPoint({x1, y1});
        object->TrackPoint({x2, y2});
        finish(std::move(object));
    }
    // A quarter of an ellipse from `from` to `to`, centred at (from.X, to.Y).
    void quarter(PointF from, PointF to, float width = 0.5f)
    {
        // Same width-to-colour rule as line(); the arc also has no brush.
        const platform::Pen pen(width < 1 ? Detail : Ink, width);
        auto object = std::make_unique<CArc>(&pen, nullptr);
        object->AddPoint(from);
        object->TrackPoint(to);
        finish(std::move(object));
    }
    // Straight-edged outline through the points in order, filled and drawn with an Ink pen of the
    // given width.
    void polygon(const std::vector<PointF> &points, platform::ARGB fill = White, float width = 1.0f)
    {
        vertices<CPolygon>(points, fill, width);
    }
    // Same point handling as polygon(), but the object is a CClosedCurve, so the outline passes
    // smoothly through the points.
    void curve(const std::vector<PointF> &points, platform::ARGB fill = White, float width = 1.0f)
    {
        vertices<CClosedCurve>(points, fill, width);
    }
    // An arrow up the middle of a flight, from `from` to `to`, with its head at `to`.
    void arrow(PointF from, PointF to)
    {
        // The head is two 6-long strokes at ±0.45 rad from the reversed direction, e.g. from (0,
        // 0) to (10, 0) they end near (4.60, -2.61) and (4.60, 2.61).
        line(from.X, from.Y, to.X, to.Y, 1.0f);
        const float angle = std::atan2(to.Y - from.Y, to.X - from.X);
        for (const float side : {-0.45f, 0.45f})
            line(to.X, to.Y, to.X - 6 * std::cos(angle + side), to.Y - 6 * std::sin(angle + side), 1.0f);
    }

    std::unique_ptr<CGroup> make(const QString &name)
    {
        // SetMembers takes selection order and paints the first last: reversed, the parts paint in
        // the order they were added.
        CGroup::MemberList members;
        for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it)
            members.push_back(std::move(*it));
        // The moved-from entries are now null; clearing them lets the same Symbol start an empty
        // next symbol.
        m_parts.clear();
        auto group = std::make_unique<CGroup>();
        group->SetMembers(members);
        group->SetName(name);
        return group;
    }

private:
    // Shared by rect, rounded and ellipse. The pen and brush are locals handed over by address,
    // and the object is placed like a drag from one corner to the other.
    template <class Kind> void dragged(float x, float y, float w, float h, platform::ARGB fill, float width)
    {
        const platform::Pen pen(Ink, width);
        const platform::Brush brush(fill);
        auto object = std::make_unique<Kind>(&pen, &brush);
        object->AddPoint({x, y});
        object->TrackPoint({x + w, y + h});
        finish(std::move(object));
    }
    template <class Kind> void vertices(const std::vector<PointF> &points, platform::ARGB fill, float width)
    {
        const platform::Pen pen(Ink, width);
        const platform::Brush brush(fill);
        auto object = std::make_unique<Kind>(&pen, &brush);
        object->AddPoint(points.front());
        // Every point except the first and last becomes a vertex: with 5 points, indices 1 to 3
        // are vertices and index 4 is the tracked end. With 2 points the loop never runs. The
        // vector must not be empty, since front() and back() are read unconditionally.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            object->AddVertex(points[i]);
        object->TrackPoint(points.back());
        finish(std::move(object));
    }
    void finish(std::unique_ptr<CDrawObject> object)
    {
        // Only objects that FinishCreate accepts are put on layer 0 and kept; a rejected object is
        // destroyed when `object` goes out of scope.
        if (object->FinishCreate(false)) {
            object->SetLayer(0);
            m_parts.push_back(std::move(object));
        }
    }

    // Finished parts in the order they were added, owned here until make() hands them to a group.
    std::vector<std::unique_ptr<CDrawObject>> m_parts;
};

using Library = std::vector<std::unique_ptr<CGroup>>;

QString inches(float w)
{
    // QString::number drops the fraction of whole values, so 32 gives 32" while 13.5 gives 13.5".
    return QString::number(double(w)) + QStringLiteral("\"");
}

// ---- Doors: the wall opening along y = 0 with a jamb of wall at each side, the door opening
// towards negative y.
constexpr float DoorWall = 4.5f;

void jambs(Symbol &s, float width, float wall = DoorWall)
{
    // One 4-wide grey block on each side of the opening 0..width, as deep as the wall.
    s.rect(-4, 0, 4, wall, WallGrey);
    s.rect(width, 0, 4, wall, WallGrey);
}

std::unique_ptr<CGroup> swingDoor(float width, bool left)
{
    Symbol s;
    jambs(s, width);
    // A dashed line at half the wall depth spans the opening.
    s.line(0, DoorWall / 2, width, DoorWall / 2, 0.5f, true);
    const float hinge = left ? 0 : width;
    // The leaf stands open at right angles to the wall, 1.75 thick and as long as the opening,
    // against the hinge side.
    s.rect(left ? 0 : width - 1.75f, -width, 1.75f, width, White);
    // For width 30 on the left, the arc runs from the leaf tip (0, -30) to the far jamb (30, 0),
    // centred on the hinge at (0, 0). On the right it runs from (30, -30) to (0, 0), centred at
    // (30, 0).
    s.quarter({hinge, -width}, {left ? width : 0, 0});
    return s.make(QStringLiteral("Single door %1 %2").arg(inches(width), left ? "left" : "right"));
}

std::unique_ptr<CGroup> doubleDoor(float width)
{
    Symbol s;
    jambs(s, width);
    // Each leaf is half the opening and hinges at its own jamb. For 60, the arcs run from (0, -30)
    // and (60, -30) and meet at (30, 0).
    const float leaf = width / 2;
    s.rect(0, -leaf, 1.75f, leaf);
    s.rect(width - 1.75f, -leaf, 1.75f, leaf);
    s.quarter({0, -leaf}, {leaf, 0});
    s.quarter({width, -leaf}, {leaf, 0});
    return s.make(QStringLiteral("Double door %1").arg(inches(width)));
}

std::unique_ptr<CGroup> slidingDoor(float width)
{
    Symbol s;
    jambs(s, width);
    // Each panel is half the opening plus 1, so the two overlap by 2 in the middle. For 72 the
    // panels span 0..37 and 35..72, set at different depths in the wall.
    const float panel = width / 2 + 1;
    s.rect(0, 0.5f, panel, 1.5f, Glass);
    s.rect(width - panel, 2.5f, panel, 1.5f, Glass);
    // The arrow sits 5 in front of the wall and runs from 15% to 40% of the width.
    s.arrow({width * 0.15f, -5}, {width * 0.4f, -5});
    return s.make(QStringLiteral("Sliding door %1").arg(inches(width)));
}

std::unique_ptr<CGroup> pocketDoor(float width)
{
    Symbol s;
    // The left wall block is width + 4 long, so it can hold the pocket the door slides into.
    s.rect(-width - 4, 0, width + 4, DoorWall, WallGrey);
    s.rect(width, 0, 4, DoorWall, WallGrey);
    // For width 32 the leaf runs from -28 to 6, mostly inside the pocket and just past the
    // opening's left edge. The solid line marks the rest of the pocket and the dashed line the
    // part of the opening still clear.
    s.rect(-width + 4, 1.5f, width + 2, 1.5f, White);
    s.line(-width, DoorWall / 2, -width + 4, DoorWall / 2, 0.5f);
    s.line(6, DoorWall / 2, width, DoorWall / 2, 0.5f, true);
    return s.make(QStringLiteral("Pocket door %1").arg(inches(width)));
}

std::unique_ptr<CGroup> bifoldDoor(float width)
{
    Symbol s;
    jambs(s, width);
    // Each pair of leaves folds towards its jamb: a zigzag of two leaves.
    const int pairs = width > 40 ? 2 : 1;
    // Openings over 40 get two zigzags, one folding from each jamb; narrower ones get one from the
    // left jamb.
    const float span = width / float(pairs);
    // For 36 the single zigzag runs (0, 0) to (15.12, -10.8) to (30.24, 0). For 60, span is 30,
    // fold 12.6 and depth 9, so the left zigzag ends at 25.2 and the right at 34.8.
    const float fold = span * 0.42f, depth = span * 0.3f;
    for (int p = 0; p < pairs; ++p) {
        const float start = p == 0 ? 0 : width;
        const float dir = p == 0 ? 1 : -1;
        s.line(start, 0, start + dir * fold, -depth, 1.0f);
        s.line(start + dir * fold, -depth, start + dir * 2 * fold, 0, 1.0f);
    }
    s.line(0, DoorWall / 2, width, DoorWall / 2, 0.5f, true);
    return s.make(QStringLiteral("Bifold door %1").arg(inches(width)));
}

std::unique_ptr<CGroup> garageDoor(float width)
{
    Symbol s;
    // The jambs here are 6 wide and 8 deep, and the door panel sits at y 3..5.
    s.rect(-6, 0, 6, 8, WallGrey);
    s.rect(width, 0, 6, 8, WallGrey);
    s.rect(0, 3, width, 2, White);
    // The door runs up under the ceiling on its tracks, shown dashed.
    s.line(2, 5, 2, 96, 0.5f, true);
    s.line(width - 2, 5, width - 2, 96, 0.5f, true);
    s.line(2, 96, width - 2, 96, 0.5f, true);
    // Widths of 180 or more are named 16', anything narrower 8'; the calls below use 96 and 192.
    return s.make(QStringLiteral("Garage door %1").arg(width >= 180 ? "16'" : "8'"));
}

Library doors()
{
    Library l;
    // Five widths, each left then right: ten swing doors come first, ahead of the eight other
    // doors.
    for (const float w : {24.0f, 28.0f, 30.0f, 32.0f, 36.0f})
        for (const bool left : {true, false})
            l.push_back(swingDoor(w, left));
    l.push_back(doubleDoor(60));
    l.push_back(doubleDoor(72));
    l.push_back(slidingDoor(72));
    l.push_back(pocketDoor(32));
    l.push_back(bifoldDoor(36));
    l.push_back(bifoldDoor(60));
    l.push_back(garageDoor(96));
    l.push_back(garageDoor(192));
    return l;
}

// ---- Windows: in a 6" wall along y = 0..6, the glass in the middle.
constexpr float WindowWall = 6;

void windowFrame(Symbol &s, float width)
{
    // Grey jambs at both ends and a white sill across the whole opening and wall depth; glass
    // parts are drawn over it.
    s.rect(-4, 0, 4, WindowWall, WallGrey);
    s.rect(width, 0, 4, WindowWall, WallGrey);
    s.rect(0, 0, width, WindowWall, White);
}

std::unique_ptr<CGroup> fixedWindow(float width)
{
    Symbol s;
    windowFrame(s, width);
    // The glass is 1 deep, centred in the 6" wall at y 2.5..3.5.
    s.rect(0, 2.5f, width, 1, Glass, 0.5f);
    return s.make(QStringLiteral("Fixed window %1").arg(inches(width)));
}

std::unique_ptr<CGroup> doubleHung(float width)
{
    Symbol s;
    windowFrame(s, width);
    // Two sashes at different depths (1.5 and 3.5) stand for the upper and lower sash.
    s.rect(0, 1.5f, width, 1, Glass, 0.5f);
    s.rect(0, 3.5f, width, 1, Glass, 0.5f);
    return s.make(QStringLiteral("Double-hung window %1").arg(inches(width)));
}

std::unique_ptr<CGroup> slidingWindow(float width)
{
    Symbol s;
    windowFrame(s, width);
    // Each pane is half the width plus 2, so they overlap by 4. For 48 the panes cover 0..26 and
    // 22..48.
    s.rect(0, 1.5f, width / 2 + 2, 1, Glass, 0.5f);
    s.rect(width / 2 - 2, 3.5f, width / 2 + 2, 1, Glass, 0.5f);
    return s.make(QStringLiteral("Sliding window %1").arg(inches(width)));
}

std::unique_ptr<CGroup> casement(float width, int sashes, const char *which)
{
    Symbol s;
    windowFrame(s, width);
    s.rect(0, 2.5f, width, 1, Glass, 0.5f);
    // With two sashes each swings through half the width; with one, the sash is the whole width.
    const float sash = width / float(sashes);
    if (sashes == 1) {
        // Only the exact text "left" hinges at x = 0; any other text, including the empty one,
        // hinges at the right jamb.
        const bool left = QLatin1String(which) == QLatin1String("left");
        // For casement(24, 1, "right") the open sash runs from (24, 0) to (24, -24), and the arc
        // returns from (24, -24) to (0, 0).
        s.line(left ? 0 : width, 0, left ? 0 : width, -sash, 1.0f);
        s.quarter({left ? 0 : width, -sash}, {left ? width : 0, 0});
    } else {
        s.line(0, 0, 0, -sash, 1.0f);
        s.line(width, 0, width, -sash, 1.0f);
        // The two arcs meet at the middle of the opening, each centred on its own hinge.
        s.quarter({0, -sash}, {sash, 0});
        s.quarter({width, -sash}, {sash, 0});
    }
    return s.make(sashes == 1 ? QStringLiteral("Casement window %1 %2").arg(inches(width), QLatin1String(which))
                              : QStringLiteral("Double casement window %1").arg(inches(width)));
}

std::unique_ptr<CGroup> awning(float width)
{
    Symbol s;
    windowFrame(s, width);
    s.rect(0, 2.5f, width, 1, Glass, 0.5f);
    // Two dashed lines rise from the ends of the opening to meet 10 in front of the wall at
    // mid-width.
    s.line(0, 0, width / 2, -10, 0.5f, true);
    s.line(width, 0, width / 2, -10, 0.5f, true);
    return s.make(QStringLiteral("Awning window %1").arg(inches(width)));
}

std::unique_ptr<CGroup> bayWindow(float width)
{
    Symbol s;
    // The bay projects 24 out, and each angled side covers 24 of the width. For 72 the front runs
    // from (24, -24) to (48, -24).
    const float depth = 24, side = 24;
    s.rect(-4, 0, 4, WindowWall, WallGrey);
    s.rect(width, 0, 4, WindowWall, WallGrey);
    // The white body includes the wall depth; the glass outline drawn next covers only the three
    // projecting facets.
    s.polygon({{0, 0}, {side, -depth}, {width - side, -depth}, {width, 0}, {width, WindowWall}, {0, WindowWall}}, White);
    s.polygon({{0, 0}, {side, -depth}, {width - side, -depth}, {width, 0}}, Glass, 0.5f);
    return s.make(QStringLiteral("Bay window %1").arg(inches(width)));
}

std::unique_ptr<CGroup> cornerWindow(float leg)
{
    Symbol s;
    s.rect(-4, 0, 4, WindowWall, WallGrey);
    // The second jamb turns the corner: it sits below the end of the second wall leg, which runs
    // down x = leg..leg+6.
    s.rect(leg, leg, WindowWall, 4, WallGrey);
    // An L-shaped white sill. For leg 36 its outer corner is (42, 0) and the inner corner (36, 6).
    s.polygon({{0, 0}, {leg + WindowWall, 0}, {leg + WindowWall, leg}, {leg, leg}, {leg, WindowWall}, {0, WindowWall}});
    // The glass line runs at half the wall depth (3) along both legs and turns at (leg + 3, 3).
    s.line(0, 3, leg + 3, 3, 1.0f);
    s.line(leg + 3, 3, leg + 3, leg, 1.0f);
    return s.make(QStringLiteral("Corner window %1").arg(inches(leg)));
}

Library windows()
{
    Library l;
    for (const float w : {24.0f, 36.0f, 48.0f})
        l.push_back(fixedWindow(w));
    l.push_back(casement(24, 1, "left"));
    l.push_back(casement(24, 1, "right"));
    l.push_back(casement(48, 2, ""));
    l.push_back(doubleHung(30));
    l.push_back(doubleHung(36));
    l.push_back(slidingWindow(48));
    l.push_back(slidingWindow(72));
    l.push_back(awning(36));
    l.push_back(bayWindow(72));
    l.push_back(cornerWindow(36));
    return l;
}

// ---- Kitchen: the wall side at y = 0.
void burner(Symbol &s, float cx, float cy, float r)
{
    s.circle(cx, cy, r, White);
    // An inner ring at 55% of the radius, drawn thinner, sits inside each burner.
    s.circle(cx, cy, r * 0.55f, White, 0.5f);
}

std::unique_ptr<CGroup> sink(bool twin)
{
    Symbol s;
    // A twin sink is 33 wide with two 13.5 bowls at 2..15.5 and 17.5..31. A single sink is 24 wide
    // with one 18 bowl.
    const float w = twin ? 33 : 24;
    s.rect(0, 0, w, 22);
    if (twin) {
        s.rounded(2, 4, 13.5f, 15, Water);
        s.rounded(17.5f, 4, 13.5f, 15, Water);
    } else {
        s.rounded(3, 4, 18, 15, Water);
    }
    // The tap sits on the centre line near the wall.
    s.circle(w / 2, 2.2f, 1, White, 0.5f);
    return s.make(twin ? QStringLiteral("Double sink") : QStringLiteral("Single sink"));
}

std::unique_ptr<CGroup> range(int burners)
{
    Symbol s;
    // Six burners widen the range to 36; every other count gives 30.
    const float w = burners == 6 ? 36 : 30;
    s.rect(0, 0, w, 26);
    s.rect(0, 0, w, 3, Body, 0.5f);
    // Burners sit in two rows at y 9 and 19, with burners/2 columns. Sizes alternate like a
    // checkerboard. For four burners the columns are at x 7.5 and 22.5: the top-left and
    // bottom-right are 4.2, the other two 3.4.
    const int across = burners / 2;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < 2; ++j)
            burner(s, w * (float(i) + 0.5f) / float(across), 9 + float(j) * 10, (i + j) % 2 == 0 ? 4.2f : 3.4f);
    // Six gives "Six"; any other count is named "Four".
    return s.make(QStringLiteral("%1-burner range").arg(burners == 6 ? "Six" : "Four"));
}

std::unique_ptr<CGroup> cooktop()
{
    Symbol s;
    s.rounded(0, 0, 30, 21, Body);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            burner(s, 8 + float(i) * 14, 5.5f + float(j) * 10, (i + j) % 2 == 0 ? 4 : 3.2f);
    return s.make(QStringLiteral("Cooktop"));
}

std::unique_ptr<CGroup> labelledBox(const QString &name, float w, float h, bool cross)
{
    Symbol s;
    s.rect(0, 0, w, h);
    // A 2-deep strip along the edge farthest from the wall; the optional cross spans only the area
    // above it.
    s.rect(0, h - 2, w, 2, Body, 0.5f);
    if (cross) {
        s.line(0, 0, w, h - 2);
        s.line(w, 0, 0, h - 2);
    }
    return s.make(name);
}

std::unique_ptr<CGroup> refrigerator()
{
    Symbol s;
    s.rect(0, 0, 36, 30);
    s.line(18, 0, 18, 28, 0.5f);
    s.rect(0, 28, 36, 2, Body, 0.5f);
    // Two handles stick 2 past the front strip, to y 32.
    s.line(16, 28, 16, 32, 1.0f);
    s.line(20, 28, 20, 32, 1.0f);
    return s.make(QStringLiteral("Refrigerator"));
}

std::unique_ptr<CGroup> counterRun(float w)
{
    Symbol s;
    s.rect(0, 0, w, 25, Wood);
    s.line(0, 24, w, 24, 0.5f);
    // Dashed divisions every 24, only strictly inside the run: 72 gives x 24 and 48, 96 gives 24,
    // 48 and 72.
    for (float x = 24; x < w; x += 24)
        s.line(x, 0, x, 24, 0.5f, true);
    return s.make(QStringLiteral("Counter %1").arg(inches(w)));
}

std::unique_ptr<CGroup> cornerCounter()
{
    Symbol s;
    // Both arms are 25 deep: one across the top, the other down the right side from x 23 to 48.
    s.polygon({{0, 0}, {48, 0}, {48, 48}, {23, 48}, {23, 25}, {0, 25}}, Wood);
    // The dashed diagonal joins the inner corner (23, 25) to the outer top-right corner (48, 0).
    s.line(23, 25, 48, 0, 0.5f, true);
    return s.make(QStringLiteral("Corner counter"));
}

std::unique_ptr<CGroup> island()
{
    Symbol s;
    s.rect(0, 0, 72, 36, Wood);
    s.rect(4, 4, 64, 28, Wood, 0.5f);
    for (int i = 0; i < 3; ++i)
        s.circle(12 + float(i) * 24, 44, 7, White);
    return s.make(QStringLiteral("Island with stools"));
}

std::unique_ptr<CGroup> pantry()
{
    Symbol s;
    s.rect(0, 0, 36, 24);
    for (const float y : {4.0f, 8.0f, 12.0f})
        s.line(2, y, 34, y, 0.5f);
    // Two lines from the front corners meet at (18, 14), below the shelves.
    s.line(0, 24, 18, 14, 0.5f);
    s.line(36, 24, 18, 14, 0.5f);
    return s.make(QStringLiteral("Pantry"));
}

std::unique_ptr<CGroup> kitchenTable()
{
    Symbol s;
    s.circle(21, 21, 21, Wood);
    for (int i = 0; i < 4; ++i) {
        // Chairs sit on the diagonals, 24 from the table centre. For i = 0 the angle is π/4, so
        // the chair centre is about (37.97, 37.97) and its 16-square starts 8 left of and above
        // that.
        const float a = float(i) * Pi / 2 + Pi / 4;
        s.rounded(21 + 24 * std::cos(a) - 8, 21 + 24 * std::sin(a) - 8, 16, 16);
    }
    return s.make(QStringLiteral("Breakfast table"));
}

Library kitchen()
{
    Library l;
    l.push_back(sink(false));
    l.push_back(sink(true));
    l.push_back(range(4));
    l.push_back(range(6));
    l.push_back(cooktop());
    l.push_back(refrigerator());
    l.push_back(labelledBox(QStringLiteral("Dishwasher"), 24, 24, true));
    l.push_back(labelledBox(QStringLiteral("Wall oven"), 30, 24, false));
    l.push_back(counterRun(72));
    l.push_back(counterRun(96));
    l.push_back(cornerCounter());
    l.push_back(island());
    l.push_back(pantry());
    l.push_back(kitchenTable());
    return l;
}

// ---- Bathroom: the wall side at y = 0.
std::unique_ptr<CGroup> toilet()
{
    Symbol s;
    // The tank sits against the wall, and the bowl overlaps it by 1 below.
    s.rounded(0, 0, 20, 8);
    s.ellipse(2.5f, 7, 15, 21);
    s.ellipse(5, 10, 10, 14, Water, 0.5f);
    return s.make(QStringLiteral("Toilet"));
}

std::unique_ptr<CGroup> bidet()
{
    Symbol s;
    s.ellipse(0, 0, 15, 22);
    s.ellipse(3, 4, 9, 14, Water, 0.5f);
    s.circle(7.5f, 2.5f, 1, White, 0.5f);
    return s.make(QStringLiteral("Bidet"));
}

std::unique_ptr<CGroup> basin(bool pedestal)
{
    Symbol s;
    if (pedestal) {
        // The pedestal outline is a smooth closed curve through five points that narrows away from
        // the wall.
        s.curve({{0, 0}, {22, 0}, {19, 14}, {11, 18}, {3, 14}});
    } else {
        s.rounded(0, 0, 22, 18);
    }
    s.ellipse(4, 3, 14, 11, Water, 0.5f);
    // The tap sits between the bowl and the wall.
    s.circle(11, 1.5f, 0.8f, White, 0.5f);
    return s.make(pedestal ? QStringLiteral("Pedestal basin") : QStringLiteral("Basin"));
}

std::unique_ptr<CGroup> vanity(float w)
{
    Symbol s;
    s.rect(0, 0, w, 21, Wood);
    // Vanities over 48 get two basins centred at the quarter points (15 and 45 for 60); narrower
    // ones get one at the middle (18 for 36).
    const int basins = w > 48 ? 2 : 1;
    for (int i = 0; i < basins; ++i) {
        const float cx = w * (float(i) + 0.5f) / float(basins);
        s.ellipse(cx - 8, 4, 16, 12, Water, 0.5f);
        s.circle(cx, 2, 0.8f, White, 0.5f);
    }
    return s.make(basins == 2 ? QStringLiteral("Double vanity %1").arg(inches(w))
                              : QStringLiteral("Vanity %1").arg(inches(w)));
}

std::unique_ptr<CGroup> bathtub()
{
    Symbol s;
    s.rect(0, 0, 60, 30);
    s.rounded(3, 3, 54, 24, Water, 0.5f);
    s.circle(7, 15, 1.2f, White, 0.5f);
    return s.make(QStringLiteral("Bathtub 60\""));
}

std::unique_ptr<CGroup> cornerTub()
{
    Symbol s;
    // A 60 square with the far corner cut from (60, 36) to (36, 60).
    s.polygon({{0, 0}, {60, 0}, {60, 36}, {36, 60}, {0, 60}});
    // The tub inside follows the cut corner as a smooth closed curve.
    s.curve({{5, 5}, {50, 6}, {46, 34}, {34, 46}, {6, 50}}, Water, 0.5f);
    s.circle(10, 10, 1.2f, White, 0.5f);
    return s.make(QStringLiteral("Corner tub"));
}

std::unique_ptr<CGroup> shower(float w, float h)
{
    Symbol s;
    s.rect(0, 0, w, h, Water);
    // The crossed diagonals meet at the drain in the centre.
    s.line(0, 0, w, h, 0.5f);
    s.line(w, 0, 0, h, 0.5f);
    s.circle(w / 2, h / 2, 1.5f, White, 0.5f);
    // Both sizes get inch marks, e.g. Shower tray 48" x 36".
    return s.make(QStringLiteral("Shower tray %1 x %2").arg(inches(w), inches(h)));
}

std::unique_ptr<CGroup> laundry(bool washer)
{
    Symbol s;
    s.rect(0, 0, 27, 27, Body);
    // A 4-deep strip along the wall side; a washer gets a round door below it and a dryer a square
    // one.
    s.rect(0, 0, 27, 4, White, 0.5f);
    if (washer)
        s.circle(13.5f, 15.5f, 9, White, 0.5f);
    else
        s.rect(4.5f, 7, 18, 17, White, 0.5f);
    return s.make(washer ? QStringLiteral("Washer") : QStringLiteral("Dryer"));
}

std::unique_ptr<CGroup> towelRail()
{
    Symbol s;
    s.rect(0, 0, 30, 3, Body);
    s.rect(2, 3, 26, 2, Fabric, 0.5f);
    return s.make(QStringLiteral("Towel rail"));
}

Library bathroom()
{
    Library l;
    l.push_back(toilet());
    l.push_back(bidet());
    l.push_back(basin(false));
    l.push_back(basin(true));
    l.push_back(vanity(36));
    l.push_back(vanity(60));
    l.push_back(bathtub());
    l.push_back(cornerTub());
    l.push_back(shower(36, 36));
    l.push_back(shower(48, 36));
    l.push_back(laundry(true));
    l.push_back(laundry(false));
    l.push_back(towelRail());
    return l;
}

// ---- Bedroom: the head of a bed at y = 0.
std::unique_ptr<CGroup> bed(const QString &name, float w, float h)
{
    Symbol s;
    s.rect(0, 0, w, h, White);
    // The headboard is a 2-deep wood strip along y = 0.
    s.rect(0, 0, w, 2, Wood);
    // Beds over 45 wide get two pillows. Pillow width leaves a 3 gap at each side and between
    // them: a twin (39) gets one 33 pillow at x 3, a queen (60) two of (60 − 9) / 2 = 25.5 at x 3
    // and 31.5.
    const int pillows = w > 45 ? 2 : 1;
    const float gap = 3;
    const float pw = (w - gap * float(pillows + 1)) / float(pillows);
    for (int i = 0; i < pillows; ++i)
        s.rounded(gap + float(i) * (pw + gap), 4, pw, 12, Fabric, 0.5f);
    // The cover, turned back at the top.
    s.rect(0, 20, w, h - 20, Fabric);
    // The fold slants from y 26 on the right to 29 on the left and is drawn over the cover's top
    // edge.
    s.polygon({{0, 20}, {w, 20}, {w, 26}, {0, 29}}, White, 0.5f);
    return s.make(name);
}

std::unique_ptr<CGroup> nightstand()
{
    Symbol s;
    s.rect(0, 0, 20, 16, Wood);
    s.circle(10, 8, 4, White, 0.5f);
    s.line(7, 8, 13, 8, 0.5f);
    s.line(10, 5, 10, 11, 0.5f);
    return s.make(QStringLiteral("Nightstand with lamp"));
}

std::unique_ptr<CGroup> wardrobe(float w)
{
    Symbol s;
    s.rect(0, 0, w, 24, Wood);
    s.line(2, 12, w - 2, 12, 0.5f);
    // Hangers every 3 from x 5 while x < w − 3: a 48 wardrobe gets 14, from 5 to 44.
    for (float x = 5; x < w - 3; x += 3)
        s.line(x, 7, x + 1.5f, 17, 0.5f);
    return s.make(QStringLiteral("Wardrobe %1").arg(inches(w)));
}

std::unique_ptr<CGroup> drawers(const QString &name, float w, float h)
{
    Symbol s;
    s.rect(0, 0, w, h, Wood);
    s.rect(0, h - 2, w, 2, Wood, 0.5f);
    // A dashed diagonal across the body, above the front strip at h − 2.
    s.line(0, 0, w, h - 2, 0.5f, true);
    return s.make(name);
}

std::unique_ptr<CGroup> crib()
{
    Symbol s;
    s.rect(0, 0, 30, 54, White);
    s.rect(2, 2, 26, 50, Fabric, 0.5f);
    // Slats every 6 on both long sides, at y 6 through 48, eight per side.
    for (float y = 6; y < 52; y += 6) {
        s.line(0, y, 2, y, 0.5f);
        s.line(28, y, 30, y, 0.5f);
    }
    return s.make(QStringLiteral("Crib"));
}

std::unique_ptr<CGroup> desk()
{
    Symbol s;
    s.rect(0, 0, 48, 24, Wood);
    s.rect(16, 4, 16, 10, Body, 0.5f);
    // The chair sits 2 clear of the desk, with its back as a fabric band on the far side.
    s.rounded(15, 26, 18, 18, White);
    s.rect(15, 40, 18, 4, Fabric, 0.5f);
    return s.make(QStringLiteral("Desk and chair"));
}

std::unique_ptr<CGroup> bench()
{
    Symbol s;
    s.rounded(0, 0, 48, 16, Fabric);
    s.line(16, 1, 16, 15, 0.5f);
    s.line(32, 1, 32, 15, 0.5f);
    return s.make(QStringLiteral("Bench"));
}

Library bedroom()
{
    Library l;
    l.push_back(bed(QStringLiteral("Twin bed"), 39, 75));
    l.push_back(bed(QStringLiteral("Full bed"), 54, 75));
    l.push_back(bed(QStringLiteral("Queen bed"), 60, 80));
    l.push_back(bed(QStringLiteral("King bed"), 76, 80));
    l.push_back(nightstand());
    l.push_back(wardrobe(48));
    l.push_back(wardrobe(72));
    l.push_back(drawers(QStringLiteral("Dresser"), 60, 20));
    l.push_back(drawers(QStringLiteral("Chest of drawers"), 36, 18));
    l.push_back(crib());
    l.push_back(desk());
    l.push_back(bench());
    return l;
}

// ---- Lounge room: a seat's back at y = 0.
std::unique_ptr<CGroup> sofa(int seats)
{
    Symbol s;
    const float arm = 6, seat = seats == 1 ? 24 : 24.0f;
    // Each seat is 24 between two 6 arms: 1 seat gives 36, 2 give 60, 3 give 84.
    const float w = 2 * arm + float(seats) * seat;
    s.rounded(0, 0, w, 34, Fabric);
    // The back cushion is 8 deep between the arms, and the seat cushions sit below it.
    s.rect(arm, 0, w - 2 * arm, 8, Fabric, 0.5f);
    for (int i = 0; i < seats; ++i)
        s.rounded(arm + float(i) * seat, 8, seat, 24, White, 0.5f);
    // Counts other than 1 and 2 are all named three-seat.
    return s.make(seats == 1   ? QStringLiteral("Armchair")
                  : seats == 2 ? QStringLiteral("Two-seat sofa")
                               : QStringLiteral("Three-seat sofa"));
}

std::unique_ptr<CGroup> chairAt(Symbol &s, float cx, float cy, float angle)
{
    // A dining chair seen from above: seat and back, the back away from the table.
    const float c = std::cos(angle), sn = std::sin(angle);
    // Rotates the chair's local (u, v) by angle and moves it to (cx, cy). The back lies at local v
    // = 6..8, so angle 0 puts it toward +y, π toward −y, π/2 toward −x and −π/2 toward +x.
    const auto at = [&](float u, float v) { return PointF(cx + u * c - v * sn, cy + u * sn + v * c); };
    s.polygon({at(-8, -8), at(8, -8), at(8, 8), at(-8, 8)}, White, 1.0f);
    s.polygon({at(-8, 6), at(8, 6), at(8, 8), at(-8, 8)}, Wood, 0.5f);
    return nullptr;
}

std::unique_ptr<CGroup> diningTable(int places)
{
    Symbol s;
    // Places beyond four put one chair at each end, so each side holds one fewer: 4 gives 2 per
    // side and none at the ends, 6 gives 2 plus 2 ends, 8 gives 3 plus 2 ends.
    const int perSide = places / 2 - (places > 4 ? 1 : 0);
    // Only 4 and 6 have their own size; any other count gets 96 × 40.
    const float w = places == 4 ? 48 : places == 6 ? 72 : 96;
    const float h = places == 4 ? 36 : 40;
    // The table is offset by 12 so the chairs above and left of it stay at positive coordinates.
    const float x0 = 12, y0 = 12;
    for (int i = 0; i < perSide; ++i) {
        // Chairs are spaced evenly along the side. For six places the centres are at x 30 and 66.
        const float cx = x0 + w * (float(i) + 0.5f) / float(perSide);
        // Chair centres sit 2 outside the table edge, so a 16 chair overlaps the table by 6. The
        // table is added last, so it paints over the chairs' inner halves.
        chairAt(s, cx, y0 - 2, Pi);
        chairAt(s, cx, y0 + h + 2, 0);
    }
    if (places > 4) {
        chairAt(s, x0 - 2, y0 + h / 2, Pi / 2);
        chairAt(s, x0 + w + 2, y0 + h / 2, -Pi / 2);
    }
    s.rect(x0, y0, w, h, Wood);
    return s.make(QStringLiteral("Dining table for %1").arg(places == 4 ? "four" : places == 6 ? "six" : "eight"));
}

std::unique_ptr<CGroup> roundTable()
{
    Symbol s;
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * Pi / 2;
        // Chairs are placed at position angle a + π/2 and turned by a, so each back faces outward.
        // For i = 0 the chair sits at (36, 62) with its back toward +y.
        chairAt(s, 36 + 26 * std::cos(a + Pi / 2), 36 + 26 * std::sin(a + Pi / 2), a);
    }
    // Added after the chairs so its edge paints over them.
    s.circle(36, 36, 24, Wood);
    return s.make(QStringLiteral("Round table for four"));
}

std::unique_ptr<CGroup> table(const QString &name, float w, float h, bool glass)
{
    Symbol s;
    s.rect(0, 0, w, h, glass ? Glass : Wood);
    // A second outline 3 inside the edge, in the same fill at half width.
    s.rect(3, 3, w - 6, h - 6, glass ? Glass : Wood, 0.5f);
    return s.make(name);
}

std::unique_ptr<CGroup> tvUnit()
{
    Symbol s;
    s.rect(0, 0, 60, 18, Wood);
    // A screen outline with a small stand below it, on the unit.
    s.polygon({{12, 6}, {48, 6}, {46, 9}, {14, 9}}, Body, 0.5f);
    s.rect(26, 9, 8, 3, Body, 0.5f);
    return s.make(QStringLiteral("TV unit"));
}

std::unique_ptr<CGroup> piano()
{
    Symbol s;
    s.rect(0, 0, 58, 24, Wood);
    s.rect(4, 16, 50, 6, White, 0.5f);
    // Key lines every 2.5 from x 6 while x < 54: twenty lines, from 6 to 53.5.
    for (float x = 6; x < 54; x += 2.5f)
        s.line(x, 16, x, 22, 0.5f);
    // The stool is drawn 4 clear of the piano.
    s.rounded(17, 28, 24, 12, Fabric);
    return s.make(QStringLiteral("Piano and stool"));
}

std::unique_ptr<CGroup> rug()
{
    Symbol s;
    s.rect(0, 0, 96, 60, Fabric);
    s.rect(6, 6, 84, 48, Fabric, 0.5f);
    s.ellipse(30, 16, 36, 28, White, 0.5f);
    return s.make(QStringLiteral("Rug 8' x 5'"));
}

std::unique_ptr<CGroup> bookcase()
{
    Symbol s;
    s.rect(0, 0, 36, 12, Wood);
    // Spines every 1.5 from 2 while x < 34: twenty-two lines, from 2 to 33.5.
    for (float x = 2; x < 34; x += 1.5f)
        s.line(x, 2, x, 10, 0.5f);
    return s.make(QStringLiteral("Bookcase"));
}

Library lounge()
{
    Library l;
    l.push_back(sofa(2));
    l.push_back(sofa(3));
    l.push_back(sofa(1));
    l.push_back(table(QStringLiteral("Coffee table"), 48, 24, true));
    l.push_back(table(QStringLiteral("Side table"), 20, 20, false));
    l.push_back(tvUnit());
    l.push_back(diningTable(4));
    l.push_back(diningTable(6));
    l.push_back(diningTable(8));
    l.push_back(roundTable());
    l.push_back(piano());
    l.push_back(rug());
    l.push_back(bookcase());
    return l;
}

// ---- Stairs: treads 10" deep, going up in the direction of the arrow.
void flight(Symbol &s, float x, float y, float w, float length, bool vertical)
{
    // Tread lines every 10, only strictly inside the length: 60 gives lines at 10 through 50. A
    // vertical flight runs down the y axis; a horizontal one runs along x, with w as its height.
    if (vertical) {
        s.rect(x, y, w, length);
        for (float t = 10; t < length; t += 10)
            s.line(x, y + t, x + w, y + t, 0.5f);
    } else {
        s.rect(x, y, length, w);
        for (float t = 10; t < length; t += 10)
            s.line(x + t, y, x + t, y + w, 0.5f);
    }
}

// The cut of the plan through a flight: a zigzag break line.
void breakLine(Symbol &s, float x, float y, float w)
{
    // The zigzag falls from y + 8 at the left to y − 1 at the right, with a sharp notch between
    // 45% and 55% of the width.
    s.line(x, y + 8, x + w * 0.45f, y + 4, 1.0f);
    s.line(x + w * 0.45f, y + 4, x + w * 0.5f, y + 9, 1.0f);
    s.line(x + w * 0.5f, y + 9, x + w * 0.55f, y + 3, 1.0f);
    s.line(x + w * 0.55f, y + 3, x + w, y - 1, 1.0f);
}

std::unique_ptr<CGroup> straight(float w, float length, bool landing)
{
    Symbol s;
    // With a landing, the length argument is ignored: two 60 flights are joined by a w-square
    // landing.
    if (landing) {
        flight(s, 0, 0, w, 60, true);
        s.rect(0, 60, w, w, White);
        flight(s, 0, 60 + w, w, 60, true);
    } else {
        flight(s, 0, 0, w, length, true);
    }
    // For a 36 stair with a landing, total is 156, the break falls at 85.8, and the arrow runs
    // from 152 up to 6. A 120 straight flight breaks at 66.
    const float total = landing ? 120 + w : length;
    breakLine(s, 0, total * 0.55f, w);
    // The head is at `to`, near y = 0, so y = 0 is the top of the stair.
    s.arrow({w / 2, total - 4}, {w / 2, 6});
    return s.make(landing ? QStringLiteral("Straight stair with landing")
                          : QStringLiteral("Straight stair %1").arg(inches(w)));
}

std::unique_ptr<CGroup> lStair(bool left)
{
    Symbol s;
    const float w = 36;
    // The landing is at x 0 when turning left and at 60 when turning right; the horizontal flight
    // fills the other 60.
    const float sx = left ? 0 : 60;
    flight(s, left ? w : 0, 0, w, 60, false);
    s.rect(sx, 0, w, w, White);
    // The lower flight runs 70 down from below the landing.
    flight(s, sx, w, w, 70, true);
    s.arrow({sx + w / 2, w + 66}, {sx + w / 2, w / 2});
    // The second arrow turns at the landing centre and ends at x 90 (w + 54) on the left version,
    // 6 on the right.
    s.arrow({sx + w / 2, w / 2}, {left ? w + 54 : 6, w / 2});
    return s.make(QStringLiteral("L-shaped stair %1").arg(left ? "left" : "right"));
}

std::unique_ptr<CGroup> uStair()
{
    Symbol s;
    const float w = 36;
    // Two 80 flights side by side with a 4 gap, both below a landing that spans them.
    flight(s, 0, w, w, 80, true);
    flight(s, w + 4, w, w, 80, true);
    s.rect(0, 0, 2 * w + 4, w, White);
    // The arrows go up the left flight, across the landing, and down the right one.
    s.arrow({w / 2, w + 76}, {w / 2, w / 2});
    s.arrow({w / 2, w / 2}, {w + 4 + w / 2, w / 2});
    s.arrow({w + 4 + w / 2, w / 2}, {w + 4 + w / 2, w + 76});
    return s.make(QStringLiteral("U-shaped stair"));
}

std::unique_ptr<CGroup> winder(bool left)
{
    Symbol s;
    const float w = 36;
    // cx is the inner corner of the turn, and ox sets which way the second arrow turns (±w).
    const float cx = left ? 0 : w, ox = left ? w : -w;
    // Three winders turn the corner; a straight flight leads up to them.
    flight(s, 0, w, w, 60, true);
    s.rect(0, 0, w, w, White);
    // Three lines fan out from (cx, w) to split the square into winder treads. On the left version
    // they end at (36, 0), (36, 16.2) and (16.2, 0).
    s.line(cx, w, left ? w : 0, 0, 0.5f);
    s.line(cx, w, left ? w : 0, w * 0.45f, 0.5f);
    s.line(cx, w, left ? w * 0.45f : w * 0.55f, 0, 0.5f);
    // The upper flight runs off horizontally: x 36..96 on the left version, −60..0 on the right.
    flight(s, left ? w : -60, 0, w, 60, false);
    s.arrow({w / 2, w + 56}, {w / 2, w / 2});
    // The arrow ends 1.6·w from the landing centre: x 75.6 on the left, −39.6 on the right.
    s.arrow({w / 2, w / 2}, {w / 2 + ox * 1.6f, w / 2});
    return s.make(QStringLiteral("Winder stair %1").arg(left ? "left" : "right"));
}

std::unique_ptr<CGroup> spiral(float diameter)
{
    Symbol s;
    const float r = diameter / 2;
    // The outer circle and a radius-4 centre column share the centre (r, r).
    s.circle(r, r, r, White);
    s.circle(r, r, 4, Body);
    const int treads = 12;
    for (int i = 0; i < treads; ++i) {
        // Twelve treads every 30°, each from the column edge out to the rim.
        const float a = float(i) * 2 * Pi / float(treads);
        s.line(r + 4 * std::cos(a), r + 4 * std::sin(a), r + r * std::cos(a), r + r * std::sin(a), 0.5f);
    }
    // For 60 (r = 30) the arrow runs from (51, 32) to (32, 9).
    s.arrow({r + r * 0.7f, r + 2}, {r + 2, r - r * 0.7f});
    return s.make(QStringLiteral("Spiral stair %1").arg(inches(diameter)));
}

std::unique_ptr<CGroup> atticLadder()
{
    Symbol s;
    s.rect(0, 0, 25, 54, White);
    s.line(4, 0, 4, 54, 1.0f);
    s.line(21, 0, 21, 54, 1.0f);
    // Rungs every 9 from 6 while y < 54: six rungs, from 6 to 51.
    for (float y = 6; y < 54; y += 9)
        s.line(4, y, 21, y, 0.5f);
    s.arrow({12.5f, 50}, {12.5f, 6});
    return s.make(QStringLiteral("Attic ladder"));
}

Library stairs()
{
    Library l;
    l.push_back(straight(36, 120, false));
    l.push_back(straight(42, 120, false));
    l.push_back(straight(48, 140, false));
    // The length 0 is never read, because the landing variant has fixed flight lengths.
    l.push_back(straight(36, 0, true));
    l.push_back(lStair(true));
    l.push_back(lStair(false));
    l.push_back(uStair());
    l.push_back(winder(true));
    l.push_back(winder(false));
    l.push_back(spiral(60));
    l.push_back(spiral(72));
    l.push_back(atticLadder());
    return l;
}

// ---- Cars in top view, the front at y = 0.
std::unique_ptr<CGroup> car(const QString &name, float w, float length, float bonnet, float cabin, float tail)
{
    Symbol s;
    const float tyre = 8;
    // Wheels sit at 16% and 72% of the length, each 12% long, and poke 1.5 out of each side. They
    // are added before the body, which then paints over their inner part.
    for (const float y : {length * 0.16f, length * 0.72f}) {
        s.rect(-1.5f, y, 5, length * 0.12f, Detail, 0.5f);
        s.rect(w - 3.5f, y, 5, length * 0.12f, Detail, 0.5f);
    }
    (void)tyre;
    s.rounded(0, 0, w, length, Body);
    // bonnet sets where the cabin starts and cabin its length. For the sedan that is y 60 to 140:
    // windscreen at 60..68, roof at 70..130, rear window at 132..140.
    const float cabinTop = bonnet, cabinEnd = bonnet + cabin;
    // Windscreen, roof and rear window.
    s.polygon({{w * 0.12f, cabinTop + 8}, {w * 0.88f, cabinTop + 8}, {w * 0.8f, cabinTop}, {w * 0.2f, cabinTop}},
              Glass, 0.5f);
    s.rounded(w * 0.14f, cabinTop + 10, w * 0.72f, cabin - 20, White, 0.5f);
    // Only a positive tail gets a rear window; the convertible passes 0.
    if (tail > 0)
        s.polygon({{w * 0.16f, cabinEnd - 8}, {w * 0.84f, cabinEnd - 8}, {w * 0.78f, cabinEnd}, {w * 0.22f, cabinEnd}},
                  Glass, 0.5f);
    // Mirrors.
    s.rect(-4, cabinTop + 2, 4, 4, Body, 0.5f);
    s.rect(w, cabinTop + 2, 4, 4, Body, 0.5f);
    return s.make(name);
}

std::unique_ptr<CGroup> pickup()
{
    Symbol s;
    const float w = 80, length = 230;
    // Fixed size: a cab from y 48 to 108, then a 106-long load bed from 118.
    s.rounded(0, 0, w, length, Body);
    s.polygon({{10, 56}, {70, 56}, {64, 48}, {16, 48}}, Glass, 0.5f);
    s.rounded(11, 58, 58, 50, White, 0.5f);
    s.rect(6, 118, 68, 106, Body, 0.5f);
    s.rect(10, 122, 60, 98, White, 0.5f);
    s.rect(-4, 50, 4, 4, Body, 0.5f);
    s.rect(w, 50, 4, 4, Body, 0.5f);
    return s.make(QStringLiteral("Pickup truck"));
}

std::unique_ptr<CGroup> twoWheeler(const QString &name, float length, float w, bool motor)
{
    Symbol s;
    // The wheels are each 22% of the length, at the front and back ends, and the handlebar crosses
    // at 18%.
    s.rounded(w / 2 - 3, 0, 6, length * 0.22f, Detail, 0.5f);
    s.rounded(w / 2 - 3, length * 0.78f, 6, length * 0.22f, Detail, 0.5f);
    s.line(0, length * 0.18f, w, length * 0.18f, 1.0f);
    // A motor adds a body and seat; otherwise a frame line and a small saddle.
    if (motor) {
        s.rounded(w / 2 - 8, length * 0.25f, 16, length * 0.5f, Body);
        s.ellipse(w / 2 - 5, length * 0.45f, 10, length * 0.22f, Fabric, 0.5f);
    } else {
        s.line(w / 2, length * 0.2f, w / 2, length * 0.8f, 1.0f);
        s.ellipse(w / 2 - 3, length * 0.55f, 6, 10, Fabric, 0.5f);
    }
    return s.make(name);
}

std::unique_ptr<CGroup> trailer()
{
    Symbol s;
    // The drawbar and its triangular hitch lie in front of the body, which starts at y 30.
    s.line(30, 0, 30, 30, 1.0f);
    s.polygon({{30, 0}, {22, 30}, {38, 30}}, White, 0.5f);
    s.rect(-3, 70, 6, 24, Detail, 0.5f);
    s.rect(57, 70, 6, 24, Detail, 0.5f);
    s.rect(0, 30, 60, 96, Body);
    return s.make(QStringLiteral("Trailer"));
}

Library cars()
{
    Library l;
    l.push_back(car(QStringLiteral("Sedan"), 72, 190, 60, 80, 1));
    l.push_back(car(QStringLiteral("Hatchback"), 68, 160, 50, 90, 1));
    l.push_back(car(QStringLiteral("Compact car"), 64, 145, 42, 82, 1));
    l.push_back(car(QStringLiteral("Station wagon"), 72, 192, 58, 118, 1));
    l.push_back(car(QStringLiteral("SUV"), 76, 190, 52, 118, 1));
    l.push_back(car(QStringLiteral("Sports car"), 74, 176, 70, 56, 1));
    l.push_back(car(QStringLiteral("Van"), 78, 200, 30, 160, 1));
    l.push_back(car(QStringLiteral("Convertible"), 72, 180, 64, 60, 0));
    l.push_back(pickup());
    l.push_back(twoWheeler(QStringLiteral("Motorcycle"), 84, 30, true));
    l.push_back(twoWheeler(QStringLiteral("Scooter"), 70, 26, true));
    l.push_back(twoWheeler(QStringLiteral("Bicycle"), 70, 24, false));
    l.push_back(trailer());
    return l;
}

// ---- Trees and plants in plan view, centred at (r, r).
std::vector<PointF> lobes(float r, int count, float depth, float turn = 0)
{
    std::vector<PointF> points;
    for (int i = 0; i < 2 * count; ++i) {
        const float a = turn + float(i) * Pi / float(count);
        // Returns 2·count points, evenly spaced π/count apart from angle turn, alternating between
        // radius r and r·(1 − depth), centred at (r, r). For lobes(10, 2, 0.5): (20, 10), (10,
        // 15), (0, 10), (10, 5).
        const float radius = i % 2 == 0 ? r : r * (1 - depth);
        points.push_back({r + radius * std::cos(a), r + radius * std::sin(a)});
    }
    return points;
}

std::unique_ptr<CGroup> deciduous(float diameter)
{
    Symbol s;
    const float r = diameter / 2;
    s.curve(lobes(r, 9, 0.12f), Leaf);
    // The inner canopy has fewer, shallower lobes and is turned 0.3 rad against the outer one.
    s.curve(lobes(r, 7, 0.1f, 0.3f), LeafDark, 0.5f);
    for (int i = 0; i < 5; ++i) {
        const float a = float(i) * 2 * Pi / 5 + 0.4f;
        // Five branches of 0.55·r, 72° apart from 0.4 rad.
        s.line(r, r, r + r * 0.55f * std::cos(a), r + r * 0.55f * std::sin(a), 0.5f);
    }
    // The trunk radius is 6% of r, but never under 2.
    s.circle(r, r, std::max(2.0f, r * 0.06f), Wood, 0.5f);
    // Named in whole feet by truncation: 96 gives 8', 144 gives 12', 240 gives 20'.
    return s.make(QStringLiteral("Deciduous tree %1'").arg(int(diameter / 12)));
}

std::unique_ptr<CGroup> conifer(float diameter)
{
    Symbol s;
    const float r = diameter / 2;
    // Drawn as a polygon, so the 12 points of the outer star stay sharp.
    s.polygon(lobes(r, 12, 0.35f), LeafDark);
    s.polygon(lobes(r * 0.6f, 8, 0.35f), Leaf, 0.5f);
    // The inner star sits at the centre of the outer one.
    s.circle(r, r, std::max(1.5f, r * 0.05f), Wood, 0.5f);
    auto group = s.make(QStringLiteral("Conifer %1'").arg(int(diameter / 12)));
    return group;
}

std::unique_ptr<CGroup> palm(float diameter)
{
    Symbol s;
    const float r = diameter / 2;
    const int fronds = 8;
    for (int i = 0; i < fronds; ++i) {
        const float a = float(i) * 2 * Pi / float(fronds);
        const float c = std::cos(a), sn = std::sin(a);
        // The frond's width: its sides pass 0.14·r either side of its axis, halfway out.
        const float side = r * 0.14f;
        // Each frond runs from the centre through one side point to the tip at radius r and back
        // through the other side. For r = 48 at angle 0: (48, 48), (72, 54.72), (96, 48), (72,
        // 41.28).
        s.curve({{r, r}, {r + r * 0.5f * c - side * sn, r + r * 0.5f * sn + side * c}, {r + r * c, r + r * sn},
                 {r + r * 0.5f * c + side * sn, r + r * 0.5f * sn - side * c}},
                Leaf, 0.5f);
    }
    s.circle(r, r, std::max(3.0f, r * 0.1f), Wood, 0.5f);
    return s.make(QStringLiteral("Palm %1'").arg(int(diameter / 12)));
}

std::unique_ptr<CGroup> shrub(float diameter)
{
    Symbol s;
    const float r = diameter / 2;
    s.curve(lobes(r, 6, 0.18f), Leaf);
    s.circle(r, r, r * 0.12f, LeafDark, 0.5f);
    // Shrubs are named in inches, unlike the trees in feet.
    return s.make(QStringLiteral("Shrub %1").arg(inches(diameter)));
}

std::unique_ptr<CGroup> hedge(float length, float depth)
{
    Symbol s;
    std::vector<PointF> edge;
    // One bump per 12 of length, truncated: 96 gives 8 and 144 gives 12. The length must be at
    // least 12 so bumps is not zero in the divisions below.
    const int bumps = int(length / 12);
    for (int i = 0; i <= bumps; ++i)
        edge.push_back({length * float(i) / float(bumps), i % 2 == 0 ? 0.0f : 2.5f});
    for (int i = bumps; i >= 0; --i)
        edge.push_back({length * float(i) / float(bumps), i % 2 == 0 ? depth : depth - 2.5f});
    s.curve(edge, Leaf);
    s.line(4, depth / 2, length - 4, depth / 2, 0.5f, true);
    return s.make(QStringLiteral("Hedge %1'").arg(int(length / 12)));
}

Library trees()
{
    Library l;
    l.push_back(deciduous(96));
    l.push_back(deciduous(144));
    l.push_back(deciduous(240));
    l.push_back(conifer(60));
    l.push_back(conifer(120));
    l.push_back(palm(96));
    l.push_back(palm(144));
    l.push_back(shrub(24));
    l.push_back(shrub(36));
    l.push_back(shrub(48));
    l.push_back(hedge(96, 24));
    l.push_back(hedge(144, 30));
    return l;
}

QByteArray compose(const Library &library)
{
    // Non-owning pointers; the library keeps ownership and must outlive the call to
    // ComposeLibrary.
    std::vector<const CDrawObject *> list;
    for (const auto &object : library)
        list.push_back(object.get());
    QByteArray bytes;
    LibraryFile::ComposeLibrary(list, bytes);
    return bytes;
}
} // namespace

std::vector<ShippedLibrary> ShippedLibraries()
{
    // The order of this table is the order of the returned list.
    const std::pair<const char *, std::function<Library()>> libraries[] = {
        {"Doors Plan View.vlb", doors},   {"Windows Plan View.vlb", windows}, {"Kitchen.vlb", kitchen},
        {"Bathroom.vlb", bathroom},       {"Bedroom.vlb", bedroom},           {"Lounge room.vlb", lounge},
        {"Stairs.vlb", stairs},           {"Cars.vlb", cars},                 {"Trees Plan View.vlb", trees},
    };
    std::vector<ShippedLibrary> made;
    for (const auto &[name, make] : libraries)
        made.push_back({QString::fromUtf8(name), compose(make())});
    return made;
}

bool WriteShippedLibraries(const QString &folder)
{
    // The folder and any missing parents are created; the result is not checked, so a failure
    // shows up in the writes.
    QDir().mkpath(folder);
    // Stops at the first library that is empty or fails to write and returns false. Files written
    // before it stay on disk.
    for (const ShippedLibrary &library : ShippedLibraries())
        if (library.bytes.isEmpty() || !platform::WriteWholeFile(QDir(folder).filePath(library.fileName), library.bytes))
            return false;
    return true;
}
