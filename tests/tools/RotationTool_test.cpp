#include "PointerFixture.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "tools/SelectionCommands.h"

using platform::PointF;

namespace
{
const QString TextRefusal =
    QStringLiteral("Cannot rotate normal text. Use the vector text tool to create rotatable text.");
}

class RotationFixture : public PointerFixture
{
protected:
    RotationFixture() : PointerFixture(ToolCode::Rotation) {}

    CText &addText(PointF a, PointF b) { return put(0, plainText(a, b)); }

    RecordingUi recorder;
    UiScope scope{recorder};
};

// A drag turns the object under it about its own centre by 2 degrees per unit across and half a
// degree per unit down, selects it at the release and is one undo step back to the same bytes.
TEST_F(RotationFixture, ADragTurnsByTheStepAngle)
{
    struct Case {
        QPoint by;
        float degrees;
    };
    const Case cases[] = {{{10, 0}, 20}, {{0, 20}, 10}, {{-6, 4}, -10}, {{30, 60}, 90}};
    EXPECT_EQ(tools.Cursor(Qt::NoModifier), CursorRole::Rotation);
    for (const Case &c : cases) {
        SelectionCommands::DeselectList(context());
        doc.selection().ActiveObject = nullptr;
        CRectangle &r = add(0, {100, 100}, {200, 160});
        const QByteArray before = saved();
        const int steps = doc.history().UndoCount();
        drag({150, 130}, QPoint(150, 130) + c.by);
        EXPECT_NEAR(r.GetAngle(), c.degrees, 0.001f) << c.degrees;
        const PointF centre = r.GetBounds().GetCenter();
        EXPECT_NEAR(centre.X, 150, 0.01f) << c.degrees;
        EXPECT_NEAR(centre.Y, 130, 0.01f) << c.degrees;
        EXPECT_EQ(selected(), (std::vector<CDrawObject *>{&r})) << c.degrees;
        EXPECT_EQ(doc.history().UndoCount(), steps + 1) << c.degrees;
        EXPECT_FALSE(doc.history().InEdit());
        const QByteArray after = saved();
        ASSERT_TRUE(doc.history().Undo());
        EXPECT_EQ(saved(), before) << c.degrees;
        ASSERT_TRUE(doc.history().Redo());
        EXPECT_EQ(saved(), after) << c.degrees;
        // Start each case on an empty drawing: the redone store holds copies.
        SelectionCommands::SelectAll(context());
        SelectionCommands::DeleteSelected(context());
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// A click without a drag selects and changes nothing.
TEST_F(RotationFixture, AClickSelectsWithoutAnUndoStep)
{
    CRectangle &r = add(0, {100, 100}, {200, 160});
    click({150, 130});
    EXPECT_EQ(selected(), (std::vector<CDrawObject *>{&r}));
    EXPECT_FLOAT_EQ(r.GetAngle(), 0);
    EXPECT_EQ(doc.history().UndoCount(), 0);
    EXPECT_FALSE(doc.history().InEdit());
}

// A drag on a selected object turns every selected one by the same step, each about its own
// centre; a locked one stays.
TEST_F(RotationFixture, ADragOnTheSelectionTurnsEveryObject)
{
    CRectangle &a = add(0, {20, 20}, {80, 60});
    CRectangle &b = add(0, {150, 150}, {250, 200});
    CRectangle &locked = add(0, {300, 20}, {350, 80});
    locked.SetLocked(true);
    SelectionCommands::SelectAll(context());
    drag({50, 40}, {60, 40});
    EXPECT_NEAR(a.GetAngle(), 20, 0.001f);
    EXPECT_NEAR(b.GetAngle(), 20, 0.001f);
    EXPECT_FLOAT_EQ(locked.GetAngle(), 0);
    EXPECT_NEAR(b.GetBounds().GetCenter().X, 200, 0.01f);
    EXPECT_EQ(selected().size(), 3u);
    EXPECT_EQ(doc.history().UndoCount(), 1);
}

// Plain text refuses to turn: the message shows once, the gesture ends at once and keeps what
// turned before it; nothing turned is no undo step.
TEST_F(RotationFixture, PlainTextIsRefusedOnce)
{
    CText &text = addText({20, 20}, {120, 50});
    drag({60, 35}, {90, 35});
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, TextRefusal);
    EXPECT_FLOAT_EQ(text.GetAngle(), 0);
    EXPECT_FALSE(gesture().ButtonDown);
    EXPECT_FALSE(gesture().GrabbedExisting);
    EXPECT_FALSE(doc.history().InEdit());
    EXPECT_EQ(doc.history().UndoCount(), 0);

    recorder.clear();
    CRectangle &r = add(0, {150, 100}, {250, 160});
    SelectionCommands::SelectAll(context());
    // The first move turns the box by 2 x 5 degrees and meets the text; the later ones do nothing.
    drag({200, 130}, {220, 130});
    EXPECT_NEAR(r.GetAngle(), 10, 0.001f);
    EXPECT_FLOAT_EQ(text.GetAngle(), 0);
    EXPECT_EQ(recorder.messages().size(), 1u);
    EXPECT_FALSE(doc.history().InEdit());
    EXPECT_EQ(doc.history().UndoCount(), 1);
}

// The rotation tool searches and selects on the displayed layers that are enabled: it turns the
// object of an enabled layer under one of a disabled layer, and its rubber band leaves the
// disabled layer's objects alone.
TEST_F(RotationFixture, WorksOnDisplayedAndEnabledLayersOnly)
{
    CRectangle &below = add(0, {100, 100}, {200, 160});
    CRectangle &above = add(5, {120, 110}, {220, 170});
    store().SetLayerEnabled(5, false);
    drag({150, 130}, {160, 130});
    EXPECT_NEAR(below.GetAngle(), 20, 0.001f);
    EXPECT_FLOAT_EQ(above.GetAngle(), 0);
    click({380, 280});
    EXPECT_TRUE(selected().empty());
    drag({10, 10}, {390, 290});
    EXPECT_EQ(selected(), (std::vector<CDrawObject *>{&below}));
    EXPECT_FALSE(above.IsSelected());
}
