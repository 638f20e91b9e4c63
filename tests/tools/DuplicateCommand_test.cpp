#include "ArrangeFixture.h"

#include "app/SettingsFixture.h"
#include "core/Settings.h"
#include "measure/UnitUtils.h"
#include "objects/Ellipse.h"
#include "objects/HandleId.h"
#include "tools/DuplicateCommand.h"

#include <string>

using platform::PointF;
using platform::RectF;
using DuplicateCommand::Copies;

class DuplicateFixture : public ArrangeFixture
{
protected:
    bool duplicate(int count, PointF offset) { return DuplicateCommand::Duplicate(context(), Copies{count, offset}); }
};

// Round k of the copies lies k offsets from the sources, on top of the layer in the order of the
// selection; only the last round stays selected.
TEST_F(DuplicateFixture, RoundsOfCopiesAtGrowingOffsets)
{
    struct Case {
        const char *label;
        int count;
        PointF offset;
        bool bothSelected; // else only the left box is
        std::vector<float> copyLefts;    // of the copies, bottom to top
        std::vector<float> selectedLefts; // of the selection afterwards, in order
    };
    const Case cases[] = {
        {"three copies of one", 3, {10, 0}, false, {30, 40, 50}, {50}},
        {"two rounds of two, in selection order", 2, {5, 7}, true, {105, 25, 110, 30}, {110, 30}},
        {"negative offsets", 1, {-15, -5}, false, {5}, {5}},
        {"zero offset puts copies on their sources", 2, {0, 0}, false, {20, 20}, {20}},
        {"a count below the range makes one round", 0, {10, 0}, false, {30}, {30}},
    };
    for (const Case &c : cases) {
        fresh();
        CRectangle &left = add(0, {20, 20}, {60, 40});
        CRectangle &right = add(0, {100, 20}, {140, 40});
        if (c.bothSelected)
            choose({&right, &left});
        else
            choose({&left});
        doc.selection().ActiveObject = &left;
        expectStep([&] { return duplicate(c.count, c.offset); }, true, c.label);
        const std::vector<CDrawObject *> all = objects();
        ASSERT_EQ(all.size(), 2 + c.copyLefts.size()) << c.label;
        for (size_t i = 0; i < c.copyLefts.size(); ++i) {
            const RectF b = all[2 + i]->GetBounds();
            EXPECT_NEAR(b.X, c.copyLefts[i], 0.01f) << c.label << " copy " << i;
            EXPECT_NEAR(b.Width, 40, 0.01f) << c.label << " copy " << i;
        }
        ASSERT_EQ(selected().size(), c.selectedLefts.size()) << c.label;
        for (size_t i = 0; i < selected().size(); ++i) {
            EXPECT_NEAR(selected()[i]->GetBounds().X, c.selectedLefts[i], 0.01f) << c.label;
            EXPECT_TRUE(selected()[i]->IsSelected()) << c.label;
        }
        size_t marked = 0;
        for (CDrawObject *object : all)
            marked += object->IsSelected();
        EXPECT_EQ(marked, selected().size()) << c.label << ": sources and earlier rounds are deselected";
        EXPECT_EQ(doc.selection().ActiveObject, nullptr) << c.label;
    }
}

// The copies go to the current layer and carry its number; a copy of an object whose corner was
// just dragged is moved, not stretched by that corner; a count above the range makes 64 rounds.
TEST_F(DuplicateFixture, CopiesTakeTheCurrentLayerMoveWholeAndStopAtSixtyFour)
{
    // An ellipse's copies keep the handle that is current.
    const platform::Pen pen(0xFF000000, 1);
    auto ellipse = std::make_unique<CEllipse>(&pen, nullptr);
    ellipse->AddPoint({20, 20});
    ellipse->TrackPoint({60, 40});
    ASSERT_TRUE(ellipse->FinishCreate(true));
    CEllipse &source = put(3, std::move(ellipse));
    store().currentLayer = 0;
    source.SetHandle(HandleId::BottomRight);
    choose({&source});
    ASSERT_TRUE(duplicate(1, {10, 10}));
    ASSERT_EQ(layer(0).size(), 1u);
    EXPECT_EQ(layer(3).size(), 1u);
    const CDrawObject &copy = *layer(0).front();
    EXPECT_EQ(copy.layer(), 0);
    const RectF b = copy.GetBounds();
    EXPECT_NEAR(b.X, 30, 0.01f);
    EXPECT_NEAR(b.Y, 30, 0.01f);
    EXPECT_NEAR(b.Width, 40, 0.01f);
    EXPECT_NEAR(b.Height, 20, 0.01f);

    ASSERT_TRUE(duplicate(1000, {1, 0}));
    EXPECT_EQ(layer(0).size(), 1u + DuplicateCommand::MaximumCount);
    EXPECT_EQ(doc.history().UndoCount(), 2);
}

// With nothing selected, or no layer to put copies on, nothing happens and no step is left.
TEST_F(DuplicateFixture, NothingToCopyIsNoStep)
{
    add(0, {20, 20}, {60, 40});
    expectStep([&] { return duplicate(2, {10, 0}); }, false, "empty selection");
    choose({objects().front()});
    store().currentLayer = 7;
    expectStep([&] { return duplicate(2, {10, 0}); }, false, "no current layer");
    EXPECT_TRUE(objects().front()->IsSelected()) << "the source stays selected";
}

// The offsets are kept in real-world inches: in drawing units they shrink as the scale grows, and
// they come back unchanged.
class DuplicateSettings : public SettingsFixture<>
{
};

TEST_F(DuplicateSettings, OffsetsAreRealWorldInches)
{
    struct Case {
        int scale;
        float inches;
        float units;
    };
    const Case cases[] = {{1, 16, 1536}, {96, 16, 16}, {48, -2.5f, -5}, {0, 1, 96}};
    for (const Case &c : cases) {
        ScaleSetting = c.scale;
        settings().HorizontalDuplicateOffset = c.inches;
        settings().VerticalDuplicateOffset = -c.inches;
        const Copies copies = DuplicateCommand::FromSettings();
        EXPECT_FLOAT_EQ(copies.offset.X, c.units) << c.scale;
        EXPECT_FLOAT_EQ(copies.offset.Y, -c.units) << c.scale;
        settings() = AppSettings();
        DuplicateCommand::ToSettings(copies);
        EXPECT_FLOAT_EQ(settings().HorizontalDuplicateOffset, c.inches) << c.scale;
        EXPECT_FLOAT_EQ(settings().VerticalDuplicateOffset, -c.inches) << c.scale;
    }
    for (const int stored : {-3, 0, 65, 1 << 30}) {
        settings().DuplicateCount = stored;
        const int count = DuplicateCommand::FromSettings().count;
        EXPECT_TRUE(count >= 1 && count <= 64) << stored;
    }
}
