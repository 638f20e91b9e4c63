#include "PointerFixture.h"

#include "document/DrawingState.h"
#include "measure/UnitUtils.h"
#include "objects/Blinds.h"
#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "objects/StudSettings.h"
#include "support/Listed.h"
#include "tools/ArrangeCommands.h"
#include "tools/SheetCommands.h"

#include <functional>

using platform::PointF;
using platform::RectF;

namespace
{
std::unique_ptr<CHollowWall> hollowWall(PointF a, PointF b)
{
    const platform::Pen pen(0xFF000000, 1);
    const platform::Brush brush(0xFFFFFFFF);
    auto wall = std::make_unique<CHollowWall>(&pen, &brush, nullptr, 0, true);
    wall->AddPoint(a);
    wall->TrackPoint(b);
    EXPECT_TRUE(wall->FinishCreate(true));
    return wall;
}
} // namespace

class SheetCommandsTest : public PointerFixture
{
protected:
    SheetCommandsTest()
    {
        UnitSetting = UnitFeetInches;
        ScaleSetting = 96;
        settings().HollowWallThickness = 4.5f;
        settings().HollowLineThickness = 6.0f;
    }
    QByteArray saved() { return SavedBytes(doc); }

    // Runs `command`, which must change the drawing: one undo step that gives back the saved bytes
    // and `check`'s sheet of before, and a redo that gives back those of after.
    void expectOneStep(const std::function<bool()> &command, const std::function<void()> &changedSheet)
    {
        const QByteArray before = saved();
        const CUndoHistory::Sheet sheetBefore = CUndoHistory::CurrentSheet();
        const int steps = doc.history().UndoCount();
        ASSERT_TRUE(command());
        changedSheet();
        const QByteArray after = saved();
        const CUndoHistory::Sheet sheetAfter = CUndoHistory::CurrentSheet();
        EXPECT_NE(after, before);
        ASSERT_EQ(doc.history().UndoCount(), steps + 1);
        ASSERT_TRUE(doc.history().Undo());
        EXPECT_EQ(saved(), before);
        EXPECT_TRUE(CUndoHistory::CurrentSheet() == sheetBefore);
        ASSERT_TRUE(doc.history().Redo());
        EXPECT_EQ(saved(), after);
        EXPECT_TRUE(CUndoHistory::CurrentSheet() == sheetAfter);
    }
};

// 1:96 to 1:48 keeps the pixels and halves what they read, but new walls keep their real thickness.
TEST_F(SheetCommandsTest, ANewScaleWithoutRescalingKeepsThePixels)
{
    CRectangle &box = add(0, {10, 20}, {106, 68});
    const RectF bounds = box.GetBounds();
    const float feetBefore = PixelsToUnits(bounds.Width) * float(ScaleSetting);
    expectOneStep([&] { return SheetCommands::SetDrawingScale(doc, 48, false); },
                  [&] {
                      EXPECT_EQ(ScaleSetting, 48);
                      EXPECT_FLOAT_EQ(settings().HollowWallThickness, 9.0f);
                      EXPECT_FLOAT_EQ(settings().HollowLineThickness, 12.0f);
                  });
    CDrawObject &now = *layer(0).front();
    EXPECT_EQ(now.GetBounds(), bounds);
    EXPECT_FLOAT_EQ(PixelsToUnits(now.GetBounds().Width) * float(ScaleSetting), feetBefore / 2);
}

// With rescaling every shown object doubles about the origin, group members and wall thickness
// included; objects of a hidden layer and locked ones stay as they were.
TEST_F(SheetCommandsTest, RescalingDoublesTheShownObjects)
{
    drawingState().drawingWidth = 4000;
    drawingState().drawingHeight = 3000;
    CRectangle &box = add(0, {100, 200}, {300, 260});
    CHollowWall &wall = put(0, hollowWall({400, 100}, {400, 500}));
    const float thickness = wall.Thickness();
    CRectangle &locked = add(0, {500, 500}, {520, 520});
    locked.SetLocked(true);
    CRectangle &hidden = add(2, {50, 50}, {90, 90});
    store().displayFlags[2] = 0;
    choose({&add(0, {600, 600}, {640, 620}), &put(0, hollowWall({700, 600}, {900, 600}))});
    ASSERT_TRUE(ArrangeCommands::Group(context()));
    doc.history().FlushUndo();
    SelectionCommands::DeselectList(context());

    const RectF boxBefore = box.GetBounds();
    const RectF lockedBefore = locked.GetBounds();
    const RectF hiddenBefore = hidden.GetBounds();
    expectOneStep([&] { return SheetCommands::SetDrawingScale(doc, 48, true); }, [] {});

    // After the redo the objects are the history's copies: look them up again.
    const std::vector<CDrawObject *> base = layer(0);
    ASSERT_EQ(base.size(), 4u);
    // The far-corner drag pins the sheet's corner at (1, 1): p goes to 1 + 2 (p - 1), within the
    // drag's own slack of a ten-thousandth.
    const auto doubled = [](float p) { return 1.0f + 2.0f * (p - 1.0f); };
    const RectF b = base[0]->GetBounds();
    EXPECT_NEAR(b.X, doubled(boxBefore.X), 0.5f);
    EXPECT_NEAR(b.Y, doubled(boxBefore.Y), 0.5f);
    EXPECT_NEAR(b.Width, 2 * boxBefore.Width, 0.5f);
    EXPECT_NEAR(b.Height, 2 * boxBefore.Height, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<CHollowWall *>(base[1])->Thickness(), 2 * thickness);
    EXPECT_EQ(base[2]->GetBounds(), lockedBefore);
    EXPECT_EQ(layer(2).front()->GetBounds(), hiddenBefore);
    auto *group = dynamic_cast<CGroup *>(base[3]);
    ASSERT_NE(group, nullptr);
    const CDrawObject &member = *group->Members()[1];
    EXPECT_FLOAT_EQ(static_cast<const CHollowWall &>(member).Thickness(), 2 * thickness);
    EXPECT_NEAR(member.GetBounds().GetCenter().X, doubled(800), 1.0f);
    EXPECT_TRUE(member.HasFlag(ObjectFlags::Grouped));
    EXPECT_FALSE(base[0]->HasFlag(ObjectFlags::Grouped));
}

// Studs in a box are sized by the scale, so a new scale lays them out again.
TEST_F(SheetCommandsTest, StudsFollowTheScale)
{
    studSettings() = {0, 192, 192, 384};
    const platform::Pen pen(0xFF000000, 1);
    const platform::Brush brush(0xFF808080);
    auto blinds = std::make_unique<CBlinds>(&pen, &brush);
    blinds->AddPoint({20, 20});
    blinds->TrackPoint({200, 120});
    ASSERT_TRUE(blinds->FinishCreate(true));
    CBlinds &studs = put(0, std::move(blinds));
    const RectF outline = studs.GetBounds();
    const std::vector<PointF> before = Listed(studs.StudPath().Points());
    ASSERT_TRUE(SheetCommands::SetDrawingScale(doc, 48, false));
    const auto *now = static_cast<CBlinds *>(layer(0).front());
    EXPECT_EQ(now->GetBounds(), outline);
    EXPECT_NE(Listed(now->StudPath().Points()), before);
}

// A scale below 1 or the scale already set changes nothing and leaves no step.
TEST_F(SheetCommandsTest, RefusedAndUnchangedScales)
{
    add(0, {10, 10}, {50, 50});
    const QByteArray before = saved();
    for (int scale : {0, -5, 96}) {
        EXPECT_FALSE(SheetCommands::SetDrawingScale(doc, scale, true)) << scale;
        EXPECT_EQ(ScaleSetting, 96) << scale;
        EXPECT_EQ(doc.history().UndoCount(), 0) << scale;
        EXPECT_EQ(saved(), before) << scale;
    }
}

// The sheet takes whole pages, 1 to 100 each way; the same size again is no step.
TEST_F(SheetCommandsTest, DrawingSizeInWholePages)
{
    const struct {
        int across, down, pagesAcross, pagesDown;
    } cases[] = {{3, 1, 3, 1}, {0, 150, 1, 100}, {-2, 7, 1, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
        expectOneStep([&] { return SheetCommands::SetDrawingSize(doc, c.across, c.down); },
                      [&] {
                          const DrawingState &s = drawingState();
                          EXPECT_EQ(s.pagesAcross, c.pagesAcross);
                          EXPECT_EQ(s.pagesDown, c.pagesDown);
                          EXPECT_EQ(s.drawingWidth, 200 * c.pagesAcross);
                          EXPECT_EQ(s.drawingHeight, 150 * c.pagesDown);
                      });
    }
    const int steps = doc.history().UndoCount();
    EXPECT_FALSE(SheetCommands::SetDrawingSize(doc, 1, 7));
    EXPECT_EQ(doc.history().UndoCount(), steps);
}

// An edit after a scale step is its own step: undoing it leaves the new scale.
TEST_F(SheetCommandsTest, OnlyTheScaleStepGivesTheScaleBack)
{
    ASSERT_TRUE(SheetCommands::SetDrawingScale(doc, 48, false));
    CRectangle &box = add(0, {10, 10}, {50, 50});
    choose({&box});
    ASSERT_TRUE(ArrangeCommands::Flip(context(), -1, 1));
    ASSERT_TRUE(doc.history().Undo());
    EXPECT_EQ(ScaleSetting, 48);
    ASSERT_TRUE(doc.history().Undo());
    EXPECT_EQ(ScaleSetting, 96);
}
