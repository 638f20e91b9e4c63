/*
 * Checks CPreferencesDialog against AppSettings: how settings are shown in the current unit and
 * scale, how typed lengths are read, how spin steps work, which input is refused with a warning,
 * and what OK and Cancel apply. It also checks mnemonics and layout, that values no control can
 * show survive OK, and how the palette size is signalled. PreferencesTest selects inches at scale
 * 96 and installs a RecordingUi through UiScope, so warnings are recorded instead of shown.
 * Parameterised suites list the typed lengths, refusals and palette cases.
 */
#include "support/WidgetInput.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/SettingsFixture.h"
#include "core/RecordingUi.h"
#include "core/Settings.h"
#include "core/UiScope.h"
#include "measure/UnitUtils.h"
#include "ui/dialogs/PreferencesDialog.h"

namespace
{
// A missing child is recorded as a non-fatal failure tagged with the id, and the null pointer is
// returned to a caller that uses it directly.
template <class T> T *control(QDialog &dialog, const char *id)
{
    auto *widget = dialog.findChild<T *>(QLatin1String(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Moves the focus into the edit and out again, as a user leaving the field would.
void leave(QDialog &dialog, const char *id)
{
    // The dialog is made the active window so that the setFocus calls really move the focus and
    // produce a focus-out. processEvents then delivers those events before the caller reads the
    // text.
    QApplication::setActiveWindow(&dialog);
    control<QLineEdit>(dialog, id)->setFocus();
    // 1058 is where the focus goes, so leaving 1058 itself would not move the focus. No caller
    // passes it.
    control<QLineEdit>(dialog, "1058")->setFocus();
    QApplication::processEvents();
}

class PreferencesTest : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // At inches and scale 96, lengths in settings equal the inches shown. In general the cases
        // fit setting = inches × 96 / scale.
        UnitSetting = UnitInch;
        ScaleSetting = 96;
        // The scope is created after the fixture is set up and dropped before it is torn down, so
        // the RecordingUi is installed only while the test runs.
        m_scope.emplace(m_ui);
    }
    void TearDown() override
    {
        m_scope.reset();
        SettingsFixture::TearDown();
    }

    RecordingUi m_ui;
    std::optional<UiScope> m_scope;
};
} // namespace

// Each spin holds the whole part of its field: 4.5 in puts 1084 at 4. Each range matches the one
// quoted in that field's refusal message below. 1011 cannot be typed into, but its spin can still
// change it.
TEST_F(PreferencesTest, OpensWithTheSettingsInTheCurrentUnit)
{
    settings().HollowLineThickness = 4.5f;
    settings().PaletteZoom = 7; // anything but 2 shows as small
    CPreferencesDialog dialog;
    const struct {
        const char *edit;
        const char *spin;
        QString text;
        int position;
        std::pair<int, int> range;
    } fields[] = {
        {"1058", "25491", QStringLiteral("12"), 12, {2, 32}},
        {"1064", "1084", QStringLiteral("4.50 in"), 4, {1, 64}},
        {"1065", "25492", QStringLiteral("4.50 in"), 4, {1, 64}},
        {"1090", "1086", QStringLiteral("2"), 2, {0, 16}},
        {"1010", "1085", QStringLiteral("20.00 in"), 20, {1, 512}},
        {"1011", "1096", QStringLiteral("20.00 in"), 20, {1, 40}},
    };
    for (const auto &f : fields) {
        EXPECT_EQ(control<QLineEdit>(dialog, f.edit)->text(), f.text) << f.edit;
        auto *spin = control<QSpinBox>(dialog, f.spin);
        EXPECT_EQ(spin->value(), f.position) << f.spin;
        EXPECT_EQ(std::make_pair(spin->minimum(), spin->maximum()), f.range) << f.spin;
    }
    EXPECT_TRUE(control<QLineEdit>(dialog, "1011")->isReadOnly());
    EXPECT_TRUE(control<QCheckBox>(dialog, "1087")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "1005")->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, "1092")->currentText(), QStringLiteral("Square"));
    EXPECT_TRUE(control<QRadioButton>(dialog, "1089")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "1095")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "1021")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "1023")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "1091")->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, "1097")->currentText(), QStringLiteral("Below/Right"));
    EXPECT_EQ(control<QComboBox>(dialog, "1098")->currentText(), QStringLiteral("Out"));
}

// setting points at the AppSettings member under test. expected is in the units of settings.
struct TypedLength {
    int unit;
    int scale;
    const char *edit;
    QString typed;
    float AppSettings::*setting;
    float expected;
    QString shownAfter; // the edit's text once the value has been read
};

class PreferencesLengthTyping : public PreferencesTest, public testing::WithParamInterface<TypedLength>
{
};

// The edit is retyped, then left, then OK is pressed. The text shown after leaving and the stored
// value are checked separately, within 1e-3.
TEST_P(PreferencesLengthTyping, ReadsTheTextInTheUnitAndScale)
{
    const TypedLength &c = GetParam();
    UnitSetting = c.unit;
    ScaleSetting = c.scale;
    CPreferencesDialog dialog;
    dialog.show();
    retypeControl(dialog, c.edit, c.typed);
    leave(dialog, c.edit);
    EXPECT_EQ(control<QLineEdit>(dialog, c.edit)->text(), c.shownAfter);
    clickControl(dialog, "1");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(settings().*c.setting, c.expected, 1e-3f);
}

// With millimetres at scale 1, 50.8 mm = 2 in, so the stored value is 2 × 96 = 192. With
// centimetres at scale 2, 2.54 cm = 1 in, giving 48. Thickness fields are rewritten in the shown
// unit with two decimals (10 cm = 3.937 in is shown as 3.94 in). The wall distance keeps its text
// as typed, even 2 FT. 13.55 cm at scale 1 works out to about 512.1 and is stored as 512.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesLengthTyping,
                         testing::Values(
                             // The wall distance follows every change and keeps the text as typed.
                             TypedLength{UnitInch, 96, "1010", QStringLiteral("10"), &AppSettings::WallDistance, 10.0f,
                                         QStringLiteral("10")},
                             TypedLength{UnitMillimeter, 1, "1010", QStringLiteral("50.8 mm"),
                                         &AppSettings::WallDistance, 192.0f, QStringLiteral("50.8 mm")},
                             // The thickness fields are read when left and then rewritten.
                             TypedLength{UnitInch, 96, "1064", QStringLiteral("8"), &AppSettings::HollowLineThickness,
                                         8.0f, QStringLiteral("8.00 in")},
                             TypedLength{UnitCentimeter, 2, "1065", QStringLiteral("2.54"),
                                         &AppSettings::HollowWallThickness, 48.0f, QStringLiteral("2.54 cm")},
                             // Other units' notations, read into the unit shown.
                             TypedLength{UnitInch, 96, "1065", QStringLiteral("2 ft"),
                                         &AppSettings::HollowWallThickness, 24.0f, QStringLiteral("24.00 in")},
                             TypedLength{UnitInch, 96, "1064", QStringLiteral("1'6\""),
                                         &AppSettings::HollowLineThickness, 18.0f, QStringLiteral("18.00 in")},
                             TypedLength{UnitInch, 96, "1065", QStringLiteral("10 cm"),
                                         &AppSettings::HollowWallThickness, 10 / 2.54f, QStringLiteral("3.94 in")},
                             TypedLength{UnitFractionalFeetInches, 96, "1064", QStringLiteral("1 1/2\""),
                                         &AppSettings::HollowLineThickness, 1.5f, QStringLiteral("1.50 in")},
                             TypedLength{UnitMillimeter, 1, "1065", QStringLiteral("0.5 in"),
                                         &AppSettings::HollowWallThickness, 48.0f, QStringLiteral("12.70 mm")},
                             TypedLength{UnitInch, 96, "1010", QStringLiteral("2 FT"), &AppSettings::WallDistance,
                                         24.0f, QStringLiteral("2 FT")},
                             // The end of the range, shown rounded, reads back as that end.
                             TypedLength{UnitCentimeter, 1, "1010", QStringLiteral("13.55"),
                                         &AppSettings::WallDistance, 512.0f, QStringLiteral("13.55")}));

// accept reads a retyped thickness even though the edit never lost focus.
TEST_F(PreferencesTest, ATypedThicknessIsReadEvenWhenOkIsPressedWithoutLeaving)
{
    CPreferencesDialog dialog;
    dialog.show();
    retypeControl(dialog, "1064", QStringLiteral("12.5"));
    dialog.accept();
    EXPECT_FLOAT_EQ(settings().HollowLineThickness, 12.5f);
}

// Steps count from the opening positions: 12+1, 4+1 (from 4.5), 4−2, 20+3, 20−1 and 2+2. The
// stored values are whole, so the thickness becomes 5.0 and not 5.5. Length texts are rewritten
// with the unit.
TEST_F(PreferencesTest, SpinStepsSetWholePixelsAndRewriteTheText)
{
    CPreferencesDialog dialog;
    const struct {
        const char *spin;
        int steps;
        const char *edit;
        QString shown;
    } steps[] = {
        {"25491", 1, "1058", QStringLiteral("13")},       {"1084", 1, "1064", QStringLiteral("5.00 in")},
        {"25492", -2, "1065", QStringLiteral("2.00 in")}, {"1085", 3, "1010", QStringLiteral("23.00 in")},
        {"1096", -1, "1011", QStringLiteral("19.00 in")}, {"1086", 2, "1090", QStringLiteral("4")},
    };
    for (const auto &s : steps) {
        control<QSpinBox>(dialog, s.spin)->stepBy(s.steps);
        EXPECT_EQ(control<QLineEdit>(dialog, s.edit)->text(), s.shown) << s.spin;
    }
    dialog.accept();
    EXPECT_EQ(settings().HandleSize, 13);
    EXPECT_EQ(settings().HollowLineThickness, 5.0f);
    EXPECT_EQ(settings().HollowWallThickness, 2.0f);
    EXPECT_EQ(settings().WallDistance, 23.0f);
    EXPECT_EQ(settings().DefaultDimensionGap, 19);
    EXPECT_EQ(settings().SnapWallDistance, 4.0f);
}

struct Refusal {
    const char *edit;
    QString typed;
    QString message;
};

class PreferencesRefusal : public PreferencesTest, public testing::WithParamInterface<Refusal>
{
};

// Clicking 1087 first leaves a change pending. A refusal must apply none of it: the settings still
// equal default AppSettings, exactly one warning is recorded, and the dialog stays open without
// accepting.
TEST_P(PreferencesRefusal, KeepsTheDialogOpenAndTheSettingsUnchanged)
{
    CPreferencesDialog dialog;
    dialog.show();
    clickControl(dialog, "1087"); // a change that must not be applied
    retypeControl(dialog, GetParam().edit, GetParam().typed);
    clickControl(dialog, "1");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages().front().text, GetParam().message);
    EXPECT_EQ(m_ui.messages().front().icon, UiIcon::Warning);
    EXPECT_EQ(settings(), AppSettings());
}

// Each message quotes its field's spin range. Lengths are written in the current unit, inches,
// with two decimals.
const QString kHandleRange = QStringLiteral("Please enter an integer between 2 and 32.");
const QString kSnapRange = QStringLiteral("Please enter a number between 0 and 16.");
const QString kThicknessRange = QStringLiteral("Please enter a length between 1.00 in and 64.00 in.");
const QString kWallDistanceRange = QStringLiteral("Please enter a length between 1.00 in and 512.00 in.");

// 16.5 is refused only because it is above 16; OkAppliesEveryControlAndCancelNone accepts 7.5. 100
// ft is 1200 in, far above 64. Text with an unknown unit, or a number trailing after a unit,
// cannot be read.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesRefusal,
                         testing::Values(Refusal{"1058", QStringLiteral("1"), kHandleRange},
                                         Refusal{"1058", QStringLiteral("33"), kHandleRange},
                                         Refusal{"1058", QStringLiteral("12x"), kHandleRange},
                                         Refusal{"1058", QString(), kHandleRange},
                                         Refusal{"1090", QStringLiteral("16.5"), kSnapRange},
                                         Refusal{"1090", QStringLiteral("-1"), kSnapRange},
                                         Refusal{"1090", QStringLiteral("two"), kSnapRange},
                                         Refusal{"1090", QStringLiteral("zzz"), kSnapRange},
                                         // Lengths: unreadable, empty, past either end of the spin's range.
                                         Refusal{"1064", QStringLiteral("thick"), kThicknessRange},
                                         Refusal{"1065", QString(), kThicknessRange},
                                         Refusal{"1065", QStringLiteral("100 ft"), kThicknessRange},
                                         Refusal{"1064", QStringLiteral("0"), kThicknessRange},
                                         Refusal{"1064", QStringLiteral("-2 in"), kThicknessRange},
                                         Refusal{"1065", QStringLiteral("2 furlongs"), kThicknessRange},
                                         Refusal{"1065", QStringLiteral("2 ft 3"), kThicknessRange},
                                         Refusal{"1010", QStringLiteral("zzz"), kWallDistanceRange},
                                         Refusal{"1010", QStringLiteral("600"), kWallDistanceRange}));

// Cancel runs first and OK second, resetting the settings before each run. Each click flips one
// boolean or radio choice from its default. Combo indices map directly to the stored values, for
// example index 2 of 1092 gives WallLineCap 2. Cancel must leave everything at its default.
TEST_F(PreferencesTest, OkAppliesEveryControlAndCancelNone)
{
    for (const bool ok : {false, true}) {
        settings() = AppSettings();
        CPreferencesDialog dialog;
        dialog.show();
        for (const char *id : {"1087", "1003", "1004", "1005", "1088", "1094", "1022", "1093", "1006", "1007",
                               "DrawDoorInOpenings"})
            clickControl(dialog, id);
        retypeControl(dialog, "1090", QStringLiteral("7.5"));
        retypeControl(dialog, "1058", QStringLiteral("20"));
        control<QComboBox>(dialog, "1092")->setCurrentIndex(2);
        control<QComboBox>(dialog, "1097")->setCurrentIndex(0);
        control<QComboBox>(dialog, "1098")->setCurrentIndex(0);
        clickControl(dialog, ok ? "1" : "2");
        EXPECT_FALSE(dialog.isVisible());

        AppSettings expected;
        if (ok) {
            expected.ShowDimensions = false;
            expected.FlickerFree = false;
            expected.SnapWallEnds = true;
            expected.PutDimensionLine = false;
            expected.DrawDoorInOpenings = true;
            expected.WallAboveRight_BelowLeft = false;
            expected.AutoDimensionLine = 0;
            expected.OutlineArrowHeads = 1;
            expected.DrawingMethod = 1;
            expected.GroupWithObjects = 0;
            expected.FixedLineWidth = 0;
            expected.SnapWallDistance = 7.5f;
            expected.HandleSize = 20;
            expected.WallLineCap = 2;
            expected.DimensionPos = 0;
            expected.DimensionPosRect = 0;
        }
        EXPECT_EQ(settings(), expected) << (ok ? "OK" : "Cancel");
    }
}

// The letter after a single "&", lower-cased; none for a text without one.
std::optional<QChar> mnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return std::nullopt;
}

// Every group box needs a title. Across all labels and buttons, each lower-cased mnemonic letter
// may be used only once. The first text to claim a letter keeps it, and a later one is reported
// together with it.
TEST_F(PreferencesTest, LayoutNamesEveryGroupAndUnitAndGivesEachMnemonicOneField)
{
    CPreferencesDialog dialog;
    dialog.show();
    QApplication::processEvents();

    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        EXPECT_FALSE(box->title().isEmpty()) << "a group box without a title";

    std::map<QChar, QString> taken;
    const auto claim = [&taken](const QString &text) {
        if (const std::optional<QChar> key = mnemonicOf(text)) {
            const auto [at, fresh] = taken.emplace(*key, text);
            EXPECT_TRUE(fresh) << text.toStdString() << " and " << at->second.toStdString() << " share Alt+"
                               << QString(*key).toStdString();
        }
    };
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        claim(label->text());
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        claim(button->text());

    // Spin arrows right against their field, and a plain number's unit right after its arrows.
    const auto rectOf = [&dialog](const QWidget *w) { return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()); };
    const struct {
        const char *edit;
        const char *spin;
        const char *unit; // a label after the arrows, when the text shows no unit itself
    } fields[] = {
        {"1058", "25491", "screen pixels"}, {"1064", "1084", nullptr}, {"1065", "25492", nullptr},
        {"1090", "1086", "pixels"},         {"1010", "1085", nullptr}, {"1011", "1096", nullptr},
    };
    for (const auto &f : fields) {
        const QRect edit = rectOf(control<QLineEdit>(dialog, f.edit));
        const QRect arrows = rectOf(control<QSpinBox>(dialog, f.spin));
        // QRect::right() is the last pixel inside the rectangle, so right() + 1 is the first pixel
        // after the edit. The arrows must start within 1 px of it and be centred within 2 px
        // vertically.
        EXPECT_LE(std::abs(arrows.left() - (edit.right() + 1)), 1) << f.edit;
        EXPECT_LE(std::abs(arrows.center().y() - edit.center().y()), 2) << f.edit;
        if (!f.unit)
            continue;
        const auto labels = dialog.findChildren<QLabel *>();
        const bool unitShown = std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
            const QRect at = rectOf(label);
            // The unit label must carry the exact text, start less than 20 px right of the arrows,
            // and be centred within 4 px of them.
            return label->text() == QLatin1String(f.unit) && at.left() > arrows.right() &&
                   at.left() - arrows.right() < 20 && std::abs(at.center().y() - arrows.center().y()) <= 4;
        });
        EXPECT_TRUE(unitShown) << f.edit;
    }
}

// Values that no control can display are not overwritten by accept: 9, 4 and −1 all survive.
TEST_F(PreferencesTest, ValuesTheDialogCannotShowSurviveOk)
{
    settings().WallLineCap = 9;
    settings().AutoDimensionLine = 4;
    settings().DrawingMethod = -1;
    CPreferencesDialog dialog;
    dialog.accept();
    EXPECT_EQ(settings().WallLineCap, 9);
    EXPECT_EQ(settings().AutoDimensionLine, 4);
    EXPECT_EQ(settings().DrawingMethod, -1);
}

// message holds the expected (old, new) pair when the size should be signalled. after is the
// PaletteZoom expected once OK is pressed.
struct PaletteChange {
    int initial;
    const char *click; // nullptr: leave the buttons alone
    std::optional<std::pair<int, int>> message;
    int after;
};

class PreferencesPaletteSize : public PreferencesTest, public testing::WithParamInterface<PaletteChange>
{
};

// Two lambdas are connected to the same signal. The one that ignores the arguments records
// PaletteZoom at the moment of emission, which proves the signal fires before the new size is
// stored. settingsApplied fires exactly once whether or not the size changed.
TEST_P(PreferencesPaletteSize, TellsTheFrameOnlyWhenItChanges)
{
    const PaletteChange &c = GetParam();
    settings().PaletteZoom = c.initial;
    CPreferencesDialog dialog;
    dialog.show();
    int settingWhenTold = 0;
    QObject::connect(&dialog, &CPreferencesDialog::paletteSizeChanged,
                     [&] { settingWhenTold = settings().PaletteZoom; });
    std::vector<std::pair<int, int>> told;
    QObject::connect(&dialog, &CPreferencesDialog::paletteSizeChanged,
                     [&](int oldSize, int newSize) { told.emplace_back(oldSize, newSize); });
    int applied = 0;
    QObject::connect(&dialog, &CPreferencesDialog::settingsApplied, [&] { ++applied; });
    if (c.click)
        clickControl(dialog, c.click);
    clickControl(dialog, "1");
    if (c.message) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told.front(), *c.message);
        EXPECT_EQ(settingWhenTold, c.initial);
    } else {
        EXPECT_TRUE(told.empty());
    }
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(settings().PaletteZoom, c.after);
}

// 1024 selects 2 and 1023 selects 1. A zoom of 7 is shown as small, but it is rewritten to 1 and
// signalled only when 1023 is clicked. Clicking the button that is already selected sends nothing.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesPaletteSize,
                         testing::Values(PaletteChange{1, "1024", std::make_pair(1, 2), 2},
                                         PaletteChange{2, "1023", std::make_pair(2, 1), 1},
                                         PaletteChange{2, "1024", std::nullopt, 2},
                                         PaletteChange{1, nullptr, std::nullopt, 1},
                                         PaletteChange{7, nullptr, std::nullopt, 7},
                                         PaletteChange{7, "1023", std::make_pair(7, 1), 1}));
