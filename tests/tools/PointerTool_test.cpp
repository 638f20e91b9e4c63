#include "PointerFixture.h"

#include "support/WidgetInput.h"
#include "tools/SelectionCommands.h"

using platform::PointF;

// A click selects the topmost object under it: the one drawn last on a layer, and on overlapping
// layers the one of the higher layer.
TEST_F(PointerFixture, AClickSelectsTheTopmostObject)
{
    CRectangle &under = add(0, {50, 50}, {150, 150});
    CRectangle &over = add(0, {100, 100}, {200, 200});
    CRectangle &low = add(2, {250, 50}, {350, 150});
    CRectangle &high = add(5, {300, 100}, {390, 200});
    struct Case {
        QPoint at;
        CRectangle *expected;
    };
    const Case cases[] = {{{120, 120}, &over}, {{60, 60}, &under}, {{320, 120}, &high}, {{260, 60}, &low}};
    for (const Case &c : cases) {
        click(c.at);
        ASSERT_EQ(selected().size(), 1u) << c.at.x();
        EXPECT_EQ(selected()[0], c.expected) << c.at.x();
        EXPECT_TRUE(c.expected->IsSelected());
    }
    click({20, 280});
    EXPECT_TRUE(selected().empty()) << "a click on nothing deselects";
    EXPECT_EQ(doc.history().UndoCount(), 0) << "selecting is no change of the drawing";
}

// Ctrl-click removes a selected object from the selection; a Ctrl rubber band inverts the
// selection of what it touches.
TEST_F(PointerFixture, CtrlRemovesAndInverts)
{
    CRectangle &a = add(0, {20, 20}, {60, 60});
    CRectangle &b = add(0, {100, 20}, {140, 60});
    CRectangle &c = add(0, {180, 20}, {220, 60});
    SelectionCommands::SelectAll(context());
    ASSERT_EQ(selected().size(), 3u);
    click({30, 30}, Qt::ControlModifier);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_EQ(selected().size(), 2u);
    // The band covers a (unselected) and b (selected), not c.
    drag({10, 10}, {150, 80}, Qt::ControlModifier);
    EXPECT_TRUE(a.IsSelected());
    EXPECT_FALSE(b.IsSelected());
    EXPECT_TRUE(c.IsSelected());
    EXPECT_EQ(selected(), (std::vector<CDrawObject *>{&c, &a}));
}

// Dragging the selection towards the left edge stops where its leftmost object reaches x = 0, the
// others keep their places relative to it; the move is one undo step back to the same bytes.
TEST_F(PointerFixture, MovingTheSelectionStopsAtTheEdge)
{
    CRectangle &a = add(0, {30, 100}, {60, 130});
    CRectangle &b = add(0, {100, 100}, {140, 130});
    SelectionCommands::SelectAll(context());
    const QByteArray before = saved();
    drag({110, 110}, {10, 150});
    EXPECT_FLOAT_EQ(a.GetBounds().X, 0);
    EXPECT_FLOAT_EQ(b.GetBounds().X, 70);
    EXPECT_FLOAT_EQ(a.GetBounds().Y, 140);
    EXPECT_EQ(doc.history().UndoCount(), 1);
    doc.history().Undo();
    EXPECT_EQ(saved(), before);
}

// Shift-dragging a corner handle of a rectangle makes it a square, the opposite corner fixed.
TEST_F(PointerFixture, ShiftOnACornerHandleMakesASquare)
{
    CRectangle &r = add(0, {100, 100}, {200, 160});
    click({150, 130});
    ASSERT_TRUE(r.IsSelected());
    QApplication::processEvents(); // the handles are where they were last painted
    drag({202, 162}, {242, 172}, Qt::ShiftModifier);
    // Resizing scales the path step by step, so the corners drift by float rounding.
    const platform::RectF b = r.GetBounds();
    EXPECT_NEAR(b.X, 100, 0.1f);
    EXPECT_NEAR(b.Y, 100, 0.1f);
    EXPECT_NEAR(b.Width, b.Height, 0.1f);
    // The dragged corner at (242, 172) kept square against (100, 100): (142 + 72) / 2.
    EXPECT_NEAR(b.Width, 107, 0.1f);
}

// Delete removes the selected objects that are not locked, as one undo step; the locked one stays,
// alone in the selection.
TEST_F(PointerFixture, DeleteKeepsLockedObjects)
{
    add(0, {20, 20}, {60, 60});
    CRectangle &locked = add(0, {100, 20}, {140, 60});
    add(0, {180, 20}, {220, 60});
    SelectionCommands::SelectAll(context());
    SelectionCommands::SetLocked(context(), true);
    selected().clear();
    for (CDrawObject *o : objects())
        o->SetLocked(false);
    locked.SetLocked(true);
    SelectionCommands::SelectAll(context());
    doc.history().FlushUndo();
    const QByteArray before = saved();
    EXPECT_TRUE(SelectionCommands::DeleteSelected(context()));
    EXPECT_EQ(objects(), (std::vector<CDrawObject *>{&locked}));
    EXPECT_EQ(selected(), (std::vector<CDrawObject *>{&locked}));
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_FALSE(SelectionCommands::DeleteSelected(context())) << "only the locked one is left";
    EXPECT_EQ(doc.history().UndoCount(), 1) << "a Delete that removes nothing is no step";
    doc.history().Undo();
    EXPECT_EQ(saved(), before);
}

// Show only selected objects with nothing selected does nothing; Show all objects works only
// after it was used.
TEST_F(PointerFixture, ShowOnlySelectedAndShowAll)
{
    CRectangle &a = add(0, {20, 20}, {60, 60});
    CRectangle &b = add(0, {100, 20}, {140, 60});
    EXPECT_FALSE(SelectionCommands::ShowOnlySelected(context()));
    EXPECT_FALSE(SelectionCommands::ShowAllObjects(context()));
    click({30, 30});
    EXPECT_TRUE(SelectionCommands::ShowOnlySelected(context()));
    EXPECT_FALSE(b.HitTest({110, 30}, 0)) << "hidden objects do not hit";
    EXPECT_TRUE(a.HitTest({30, 30}, 0));
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(SelectionCommands::ShowAllObjects(context()));
    EXPECT_TRUE(b.HitTest({110, 30}, 0));
    EXPECT_EQ(doc.history().UndoCount(), 2);
}

// The arrow keys move the selection by one drawing unit, not past the edge; a series of presses is
// one undo step, closed by the next press in the view.
TEST_F(PointerFixture, ArrowKeysNudgeWithinTheDrawing)
{
    CRectangle &r = add(0, {0, 50}, {40, 90});
    click({20, 70});
    struct Case {
        Qt::Key key;
        float x, y;
    };
    const Case cases[] = {{Qt::Key_Left, 0, 50}, {Qt::Key_Right, 1, 50}, {Qt::Key_Down, 1, 51}, {Qt::Key_Up, 1, 50}};
    for (const Case &c : cases) {
        pressKey(view.get(), c.key);
        EXPECT_FLOAT_EQ(r.GetBounds().X, c.x) << c.key;
        EXPECT_FLOAT_EQ(r.GetBounds().Y, c.y) << c.key;
    }
    click({300, 250});
    EXPECT_EQ(doc.history().UndoCount(), 1);
    EXPECT_FALSE(doc.history().InEdit());
}

// Double-click opens the object's properties: cancelled, no undo step; a change, one step.
TEST_F(PointerFixture, DoubleClickEditsPropertiesAsOneStepOnlyWhenChanged)
{
    add(0, {50, 50}, {150, 150});
    PropertiesAnswer answer;
    ObjectPromptsScope scope(answer);
    click({100, 100});
    send(QEvent::MouseButtonDblClick, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    release({100, 100});
    EXPECT_EQ(doc.history().UndoCount(), 0);
    answer.newName = QStringLiteral("Table");
    send(QEvent::MouseButtonDblClick, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    release({100, 100});
    EXPECT_EQ(doc.history().UndoCount(), 1);
}
