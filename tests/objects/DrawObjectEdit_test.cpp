/*
 * Tests the shared drawing-object behaviour through CTestBox, a box-shaped kind, and the makeBox
 * helper. Creation is driven by AddPoint, AddVertex and TrackPoint and ends with FinishCreate;
 * later tests cover copies, sessions, bounds with size read-outs, rotation, flipping, corner and
 * point handles, hit tests, the kind flags that gate attribute setters, the ghost pen that follows
 * the object's pen, selection state and cloning. The fixture installs a recording UI for the
 * test's lifetime so beeps can be counted.
 */
#include "TestBox.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "measure/UnitUtils.h"
#include "objects/ObjectFlags.h"
#include "support/ExpectRect.h"
#include "support/Listed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace platform;

namespace
{

class DrawObjectTest : public ::testing::Test
{
protected:
    ProcessState processState;
    RecordingUi recorder;
    // Declared after recorder because the scope takes it by reference; members are built in
    // declaration order, so swapping them would hand over an unconstructed recorder.
    UiScope scope{recorder};
};

TEST_F(DrawObjectTest, FreshObjectsTakeTheirDefaults)
{
    const Pen pen(0xFF00FF00, 4.0f);
    CTestBox plain;
    CTestBox attributed(&pen, nullptr);
    CTestBox noPen(nullptr, nullptr);
    // A default box is of the kind that takes no font and starts with two defining points, both at
    // (0, 0).
    EXPECT_EQ(plain.flags(), ObjectFlags::NoFont);
    EXPECT_EQ(plain.GetPoints().size(), 2u);
    // The ghost pen is inset grey; its width is 1 for a default box, follows the given pen (4)
    // when one is supplied, and is 0.01 when the pen is explicitly null.
    EXPECT_EQ(plain.GetGhostPen().GetColor(), 0xFF808080u);
    EXPECT_EQ(plain.GetGhostPen().GetWidth(), 1.0f);
    EXPECT_EQ(plain.GetGhostPen().GetAlignment(), PenAlignmentInset);
    EXPECT_EQ(attributed.GetGhostPen().GetWidth(), 4.0f);
    EXPECT_EQ(noPen.GetGhostPen().GetWidth(), 0.01f);
    EXPECT_EQ(plain.GetTypeName(), QStringLiteral("NULL-VOID"));
}

TEST_F(DrawObjectTest, LiveCountFollowsConstructionAndDestruction)
{
    const int before = CDrawObject::liveCount();
    {
        auto box = makeBox(0, 0, 10, 10);
        // Clone makes a second live object, so two are counted until both go out of scope.
        std::unique_ptr<CDrawObject> copy = box->Clone();
        EXPECT_EQ(CDrawObject::liveCount(), before + 2);
    }
    EXPECT_EQ(CDrawObject::liveCount(), before);
}

TEST_F(DrawObjectTest, FinishCreateRefusesAnEmptyAreaWithABeep)
{
    struct Case {
        const char *label;
        PointF a, b;
        bool complete;
        RectF bounds;
    };
    // The first drag is normalised: (100, 100) to (50, 80) gives x 50, y 80, width 50, height 20.
    // Every other case has a zero width or height, so it is refused with one beep, yet its bounds
    // are still recorded.
    const Case cases[] = {
        {"dragged box", {100, 100}, {50, 80}, true, {50, 80, 50, 20}},
        // 100 + 1e-6 rounds back to 100 once the path stores it.
        {"both points at x = 100", {100, 10}, {100, 60}, false, {100, 10, 0, 50}},
        {"click without drag far from the origin", {100, 100}, {100, 100}, false, {100, 100, 0, 0}},
        {"horizontal drag", {40, 70}, {90, 70}, false, {40, 70, 50, 0}},
    };
    for (const Case &c : cases) {
        recorder.clear();
        CTestBox box;
        box.AddPoint(c.a);
        box.TrackPoint(c.b);
        EXPECT_EQ(box.FinishCreate(true), c.complete) << c.label;
        EXPECT_EQ(box.IsComplete(), c.complete) << c.label;
        EXPECT_EQ(recorder.beeps(), c.complete ? 0 : 1) << c.label;
        EXPECT_EQ(box.GetBounds(), c.bounds) << c.label;
    }
}

TEST_F(DrawObjectTest, FinishCreateOfACompleteObjectAnswersAtOnce)
{
    auto box = makeBox(0, 0, 10, 10);
    // A complete object needs no defining points: FinishCreate answers true at once, leaves the
    // path alone and does not beep.
    const Path before = box->GetPath();
    box->ClearPoints();
    EXPECT_TRUE(box->FinishCreate(true));
    EXPECT_EQ(box->GetPath(), before);
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_F(DrawObjectTest, FinishCreateWithoutPointsFailsInsteadOfReadingThem)
{
    CTestBox box;
    // Clearing leaves no points at all, so FinishCreate must refuse rather than index into an
    // empty list.
    box.ClearPoints();
    EXPECT_FALSE(box.FinishCreate(true));
    EXPECT_EQ(recorder.beeps(), 1);
}

TEST_F(DrawObjectTest, FinishCreateTextClosesTheDefiningPoints)
{
    CTestBox box;
    box.AddPoint({10, 10});
    box.AddVertex({50, 10});
    box.AddVertex({10, 40});
    // AddPoint plus two AddVertex calls count three points; the bounds come from the last two,
    // (50, 10) and (10, 40), giving (10, 10, 40, 30).
    EXPECT_EQ(box.GetPointCount(), 3);
    EXPECT_EQ(box.GetBounds(), RectF(10, 10, 40, 30)) << "the bounds of the last two defining points";
    EXPECT_TRUE(box.FinishCreateText(QString()));
    EXPECT_TRUE(box.GetPoints().empty());
    // The three points become a closed figure: three path points, the last carrying the close
    // flag.
    EXPECT_EQ(box.GetPath().GetPointCount(), 3);
    EXPECT_EQ(box.GetPath().Types().back() & PathPointTypeCloseSubpath, PathPointTypeCloseSubpath);
}

// The defining points at every stage of a creation survive the copy undo keeps and the session it
// stores, and a copy's points are its own: a later drag of the original leaves them alone.
TEST_F(DrawObjectTest, DefiningPointsSurviveCopiesAndSessionsAtEveryStage)
{
    struct Case {
        const char *label;
        std::function<void(CTestBox &)> reach;
        std::vector<PointF> points;
    };
    // After clicked vertices the list ends with a duplicate of the last vertex, the rubber-band
    // point that starts where the last click was; after ClearPoints or a finished creation the
    // list is empty.
    const Case cases[] = {
        {"fresh", [](CTestBox &) {}, {{0, 0}, {0, 0}}},
        {"pressed",
         [](CTestBox &b) {
             b.AddPoint({7, 8});
         },
         {{7, 8}, {0, 0}}},
        {"dragging",
         [](CTestBox &b) {
             b.AddPoint({7, 8});
             b.TrackPoint({30, 40});
         },
         {{7, 8}, {30, 40}}},
        {"clicked vertices",
         [](CTestBox &b) {
             b.AddPoint({1, 1});
             b.AddVertex({9, 1});
             b.AddVertex({9, 9});
         },
         {{1, 1}, {9, 1}, {9, 9}, {9, 9}}},
        {"cleared", [](CTestBox &b) { b.ClearPoints(); }, {}},
        {"finished",
         [](CTestBox &b) {
             b.AddPoint({7, 8});
             b.TrackPoint({30, 40});
             b.FinishCreate(false);
         },
         {}},
    };
    for (const Case &c : cases) {
        CTestBox box;
        c.reach(box);
        ASSERT_EQ(Listed(box.GetPoints()), c.points) << c.label;
        // Taken before the session is written, as undo would keep it.
        std::unique_ptr<CDrawObject> copy = box.ExactCopy();

        QByteArray session;
        {
            QBuffer buffer(&session);
            buffer.open(QIODevice::WriteOnly);
            CFile file(&buffer);
            ASSERT_TRUE(box.SaveSession(file)) << c.label;
        }
        CTestBox restored;
        // The object to restore already has a point, so loading must replace its points, not add
        // to them.
        restored.AddPoint({99, 99});
        {
            QBuffer buffer(&session);
            buffer.open(QIODevice::ReadOnly);
            CFile file(&buffer);
            ASSERT_TRUE(restored.LoadSession(file)) << c.label;
        }

        // Dragging the original further after the copy and the save must not reach the copy's or
        // the restored object's points.
        if (!box.IsComplete()) {
            box.AddPoint({500, 600});
            box.TrackPoint({700, 800});
        }
        EXPECT_EQ(Listed(copy->GetPoints()), c.points) << c.label;
        EXPECT_EQ(Listed(restored.GetPoints()), c.points) << c.label;
        EXPECT_EQ(restored.GetPointCount(), copy->GetPointCount()) << c.label;
    }
}

TEST_F(DrawObjectTest, TrackPointRaisesTheReadoutsAndWidensTheRepaintArea)
{
    // At zoom 2 the read-out labels are half as large in drawing units.
    viewState().ZoomFactor = 2.0f;
    CTestBox box;
    box.AddPoint({10, 20});
    box.TrackPoint({110, 70});
    EXPECT_EQ(box.GetPointCount(), 1) << "the rubber-band point is not counted";
    EXPECT_EQ(box.GetWidthText(), FormatLength(100, 16));
    EXPECT_EQ(box.GetHeightText(), FormatLength(50, 16));
    // The bounds grow right by the height label's width (4.84 per character, halved for zoom 2)
    // and down by half of 11.5, so the height becomes 50 + 5.75 = 55.75.
    const float labelWidth = 4.84f * float(box.GetHeightText().size()) / 2.0f;
    const float right = std::max(110.0f, 110.0f + labelWidth);
    EXPECT_EQ(box.GetBounds(), RectF(10, 20, right - 10, std::max(50.0f, 50.0f + 11.5f / 2.0f)));

    // With read-outs off there is no text and the bounds are exactly the dragged 100 × 50.
    settings().ShowDimensions = false;
    CTestBox quiet;
    quiet.AddPoint({10, 20});
    quiet.TrackPoint({110, 70});
    EXPECT_TRUE(quiet.GetWidthText().isEmpty());
    EXPECT_EQ(quiet.GetBounds(), RectF(10, 20, 100, 50));
}

TEST_F(DrawObjectTest, RefreshBoundsKeepsThePositionOfAZeroExtent)
{
    CTestBox box;
    box.SetBounds(RectF(1, 2, 3, 4));
    Path line;
    line.AddLine(PointF(10, 50), PointF(90, 50));
    box.SetPath(line);
    // The line from (10, 50) to (90, 50) has zero height: the width becomes 80 but the earlier
    // position (1, 2) is kept instead of the path's (10, 50).
    box.RefreshBounds();
    EXPECT_EQ(box.GetBounds(), RectF(1, 2, 80, 0));

    Path rectangle;
    rectangle.AddRectangle(RectF(10, 20, 30, 40));
    box.SetPath(rectangle);
    box.RefreshBounds();
    EXPECT_EQ(box.GetBounds(), RectF(10, 20, 30, 40));
}

TEST_F(DrawObjectTest, RotateKeepsTheAngleWithinAFullTurn)
{
    struct Case {
        float first, second, angle;
    };
    // The sum is reduced by full turns and keeps its sign: 200 + 200 = 400 becomes 40, -400
    // becomes -40, 360 becomes 0, and 359.5 is already less than a turn.
    const Case cases[] = {{200, 200, 40}, {-200, -200, -40}, {180, 180, 0}, {359, 0.5f, 359.5f}, {90, -90, 0}};
    for (const Case &c : cases) {
        auto box = makeBox(0, 0, 100, 50);
        box->Rotate(c.first, nullptr);
        box->Rotate(c.second, nullptr);
        EXPECT_FLOAT_EQ(box->GetAngle(), c.angle) << c.first << " then " << c.second;
    }
}

TEST_F(DrawObjectTest, RotateTurnsThePathAboutTheCentre)
{
    auto box = makeBox(0, 0, 100, 50);
    box->Rotate(90, nullptr);
    // 100 × 50 turned 90 degrees about its centre (50, 25) becomes 50 × 100 at (25, -25).
    expectRect(box->GetBounds(), RectF(25, -25, 50, 100), 1e-4f, "about its own centre");

    auto other = makeBox(0, 0, 100, 50);
    const RectF about(0, 0, 200, 200);
    other->Rotate(90, &about);
    // About the centre (100, 100) of the given box, (x, y) goes to (200 - y, x): (0, 0) goes to
    // (200, 0) and (100, 50) to (150, 100), so the bounds are (150, 0, 50, 100).
    expectRect(other->GetBounds(), RectF(150, 0, 50, 100), 1e-4f, "about a given box");
}

TEST_F(DrawObjectTest, FlipMirrorsAboutTheCentreAndKeepsTheBounds)
{
    CTestBox box;
    Path triangle;
    const PointF corners[] = {{0, 0}, {100, 0}, {0, 50}};
    triangle.AddPolygon(corners, 3);
    box.SetPath(triangle);
    box.RefreshBounds();
    // Scale x by -1 about the centre x = 50: (0, 0) goes to (100, 0) and (0, 50) to (100, 50), and
    // the bounds stay (0, 0, 100, 50).
    box.Flip(-1, 1, nullptr);
    ASSERT_EQ(box.GetPath().GetPointCount(), 3);
    EXPECT_EQ(box.GetPath().Points()[0], PointF(100, 0));
    EXPECT_EQ(box.GetPath().Points()[2], PointF(100, 50));
    EXPECT_EQ(box.GetBounds(), RectF(0, 0, 100, 50));
}

// Dragging each corner of a 100 x 50 box at (0, 0); the opposite corner stays in place.
struct HandleCase {
    int handle;
    PointF delta;
    RectF bounds;
    // The handle expected to be current after the drag.
    int next;
};

TEST_F(DrawObjectTest, CornerHandlesScaleAboutTheOppositeCorner)
{
    // Handles 1 to 4 are top-left, bottom-left, bottom-right and top-right; dragging handle 1 by
    // (10, 5) leaves (10, 5, 90, 45).
    const HandleCase cases[] = {
        {1, {10, 5}, {10, 5, 90, 45}, 1},
        {2, {10, 5}, {10, 0, 90, 55}, 2},
        {3, {10, 5}, {0, 0, 110, 55}, 3},
        {4, {10, 5}, {0, 5, 110, 45}, 4},
    };
    for (const HandleCase &c : cases) {
        auto box = makeBox(0, 0, 100, 50);
        box->SetHandle(c.handle);
        box->MoveHandle(c.delta, nullptr, false);
        const RectF &b = box->GetBounds();
        // Within the small factors that keep an empty box finite.
        expectRect(b, c.bounds, 0.02f, "corner handle");
        EXPECT_EQ(box->GetCurrentHandle(), c.next) << c.handle;
    }
    auto box = makeBox(0, 0, 100, 50);
    box->SetHandle(1);
    box->MoveHandle({10, 5}, nullptr, false);
    const RectF &b = box->GetBounds();
    // The opposite corner, (100, 50) for handle 1, stays put to within one part in ten thousand.
    EXPECT_NEAR(b.GetRight(), 100.0f, 100.0f * 1e-4f);
    EXPECT_NEAR(b.GetBottom(), 50.0f, 50.0f * 1e-4f);
}

TEST_F(DrawObjectTest, CrossingTheOppositeEdgeHandsOverToTheCornerUnderThePointer)
{
    // Handle 1 moved right by 120 passes x = 100 and becomes 4, down by 60 passes y = 50 and
    // becomes 2; the last two cases land exactly on the opposite edge or corner, which does not
    // hand over.
    const HandleCase cases[] = {
        {1, {120, 5}, {}, 4},  {1, {5, 60}, {}, 2},   {2, {120, -5}, {}, 3}, {2, {5, -60}, {}, 1},
        {3, {-120, 5}, {}, 2}, {3, {5, -60}, {}, 4},  {4, {-120, 5}, {}, 1}, {4, {5, 60}, {}, 3},
        {3, {-100, 5}, {}, 3}, {1, {100, 50}, {}, 1},
    };
    for (const HandleCase &c : cases) {
        auto box = makeBox(0, 0, 100, 50);
        box->SetHandle(c.handle);
        box->MoveHandle(c.delta, nullptr, false);
        EXPECT_EQ(box->GetCurrentHandle(), c.next) << "handle " << c.handle << " by " << c.delta.X << "," << c.delta.Y;
    }
}

TEST_F(DrawObjectTest, MoveHandleWithoutHandleMovesAndSetsResizeReadouts)
{
    auto box = makeBox(0, 0, 100, 50);
    // With no current handle the drag moves the whole box without resizing.
    box->MoveHandle({7, -3}, nullptr, false);
    EXPECT_EQ(box->GetBounds(), RectF(7, -3, 100, 50));

    viewState().PointerPressed = true;
    box->Select(true);
    box->SetHandle(3);
    // With the pointer pressed and the box selected, a resize sets the read-outs to the new size.
    box->MoveHandle({10, 10}, nullptr, false);
    EXPECT_EQ(box->GetWidthText(), FormatLength(box->GetBounds().Width, 16));
    EXPECT_EQ(box->GetHeightText(), FormatLength(box->GetBounds().Height, 16));
}

TEST_F(DrawObjectTest, LockedAndGhostObjectsKeepTheirGeometryButTakeAttributes)
{
    // Both a ghost and a locked box ignore rotate, resize, move and flip, but still take a new pen
    // and brush.
    for (const bool ghost : {false, true}) {
        auto box = makeBox(0, 0, 100, 50);
        if (ghost)
            box->SetPlaced(false);
        else
            box->SetLocked(true);
        const Path before = box->GetPath();
        box->Rotate(45, nullptr);
        box->SetHandle(3);
        box->MoveHandle({10, 10}, nullptr, false);
        box->SetHandle(0);
        box->MoveHandle({10, 10}, nullptr, false);
        box->Flip(-1, 1, nullptr);
        EXPECT_EQ(box->GetPath(), before) << (ghost ? "ghost" : "locked");
        EXPECT_EQ(box->GetAngle(), 0.0f);

        const Pen pen(0xFFFF0000, 2.0f);
        const Brush brush(0xFF00FF00);
        box->SetPen(&pen);
        box->SetBrush(&brush);
        ASSERT_NE(box->GetPen(), nullptr);
        EXPECT_EQ(box->GetPen()->GetColor(), 0xFFFF0000u);
        ASSERT_NE(box->GetBrush(), nullptr);
        EXPECT_EQ(box->GetBrush()->GetColor(), 0xFF00FF00u);
    }
}

TEST_F(DrawObjectTest, ReshapeModeMovesSinglePathPoints)
{
    const Brush brush(0xFF0000FF);
    auto box = makeBox(0, 0, 100, 50, nullptr, &brush);
    // (150, 10) is outside the filled box, so reshape mode stays off; the centre hit turns it on
    // and selects the box.
    EXPECT_FALSE(box->HitTestReshape({150, 10}, true));
    EXPECT_FALSE(box->HasFlag(ObjectFlags::Reshape));
    ASSERT_TRUE(box->HitTestReshape({50, 25}, true));
    EXPECT_TRUE(box->IsSelected());
    const std::span<const RectF> squares = box->GetPointHandleRects();
    ASSERT_EQ(squares.size(), 4u);
    // One square per path point, 12 wide and centred on it: (100, 50) gives (94, 44, 12, 12).
    EXPECT_EQ(squares[2], RectF(94, 44, 12, 12));

    ASSERT_TRUE(box->HitTestHandle({100, 50}));
    // Point handles are numbered (point index + 1) × 16: (100, 50) is path point 2, so the handle
    // is 3 × 16 = 48.
    EXPECT_EQ(box->GetCurrentHandle(), 3 * 16);
    EXPECT_EQ(box->GetHandlePoint(), PointF(100, 50));
    box->MoveHandle({20, 10}, nullptr, false);
    // Only that point moves by (20, 10), and the bounds grow to reach it.
    EXPECT_EQ(box->GetPath().Points()[2], PointF(120, 60));
    EXPECT_EQ(box->GetBounds(), RectF(0, 0, 120, 60));

    box->Select(false);
    // Deselecting ends reshape mode.
    EXPECT_FALSE(box->HasFlag(ObjectFlags::Reshape));
}

TEST_F(DrawObjectTest, ReshapeNeedsAKindWithFill)
{
    // A kind without fill cannot enter reshape mode, and the failed try does not select it.
    auto box = std::make_unique<CTestBox>(ObjectFlags::NoFill | ObjectFlags::NoFont);
    Path p;
    p.AddRectangle(RectF(0, 0, 10, 10));
    box->SetPath(p);
    EXPECT_FALSE(box->HitTestReshape({5, 5}, true));
    EXPECT_FALSE(box->IsSelected());
}

TEST_F(DrawObjectTest, CornerHandlesLieOutsideTheCornersAndKeepTheirScreenSize)
{
    settings().HandleSize = 12;
    viewState().ZoomFactor = 2.0f;
    auto box = makeBox(10, 20, 100, 50);
    // Until GetHandleRects builds the squares, the handle point is the top-left corner and no
    // point hits.
    EXPECT_EQ(box->GetHandlePoint(), PointF(10, 20)) << "before the squares exist";
    EXPECT_FALSE(box->HitTestHandle({5, 15})) << "squares that were never made do not hit";

    const std::span<const RectF> squares = box->GetHandleRects();
    ASSERT_EQ(squares.size(), 4u);
    // At zoom 2 a 12-pixel handle is 6 drawing units, placed just outside each corner: (10, 20)
    // gives (4, 14, 6, 6).
    EXPECT_EQ(squares[0], RectF(4, 14, 6, 6));
    EXPECT_EQ(squares[1], RectF(4, 70, 6, 6));
    EXPECT_EQ(squares[2], RectF(110, 70, 6, 6));
    EXPECT_EQ(squares[3], RectF(110, 14, 6, 6));

    struct Case {
        PointF at;
        bool hit;
        int handle;
        PointF handlePoint;
    };
    // A square's left and top edges hit but its right and bottom edges do not: (4, 14) hits, (10,
    // 20) and (116, 15) miss. A miss resets the handle to 0 and the handle point to the top-left
    // corner.
    const Case cases[] = {
        {{5, 15}, true, 1, {10, 20}},    {{4, 14}, true, 1, {10, 20}},    {{10, 20}, false, 0, {10, 20}},
        {{5, 75}, true, 2, {10, 70}},    {{115, 75}, true, 3, {110, 70}}, {{111, 15}, true, 4, {110, 20}},
        {{116, 15}, false, 0, {10, 20}}, {{60, 40}, false, 0, {10, 20}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(box->HitTestHandle(c.at), c.hit) << c.at.X << "," << c.at.Y;
        EXPECT_EQ(box->GetCurrentHandle(), c.handle) << c.at.X << "," << c.at.Y;
        EXPECT_EQ(box->GetHandlePoint(), c.handlePoint) << c.at.X << "," << c.at.Y;
    }
}

TEST_F(DrawObjectTest, HitTestsUseTheFillOrATolerantOutline)
{
    const Pen pen(0xFF000000, 1.0f);
    const Brush brush(0xFFFFFFFF);
    auto filled = makeBox(0, 0, 100, 50, &pen, &brush);
    auto outlined = makeBox(0, 0, 100, 50, &pen, nullptr);
    auto bare = makeBox(0, 0, 100, 50, nullptr, nullptr);
    struct Case {
        CDrawObject *object;
        PointF at;
        bool hit;
    };
    // A brush makes the interior hit; a 1-wide pen alone hits within 1.5 of the outline but not at
    // 3; with neither, even the edge misses.
    const Case cases[] = {
        {filled.get(), {50, 25}, true},     {filled.get(), {150, 25}, false},    {outlined.get(), {50, 25}, false},
        {outlined.get(), {50, 1.5f}, true}, {outlined.get(), {50, -1.5f}, true}, {outlined.get(), {50, 3}, false},
        {bare.get(), {50, 0}, false},
    };
    for (const Case &c : cases) {
        // A current handle is set first, so each case shows that a hit test clears it.
        c.object->SetHandle(2);
        EXPECT_EQ(c.object->HitTest(c.at, 0), c.hit) << c.at.X << "," << c.at.Y;
        EXPECT_EQ(c.object->ObjectAt(c.at), c.hit ? c.object : nullptr);
        EXPECT_EQ(c.object->GetCurrentHandle(), 0) << "hit tests clear the current handle";
    }
    EXPECT_EQ(outlined->GetPen()->GetWidth(), 1.0f) << "the tolerance leaves the pen alone";
    EXPECT_EQ(filled->BrushAt({50, 25}), filled->GetBrush());
    EXPECT_EQ(filled->BrushAt({150, 25}), nullptr);
    EXPECT_EQ(outlined->BrushAt({50, 25}), nullptr);

    filled->SetVisible(false);
    EXPECT_FALSE(filled->HitTest({50, 25}, 0));
    EXPECT_EQ(filled->BrushAt({50, 25}), nullptr);
    // A hidden object is missed by hit tests, brush lookups and even a marquee that encloses it.
    EXPECT_FALSE(filled->IntersectsRect(RectF(0, 0, 500, 500), 0));
}

TEST_F(DrawObjectTest, IntersectsRectMeetsTheAreaOrContainsTheBounds)
{
    auto box = makeBox(100, 100, 50, 50);
    struct Case {
        RectF marquee;
        bool meets;
    };
    // A marquee meets the box if it overlaps the box's area or contains it; (151, 100) lies just
    // right of the box's right edge at 150 and misses.
    const Case cases[] = {
        {{90, 90, 20, 20}, true}, {{120, 120, 5, 5}, true},    {{0, 0, 500, 500}, true},
        {{0, 0, 50, 50}, false},  {{151, 100, 20, 20}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(box->IntersectsRect(c.marquee, 0), c.meets) << c.marquee.X << "," << c.marquee.Y;
}

TEST_F(DrawObjectTest, AttributeSettersRespectTheKindsFixedFlags)
{
    const Pen pen(0xFF123456, 3.0f);
    const Brush brush(0xFF654321);
    const Font font(QStringLiteral("Arial"), 12.0f);
    struct Case {
        quint32 kind;
        bool takesPen, takesBrush, takesFont;
    };
    // NoOutline blocks the pen and the line caps, NoFill the brush, and NoFont the font, vertical
    // text and text alignment; the kind bits themselves never change.
    const Case cases[] = {
        {ObjectFlags::NoFont, true, true, false},
        {ObjectFlags::NoOutline | ObjectFlags::NoFont, false, true, false},
        {ObjectFlags::NoFill | ObjectFlags::NoFont, true, false, false},
        {0, true, true, true},
    };
    for (const Case &c : cases) {
        CTestBox box(c.kind);
        box.SetPen(&pen);
        box.SetBrush(&brush);
        box.SetFont(&font, true);
        box.SetTextAlignment(2);
        box.SetLineCaps(4, 5);
        EXPECT_EQ(box.GetPen() != nullptr, c.takesPen) << c.kind;
        EXPECT_EQ(box.GetBrush() != nullptr, c.takesBrush) << c.kind;
        EXPECT_EQ(box.GetFont() != nullptr, c.takesFont) << c.kind;
        EXPECT_EQ(box.HasFlag(ObjectFlags::VerticalText), c.takesFont) << c.kind;
        EXPECT_EQ(box.GetTextAlignment(), c.takesFont ? 2 : 0) << c.kind;
        EXPECT_EQ(box.GetStartCap(), c.takesPen ? 4 : 0) << c.kind;
        EXPECT_EQ(box.flags() & ObjectFlags::KindMask, c.kind) << "fixed bits never change";
    }
}

TEST_F(DrawObjectTest, PenSettersKeepTheGhostPenInStep)
{
    CTestBox box(nullptr, nullptr);
    Pen dashed(0xFF0000FF, 5.0f);
    dashed.SetDashStyle(DashStyleDash);

    // With no pen yet, the first call copies the fallback pen whole, colour included; only the
    // second call applies the colour.
    box.SetPenColor(&dashed, 0xFFFF0000);
    ASSERT_NE(box.GetPen(), nullptr);
    EXPECT_EQ(box.GetPen()->GetColor(), 0xFF0000FFu) << "without a pen the fallback is copied";
    box.SetPenColor(&dashed, 0xFFFF0000);
    EXPECT_EQ(box.GetPen()->GetColor(), 0xFFFF0000u);

    const Pen thin(0xFF00FF00, 0.5f);
    // SetPenStyle takes width and dash style from the given pen, keeps the current colour, and the
    // ghost pen's width follows.
    box.SetPenStyle(&thin);
    EXPECT_EQ(box.GetPen()->GetColor(), 0xFFFF0000u) << "the style keeps the colour";
    EXPECT_EQ(box.GetPen()->GetWidth(), 0.5f);
    EXPECT_EQ(box.GetPen()->GetDashStyle(), DashStyleSolid);
    EXPECT_EQ(box.GetGhostPen().GetWidth(), 0.5f);

    box.SetPen(&dashed);
    EXPECT_EQ(box.GetGhostPen().GetWidth(), 5.0f);
    // Removing the pen drops the ghost pen to the 0.01 width of an object without one.
    box.SetPen(nullptr);
    EXPECT_EQ(box.GetPen(), nullptr);
    EXPECT_EQ(box.GetGhostPen().GetWidth(), 0.01f);
}

TEST_F(DrawObjectTest, CapKindsOfAnyValueAreKeptAndLeaveThePenUsable)
{
    const Pen pen(0xFF000000, 2.0f);
    auto box = makeBox(0, 0, 10, 10, &pen, nullptr);
    // Cap kinds are stored as given, even ones outside the cap table; the pen remains and still
    // hits at the box's left edge.
    for (const auto &[start, end] : {std::pair{0, 0}, {3, 9}, {12, 12}, {-1, 99}}) {
        box->SetLineCaps(start, end);
        EXPECT_EQ(box->GetStartCap(), start);
        EXPECT_EQ(box->GetEndCap(), end);
        ASSERT_NE(box->GetPen(), nullptr);
        EXPECT_TRUE(box->HitTest({0, 5}, 0));
    }
}

TEST_F(DrawObjectTest, SelectionPlacementAndVisibility)
{
    auto box = makeBox(0, 0, 10, 10);
    box->Select(true);
    EXPECT_TRUE(box->IsSelected());
    // Turning a box into a ghost deselects it, and a hidden box refuses selection.
    box->SetPlaced(false);
    EXPECT_TRUE(box->IsGhost());
    EXPECT_FALSE(box->IsSelected());
    box->SetPlaced(true);
    EXPECT_FALSE(box->IsGhost());

    box->SetVisible(false);
    box->Select(true);
    EXPECT_FALSE(box->IsSelected()) << "hidden objects cannot be selected";

    box->SetGrouped(true);
    box->SetLocked(true);
    EXPECT_TRUE(box->HasFlag(ObjectFlags::Grouped));
    EXPECT_TRUE(box->IsLocked());
}

TEST_F(DrawObjectTest, CloneCopiesTheBaseStateButNotNameLayerOrAlignment)
{
    const Pen pen(0xFF00FF00, 2.0f);
    const Brush brush(0xFF0000FF);
    auto box = makeBox(5, 5, 40, 30, &pen, &brush);
    box->SetName(QStringLiteral("door"));
    box->SetLayer(4);
    box->Rotate(15, nullptr);
    box->SetGrouped(true);
    box->Select(true);
    box->SetLineCaps(1, 2);

    // The clone copies path, bounds, angle, points, read-outs, grouping, selection and caps, and
    // gets its own pen; its name is empty and its layer is 0.
    std::unique_ptr<CDrawObject> copy = box->Clone();
    EXPECT_EQ(copy->GetType(), 9);
    EXPECT_EQ(copy->GetPath(), box->GetPath());
    EXPECT_EQ(copy->GetBounds(), box->GetBounds());
    EXPECT_EQ(copy->GetAngle(), 15.0f);
    EXPECT_EQ(copy->GetPointCount(), box->GetPointCount());
    EXPECT_EQ(copy->GetWidthText(), box->GetWidthText());
    EXPECT_TRUE(copy->IsComplete());
    EXPECT_TRUE(copy->HasFlag(ObjectFlags::Grouped));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->GetStartCap(), 1);
    EXPECT_EQ(copy->GetPen()->GetColor(), 0xFF00FF00u);
    EXPECT_NE(copy->GetPen(), box->GetPen()) << "each object owns its pen";
    EXPECT_TRUE(copy->GetName().isEmpty());
    EXPECT_EQ(copy->layer(), 0);
}

} // namespace
