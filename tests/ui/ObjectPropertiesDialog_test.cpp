/*
 * Drives CObjectPropertiesDialog and checks how it shows, normalises and returns sizes, rotation,
 * line length, percentages and textures in each unit system. Each test picks a unit system with
 * use, fills the public fields, and opens the dialog through runBox. runBox installs a run hook so
 * a lambda can act on the live dialog and press 1 (accept) or 2 (reject). The public fields are
 * then compared with the expected numbers. Controls are found by their object names, which are
 * numeric strings, and are clicked or typed into through the WidgetInput helpers.
 */
#include "support/WidgetInput.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/StringTable.h"
#include "measure/UnitGlobals.h"
#include "measure/UnitUtils.h"
#include "platform/Image.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"

namespace
{

// Finds a child by object name. A missing child is recorded as a non-fatal failure tagged with the
// name, and the null pointer is still returned; callers dereference it without checking.
template <class T = QWidget> T *control(QWidget &dialog, const char *number)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(number));
    EXPECT_NE(found, nullptr) << number;
    return found;
}

// Reads the text of a child that must be a QLineEdit.
QString text(QWidget &dialog, const char *number)
{
    return control<QLineEdit>(dialog, number)->text();
}

// Removes the run hook and the texture chooser a test installs.
class ObjectPropertiesDialogTest : public UnitGlobalsTest<>
{
protected:
    // The run hook and the texture chooser are static, so they would outlive the test. The texture
    // test sets a chooser and never clears it itself, so this reset is what keeps it from reaching
    // later tests.
    void TearDown() override
    {
        CObjectPropertiesDialog::setRunHook({});
        CObjectPropertiesDialog::setTextureChooser({});
        UnitGlobalsTest<>::TearDown();
    }

    // A box-like dialog opened (through run and a hook) with the two sizes; `drive` acts on it and
    // presses a button. Answers the dialog's result.
    static int runBox(CObjectPropertiesDialog &dialog, const QString &h, const QString &v,
                      const std::function<void(CObjectPropertiesDialog &)> &drive)
    {
        // The sizes must be set before run, because the hook checks that 1081 already shows this
        // text when the dialog opens.
        dialog.horizontalText = h;
        dialog.verticalText = v;
        // drive is captured by reference. That is only valid because the hook is cleared again
        // before runBox returns.
        CObjectPropertiesDialog::setRunHook([&drive](CObjectPropertiesDialog &d) {
            drive(d);
            // The result is whatever the pressed button set: Accepted for 1 and Rejected for 2, as
            // the modal test confirms.
            return d.result();
        });
        const int result = dialog.run();
        // Without a hook, run enters a real modal loop, which RunsModallyUntilOkOrCancel relies
        // on.
        CObjectPropertiesDialog::setRunHook({});
        return result;
    }
};

// 5476 turns the size edits from read-only unit text into plain editable numbers. OK then writes
// the plain numbers back. The feet systems show feet but hand back inches: 5' 6" reads as 5.5 ft,
// is shown as 5.50, and returns as 5.5 × 12 = 66.00.
TEST_F(ObjectPropertiesDialogTest, SizesAreReadAndRewrittenAsPlainNumbersPerUnitSystem)
{
    const struct Case {
        int unit;
        const char *h;
        const char *v;
        double parsedH;
        // Horizontal over vertical, both parsed. For example 13/4 = 3.25, and 5.5 ft over 11"
        // (0.9167 ft) = 6.
        double ratio;
        const char *plainH; // after "Change Dimensions"
        const char *plainV;
        const char *okH; // after OK: inches in the feet systems
    } cases[] = {
        {UnitPixel, "250 pix", "100 pix", 250, 2.5, "250", "100", "250"},
        {UnitMillimeter, "100 mm", "50 mm", 100, 2, "100", "50", "100"},
        {UnitCentimeter, "13 cm", "4 cm", 13, 3.25, "13", "4", "13"},
        {UnitInch, "12.50\"", "6.25\"", 12.5, 2, "12.50", "6.25", "12.50"},
        {UnitMeter, "1.2 m", "0.6 m", 1.2, 2, "1.20", "0.60", "1.20"},
        {UnitFeetInches, "5' 6\"", "2' 9\"", 5.5, 2, "5.50", "2.75", "66.00"},
        {UnitFractionalInches, "3 1/2 \"", "1 3/4 \"", 3.5, 2, "3.50", "1.75", "3.50"},
        {UnitFractionalFeetInches, "5 ' 6 \"", "11 \"", 5.5, 6, "5.50", "0.92", "66.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        use(c.unit, 1);
        CObjectPropertiesDialog dialog;
        const int result = runBox(dialog, QString::fromUtf8(c.h), QString::fromUtf8(c.v), [&c](auto &d) {
            EXPECT_EQ(text(d, "1081"), QString::fromUtf8(c.h));
            // Before 5476, 1081 shows the given text unchanged, unit marks included, and cannot be
            // edited.
            EXPECT_TRUE(control<QLineEdit>(d, "1081")->isReadOnly());
            clickControl(d, "5476");
            EXPECT_EQ(text(d, "1081"), QString::fromLatin1(c.plainH));
            EXPECT_EQ(text(d, "1082"), QString::fromLatin1(c.plainV));
            EXPECT_FALSE(control<QLineEdit>(d, "1081")->isReadOnly());
            clickControl(d, "1");
        });
        // OK after 5476 reports dimensionsChanged even though no size was retyped.
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_NEAR(dialog.parsedHorizontal, c.parsedH, 1e-9);
        EXPECT_NEAR(dialog.ratio, c.ratio, 1e-9);
        EXPECT_TRUE(dialog.dimensionsChanged);
        EXPECT_TRUE(dialog.changeDimensionsPressed);
        EXPECT_EQ(dialog.horizontalText, QString::fromLatin1(c.okH));
    }
}

// A zero, negative or empty vertical gives a ratio of exactly 1 instead of a division by it. The
// value is checked after Cancel.
TEST_F(ObjectPropertiesDialogTest, RatioFallsBackToOneWithoutAPositiveVertical)
{
    use(UnitInch, 1);
    for (const char *vertical : {"0.00\"", "-2.00\"", ""}) {
        CObjectPropertiesDialog dialog;
        runBox(dialog, QStringLiteral("4.00\""), QString::fromUtf8(vertical), [](auto &d) { clickControl(d, "2"); });
        EXPECT_EQ(dialog.ratio, 1.0) << vertical;
    }
}

// One set of fields drives both layouts. Line mode shows the angle and length rows (1141, 1079,
// 1142, 1080) and hides the two size rows; box mode does the reverse. 1013 and 1022 stay hidden
// until 5476 is pressed.
TEST_F(ObjectPropertiesDialogTest, BoxAndLineLayoutsShowTheirOwnControls)
{
    use(UnitInch, 1);
    for (const bool lineMode : {false, true}) {
        SCOPED_TRACE(lineMode);
        CObjectPropertiesDialog dialog;
        dialog.lineMode = lineMode;
        // textureAllowed is off exactly in line mode, so the visibility of 1014 follows lineMode.
        dialog.textureAllowed = !lineMode;
        dialog.typeText = QStringLiteral("Rectangle");
        dialog.name = QStringLiteral("north");
        dialog.rotationText = QStringLiteral("30 deg");
        dialog.layerText = QStringLiteral("Base");
        dialog.lengthText = QStringLiteral("10.00\"");
        runBox(dialog, QStringLiteral("2.00\""), QStringLiteral("1.00\""), [lineMode](auto &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Object Properties"));
            EXPECT_EQ(text(d, "1067"), QStringLiteral("Rectangle"));
            EXPECT_TRUE(control<QLineEdit>(d, "1067")->isReadOnly());
            EXPECT_EQ(text(d, "1068"), QStringLiteral("north"));
            EXPECT_EQ(text(d, "1078"), QStringLiteral("Base"));
            EXPECT_TRUE(control<QLineEdit>(d, "1065")->isReadOnly());
            for (const char *n : {"1141", "1079", "1142", "1080"})
                EXPECT_EQ(control(d, n)->isHidden(), !lineMode) << n;
            for (const char *n : {"1138", "1077", "1139", "1081", "1140", "1082"})
                EXPECT_EQ(control(d, n)->isHidden(), lineMode) << n;
            EXPECT_EQ(control<QLabel>(d, "1142")->text(), QStringLiteral("Length:"));
            EXPECT_EQ(control<QLabel>(d, "1141")->text(), QStringLiteral("Angle:"));
            EXPECT_EQ(control(d, "1014")->isHidden(), lineMode);
            EXPECT_TRUE(control(d, "1013")->isHidden());
            EXPECT_TRUE(control(d, "1022")->isHidden());

            // After 5476 the button disables itself, 1022 appears and rotation (1065) becomes
            // editable. Only the row the layout shows becomes writable.
            clickControl(d, "5476");
            EXPECT_FALSE(control(d, "5476")->isEnabled());
            EXPECT_FALSE(control(d, "1022")->isHidden());
            EXPECT_FALSE(control<QLineEdit>(d, "1065")->isReadOnly());
            EXPECT_EQ(control<QLineEdit>(d, "1080")->isReadOnly(), !lineMode);
            EXPECT_EQ(control<QLineEdit>(d, "1081")->isReadOnly(), lineMode);
            // A line never offers to keep a ratio.
            EXPECT_EQ(control(d, "1013")->isHidden(), lineMode);
            EXPECT_EQ(control<QCheckBox>(d, "1013")->text(), LoadString(IDS_MAINTAIN_RATIO));
            typeInto(d, "1068", QStringLiteral("south"));
            typeInto(d, "1065", QStringLiteral("45"));
            clickControl(d, "1");
        });
        EXPECT_EQ(dialog.name, QStringLiteral("south"));
        EXPECT_EQ(dialog.rotationText, QStringLiteral("45"));
        // Even untouched, the length comes back as a plain number with two decimals and without
        // the inch mark.
        if (lineMode)
            EXPECT_EQ(dialog.lengthText, QStringLiteral("10.00"));
    }
}

// The ratio is taken from the initial sizes. For 100 mm by 30 mm it is 3.333. Typing 55 gives 55 /
// 3.333 = 16.5, which whole-millimetre systems cut to 16. For feet the ratio is 5.5 / 2.75 = 2, so
// typing 1.25 into the vertical makes the horizontal 2.50.
TEST_F(ObjectPropertiesDialogTest, KeptRatioMakesOneSizeFollowTheOther)
{
    const struct Case {
        int unit;
        const char *h;
        const char *v;
        const char *edit; // the edit typed into
        const char *typed;
        const char *follower; // the other edit's text afterwards
    } cases[] = {
        {UnitMillimeter, "100 mm", "50 mm", "1081", "200", "100"},
        {UnitMillimeter, "100 mm", "50 mm", "1082", "30", "60"},
        {UnitMillimeter, "100 mm", "30 mm", "1081", "55", "16"}, // 16.5 truncated
        {UnitInch, "3.00\"", "2.00\"", "1081", "4.5", "3.00"},
        {UnitFeetInches, "5' 6\"", "2' 9\"", "1082", "1.25", "2.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        use(c.unit, 1);
        CObjectPropertiesDialog dialog;
        runBox(dialog, QString::fromUtf8(c.h), QString::fromUtf8(c.v), [&c](auto &d) {
            clickControl(d, "5476");
            clickControl(d, "1013");
            typeInto(d, c.edit, QString::fromLatin1(c.typed));
            // The follower is whichever of the two size edits was not typed into.
            const char *other = QByteArray(c.edit) == "1081" ? "1082" : "1081";
            EXPECT_EQ(text(d, other), QString::fromLatin1(c.follower));
            clickControl(d, "1");
        });
        EXPECT_TRUE(dialog.maintainRatio);
    }
}

// Ticking 1013 after a size was edited recomputes the vertical from the new horizontal and the
// original ratio of 2. In millimetres, 301 / 2 = 150.5 is shown as 150. In metres, 3 / 2 is shown
// as 1.50.
TEST_F(ObjectPropertiesDialogTest, TickingTheRatioRecomputesTheVertical)
{
    const struct Case {
        int unit;
        const char *typedH;
        const char *v;
    } cases[] = {{UnitMillimeter, "301", "150"}, {UnitMeter, "3", "1.50"}};
    for (const Case &c : cases) {
        use(c.unit, 1);
        CObjectPropertiesDialog dialog;
        const QString h = c.unit == UnitMeter ? QStringLiteral("2 m") : QStringLiteral("200 mm");
        const QString v = c.unit == UnitMeter ? QStringLiteral("1 m") : QStringLiteral("100 mm");
        runBox(dialog, h, v, [&c](auto &d) {
            clickControl(d, "5476");
            typeInto(d, "1081", QString::fromLatin1(c.typedH));
            // Until 1013 is ticked, the vertical still shows its original plain value.
            EXPECT_NE(text(d, "1082"), QString::fromLatin1(c.v)); // not kept yet
            clickControl(d, "1013");
            EXPECT_EQ(text(d, "1082"), QString::fromLatin1(c.v));
            clickControl(d, "2");
        });
    }
}

// Millimetre, centimetre and pixel entry refuses anything but plain whole numbers and puts the
// previous text back. A leading zero (007) is refused too, while empty text and 120 are kept. Inch
// and metre entry keeps any text, even abc.
TEST_F(ObjectPropertiesDialogTest, WholeNumberSystemsRefuseOtherText)
{
    const struct Case {
        int unit;
        const char *typed;
        const char *shown;
    } cases[] = {
        {UnitMillimeter, "12a", "100"}, {UnitMillimeter, "1.5", "100"}, {UnitPixel, "007", "250"},
        {UnitCentimeter, "-", "13"},    {UnitMillimeter, "", ""},       {UnitMillimeter, "120", "120"},
        {UnitInch, "1.5", "1.5"},       {UnitMeter, "abc", "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        use(c.unit, 1);
        // The initial size is chosen in the case's own system, so the text that is put back is
        // known: 250, 13 or 100.
        const QString initial = c.unit == UnitPixel        ? QStringLiteral("250 pix")
                                : c.unit == UnitCentimeter ? QStringLiteral("13 cm")
                                                           : QStringLiteral("100 mm");
        CObjectPropertiesDialog dialog;
        runBox(dialog, initial, initial, [&c](auto &d) {
            clickControl(d, "5476");
            typeInto(d, "1081", QString::fromLatin1(c.typed));
            auto *edit = control<QLineEdit>(d, "1081");
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
            // Whether the text was kept or put back, the cursor ends at the end of the text.
            EXPECT_EQ(edit->cursorPosition(), edit->text().size());
            clickControl(d, "2");
        });
    }
}

// Ticking 1022 shows both edits as 100 percent. Typed values are clamped to 1–1000, so 0 and empty
// become 1 and 5000 becomes 1000. With the ratio kept the vertical copies the percentage; without
// it the vertical stays 100. OK applies the percentages to the initial sizes: 50 mm × 250% =
// 125.00, and 5.5 ft × 50% = 2.75 ft = 33.00 in.
TEST_F(ObjectPropertiesDialogTest, PercentagesAreClampedSharedAndAppliedToTheInitialSizes)
{
    const struct Case {
        int unit;
        bool keepRatio;
        const char *typed;
        const char *shownH;
        const char *shownV;
        const char *okH;
        const char *okV;
    } cases[] = {
        {UnitMillimeter, true, "250", "250", "250", "250.00", "125.00"},
        {UnitMillimeter, false, "250", "250", "100", "250.00", "50.00"},
        {UnitMillimeter, false, "0", "1", "100", "1.00", "50.00"},
        {UnitMillimeter, false, "5000", "1000", "100", "1000.00", "50.00"},
        {UnitMillimeter, false, "", "1", "100", "1.00", "50.00"},
        {UnitFeetInches, true, "50", "50", "50", "33.00", "15.00"}, // 5.5 ft and 2.5 ft halved, in inches
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        use(c.unit, 1);
        const bool feet = c.unit == UnitFeetInches;
        CObjectPropertiesDialog dialog;
        runBox(dialog, feet ? QStringLiteral("5' 6\"") : QStringLiteral("100 mm"),
               feet ? QStringLiteral("2' 6\"") : QStringLiteral("50 mm"), [&c](auto &d) {
                   clickControl(d, "5476");
                   if (c.keepRatio)
                       clickControl(d, "1013");
                   clickControl(d, "1022");
                   EXPECT_EQ(text(d, "1081"), QStringLiteral("100"));
                   EXPECT_EQ(text(d, "1082"), QStringLiteral("100"));
                   typeInto(d, "1081", QString::fromLatin1(c.typed));
                   EXPECT_EQ(text(d, "1081"), QString::fromLatin1(c.shownH));
                   EXPECT_EQ(text(d, "1082"), QString::fromLatin1(c.shownV));
                   clickControl(d, "1");
               });
        EXPECT_TRUE(dialog.scaleByPercent);
        EXPECT_EQ(dialog.horizontalText, QString::fromLatin1(c.okH));
        EXPECT_EQ(dialog.verticalText, QString::fromLatin1(c.okV));
    }
}

// Unticking 1022 puts back the plain initial sizes rather than the sizes scaled by 300%.
TEST_F(ObjectPropertiesDialogTest, ClearingScaleByPercentPutsThePlainSizesBack)
{
    const struct Case {
        int unit;
        const char *h;
        const char *plain;
    } cases[] = {{UnitMillimeter, "100 mm", "100"}, {UnitFeetInches, "5' 6\"", "5.50"}, {UnitMeter, "1.2 m", "1.20"}};
    for (const Case &c : cases) {
        use(c.unit, 1);
        CObjectPropertiesDialog dialog;
        runBox(dialog, QString::fromUtf8(c.h), QString::fromUtf8(c.h), [&c](auto &d) {
            clickControl(d, "5476");
            clickControl(d, "1022");
            typeInto(d, "1081", QStringLiteral("300"));
            clickControl(d, "1022");
            EXPECT_EQ(text(d, "1081"), QString::fromLatin1(c.plain));
            EXPECT_EQ(text(d, "1082"), QString::fromLatin1(c.plain));
            clickControl(d, "1");
        });
        EXPECT_FALSE(dialog.scaleByPercent);
    }
}

// A zero size is replaced by 0.04 of the current unit. In feet that is 0.04 × 12 = 0.48 in. The
// percent case checks the substitution on the result: 1 mm × 50% = 0.50 mm is kept.
TEST_F(ObjectPropertiesDialogTest, ZeroSizesBecomeFourHundredthsOfAUnit)
{
    const struct Case {
        int unit;
        const char *initial;
        bool percent;
        const char *typed;
        const char *okH;
    } cases[] = {
        {UnitInch, "2.00\"", false, "0", "0.04"},
        {UnitMeter, "2 m", false, "0.000", "0.04"},
        {UnitMillimeter, "100 mm", false, "0", "0.04"},
        {UnitFeetInches, "5' 6\"", false, "0", "0.48"}, // 0.04 ft, handed back in inches
        // One percent of one millimetre is not zero and must not be taken for it.
        {UnitMillimeter, "1 mm", true, "50", "0.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.okH);
        use(c.unit, 1);
        CObjectPropertiesDialog dialog;
        runBox(dialog, QString::fromUtf8(c.initial), QString::fromUtf8(c.initial), [&c](auto &d) {
            clickControl(d, "5476");
            if (c.percent)
                clickControl(d, "1022");
            typeInto(d, "1081", QString::fromLatin1(c.typed));
            clickControl(d, "1");
        });
        EXPECT_EQ(dialog.horizontalText, QString::fromLatin1(c.okH));
    }
}

// 10' 3" is shown as 10.25 ft and returned as 10.25 × 12 = 123.00 inches.
TEST_F(ObjectPropertiesDialogTest, LineLengthIsNormalisedLikeTheSizes)
{
    use(UnitFeetInches, 1);
    CObjectPropertiesDialog dialog;
    dialog.lineMode = true;
    dialog.lengthText = QStringLiteral("10' 3\"");
    CObjectPropertiesDialog::setRunHook([](CObjectPropertiesDialog &d) {
        clickControl(d, "5476");
        EXPECT_EQ(text(d, "1080"), QStringLiteral("10.25"));
        clickControl(d, "1");
        return d.result();
    });
    ASSERT_EQ(dialog.run(), QDialog::Accepted);
    EXPECT_EQ(dialog.lengthText, QStringLiteral("123.00"));
}

// Without 5476, OK still reads other fields back, such as the name, but reports no change of
// dimensions.
TEST_F(ObjectPropertiesDialogTest, WithoutChangeDimensionsNothingIsReportedChanged)
{
    use(UnitInch, 1);
    CObjectPropertiesDialog dialog;
    EXPECT_EQ(runBox(dialog, QStringLiteral("2.00\""), QStringLiteral("1.00\""),
                     [](auto &d) {
                         typeInto(d, "1068", QStringLiteral("kept"));
                         clickControl(d, "1");
                     }),
              QDialog::Accepted);
    EXPECT_FALSE(dialog.dimensionsChanged);
    EXPECT_EQ(dialog.name, QStringLiteral("kept"));
}

// The chooser receives the brush pointer held in dialog.texture, not a copy. If it returns a
// brush, the texture is replaced, textureChosen and dimensionsChanged are set, and the sizes come
// back in inches (66.00 by 33.00). If it returns null, the original solid brush is kept and
// neither flag is set. In both cases textureRequested fires with the outcome.
TEST_F(ObjectPropertiesDialogTest, ChosenTextureReportsTheShownSizes)
{
    use(UnitFeetInches, 1);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const auto image = platform::Image::FromQImage(picture);
    const platform::Brush old(0xFF00FF00);
    const struct Case {
        bool pick;
        bool chosen;
    } cases[] = {{true, true}, {false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pick);
        const platform::Brush *seen = nullptr;
        CObjectPropertiesDialog::setTextureChooser([&](const platform::Brush *current, QWidget *) {
            seen = current;
            return c.pick ? std::make_unique<platform::Brush>(*image) : nullptr;
        });
        CObjectPropertiesDialog dialog;
        dialog.textureAllowed = true;
        dialog.texture = old.Clone();
        const platform::Brush *handedIn = dialog.texture.get();
        bool signalled = false;
        QObject::connect(&dialog, &CObjectPropertiesDialog::textureRequested, [&](bool chosen) {
            signalled = true;
            EXPECT_EQ(chosen, c.chosen);
        });
        runBox(dialog, QStringLiteral("5' 6\""), QStringLiteral("2' 9\""), [](auto &d) {
            clickControl(d, "1014");
            clickControl(d, "1");
        });
        EXPECT_TRUE(signalled);
        EXPECT_EQ(seen, handedIn);
        EXPECT_EQ(dialog.textureChosen, c.chosen);
        EXPECT_EQ(dialog.dimensionsChanged, c.chosen);
        // Choosing a texture marks dimensions as changed without counting as a press of 5476.
        EXPECT_FALSE(dialog.changeDimensionsPressed);
        ASSERT_NE(dialog.texture, nullptr);
        EXPECT_EQ(dialog.texture->GetType(), c.chosen ? platform::BrushTypeTextureFill : platform::BrushTypeSolidColor);
        if (c.chosen) {
            EXPECT_EQ(dialog.horizontalText, QStringLiteral("66.00"));
            EXPECT_EQ(dialog.verticalText, QStringLiteral("33.00"));
        }
    }
}

// With no hook, run blocks in a modal loop. The zero-delay timer fires inside that loop, finds the
// dialog as the active modal widget, edits it and presses the button.
TEST_F(ObjectPropertiesDialogTest, RunsModallyUntilOkOrCancel)
{
    use(UnitInch, 1);
    for (const char *button : {"1", "2"}) {
        CObjectPropertiesDialog dialog;
        dialog.horizontalText = QStringLiteral("2.00\"");
        dialog.verticalText = QStringLiteral("1.00\"");
        QTimer::singleShot(0, [button] {
            auto *shown = qobject_cast<CObjectPropertiesDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            clickControl(*shown, "5476");
            typeInto(*shown, "1081", QStringLiteral("3"));
            clickControl(*shown, button);
        });
        const bool ok = QByteArray(button) == "1";
        EXPECT_EQ(dialog.run(), ok ? QDialog::Accepted : QDialog::Rejected);
        // Cancel reads nothing back.
        EXPECT_EQ(dialog.horizontalText, ok ? QStringLiteral("3") : QStringLiteral("2.00\""));
    }
}

} // namespace
