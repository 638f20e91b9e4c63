#include "PointerFixture.h"

#include "core/ViewState.h"
#include "support/WidgetInput.h"

#include <QKeyEvent>

using platform::PointF;

// The magnifier doubles the zoom where it is clicked and brings the clicked point to the centre;
// Ctrl and the right button zoom out; beyond the outermost steps nothing changes.
TEST_F(ToolFixture, TheMagnifierZoomsInStepsOnTheClickedPoint)
{
    tools.SelectTool(ToolCode::Magnifier);
    const QPoint at(200, 150);
    const PointF clicked = view->ToDrawingPoint(at, false);
    click(at);
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, 2.0f);
    const QPoint centre(view->viewport()->width() / 2, view->viewport()->height() / 2);
    const PointF middle = view->ToDrawingPoint(centre, false);
    EXPECT_NEAR(middle.X, clicked.X, 1.0f);
    EXPECT_NEAR(middle.Y, clicked.Y, 1.0f);
    EXPECT_EQ(doc.history().UndoCount(), 0);

    struct Case {
        const char *label;
        float from;
        bool right;
        Qt::KeyboardModifiers keys;
        float to;
    };
    const Case cases[] = {
        {"at 8 a click changes nothing", 8, false, Qt::NoModifier, 8},
        {"Ctrl halves", 8, false, Qt::ControlModifier, 4},
        {"the right button halves", 4, true, Qt::NoModifier, 2},
        {"Ctrl with the right button doubles", 2, true, Qt::ControlModifier, 4},
        {"at 1/8 zooming out changes nothing", 0.125f, true, Qt::NoModifier, 0.125f},
    };
    for (const Case &c : cases) {
        view->ZoomOnPoint(c.from, at);
        ASSERT_FLOAT_EQ(viewState().ZoomFactor, c.from) << c.label;
        press(at, c.keys);
        if (c.right)
            rightRelease(at, c.keys, Qt::LeftButton);
        release(at, c.keys);
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, c.to) << c.label;
    }
}

// An armed stamp places every copied object with one click, the first one's top-left corner at
// the click, selects the copies and makes the click one undo step.
TEST_F(ToolFixture, AnArmedStampPlacesTheCopiesAtTheClick)
{
    tools.SelectTool(ToolCode::Stamp);
    gesture().PasteBuffer.push_back(outlinedBox({10, 10}, {30, 30}, 0xFFFF0000));
    gesture().PasteBuffer.push_back(outlinedBox({40, 20}, {60, 40}, 0xFF00FF00));
    gesture().StampArmed = true;
    const QByteArray before = saved();
    click({200, 100});
    const std::vector<CDrawObject *> placed = objects();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0]->GetBounds().X, 200, 0.01f);
    EXPECT_NEAR(placed[0]->GetBounds().Y, 100, 0.01f);
    EXPECT_NEAR(placed[1]->GetBounds().X, 230, 0.01f);
    EXPECT_NEAR(placed[1]->GetBounds().Y, 110, 0.01f);
    EXPECT_TRUE(placed[0]->IsSelected() && placed[1]->IsSelected());
    EXPECT_EQ(doc.selection().SelectionList.size(), 2u);
    EXPECT_EQ(doc.history().UndoCount(), 1);
    click({300, 200});
    EXPECT_EQ(objects().size(), 4u);
    EXPECT_EQ(doc.selection().SelectionList.size(), 2u) << "each click selects only its own copies";
    EXPECT_EQ(doc.history().UndoCount(), 2);
    doc.history().Undo();
    doc.history().Undo();
    EXPECT_EQ(saved(), before);

    // Choosing the tool again disarms it: a click places nothing.
    tools.SelectTool(ToolCode::Stamp);
    click({100, 100});
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(doc.history().UndoCount(), 0);
}

// The eyedropper picks up the fill of the topmost object under the point; with Shift it pours
// the current fill into that object instead, as one undo step.
TEST_F(ToolFixture, TheEyedropperPicksUpAndPoursFills)
{
    addToLayer(store(), 0, outlinedBox({50, 50}, {150, 150}, 0xFF0000FF));
    store().lists[3] = std::make_unique<CLinkList>();
    CRectangle &top = addToLayer(store(), 3, outlinedBox({100, 100}, {200, 200}, 0xFFFF8000));
    tools.SelectTool(ToolCode::Eyedropper);

    click({120, 120});
    EXPECT_EQ(drawingAttributes().CurrentFill.GetColor(), 0xFFFF8000u) << "the top layer's object first";
    click({60, 60});
    EXPECT_EQ(drawingAttributes().CurrentFill.GetColor(), 0xFF0000FFu);
    click({300, 250});
    EXPECT_EQ(drawingAttributes().CurrentFill.GetColor(), 0xFF0000FFu) << "nothing under the point";
    EXPECT_EQ(doc.history().UndoCount(), 0) << "picking up changes no object";

    const QByteArray before = saved();
    click({120, 120}, Qt::ShiftModifier);
    ASSERT_TRUE(top.BrushAt({120, 120}));
    EXPECT_EQ(top.BrushAt({120, 120})->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_FALSE(doc.history().InEdit());
    doc.history().Undo();
    EXPECT_EQ(saved(), before);
}

// A library object follows the mouse with the button held, kept inside the sheet, and joins the
// current layer at the release as one undo step; Escape, a press or a move with the button up
// discards it.
TEST_F(ToolFixture, APlacedObjectFollowsTheMouseAndDropsInsideTheSheet)
{
    tools.BeginPlacing(outlinedBox({0, 0}, {50, 40}, 0xFF00FF00));
    moveHeld({100, 80});
    ASSERT_TRUE(gesture().PlacingObject);
    EXPECT_NEAR(gesture().PlacingObject->GetBounds().X, 100, 0.01f);
    moveHeld({390, 290});
    release({390, 290});
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_NEAR(objects()[0]->GetBounds().GetRight(), 400, 0.01f) << "kept inside the sheet";
    EXPECT_NEAR(objects()[0]->GetBounds().GetBottom(), 300, 0.01f);
    EXPECT_EQ(doc.history().UndoCount(), 1);

    struct Case {
        const char *label;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Escape", [&] { pressKey(view.get(), Qt::Key_Escape); }},
        {"a move with the button up",
         [&] {
             moveFree({120, 120});
         }},
        {"a press",
         [&] {
             press({120, 120});
         }},
    };
    for (const Case &c : cases) {
        tools.BeginPlacing(outlinedBox({0, 0}, {50, 40}, 0xFF00FF00));
        c.act();
        EXPECT_FALSE(gesture().PlacingObject) << c.label;
        release({120, 120});
        EXPECT_EQ(objects().size(), 1u) << c.label;
    }
}

// Choosing a tool ends what the last one was doing: the selection is emptied and the new tool's
// command shows checked.
TEST_F(ToolFixture, ChoosingAToolDeselectsEverything)
{
    CRectangle &r = addToLayer(store(), 0, outlinedBox({50, 50}, {150, 150}, 0xFF0000FF));
    r.Select(true);
    doc.selection().SelectionList.push_back(&r);
    doc.selection().ActiveObject = &r;
    tools.SelectTool(ToolCode::Ellipse);
    EXPECT_FALSE(r.IsSelected());
    EXPECT_TRUE(doc.selection().SelectionList.empty());
    EXPECT_EQ(doc.selection().ActiveObject, nullptr);
    EXPECT_EQ(tools.CurrentTool(), ToolCode::Ellipse);
    EXPECT_EQ(drawingAttributes().CurrentTool, ToolCode::Ellipse);
}

// Snapping: the drawing point is rounded to the grid for the shape tools, and the grid is ignored
// by the tools that pick or place at the exact pointer.
TEST_F(ToolFixture, TheGridSnapsShapesButNotTheEyedropper)
{
    view->OnCommand(CommandId::SnapToGrid);
    drawingState().HGridSpacing = drawingState().VGridSpacing = 20;
    tools.SelectTool(ToolCode::Rectangle);
    drag({103, 97}, {171, 149});
    ASSERT_EQ(objects().size(), 1u);
    const platform::RectF b = objects()[0]->GetBounds();
    EXPECT_FLOAT_EQ(b.X, 100);
    EXPECT_FLOAT_EQ(b.Y, 100);
    EXPECT_FLOAT_EQ(b.GetRight(), 180);
    EXPECT_FLOAT_EQ(b.GetBottom(), 140);
    EXPECT_FALSE(ToolCode::Snaps(ToolCode::Eyedropper, ToolCode::Event::Press));
    EXPECT_TRUE(ToolCode::Snaps(ToolCode::Eyedropper, ToolCode::Event::Move));
    EXPECT_FALSE(ToolCode::Snaps(ToolCode::LibraryImage, ToolCode::Event::Release));
    EXPECT_TRUE(ToolCode::Snaps(ToolCode::Rotation, ToolCode::Event::RightRelease));
    EXPECT_FALSE(ToolCode::Snaps(ToolCode::Pointer, ToolCode::Event::DoubleClick));
}

// Dragging past the window's edge scrolls the view after the pointer.
TEST_F(ToolFixture, DraggingPastTheEdgeScrollsTheView)
{
    view->ZoomOnPoint(4, {0, 0});
    view->ScrollTo({0, 0});
    ASSERT_EQ(view->ScrollPosition(), QPoint(0, 0));
    tools.SelectTool(ToolCode::Rectangle);
    press({500, 400});
    moveHeld({650, 450});
    EXPECT_GT(view->ScrollPosition().x(), 0);
    EXPECT_EQ(view->ScrollPosition().y(), 0);
    moveHeld({300, 560});
    EXPECT_GT(view->ScrollPosition().y(), 0);
    release({300, 560});
    EXPECT_EQ(objects().size(), 1u);
}
