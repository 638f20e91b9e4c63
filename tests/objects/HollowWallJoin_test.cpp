#include "WallFixture.h"

#include "support/LayerObjects.h"

#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "objects/Group.h"
#include "objects/HollowWallJoins.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace platform;

namespace
{

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// A drawing of its own, with every slot in use, displayed and enabled.
class HollowWallJoinTest : public WallTest
{
protected:
    HollowWallJoinTest()
    {
        for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
            layers().lists[slot] = std::make_unique<CLinkList>();
            layers().displayFlags[slot] = 1;
            layers().enabledFlags[slot] = 1;
        }
    }
    ~HollowWallJoinTest() override
    {
        for (auto &list : layers().lists)
            list->DeleteObjects();
    }

    CLayers &layers() { return m_layers; }

    // The joins of `wall` among the walls of this drawing, as a paint of it finds them.
    std::vector<CHollowWall *> joinsOf(const CHollowWall &wall)
    {
        const StoreJoinScope scope(m_layers);
        return CHollowWallJoins::Find(wall);
    }

    CHollowWall &add(std::unique_ptr<CHollowWall> wall, int slot = 0)
    {
        return addToLayer(layers(), slot, std::move(wall));
    }

    // Thickness 20, pen width 2, square ends: the inside is 16 wide and reaches the axis ends.
    std::unique_ptr<CHollowWall> wall(PointF a, PointF b, ARGB pen = 0xFF000000, const FillDescriptor &fill = {})
    {
        settings().HollowWallThickness = 20.0f;
        fillDescriptor() = fill;
        const Pen outline(pen, 2.0f);
        return makeWall<CHollowWall>(a, b, 1, true, &outline);
    }

    void paintDrawing()
    {
        Graphics g(&canvas);
        PaintLayers(g, layers());
    }

private:
    CLayers m_layers;
};

FillDescriptor descriptor(quint32 kind, quint32 background, quint32 color, quint32 item)
{
    FillDescriptor d;
    d.words = {kind, background, color, item};
    return d;
}

std::set<CHollowWall *> asSet(const std::vector<CHollowWall *> &walls)
{
    return {walls.begin(), walls.end()};
}

TEST_F(HollowWallJoinTest, CrossingWallsOfOneStyleShowNoOutlineInsideTheCrossing)
{
    const FillDescriptor white = descriptor(0, 0, 0xFFFFFFFF, 7);
    struct Case {
        const char *name;
        ARGB secondPen;
        FillDescriptor secondFill;
        bool firstDisplayed, firstEnabled;
        bool joined;
    };
    const Case cases[] = {
        {"same colour and fill", 0xFF000000, white, true, true, true},
        {"another palette item", 0xFF000000, descriptor(0, 0, 0xFFFFFFFF, 8), true, true, false},
        {"a pattern", 0xFF000000, descriptor(2, 0xFFFFFFFF, 0xFF000000, 7), true, true, false},
        {"another pen colour", 0xFF000001, white, true, true, false},
        {"first wall on a hidden layer", 0xFF000000, white, false, true, false},
        {"first wall on a disabled layer", 0xFF000000, white, true, false, false},
    };
    for (const Case &c : cases) {
        for (auto &list : layers().lists)
            list->DeleteObjects();
        canvas.fill(Background);
        CHollowWall &first = add(wall({20, 100}, {220, 100}, 0xFF000000, white), 3);
        CHollowWall &second = add(wall({120, 20}, {120, 180}, c.secondPen, c.secondFill), 5);
        layers().displayFlags[3] = c.firstDisplayed;
        layers().enabledFlags[3] = c.firstEnabled;

        EXPECT_EQ(!joinsOf(second).empty(), c.joined) << c.name;
        if (c.firstDisplayed && c.firstEnabled)
            EXPECT_EQ(!joinsOf(first).empty(), c.joined) << c.name;
        paintDrawing();
        // The second wall's outline (inset, from x = 110 to 112 and 128 to 130) crosses the first
        // wall's inside.
        for (int x : {111, 128}) {
            const QRgb p = at(x, 100);
            EXPECT_EQ(p, c.joined ? White : QRgb(c.secondPen)) << c.name << " x " << x;
        }
        // Outside the crossing the outlines stay.
        EXPECT_EQ(at(110, 60), QRgb(c.secondPen)) << c.name;
        if (c.firstDisplayed)
            EXPECT_EQ(at(60, 90), Black) << c.name;
        layers().displayFlags[3] = 1;
        layers().enabledFlags[3] = 1;
    }
}

TEST_F(HollowWallJoinTest, FlatEndsCloseTheBandWithAnOutlineOtherEndsLeaveTheInsideOpenToTheEnd)
{
    // A wall drawn alone: the end of a flat band is outlined across its whole width, while the
    // inside of a square-ended band is painted over the outline up to the axis end.
    for (int wallEnd : {0, 1}) {
        canvas.fill(Background);
        settings().HollowWallThickness = 20.0f;
        std::unique_ptr<CHollowWall> alone = makeWall<CHollowWall>({40, 100}, {200, 100}, wallEnd);
        paint(*alone);
        EXPECT_EQ(at(120, 100), White) << wallEnd;
        EXPECT_EQ(at(120, 90), Black) << wallEnd;
        // Flat: the band ends at x = 40 with its outline there; square: it ends at x = 30.
        EXPECT_EQ(at(40, 100), wallEnd == 0 ? Black : White) << wallEnd;
        EXPECT_EQ(at(30, 100), wallEnd == 0 ? Background : Black) << wallEnd;
    }
}

TEST_F(HollowWallJoinTest, WallsInsideGroupsJoinAtAnyDepth)
{
    // A door piece inside a group inside a group, and a plain wall crossing it.
    CHollowWall &plain = add(wall({20, 100}, {220, 100}));
    std::unique_ptr<CHollowWall> piece = wall({120, 20}, {120, 180});
    CHollowWall *inner = piece.get();
    CGroup::MemberList innerMembers;
    innerMembers.push_back(std::move(piece));
    auto innerGroup = std::make_unique<CGroup>();
    innerGroup->SetMembers(innerMembers);
    CGroup::MemberList outerMembers;
    outerMembers.push_back(std::move(innerGroup));
    outerMembers.push_back(wall({300, 300}, {320, 300}));
    auto outerGroup = std::make_unique<CGroup>();
    outerGroup->SetMembers(outerMembers);
    outerGroup->SetLayer(4);
    layers().lists[4]->Append(outerGroup.release());

    EXPECT_EQ(joinsOf(plain), std::vector<CHollowWall *>{inner});
    EXPECT_EQ(joinsOf(*inner), std::vector<CHollowWall *>{&plain});
    paintDrawing();
    EXPECT_EQ(at(110, 100), White);
    EXPECT_EQ(at(130, 100), White);
}

TEST_F(HollowWallJoinTest, RepaintingAnyPartGivesWhatTheWholePaintGave)
{
    // The view repaints only a damaged area and skips objects whose painted extent misses it. A
    // hollow wall paints the insides of the walls it joins, and walls draw their dimension lines
    // outside their bands; both must count, or a partial repaint would differ from a full one.
    const FillDescriptor grey = descriptor(0, 0, 0xFFC0C0C0, 2);
    const Brush fill(0xFFC0C0C0);
    const Pen outline(0xFF000000, 2.0f);
    settings().HollowWallThickness = 20.0f;
    // Far enough out that the dimension lines lie beyond what the pens reach.
    settings().WallDistance = 40.0f;
    fillDescriptor() = grey;
    CHollowWall &first = add(makeWall<CHollowWall>({20, 60}, {220, 60}, 1, true, &outline, &fill));
    // A wall of another style across the first one's inside, drawn before the joining wall.
    fillDescriptor() = descriptor(0, 0, 0xFFFFFFFF, 1);
    add(makeWall<CHollowWall>({60, 20}, {60, 110}), 1);
    fillDescriptor() = grey;
    CHollowWall &joining = add(makeWall<CHollowWall>({200, 40}, {200, 180}, 1, false, &outline, &fill), 2);
    joining.SetShowDimension(true);
    std::unique_ptr<CWall> solid = makeWall<CWall>({30, 150}, {150, 150}, 2, true);
    solid->SetShowDimension(true);
    CWall &solidWall = *solid;
    layers().lists[3]->Append(solid.release());
    first.Select(true);
    (void)solidWall;

    paintDrawing();
    const QImage whole = canvas;
    for (int ty = 0; ty < canvas.height(); ty += 20) {
        for (int tx = 0; tx < canvas.width(); tx += 20) {
            const RectF tile(float(tx), float(ty), 20, 20);
            RectF area = tile;
            area.Inflate(1, 1);
            canvas.fill(Background);
            {
                Graphics g(&canvas);
                g.SetClip(tile);
                PaintLayers(g, layers(), &area);
            }
            int differing = 0;
            for (int y = ty; y < ty + 20; ++y)
                for (int x = tx; x < tx + 20; ++x)
                    differing += canvas.pixel(x, y) != whole.pixel(x, y);
            EXPECT_EQ(differing, 0) << "tile at " << tx << "," << ty;
        }
    }
}

TEST_F(HollowWallJoinTest, AWallWithoutAnInsideNeverJoins)
{
    CHollowWall &open = add(wall({20, 100}, {220, 100}));
    settings().HollowWallThickness = 4.0f;
    const Pen pen(0xFF000000, 2.0f);
    fillDescriptor() = {};
    CHollowWall &thin = add(makeWall<CHollowWall>({120, 20}, {120, 180}, 1, true, &pen));
    ASSERT_FALSE(thin.HasInside());
    EXPECT_TRUE(joinsOf(open).empty());
    EXPECT_TRUE(joinsOf(thin).empty());
}

TEST_F(HollowWallJoinTest, WallsThatOnlyComeCloseDoNotJoin)
{
    // The bands overlap, but the insides are 4 pixels apart.
    CHollowWall &a = add(wall({20, 100}, {220, 100}));
    add(wall({20, 120}, {220, 120}));
    EXPECT_TRUE(joinsOf(a).empty());
    CHollowWall &c = add(wall({20, 114}, {220, 114}));
    EXPECT_EQ(joinsOf(a), std::vector<CHollowWall *>{&c});
}

TEST_F(HollowWallJoinTest, ThePaintIndexFindsWhatAWalkOverTheDrawingFinds)
{
    // Rooms of a plan in a grid, walls of two styles on several layers, a long wall across many
    // cells of the index, and far-off walls.
    const FillDescriptor styles[] = {descriptor(0, 0, 0xFFFFFFFF, 1), descriptor(2, 0xFFFFFFFF, 0xFF000000, 3)};
    std::vector<CHollowWall *> walls;
    int n = 0;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col, ++n) {
            const float x = col * 60.0f;
            const float y = row * 60.0f;
            const FillDescriptor &style = styles[(row * 7 + col * 3) % 5 == 0 ? 1 : 0];
            walls.push_back(&add(wall({x, y}, {x + 60, y}, 0xFF000000, style), n % 4));
            walls.push_back(&add(wall({x, y}, {x, y + 60}, 0xFF000000, style), (n + 1) % 4));
        }
    }
    walls.push_back(&add(wall({-10, 185}, {400, 185}), 2));
    walls.push_back(&add(wall({1.0e6f, 1.0e6f}, {1.0e6f + 80, 1.0e6f}), 7));
    walls.push_back(&add(wall({1.0e6f + 40, 1.0e6f - 40}, {1.0e6f + 40, 1.0e6f + 40}), 8));
    layers().enabledFlags[1] = 0;

    std::map<CHollowWall *, std::set<CHollowWall *>> walked;
    for (CHollowWall *w : walls)
        walked[w] = asSet(joinsOf(*w));
    int joins = 0;
    {
        const StoreJoinScope scope(layers());
        for (CHollowWall *w : walls) {
            EXPECT_EQ(asSet(CHollowWallJoins::Find(*w)), walked[w]);
            joins += int(walked[w].size());
        }
    }
    // The plan is joined (walls meet at every corner), not trivially empty.
    EXPECT_GT(joins, int(walls.size()));
    EXPECT_EQ(walked[walls.back()].size(), 1u);
}

TEST_F(HollowWallJoinTest, JoinedInsidesArePaintedWhereverTheyLieWhicheverWayTheWallsRun)
{
    // A star of walls through one point, drawn in every direction: after the paint, every point
    // well inside any wall's inside shows the fill and no outline.
    std::vector<CHollowWall *> walls;
    for (int i = 0; i < 12; ++i) {
        const double angle = 3.14159265358979 * i / 6.0 + 0.1;
        const PointF end(120 + float(80 * std::cos(angle)), 100 + float(80 * std::sin(angle)));
        walls.push_back(&add(i % 2 ? wall({120, 100}, end) : wall(end, {120, 100}), i % 3));
    }
    paintDrawing();
    int checked = 0;
    for (CHollowWall *w : walls) {
        const PointF a = w->GetPoints()[0];
        const PointF b = w->GetPoints()[1];
        const float length = std::hypot(b.X - a.X, b.Y - a.Y);
        const PointF across((a.Y - b.Y) / length, (b.X - a.X) / length);
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            for (float side : {-5.5f, 0.0f, 5.5f}) {
                const PointF p(a.X + (b.X - a.X) * t + across.X * side, a.Y + (b.Y - a.Y) * t + across.Y * side);
                EXPECT_EQ(at(int(std::lround(p.X)), int(std::lround(p.Y))), White) << p.X << "," << p.Y;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(HollowWallJoinTest, ASelectedJoiningWallKeepsItsHandlesOnTop)
{
    // The first wall starts inside the second, which is painted later and covers that handle with
    // its fill; the joined second wall puts the handle back on top.
    CHollowWall &under = add(wall({120, 100}, {220, 100}));
    add(wall({120, 20}, {120, 180}));
    under.Select(true);
    paintDrawing();
    for (const QPoint p : {QPoint(120, 100), QPoint(116, 96), QPoint(124, 104)})
        EXPECT_EQ(at(p.x(), p.y()), Black) << p.x() << "," << p.y();
}

} // namespace
