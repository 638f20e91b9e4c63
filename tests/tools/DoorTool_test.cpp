#include "ToolFixture.h"

#include "core/CommandId.h"
#include "core/RecordingUi.h"
#include "core/Settings.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "objects/AbstractWall.h"
#include "objects/Arc.h"
#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "objects/Line.h"
#include "objects/Wall.h"
#include "support/LayerObjects.h"
#include "tools/DoorTool.h"
#include "tools/ToolCode.h"

#include <cmath>
#include <string>

using platform::PointF;

namespace
{
const platform::Pen WallPen(0xFF000000, 1.0f);
const platform::Brush WallFill(0xFFE0E0E0);
const platform::Font WallFont;

std::unique_ptr<CAbstractWall> makeWall(int type, PointF a, PointF b)
{
    std::unique_ptr<CAbstractWall> wall;
    if (type == 27) {
        auto hollow = std::make_unique<CHollowWall>(&WallPen, &WallFill, &WallFont, 1, true);
        hollow->SetThickness(8.0f);
        wall = std::move(hollow);
    } else {
        wall = std::make_unique<CWall>(&WallPen, &WallFill, &WallFont, 1, true);
    }
    wall->AddPoint(a);
    wall->TrackPoint(b);
    EXPECT_TRUE(wall->FinishCreate(false));
    return wall;
}

void expectPoint(PointF actual, PointF expected, const std::string &label)
{
    EXPECT_NEAR(actual.X, expected.X, 0.01f) << label;
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f) << label;
}

std::vector<CAbstractWall *> wallsOf(const CGroup &group)
{
    std::vector<CAbstractWall *> walls;
    for (const auto &member : group.Members())
        if (auto *wall = dynamic_cast<CAbstractWall *>(member.get()))
            walls.push_back(wall);
    return walls;
}
} // namespace

class DoorToolFixture : public ToolFixture
{
protected:
    DoorToolFixture() : scope(recorder) { store().enabledFlags.fill(1); }

    CAbstractWall &wall(int type, PointF a, PointF b) { return addToLayer(store(), 0, makeWall(type, a, b)); }
    CDoorTool &door() { return *static_cast<CDoorTool *>(tools.Tool(ToolCode::Door)); }
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const RecordedMessage &m : recorder.messages())
            texts.push_back(m.text);
        return texts;
    }

    RecordingUi recorder;
    UiScope scope;
};

// Two clicks on a wall, in either order and a little off its centre line, cut the opening between
// their feet on the line: the wall becomes a group of the piece from its start and the piece from
// its end, of the wall's kind and thickness, in its place; Undo gives back the exact bytes.
TEST_F(DoorToolFixture, TwoClicksCutAnOpeningBetweenTwoPieces)
{
    struct Case {
        const char *label;
        int type;
        QPoint first, second;
    };
    const Case cases[] = {
        {"near point first", 18, {185, 101}, {215, 99}},
        {"far point first", 18, {215, 100}, {185, 100}},
        {"hollow wall", 27, {185, 102}, {215, 98}},
    };
    for (const Case &c : cases) {
        store().lists[0]->DeleteObjects();
        wall(c.type, {100, 100}, {300, 100});
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        tools.SelectTool(ToolCode::Door);
        click(c.first);
        ASSERT_TRUE(door().FirstPoint()) << c.label;
        EXPECT_EQ(objects().size(), 1u) << c.label;
        click(c.second);
        EXPECT_FALSE(door().FirstPoint()) << c.label;
        EXPECT_TRUE(messages().empty()) << c.label;
        ASSERT_EQ(objects().size(), 1u) << c.label;
        auto *group = dynamic_cast<CGroup *>(objects()[0]);
        ASSERT_NE(group, nullptr) << c.label;
        const std::vector<CAbstractWall *> pieces = wallsOf(*group);
        ASSERT_EQ(pieces.size(), 2u) << c.label;
        ASSERT_EQ(group->Members().size(), 2u) << c.label;
        // Kept in reverse: the piece from the wall's end comes first.
        expectPoint(pieces[1]->Start(), {100, 100}, c.label);
        expectPoint(pieces[1]->End(), {185, 100}, c.label);
        expectPoint(pieces[0]->Start(), {300, 100}, c.label);
        expectPoint(pieces[0]->End(), {215, 100}, c.label);
        for (CAbstractWall *piece : pieces) {
            EXPECT_EQ(piece->GetType(), c.type) << c.label;
            EXPECT_EQ(piece->WallEnd(), 0) << c.label;
            if (auto *hollow = dynamic_cast<CHollowWall *>(piece))
                EXPECT_EQ(hollow->Thickness(), 8.0f) << c.label;
        }
        EXPECT_EQ(doc.history().UndoCount(), steps + 1) << c.label;
        ASSERT_TRUE(doc.history().Undo()) << c.label;
        EXPECT_EQ(saved(), before) << c.label;
    }
}

// An opening that reaches an end of the wall shortens it in place; one from end to end changes
// nothing and leaves no undo step.
TEST_F(DoorToolFixture, AnOpeningAtAnEndShortensTheWall)
{
    struct Case {
        const char *label;
        QPoint first, second;
        bool changes;
        PointF start, end;
    };
    const Case cases[] = {
        {"to the end", {250, 100}, {300, 100}, true, {100, 100}, {250, 100}},
        {"from the start", {100, 100}, {160, 100}, true, {160, 100}, {300, 100}},
        {"end first", {300, 100}, {250, 100}, true, {100, 100}, {250, 100}},
        {"the whole wall", {100, 100}, {300, 100}, false, {100, 100}, {300, 100}},
    };
    for (const Case &c : cases) {
        store().lists[0]->DeleteObjects();
        CAbstractWall &cut = wall(18, {100, 100}, {300, 100});
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        tools.SelectTool(ToolCode::Door);
        click(c.first);
        click(c.second);
        ASSERT_EQ(objects().size(), 1u) << c.label;
        ASSERT_EQ(objects()[0], &cut) << c.label;
        expectPoint(cut.Start(), c.start, c.label);
        expectPoint(cut.End(), c.end, c.label);
        EXPECT_TRUE(cut.IsComplete()) << c.label;
        EXPECT_EQ(doc.history().UndoCount(), steps + (c.changes ? 1 : 0)) << c.label;
        if (c.changes) {
            EXPECT_LT(cut.GetBounds().Width, 160.0f) << c.label;
            ASSERT_TRUE(doc.history().Undo()) << c.label;
        }
        EXPECT_EQ(saved(), before) << c.label;
    }
}

// A wall inside a group is found through the group and replaced there by the group of its pieces;
// the outer group stays where it is and takes the new boxes.
TEST_F(DoorToolFixture, AWallInsideAGroupIsCutInPlace)
{
    CGroup::MemberList members;
    members.push_back(makeWall(27, {100, 100}, {300, 100}));
    members.push_back(makeWall(27, {300, 100}, {300, 250}));
    auto outer = std::make_unique<CGroup>();
    outer->SetMembers(members);
    CGroup &group = addToLayer(store(), 0, std::move(outer));
    const QByteArray before = saved();

    tools.SelectTool(ToolCode::Door);
    click({300, 200});
    click({300, 160});
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(objects().size(), 1u);
    ASSERT_EQ(objects()[0], &group);
    ASSERT_EQ(group.Members().size(), 2u);
    auto *inner = dynamic_cast<CGroup *>(group.Members()[0].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->HasFlag(ObjectFlags::Grouped));
    const std::vector<CAbstractWall *> pieces = wallsOf(*inner);
    ASSERT_EQ(pieces.size(), 2u);
    expectPoint(pieces[1]->End(), {300, 160}, "upper piece");
    expectPoint(pieces[0]->End(), {300, 200}, "lower piece");
    // A click in the opening now finds no wall.
    click({300, 180});
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Please click on a wall")});
    ASSERT_TRUE(doc.history().Undo());
    EXPECT_EQ(saved(), before);
}

// The refusals: a click on no wall, a second click on another wall, and with Snap to Grid a click
// whose grid point is off the (diagonal) wall, which also forgets the first click's wall.
TEST_F(DoorToolFixture, ClicksThatCannotCutAreRefusedWithAMessage)
{
    struct Case {
        const char *label;
        bool grid;
        std::vector<QPoint> clicks;
        const char *message;
        bool firstPointLeft;
    };
    const Case cases[] = {
        {"no wall", false, {{50, 250}}, "Please click on a wall", false},
        {"another wall", false, {{150, 80}, {150, 200}}, "Please click on the same wall again", true},
        {"grid point off a diagonal wall", true, {{205, 183}}, "Wall is not on the grid at this point.", false},
        {"second grid point off the wall",
         true,
         {{165, 162}, {205, 183}},
         "Wall is not on the grid at this point.",
         true},
    };
    drawingState().HGridSpacing = drawingState().VGridSpacing = 40;
    wall(18, {80, 80}, {320, 80});
    wall(18, {80, 200}, {320, 200});
    // On the grid point (160, 160), off (200, 200).
    wall(18, {80, 120}, {240, 200});
    for (const Case &c : cases) {
        recorder.clear();
        if (view->IsSnapToGrid() != c.grid)
            view->OnCommand(CommandId::SnapToGrid);
        tools.SelectTool(ToolCode::Door);
        for (const QPoint &at : c.clicks)
            click(at);
        EXPECT_EQ(messages(), std::vector<QString>{QString::fromLatin1(c.message)}) << c.label;
        EXPECT_EQ(bool(door().FirstPoint()), c.firstPointLeft) << c.label;
        EXPECT_EQ(objects().size(), 3u) << c.label;
    }
}

// Hovering over a wall shows the foot of the pointer on its centre line; off the wall, or where
// the grid point is off the wall, nothing. The first click is marked in red in the view.
TEST_F(DoorToolFixture, TheHoverMarkAndTheFirstPointShowWhereClicksTakeEffect)
{
    drawingState().HGridSpacing = drawingState().VGridSpacing = 40;
    wall(27, {100, 80}, {300, 80});
    wall(18, {100, 200}, {200, 250});
    tools.SelectTool(ToolCode::Door);
    moveFree({150, 82});
    ASSERT_TRUE(door().HoverPoint());
    expectPoint(*door().HoverPoint(), {150, 80}, "over the wall");
    moveFree({150, 150});
    EXPECT_FALSE(door().HoverPoint());
    view->OnCommand(CommandId::SnapToGrid);
    // The nearest grid point, (160, 240), is off the diagonal wall.
    moveFree({171, 236});
    EXPECT_FALSE(door().HoverPoint());
    moveFree({166, 79});
    ASSERT_TRUE(door().HoverPoint());
    expectPoint(*door().HoverPoint(), {160, 80}, "from the grid");
    view->OnCommand(CommandId::SnapToGrid);

    click({250, 80});
    moveFree({150, 150});
    const QImage shown = grab();
    const QPointF at = QPointF(view->DrawingToWindow({250, 80}).X, view->DrawingToWindow({250, 80}).Y);
    EXPECT_EQ(shown.pixel(at.toPoint()), 0xFFFF0000u);
}

// A first click belongs to the drawing it was made on: a new drawing or a tool choice forgets it.
TEST_F(DoorToolFixture, ANewDrawingOrToolForgetsTheFirstClick)
{
    for (const bool newDrawing : {true, false}) {
        tools.SelectTool(ToolCode::Door);
        wall(18, {100, 100}, {300, 100});
        click({150, 100});
        ASSERT_TRUE(door().FirstPoint());
        if (newDrawing) {
            auto store = std::make_unique<CLayers>();
            store->lists[0] = std::make_unique<CLinkList>();
            store->displayFlags.fill(1);
            store->enabledFlags.fill(1);
            doc.SetStore(std::move(store));
        } else {
            tools.SelectTool(ToolCode::Door);
        }
        EXPECT_FALSE(door().FirstPoint()) << newDrawing;
    }
}

// With the preference on, the group of the pieces also holds the door: a leaf as wide as the
// opening standing square to the wall at the first click, and the quarter circle from its free end
// to the other side of the opening.
TEST_F(DoorToolFixture, TheDoorIsDrawnInTheOpeningWhenAsked)
{
    settings().DrawDoorInOpenings = true;
    struct Case {
        const char *label;
        PointF a, b; // the wall
        QPoint hinge, latch;
        PointF leafEnd;
    };
    const Case cases[] = {
        {"level, hinge on the left", {100, 100}, {300, 100}, {185, 100}, {215, 100}, {185, 70}},
        {"level, hinge on the right", {100, 100}, {300, 100}, {215, 100}, {185, 100}, {215, 130}},
        {"upright", {100, 50}, {100, 250}, {100, 100}, {100, 140}, {140, 100}},
    };
    for (const Case &c : cases) {
        store().lists[0]->DeleteObjects();
        wall(18, c.a, c.b);
        const QByteArray before = saved();
        tools.SelectTool(ToolCode::Door);
        click(c.hinge);
        click(c.latch);
        ASSERT_EQ(objects().size(), 1u) << c.label;
        auto *group = dynamic_cast<CGroup *>(objects()[0]);
        ASSERT_NE(group, nullptr) << c.label;
        EXPECT_EQ(wallsOf(*group).size(), 2u) << c.label;
        CLine *leaf = nullptr;
        CArc *swing = nullptr;
        for (const auto &member : group->Members()) {
            if (auto *line = dynamic_cast<CLine *>(member.get()))
                leaf = line;
            if (auto *arc = dynamic_cast<CArc *>(member.get()))
                swing = arc;
        }
        ASSERT_NE(leaf, nullptr) << c.label;
        ASSERT_NE(swing, nullptr) << c.label;
        const PointF hinge(float(c.hinge.x()), float(c.hinge.y()));
        const PointF latch(float(c.latch.x()), float(c.latch.y()));
        expectPoint(leaf->Start(), hinge, c.label);
        expectPoint(leaf->End(), c.leafEnd, c.label);
        // The swing's box spans the leaf's free end and the latch side.
        const platform::RectF box = swing->GetBounds();
        EXPECT_NEAR(box.X, std::min({hinge.X, latch.X, c.leafEnd.X}), 1.5f) << c.label;
        EXPECT_NEAR(box.GetRight(), std::max({hinge.X, latch.X, c.leafEnd.X}), 1.5f) << c.label;
        EXPECT_NEAR(box.Y, std::min({hinge.Y, latch.Y, c.leafEnd.Y}), 1.5f) << c.label;
        EXPECT_NEAR(box.GetBottom(), std::max({hinge.Y, latch.Y, c.leafEnd.Y}), 1.5f) << c.label;
        ASSERT_TRUE(doc.history().Undo()) << c.label;
        EXPECT_EQ(saved(), before) << c.label;
    }
}
