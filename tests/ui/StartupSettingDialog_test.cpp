/*
 * Tests the startup dialog that asks for a palette size, with each test building a
 * CStartupSettingDialog, showing it, and driving it by clicks or key presses on children found by
 * object name. A RecordingUi installed through UiScope catches any message box, so a refusal can
 * be checked by its text id, icon and caption without a real window. The checks cover four things:
 * OK is refused until a radio button is checked, each button gives its own paletteZoom, Cancel
 * rejects, and the picture frame holds a drawn, non-blank image.
 */
#include "app/WidgetInput.h"
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "ui/dialogs/StartupSettingDialog.h"

namespace
{
QRadioButton *choice(CStartupSettingDialog &dialog, const char *id)
{
    // The picture frame shares the number 1039 with a button, so look inside the tab page only.
    auto *page = dialog.findChild<QWidget *>(QStringLiteral("101"));
    // Returns null when the tab page or the button is missing, so a caller that dereferences the
    // result must assert on it first, as the first test does.
    return page ? page->findChild<QRadioButton *>(QLatin1String(id)) : nullptr;
}

void click(CStartupSettingDialog &dialog, const char *buttonId)
{
    // clickOn gets whatever findChild returns, which is null if no push button has that name.
    clickOn(dialog.findChild<QPushButton *>(QLatin1String(buttonId)));
}
} // namespace

TEST(StartupSettingDialog, OkIsRefusedUntilAPaletteSizeIsChosen)
{
    RecordingUi recording;
    // Declared in this order, the dialog is destroyed first, then the scope, then the recording,
    // so the recorder outlives every message the dialog can raise.
    UiScope scope(recording);
    CStartupSettingDialog dialog;
    dialog.show();
    ASSERT_NE(choice(dialog, "1038"), nullptr);
    EXPECT_FALSE(choice(dialog, "1038")->isChecked());
    EXPECT_FALSE(choice(dialog, "1039")->isChecked());

    // With neither size checked, OK must record exactly one warning and leave the dialog on
    // screen.
    click(dialog, "1");
    ASSERT_EQ(recording.messages().size(), 1u);
    const RecordedMessage &refusal = recording.messages().front();
    EXPECT_EQ(refusal.textId, IDS_CHOOSE_PALETTE_SIZE);
    EXPECT_EQ(refusal.icon, UiIcon::Warning);
    EXPECT_EQ(refusal.caption, QStringLiteral("Notification"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.findChild<QTabWidget *>(QStringLiteral("1037"))->tabText(0), QStringLiteral("Palette Size"));
}

TEST(StartupSettingDialog, TheChosenButtonGivesThePaletteSize)
{
    const struct {
        const char *button;
        int paletteZoom;
    } cases[] = {{"1038", 1}, {"1039", 2}};
    for (const auto &c : cases) {
        // Each case gets its own recorder and dialog, so the empty-messages check sees only this
        // case's clicks.
        RecordingUi recording;
        UiScope scope(recording);
        CStartupSettingDialog dialog;
        dialog.show();
        clickOn(choice(dialog, c.button));
        click(dialog, "1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.button;
        EXPECT_EQ(dialog.paletteZoom(), c.paletteZoom) << c.button;
        EXPECT_TRUE(recording.messages().empty());
    }
}

TEST(StartupSettingDialog, CancelClosesWithoutAChoice)
{
    CStartupSettingDialog dialog;
    dialog.show();
    clickOn(choice(dialog, "1039"));
    // Button 2 rejects even though a size was chosen first.
    click(dialog, "2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(StartupSettingDialog, ChoosingWithTheKeyboardCounts)
{
    RecordingUi recording;
    UiScope scope(recording);
    CStartupSettingDialog dialog;
    dialog.show();
    // The radio button takes keyboard focus only once the dialog is the active window, so the key
    // presses below would otherwise go nowhere.
    QApplication::setActiveWindow(&dialog);
    QRadioButton *small = choice(dialog, "1038");
    small->setFocus();
    pressKey(small, Qt::Key_Space);
    // Space checks the small button, then Down moves the check to the next radio button in the
    // group, 1039, which gives zoom 2.
    pressKey(small, Qt::Key_Down);
    EXPECT_TRUE(choice(dialog, "1039")->isChecked());
    click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.paletteZoom(), 2);
}

// The picture frame shows the drawn illustration, sharp at the screen's pixel ratio.
TEST(StartupSettingDialog, ThePictureFrameShowsTheIllustration)
{
    CStartupSettingDialog dialog;
    dialog.show();
    QLabel *frame = nullptr;
    // Only QLabels are listed, so the push button of the same name is skipped; if several labels
    // match, the last one found is kept.
    for (QLabel *label : dialog.findChildren<QLabel *>(QStringLiteral("1039")))
        frame = label;
    ASSERT_NE(frame, nullptr);
    const QPixmap pixmap = frame->pixmap();
    ASSERT_FALSE(pixmap.isNull()) << "the illustration is compiled in";
    EXPECT_EQ(pixmap.devicePixelRatio(), frame->devicePixelRatioF());
    // The logical size of the pixmap must equal the label's contents, so the image fills the frame
    // at the screen's ratio with no scaling.
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), frame->contentsRect().size());
    EXPECT_TRUE(frame->text().isEmpty());
    // A dark wall on a light ground: the picture holds both, not a blank box.
    const QImage image = pixmap.toImage();
    int dark = 0;
    int light = 0;
    // Only every second pixel in each direction is read, about a quarter of them, which is why
    // both limits divide the area by 4.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            dark += lightness < 100;
            light += lightness > 220;
        }
    // For a 200×100 image, 5000 pixels are sampled; more than 100 (2%) must be dark and more than
    // 1666 (a third) light.
    EXPECT_GT(dark, image.width() * image.height() / 4 / 50);
    EXPECT_GT(light, image.width() * image.height() / 4 / 3);
}
