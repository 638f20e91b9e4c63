/*
 * Tests the unit-system dialog. Its combo box lists eight systems at indices that match the unit
 * values. A unit with no entry leaves nothing selected. The static chooser writes the selection to
 * the global unit setting only when the dialog is accepted. The combo and the buttons are found by
 * object name, and the modal case is driven by a zero-delay timer that acts on the active modal
 * widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "measure/UnitGlobals.h"
#include "measure/UnitUtils.h"
#include "ui/dialogs/UnitSystemDialog.h"

namespace
{

using UnitSystemDialog = UnitGlobalsTest<>;

QComboBox *unitCombo(QWidget &dialog)
{
    return dialog.findChild<QComboBox *>(QStringLiteral("1095"));
}

TEST_F(UnitSystemDialog, ListsTheEightSystemsInValueOrder)
{
    CUnitSystemDialog dialog(UnitMeter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Unit System"));
    QComboBox *combo = unitCombo(dialog);
    ASSERT_NE(combo, nullptr);
    const QStringList texts = {"Pixel", "Millimeter",    "Centimeter",        "Inch",
                               "Meter", "Feet & inches", "Fractional Inches", "Fractional Feet&Inches"};
    ASSERT_EQ(combo->count(), texts.size());
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_EQ(combo->itemText(i), texts[i]);
    // The combo index is the unit value itself, so Meter sits at the index equal to UnitMeter.
    EXPECT_EQ(combo->currentIndex(), UnitMeter);
    EXPECT_EQ(dialog.unit(), UnitMeter);
}

TEST_F(UnitSystemDialog, AnInvalidUnitIsNeverChosen)
{
    // Nine is past the eight entries, so no item matches.
    CUnitSystemDialog dialog(9);
    EXPECT_EQ(unitCombo(dialog)->currentIndex(), -1);
    EXPECT_EQ(dialog.unit(), 9); // OK without a choice keeps what was there
    unitCombo(dialog)->setCurrentIndex(UnitInch);
    EXPECT_EQ(dialog.unit(), UnitInch);
}

TEST_F(UnitSystemDialog, OkStoresTheChoiceAndCancelChangesNothing)
{
    const struct {
        const char *button;
        bool accepted;
        int unit;
    } cases[] = {{"1", true, UnitFractionalInches}, {"2", false, UnitFeetInches}};
    for (const auto &c : cases) {
        use(UnitFeetInches, 96);
        // chooseUnitSystem blocks in the modal loop, so the choice and click must be queued to run
        // once that loop is processing events.
        QTimer::singleShot(0, [&c] {
            auto *dialog = qobject_cast<CUnitSystemDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            unitCombo(*dialog)->setCurrentIndex(UnitFractionalInches);
            dialog->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        });
        EXPECT_EQ(CUnitSystemDialog::chooseUnitSystem(nullptr), c.accepted) << c.button;
        EXPECT_EQ(UnitSetting, c.unit) << c.button;
    }
}

} // namespace
