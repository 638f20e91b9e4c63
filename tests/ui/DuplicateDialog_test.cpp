#include "support/WidgetInput.h"

#include "app/SettingsFixture.h"
#include "core/Settings.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "objects/Rectangle.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/DuplicateDialog.h"
#include "view/TarnView.h"

#include <QAbstractSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cmath>

namespace
{
using namespace CommandId;

template <class T> T *control(QWidget &dialog, const char *id)
{
    auto *widget = dialog.findChild<T *>(QLatin1String(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

QString text(QWidget &dialog, const char *id)
{
    return control<QLineEdit>(dialog, id)->text();
}

class DuplicateDialogTest : public SettingsFixture<>
{
protected:
    void use(int unit, int scale, int count, float horizontalInches, float verticalInches)
    {
        UnitSetting = unit;
        ScaleSetting = scale;
        settings().DuplicateCount = count;
        settings().HorizontalDuplicateOffset = horizontalInches;
        settings().VerticalDuplicateOffset = verticalInches;
    }
    // Types into the edit and moves the focus out of it, as a user leaving the field would.
    void typeAndLeave(CDuplicateDialog &dialog, const char *id, const QString &typed)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QLineEdit *edit = control<QLineEdit>(dialog, id);
        edit->setFocus();
        retypeInto(edit, typed);
        control<QPushButton>(dialog, "1")->setFocus();
        QApplication::processEvents();
    }
};

// The count and both offsets as stored, the offsets in the current unit at the drawing's scale.
TEST_F(DuplicateDialogTest, OpensWithTheStoredValuesInTheCurrentUnit)
{
    struct Case {
        int unit, scale, count;
        float horizontal, vertical; // real-world inches
        const char *countText, *horizontalText, *verticalText;
    };
    const Case cases[] = {
        {UnitMillimeter, 50, 3, 2, 0, "3", "50.80 mm", "0.00 mm"},
        {UnitFeetInches, 96, 100, 16, -1, "64", "16.00 in", "-1.00 in"},
        {UnitPixel, 1, 0, 1, 0.5f, "1", "96.00 pix", "48.00 pix"},
        {UnitMeter, 100, 5, 39.370079f, 0, "5", "1.00 m", "0.00 m"},
    };
    for (const Case &c : cases) {
        use(c.unit, c.scale, c.count, c.horizontal, c.vertical);
        CDuplicateDialog dialog;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("7195"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Duplicate"));
        EXPECT_EQ(text(dialog, "1001"), QLatin1String(c.countText)) << c.countText;
        EXPECT_EQ(text(dialog, "1005"), QLatin1String(c.horizontalText)) << c.horizontalText;
        EXPECT_EQ(text(dialog, "1000"), QLatin1String(c.verticalText)) << c.verticalText;
        auto *spin = control<QSpinBox>(dialog, "1100");
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 64);
    }
}

// A typed offset is read when the edit is left; text that holds no length brings back the offset
// shown before. OK keeps what was read, in real-world inches.
TEST_F(DuplicateDialogTest, TypedOffsetsAreReadOnLeaving)
{
    struct Case {
        const char *typed;
        const char *shown;
        float inches;
    };
    const Case cases[] = {
        {"25", "25.00 mm", 25 / 25.4f},     {"-12.5", "-12.50 mm", -12.5f / 25.4f}, {"0", "0.00 mm", 0},
        {"2 cm", "20.00 mm", 20 / 25.4f},   {"abc", "50.80 mm", 2},                 {"", "50.80 mm", 2},
        {"1 in", "25.40 mm", 1},
    };
    for (const Case &c : cases) {
        use(UnitMillimeter, 50, 1, 2, 2);
        CDuplicateDialog dialog;
        typeAndLeave(dialog, "1005", QLatin1String(c.typed));
        EXPECT_EQ(text(dialog, "1005"), QLatin1String(c.shown)) << c.typed;
        control<QPushButton>(dialog, "1")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_NEAR(settings().HorizontalDuplicateOffset, c.inches, 1e-5) << c.typed;
        EXPECT_FLOAT_EQ(settings().VerticalDuplicateOffset, 2) << c.typed << ": the other edit was not read again";
    }
}

// The count passes through its arrows, which hold it to 1 ... 64.
TEST_F(DuplicateDialogTest, TheCountIsHeldToItsRange)
{
    struct Case {
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {{"12", "12"}, {"80", "64"}, {"0", "1"}, {"-5", "1"}, {"abc", "1"}, {"64", "64"}};
    for (const Case &c : cases) {
        use(UnitInch, 96, 4, 16, 0);
        CDuplicateDialog dialog;
        typeAndLeave(dialog, "1001", QLatin1String(c.typed));
        EXPECT_EQ(text(dialog, "1001"), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(dialog.copies().count, QString::fromLatin1(c.shown).toInt()) << c.typed;
    }
    use(UnitInch, 96, 63, 16, 0);
    CDuplicateDialog dialog;
    auto *spin = control<QSpinBox>(dialog, "1100");
    spin->stepBy(1);
    spin->stepBy(1);
    EXPECT_EQ(text(dialog, "1001"), QStringLiteral("64")) << "a step beyond the range is undone";
}

// Each step of an offset's arrows is one unit of the current system on the real-world scale,
// taken from the text typed so far.
TEST_F(DuplicateDialogTest, OffsetArrowsStepOneRealWorldUnit)
{
    struct Case {
        int unit, scale;
        const char *arrows, *edit;
        const char *typed; // before the steps; null for none
        int steps;
        const char *shown;
    };
    const Case cases[] = {
        {UnitMillimeter, 50, "1091", "1005", nullptr, 1, "51.80 mm"},
        {UnitMillimeter, 50, "1091", "1005", nullptr, -2, "48.80 mm"},
        {UnitMillimeter, 50, "1091", "1005", "10", 1, "11.00 mm"},
        {UnitFeetInches, 96, "5491", "1000", nullptr, 3, "5.00 in"},
        {UnitCentimeter, 2, "5491", "1000", "-0.5", 1, "0.50 cm"},
    };
    for (const Case &c : cases) {
        use(c.unit, c.scale, 1, 2, 2);
        CDuplicateDialog dialog;
        if (c.typed)
            retypeInto(control<QLineEdit>(dialog, c.edit), QLatin1String(c.typed));
        control<QAbstractSpinBox>(dialog, c.arrows)->stepBy(c.steps);
        EXPECT_EQ(text(dialog, c.edit), QLatin1String(c.shown)) << c.shown;
    }
}

// OK keeps the values in the settings and writes the three of them to the store at once; an offset
// not touched is not rounded to the two decimals it shows. Cancel changes nothing.
TEST_F(DuplicateDialogTest, OkStoresTheValuesAndCancelChangesNothing)
{
    use(UnitMillimeter, 50, 2, 16.004f, 0.1234f);
    {
        CDuplicateDialog dialog;
        retypeInto(control<QLineEdit>(dialog, "1001"), QStringLiteral("7"));
        control<QPushButton>(dialog, "2")->click();
    }
    EXPECT_EQ(settings().DuplicateCount, 2);
    EXPECT_FALSE(stored("DuplicateCount").isValid());

    CDuplicateDialog dialog;
    retypeInto(control<QLineEdit>(dialog, "1001"), QStringLiteral("7"));
    control<QPushButton>(dialog, "1")->click();
    EXPECT_EQ(settings().DuplicateCount, 7);
    // Read back from their two-decimal texts they would be 16.00 and 0.1232 inches.
    EXPECT_NEAR(settings().HorizontalDuplicateOffset, 16.004f, 1e-5);
    EXPECT_NEAR(settings().VerticalDuplicateOffset, 0.1234f, 1e-6);
    EXPECT_EQ(stored("DuplicateCount").toInt(), 7);
    EXPECT_EQ(stored("HorizontalDuplicateOffset").toInt(), std::bit_cast<int>(settings().HorizontalDuplicateOffset));
    EXPECT_EQ(stored("VerticalDuplicateOffset").toInt(), std::bit_cast<int>(settings().VerticalDuplicateOffset));
    EXPECT_FALSE(stored("Wizard").isValid()) << "only the three values are written";
}

// The menu's Duplicate and the palette's button ask first; Ctrl+D repeats the last confirmed values
// without asking. Each run is one undo step.
class DuplicateFrame : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        settings().FlickerFree = false;
        ProcessState::ResetDrawingValues();
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->NewDocument());
        frame->show();
    }
    void TearDown() override
    {
        frame.reset();
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }
    CDrawObject *addSelectedBox()
    {
        const platform::Brush fill(0xFF2080C0);
        auto box = std::make_unique<CRectangle>(nullptr, &fill);
        box->AddPoint({20, 20});
        box->TrackPoint({60, 40});
        EXPECT_TRUE(box->FinishCreate(true));
        box->SetLayer(0);
        CDrawObject *raw = box.release();
        frame->document().store()->lists[0]->Append(raw);
        raw->Select(true);
        frame->document().selection().SelectionList.push_back(raw);
        return raw;
    }
    // Ctrl+D in the view, the frame active again as after a dialog closed.
    void repeatKey()
    {
        QApplication::setActiveWindow(frame.get());
        frame->view()->setFocus();
        QTest::keyClick(frame->view(), Qt::Key_D, Qt::ControlModifier);
    }
    std::vector<float> lefts() const
    {
        std::vector<float> found;
        for (const CLLNode *n = frame->document().store()->lists[0]->head(); n; n = n->next.get())
            found.push_back(std::round(n->object->GetBounds().X));
        return found;
    }
    // Runs `command` while the dialog it opens gets `count` and `horizontal` typed and `button`.
    bool runAnswering(int command, const char *count, const char *horizontal, const char *button)
    {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CDuplicateDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            retypeInto(control<QLineEdit>(*dialog, "1001"), QLatin1String(count));
            retypeInto(control<QLineEdit>(*dialog, "1005"), QLatin1String(horizontal));
            retypeInto(control<QLineEdit>(*dialog, "1000"), QStringLiteral("0"));
            control<QPushButton>(*dialog, button)->click();
            answered = true;
        });
        frame->OnCommand(command);
        return answered;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(DuplicateFrame, TheDialogAsksAndCtrlDRepeats)
{
    settings().DuplicateCount = 1;
    settings().HorizontalDuplicateOffset = 0.25f; // 24 drawing units at scale 1
    addSelectedBox();
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->IsEnabled(Duplicate));
    EXPECT_TRUE(frame->IsEnabled(ToolDuplicate));
    EXPECT_TRUE(frame->IsEnabled(RepeatDuplicate));

    repeatKey();
    EXPECT_EQ(lefts(), (std::vector<float>{20, 44})) << "the stored values, without a dialog";

    ASSERT_TRUE(runAnswering(Duplicate, "2", "10", "2"));
    EXPECT_EQ(lefts().size(), 2u) << "cancelled";
    ASSERT_TRUE(runAnswering(ToolDuplicate, "2", "10", "1"));
    EXPECT_EQ(lefts(), (std::vector<float>{20, 44, 54, 64}));
    repeatKey();
    EXPECT_EQ(lefts(), (std::vector<float>{20, 44, 54, 64, 74, 84})) << "the confirmed values again";
    EXPECT_EQ(frame->document().selection().SelectionList.size(), 1u);
    EXPECT_EQ(frame->document().history().UndoCount(), 3);

    frame->document().selection().SelectionList.clear();
    ASSERT_TRUE(runAnswering(Duplicate, "3", "5", "1"));
    EXPECT_EQ(lefts().size(), 6u) << "nothing selected, nothing copied";
    EXPECT_EQ(settings().DuplicateCount, 3) << "but the values are kept";
}
} // namespace
