#include "ToolFixture.h"

#include "core/Settings.h"
#include "objects/AbstractWall.h"
#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "objects/SpecialLine.h"
#include "objects/Wall.h"
#include "support/LayerObjects.h"
#include "tools/ToolCode.h"
#include "tools/WallCommands.h"

#include <array>
#include <string>

using platform::PointF;

namespace
{
const platform::Pen WallPen(0xFF000000, 1.0f);
const platform::Brush WallFill(0xFFE0E0E0);
const platform::Font WallFont;

// A finished wall of type 18 or 27 from a to b, as a drawing read from a file holds it.
std::unique_ptr<CAbstractWall> makeWall(int type, PointF a, PointF b)
{
    std::unique_ptr<CAbstractWall> wall;
    if (type == 27)
        wall = std::make_unique<CHollowWall>(&WallPen, &WallFill, &WallFont, 1, true);
    else
        wall = std::make_unique<CWall>(&WallPen, &WallFill, &WallFont, 1, true);
    wall->AddPoint(a);
    wall->TrackPoint(b);
    EXPECT_TRUE(wall->FinishCreate(false));
    return wall;
}

void expectPoint(PointF actual, PointF expected, const std::string &label)
{
    EXPECT_NEAR(actual.X, expected.X, 0.001f) << label;
    EXPECT_NEAR(actual.Y, expected.Y, 0.001f) << label;
}

// The members of a group in drawing order, or the object alone.
std::vector<CDrawObject *> partsOf(CDrawObject *object)
{
    std::vector<CDrawObject *> parts;
    if (auto *group = dynamic_cast<CGroup *>(object))
        for (const auto &member : group->Members())
            parts.push_back(member.get());
    else
        parts.push_back(object);
    return parts;
}

template <class Kind> std::vector<Kind *> ofKind(const std::vector<CDrawObject *> &objects)
{
    std::vector<Kind *> found;
    for (CDrawObject *object : objects)
        if (auto *kind = dynamic_cast<Kind *>(object))
            found.push_back(kind);
    return found;
}
} // namespace

class WallToolFixture : public ToolFixture
{
protected:
    WallToolFixture()
    {
        settings().SnapWallEnds = true;
        settings().SnapWallDistance = 2.0f;
        settings().AutoDimensionLine = 1;
        store().lists[1] = std::make_unique<CLinkList>();
        store().enabledFlags.fill(1);
    }

    // Empties every layer between the cases of a table.
    void clearDrawing()
    {
        doc.selection().SelectionList.clear();
        doc.selection().ActiveObject = nullptr;
        for (auto &list : store().lists)
            if (list)
                list->DeleteObjects();
    }

    CAbstractWall &existing(int type, PointF a, PointF b, int slot = 0)
    {
        return addToLayer(store(), slot, makeWall(type, a, b));
    }

    // The continuous tool's corners: a press at each (with a move on the way), then the right
    // click at `last`.
    void run(int tool, const std::vector<QPoint> &corners, QPoint last, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        tools.SelectTool(tool);
        for (const QPoint &corner : corners) {
            moveHeld(corner + QPoint(3, 3));
            click(corner, m);
        }
        moveHeld(last + QPoint(3, 3));
        rightRelease(last, m, Qt::LeftButton);
    }
};

// A wall's press, its moves and its release catch an end of an existing wall of its own kind that
// lies strictly nearer than the snapping distance, on the displayed and enabled layers only.
TEST_F(WallToolFixture, NewWallEndsSnapOntoNearbyEndsOfTheirOwnKind)
{
    struct Case {
        const char *label;
        int tool;
        int existingType;
        PointF existingEnd; // the existing wall runs from (40, 100) to here
        bool snapping;
        int slot;
        bool slotShown;
        bool snaps;
    };
    const Case cases[] = {
        {"1.5 away snaps", ToolCode::Wall, 18, {101.5f, 100}, true, 0, true, true},
        {"2 away does not", ToolCode::Wall, 18, {102, 100}, true, 0, true, false},
        {"distance is Euclidean", ToolCode::Wall, 18, {101.2f, 101.2f}, true, 0, true, true},
        {"snapping off", ToolCode::Wall, 18, {101.5f, 100}, false, 0, true, false},
        {"hollow onto hollow", ToolCode::HollowWall, 27, {101.5f, 100}, true, 0, true, true},
        {"hollow ignores solid", ToolCode::HollowWall, 18, {101.5f, 100}, true, 0, true, false},
        {"solid ignores hollow", ToolCode::Wall, 27, {101.5f, 100}, true, 0, true, false},
        {"another shown layer", ToolCode::Wall, 18, {101.5f, 100}, true, 1, true, true},
        {"a hidden layer", ToolCode::Wall, 18, {101.5f, 100}, true, 1, false, false},
    };
    for (const Case &c : cases) {
        settings().SnapWallEnds = c.snapping;
        store().displayFlags[1] = c.slotShown ? 1 : 0;
        existing(c.existingType, {40, 100}, c.existingEnd, c.slot);
        // The far end of the drag catches the end of a second wall the same way.
        existing(c.existingType, {300, 250}, {c.existingEnd.X + 100, c.existingEnd.Y + 100}, c.slot);
        tools.SelectTool(c.tool);
        drag({100, 100}, {200, 200});
        const std::vector<CDrawObject *> drawn = objects();
        ASSERT_FALSE(drawn.empty()) << c.label;
        auto *wall = dynamic_cast<CAbstractWall *>(drawn.back());
        ASSERT_NE(wall, nullptr) << c.label;
        EXPECT_EQ(wall->GetType(), c.tool) << c.label;
        const PointF start = c.snaps ? c.existingEnd : PointF(100, 100);
        const PointF end = c.snaps ? PointF(c.existingEnd.X + 100, c.existingEnd.Y + 100) : PointF(200, 200);
        expectPoint(wall->Start(), start, c.label);
        expectPoint(wall->End(), end, c.label);
        clearDrawing();
    }
}

// A release that catches a wall end finishes there as it is: Shift does not move it off the end,
// and no automatic dimension is added; without a catch both apply.
TEST_F(WallToolFixture, AReleaseOnAWallEndSkipsTheConstraintAndTheDimension)
{
    settings().AutoDimensionLine = 0;
    settings().GroupWithObjects = 0;
    existing(18, {300, 30}, {201, 161});
    tools.SelectTool(ToolCode::Wall);
    drag({100, 100}, {200, 160}, Qt::ShiftModifier);
    std::vector<CDrawObject *> drawn = objects();
    ASSERT_EQ(drawn.size(), 2u);
    auto *wall = dynamic_cast<CWall *>(drawn[1]);
    ASSERT_NE(wall, nullptr);
    expectPoint(wall->End(), {201, 161}, "caught");

    drag({100, 200}, {200, 210}, Qt::ShiftModifier);
    drawn = objects();
    ASSERT_EQ(drawn.size(), 4u);
    wall = dynamic_cast<CWall *>(drawn[2]);
    ASSERT_NE(wall, nullptr);
    expectPoint(wall->End(), {200, 200}, "constrained level");
    EXPECT_EQ(drawn[3]->GetType(), 6);
}

// Each press of a continuous tool ends a segment and starts the next; the right click ends the last
// one and groups the run: three walls, or three groups of a wall and its dimension line when the
// dimensions are grouped with their objects. The run is one undo step back to the exact bytes.
TEST_F(WallToolFixture, AContinuousRunIsOneGroupAndOneUndoStep)
{
    struct Case {
        const char *label;
        int tool;
        int autoDimension;
        int groupWithObjects;
        size_t topLevel;   // objects on the layer after the run
        size_t runMembers; // members of the run's group
        size_t dimensions; // dimension lines in all
        int drawingMethod;
    };
    const Case cases[] = {
        {"solid, no dimensions", ToolCode::ContinuousWall, 1, 1, 1, 3, 0, 0},
        {"hollow, no dimensions", ToolCode::ContinuousHollowWall, 1, 1, 1, 3, 0, 0},
        {"dimensions grouped with each wall", ToolCode::ContinuousWall, 0, 1, 1, 3, 3, 0},
        {"dimensions left apart", ToolCode::ContinuousHollowWall, 0, 0, 4, 3, 3, 0},
        {"the click-twice method changes nothing", ToolCode::ContinuousWall, 1, 1, 1, 3, 0, 1},
    };
    for (const Case &c : cases) {
        settings().DrawingMethod = c.drawingMethod;
        settings().AutoDimensionLine = c.autoDimension;
        settings().GroupWithObjects = c.groupWithObjects;
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        run(c.tool, {{50, 50}, {150, 50}, {150, 150}}, {50, 150});
        EXPECT_FALSE(gesture().WallRunActive) << c.label;
        EXPECT_FALSE(gesture().Creating) << c.label;
        const std::vector<CDrawObject *> drawn = objects();
        ASSERT_EQ(drawn.size(), c.topLevel) << c.label;
        auto *group = dynamic_cast<CGroup *>(drawn.back());
        ASSERT_NE(group, nullptr) << c.label;
        EXPECT_TRUE(group->IsSelected()) << c.label;
        ASSERT_EQ(group->Members().size(), c.runMembers) << c.label;
        std::vector<CDrawObject *> walls;
        size_t dimensions = ofKind<CSpecialLine>(drawn).size();
        for (const auto &member : group->Members()) {
            const std::vector<CDrawObject *> parts = partsOf(member.get());
            dimensions += ofKind<CSpecialLine>(parts).size();
            for (CAbstractWall *wall : ofKind<CAbstractWall>(parts)) {
                EXPECT_EQ(wall->GetType(), c.tool == ToolCode::ContinuousWall ? 18 : 27) << c.label;
                walls.push_back(wall);
            }
        }
        EXPECT_EQ(dimensions, c.dimensions) << c.label;
        ASSERT_EQ(walls.size(), 3u) << c.label;
        // Members are kept in reverse order: the last segment comes first.
        std::vector<std::pair<PointF, PointF>> ends;
        for (CDrawObject *wall : walls)
            ends.emplace_back(static_cast<CAbstractWall *>(wall)->Start(), static_cast<CAbstractWall *>(wall)->End());
        std::sort(ends.begin(), ends.end(), [](const auto &x, const auto &y) {
            return std::tie(x.first.X, x.first.Y) < std::tie(y.first.X, y.first.Y);
        });
        expectPoint(ends[0].first, {50, 50}, c.label);
        expectPoint(ends[0].second, {150, 50}, c.label);
        expectPoint(ends[1].first, {150, 50}, c.label);
        expectPoint(ends[1].second, {150, 150}, c.label);
        expectPoint(ends[2].first, {150, 150}, c.label);
        expectPoint(ends[2].second, {50, 150}, c.label);

        EXPECT_EQ(doc.history().UndoCount(), steps + 1) << c.label;
        EXPECT_FALSE(doc.history().InEdit()) << c.label;
        ASSERT_TRUE(doc.history().Undo()) << c.label;
        EXPECT_EQ(saved(), before) << c.label;
    }
}

// The run's corners catch wall ends (every end that matches moves the point), Shift keeps a
// segment level, upright or diagonal from the last corner, and the right click that ends a hollow
// run also catches the ends of solid walls.
TEST_F(WallToolFixture, ContinuousCornersSnapAndConstrain)
{
    struct Case {
        const char *label;
        int tool;
        int existingType; // an existing wall from (300, 250) to (250, 200); 0 for none
        std::vector<QPoint> corners;
        QPoint last;
        bool shift;
        std::vector<PointF> expected; // the ends of the run, in order
    };
    const Case cases[] = {
        {"closes at its start",
         ToolCode::ContinuousHollowWall,
         0,
         {{50, 50}, {150, 50}, {150, 150}},
         {51, 51},
         false,
         {{50, 50}, {150, 50}, {150, 150}, {50, 50}}},
        {"a corner catches an end",
         ToolCode::ContinuousWall,
         18,
         {{50, 50}, {249, 201}},
         {50, 200},
         false,
         {{50, 50}, {250, 200}, {50, 200}}},
        {"a corner ignores another kind",
         ToolCode::ContinuousWall,
         27,
         {{50, 50}, {249, 201}},
         {50, 200},
         false,
         {{50, 50}, {249, 201}, {50, 200}}},
        {"a hollow run ends on a solid wall",
         ToolCode::ContinuousHollowWall,
         18,
         {{50, 50}},
         {249, 201},
         false,
         {{50, 50}, {250, 200}}},
        {"a solid run does not end on a hollow wall",
         ToolCode::ContinuousWall,
         27,
         {{50, 50}},
         {249, 201},
         false,
         {{50, 50}, {249, 201}}},
        {"Shift from the last corner",
         ToolCode::ContinuousWall,
         0,
         {{50, 50}, {150, 60}},
         {160, 140},
         true,
         {{50, 50}, {150, 50}, {150, 140}}},
    };
    for (const Case &c : cases) {
        if (c.existingType)
            existing(c.existingType, {300, 250}, {250, 200});
        run(c.tool, c.corners, c.last, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        const std::vector<CDrawObject *> drawn = objects();
        ASSERT_FALSE(drawn.empty()) << c.label;
        // The group draws the run in the order it was drawn.
        const std::vector<CDrawObject *> parts = partsOf(drawn.back());
        const std::vector<CAbstractWall *> walls = ofKind<CAbstractWall>(parts);
        ASSERT_EQ(walls.size(), c.expected.size() - 1) << c.label;
        for (size_t i = 0; i < walls.size(); ++i) {
            expectPoint(walls[i]->Start(), c.expected[i], std::string(c.label) + " start " + std::to_string(i));
            expectPoint(walls[i]->End(), c.expected[i + 1], std::string(c.label) + " end " + std::to_string(i));
        }
        clearDrawing();
    }
}

// Choosing a tool in the middle of a run drops the segment being drawn and keeps the finished
// ones, ungrouped, as one undo step.
TEST_F(WallToolFixture, ChoosingAToolEndsTheRun)
{
    const QByteArray before = saved();
    tools.SelectTool(ToolCode::ContinuousWall);
    click({50, 50});
    moveHeld({150, 50});
    click({150, 50});
    click({150, 150});
    moveHeld({100, 200});
    tools.SelectTool(ToolCode::Pointer);
    EXPECT_FALSE(gesture().WallRunActive);
    EXPECT_TRUE(gesture().WallRunList.empty());
    EXPECT_FALSE(gesture().Creating);
    const std::vector<CDrawObject *> drawn = objects();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->GetType(), 18);
    EXPECT_EQ(drawn[1]->GetType(), 18);
    EXPECT_FALSE(doc.history().InEdit());
    ASSERT_TRUE(doc.history().Undo());
    EXPECT_EQ(saved(), before);
}

// The dimension line of a line or wall lies the gap away on the chosen side (for hollow kinds the
// gap grows by half the band), runs the object's length and takes its angle; a rectangle's two lie
// along its second point's edges (or its first point's), outside or inside it. All have triangle
// heads and, with the fixed width, a pen of width 1.
TEST_F(WallToolFixture, AutomaticDimensionLinesLieAtTheGapOnTheChosenSide)
{
    struct Line {
        PointF from, to;
        float angle;
    };
    struct Case {
        const char *label;
        int tool;
        QPoint from, to;
        int position;     // DimensionPos
        int rectPosition; // DimensionPosRect
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {"horizontal line above", ToolCode::Line, {100, 100}, {200, 100}, 0, 1, {{{100, 80}, {200, 80}, 0}}},
        {"horizontal line below", ToolCode::Line, {100, 100}, {200, 100}, 1, 1, {{{100, 120}, {200, 120}, 0}}},
        {"vertical line left", ToolCode::Line, {100, 50}, {100, 150}, 0, 1, {{{80, 50}, {80, 150}, 90}}},
        {"vertical line right", ToolCode::Line, {100, 50}, {100, 150}, 1, 1, {{{120, 50}, {120, 150}, 90}}},
        {"45 degrees", ToolCode::Line, {100, 100}, {200, 200}, 0, 1, {{{86, 114}, {186, 214}, 45}}},
        {"135 degrees", ToolCode::Line, {100, 200}, {200, 100}, 0, 1, {{{86, 186}, {186, 86}, 135}}},
        {"wall", ToolCode::Wall, {100, 100}, {200, 100}, 0, 1, {{{100, 80}, {200, 80}, 0}}},
        {"hollow wall: half the band more",
         ToolCode::HollowWall,
         {100, 100},
         {200, 100},
         1,
         1,
         {{{100, 125}, {200, 125}, 0}}},
        {"hollow line: half its band more",
         ToolCode::HollowLine,
         {100, 50},
         {100, 150},
         0,
         1,
         {{{77, 50}, {77, 150}, 90}}},
        {"rectangle outside, below right",
         ToolCode::Rectangle,
         {100, 100},
         {200, 160},
         1,
         1,
         {{{100, 180}, {200, 180}, 0}, {{220, 100}, {220, 160}, 90}}},
        {"rectangle inside, below right",
         ToolCode::Rectangle,
         {100, 100},
         {200, 160},
         1,
         0,
         {{{100, 140}, {200, 140}, 0}, {{180, 100}, {180, 160}, 90}}},
        {"rounded rectangle outside, above left",
         ToolCode::RoundRectangle,
         {100, 100},
         {200, 160},
         0,
         1,
         {{{100, 80}, {200, 80}, 0}, {{80, 100}, {80, 160}, 90}}},
    };
    settings().AutoDimensionLine = 0;
    settings().GroupWithObjects = 0;
    settings().FixedLineWidth = 1;
    settings().DefaultDimensionGap = 20;
    settings().HollowWallThickness = 10.5f;
    settings().HollowLineThickness = 6.0f;
    drawingAttributes().CurrentPen = platform::Pen(0xFF0000FF, 3.0f);
    for (const Case &c : cases) {
        settings().DimensionPos = c.position;
        settings().DimensionPosRect = c.rectPosition;
        tools.SelectTool(c.tool);
        drag(c.from, c.to);
        const std::vector<CDrawObject *> drawn = objects();
        ASSERT_EQ(drawn.size(), 1 + c.expected.size()) << c.label;
        EXPECT_EQ(drawn[0]->GetType(), c.tool) << c.label;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            auto *line = dynamic_cast<CSpecialLine *>(drawn[1 + i]);
            ASSERT_NE(line, nullptr) << c.label;
            expectPoint(line->Start(), c.expected[i].from, c.label);
            expectPoint(line->End(), c.expected[i].to, c.label);
            EXPECT_NEAR(line->GetAngle(), c.expected[i].angle, 0.001f) << c.label;
            EXPECT_EQ(line->GetStartCap(), 1) << c.label;
            EXPECT_EQ(line->GetEndCap(), 1) << c.label;
            EXPECT_EQ(line->GetPen()->GetWidth(), 1.0f) << c.label;
            EXPECT_EQ(line->GetPen()->GetColor(), 0xFF0000FFu) << c.label;
            EXPECT_TRUE(line->IsComplete()) << c.label;
        }
        clearDrawing();
    }
}

// Grouped with their object, the dimension lines and the object become one group on the current
// layer, nothing stays selected, and the drawing is still one undo step back to its bytes. Without
// the preference nothing is added, and the object stays the active one.
TEST_F(WallToolFixture, DimensionLinesGroupWithTheirObject)
{
    settings().GroupWithObjects = 1;
    for (const int autoDimension : {0, 1}) {
        settings().AutoDimensionLine = autoDimension;
        const QByteArray before = saved();
        tools.SelectTool(ToolCode::Rectangle);
        drag({100, 100}, {200, 160});
        const std::vector<CDrawObject *> drawn = objects();
        ASSERT_EQ(drawn.size(), 1u) << autoDimension;
        EXPECT_TRUE(doc.selection().SelectionList.empty()) << autoDimension;
        EXPECT_FALSE(drawn[0]->IsSelected()) << autoDimension;
        if (autoDimension == 0) {
            auto *group = dynamic_cast<CGroup *>(drawn[0]);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(ofKind<CSpecialLine>(partsOf(group)).size(), 2u);
            EXPECT_EQ(partsOf(group).size(), 3u);
            EXPECT_EQ(doc.selection().ActiveObject, nullptr);
        } else {
            EXPECT_EQ(drawn[0]->GetType(), 9);
            EXPECT_EQ(doc.selection().ActiveObject, drawn[0]);
        }
        ASSERT_TRUE(doc.history().Undo()) << autoDimension;
        EXPECT_EQ(saved(), before) << autoDimension;
    }
}

// Scale with Ctrl switches the dimension line of the active wall, or of every selected wall when
// none is active, as one undo step; with no wall in hand it changes nothing.
TEST_F(WallToolFixture, CtrlScaleSwitchesTheDimensionsOfTheWallsInHand)
{
    struct Case {
        const char *label;
        int active;                // index into the objects below, -1 for none
        std::vector<int> selected; // indices
        bool handled;
        std::array<bool, 3> shown; // the three walls' dimensions afterwards
    };
    const Case cases[] = {
        {"the active wall only", 1, {0, 1}, true, {false, true, false}},
        {"every selected wall", -1, {0, 1, 3}, true, {true, true, false}},
        {"an active box", 3, {0, 3}, false, {false, false, false}},
        {"nothing in hand", -1, {}, false, {false, false, false}},
    };
    existing(18, {50, 50}, {150, 50});
    existing(27, {50, 100}, {150, 100});
    existing(18, {50, 150}, {150, 150});
    addBox(0, {200, 50}, {250, 100});
    for (const Case &c : cases) {
        // An undo puts a copy of the drawing in place: the objects are looked up again.
        const std::vector<CDrawObject *> all = objects();
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        Selection &selection = doc.selection();
        selection.ActiveObject = c.active < 0 ? nullptr : all[size_t(c.active)];
        selection.SelectionList.clear();
        for (int i : c.selected)
            selection.SelectionList.push_back(all[size_t(i)]);
        EXPECT_EQ(WallCommands::ToggleDimensions(tools.context()), c.handled) << c.label;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<CAbstractWall *>(all[i])->ShowsDimension(), c.shown[i]) << c.label << i;
        EXPECT_EQ(doc.history().UndoCount(), steps + (c.handled ? 1 : 0)) << c.label;
        if (c.handled)
            ASSERT_TRUE(doc.history().Undo()) << c.label;
        EXPECT_EQ(saved(), before) << c.label;
        selection.SelectionList.clear();
        selection.ActiveObject = nullptr;
    }
}
