/*
 * Drives the arc-angle and polygon-sides dialogs as a user would, by typing into their edit fields
 * and clicking OK or the spin arrows. Controls are found by their object names. The tests check
 * which typed values close the dialog, the single warning shown for a value out of range, and that
 * a refused value leaves the dialog open with its old value. The static Ask helpers are checked
 * for how they treat their argument on Cancel and on OK.
 */
#include "objects/ShapeTestSupport.h"

#include "ui/dialogs/ArcAngleDialog.h"
#include "ui/dialogs/PolygonSidesDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace
{

class ShapeDialogsTest : public ShapeTest
{
protected:
    // Types into the field as the user would, then presses OK; the dialog's result tells whether
    // it closed.
    bool typeAndConfirm(QDialog &dialog, const char *fieldId, const QString &text)
    {
        // The OK button is found under the object name "1".
        auto *field = dialog.findChild<QLineEdit *>(QLatin1String(fieldId));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("1"));
        if (!field || !ok) {
            ADD_FAILURE() << "missing control";
            return false;
        }
        // The dialog is shown so that the simulated key events reach the field.
        dialog.show();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        // Resetting the result first means only this OK click can leave it at Accepted.
        dialog.setResult(0);
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    }
};

struct RangeCase {
    const char *typed;
    bool accepted;
};

TEST_F(ShapeDialogsTest, TheAngleMustLieBetweenATenthAndAFullTurn)
{
    // Accepted angles run from 0.1 to 360 inclusive. "0.05" is just below the range, and "abc"
    // does not parse.
    const RangeCase cases[] = {
        {"0.05", false}, {"361", false}, {"0", false},   {"-90", false},  {"abc", false},
        {"0.1", true},   {"360", true},  {"45.5", true}, {"360.0", true},
    };
    for (const RangeCase &c : cases) {
        recorder.clear();
        CArcAngleDialog dialog;
        const bool closed = typeAndConfirm(dialog, "1153", QString::fromLatin1(c.typed));
        EXPECT_EQ(closed, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(dialog.sweep(), QString::fromLatin1(c.typed).toFloat()) << c.typed;
            EXPECT_TRUE(recorder.messages().empty()) << c.typed;
        } else {
            // Each refused value gives exactly one OK-only warning, and the dialog stays visible
            // so the user can correct it.
            ASSERT_EQ(recorder.messages().size(), 1u) << c.typed;
            EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Please enter a value between 0.1 and 360.0"));
            EXPECT_EQ(recorder.messages()[0].buttons, UiButtons::Ok);
            EXPECT_TRUE(dialog.isVisible()) << "stays open";
        }
    }
}

TEST_F(ShapeDialogsTest, TheSidesMustLieBetweenThreeAndThreeHundredSixty)
{
    // Sides must be whole numbers from 3 to 360, so "4.5" and an empty field are refused like the
    // values outside the range.
    const RangeCase cases[] = {
        {"2", false}, {"361", false}, {"4.5", false}, {"", false}, {"3", true}, {"360", true}, {"12", true},
    };
    for (const RangeCase &c : cases) {
        recorder.clear();
        CPolygonSidesDialog dialog(6);
        const bool closed = typeAndConfirm(dialog, "1119", QString::fromLatin1(c.typed));
        EXPECT_EQ(closed, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dialog.sides(), QString::fromLatin1(c.typed).toInt()) << c.typed;
        } else {
            ASSERT_EQ(recorder.messages().size(), 1u) << c.typed;
            EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Please enter a value between 3 and 360."));
            // A refused entry leaves `sides()` at the value the dialog was built with.
            EXPECT_EQ(dialog.sides(), 6) << c.typed;
        }
    }
}

// Both dialogs pair an edit field with a spin box. The tests check the starting text, the spin
// range, the caption when one is set and the prompt label.
TEST_F(ShapeDialogsTest, FieldsStartFromTheirValuesAndTheArrowsStepThem)
{
    struct Case {
        const char *label;
        std::function<QDialog *()> make;
        const char *fieldId;
        const char *spinId;
        const char *initial;
        int minimum, maximum;
        const char *caption;
        const char *prompt;
    };
    const Case cases[] = {
        {"angle", [] { return new CArcAngleDialog(); }, "1153", "1154", "90", 1, 360, nullptr, "Choose the Angle:"},
        {"sides", [] { return new CPolygonSidesDialog(7); }, "1119", "1120", "7", 3, 360, "Polygon Shape",
         "Choose the no of Sides:"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QDialog> dialog(c.make());
        auto *field = dialog->findChild<QLineEdit *>(QLatin1String(c.fieldId));
        auto *spin = dialog->findChild<QSpinBox *>(QLatin1String(c.spinId));
        ASSERT_TRUE(field && spin) << c.label;
        EXPECT_EQ(field->text(), QLatin1String(c.initial)) << c.label;
        EXPECT_EQ(spin->minimum(), c.minimum) << c.label;
        EXPECT_EQ(spin->maximum(), c.maximum) << c.label;
        if (c.caption)
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(c.caption));
        bool prompted = false;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            prompted = prompted || label->text() == QLatin1String(c.prompt);
        EXPECT_TRUE(prompted) << c.label;

        // One arrow step from the initial value writes initial + 1 back to the field, for example
        // 90 to 91.
        spin->stepUp();
        EXPECT_EQ(field->text(), QString::number(QString::fromLatin1(c.initial).toInt() + 1)) << c.label;
        // Typed text becomes the arrows' starting point.
        dialog->show();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QStringLiteral("50"));
        // Stepping down from the typed 50 gives 49, not the spin's earlier value, so typed text
        // has to reach the spin box.
        spin->stepDown();
        EXPECT_EQ(field->text(), QStringLiteral("49")) << c.label;
        spin->setValue(spin->maximum());
        // At the maximum a further step up leaves the field at the maximum.
        spin->stepUp();
        EXPECT_EQ(field->text(), QString::number(c.maximum)) << c.label;
    }
}

TEST_F(ShapeDialogsTest, CancelLeavesTheValueAlone)
{
    // Ask returns false on Cancel and leaves its argument untouched; after OK it returns true and
    // writes the entered value into the argument.
    float sweep = 90.0f;
    cancelDialog();
    EXPECT_FALSE(CArcAngleDialog::Ask(sweep));
    EXPECT_EQ(sweep, 90.0f);

    int sides = 6;
    cancelDialog();
    EXPECT_FALSE(CPolygonSidesDialog::Ask(sides));
    EXPECT_EQ(sides, 6);

    answerDialog("1119", QStringLiteral("9"));
    EXPECT_TRUE(CPolygonSidesDialog::Ask(sides));
    EXPECT_EQ(sides, 9);
}

} // namespace
