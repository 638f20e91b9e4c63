#include "support/WidgetInput.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "core/RecordingUi.h"
#include "ui/dialogs/StartupSettingDialog.h"
#include "core/StringTable.h"
#include "core/UiScope.h"

namespace
{
QRadioButton *choice(CStartupSettingDialog &dialog, const char *id)
{
    // The picture frame shares the number 1039 with a button, so look inside the tab page only.
    auto *page = dialog.findChild<QWidget *>(QStringLiteral("101"));
    return page ? page->findChild<QRadioButton *>(QLatin1String(id)) : nullptr;
}
} // namespace

TEST(StartupSettingDialog, OkIsRefusedUntilAPaletteSizeIsChosen)
{
    RecordingUi recording;
    UiScope scope(recording);
    CStartupSettingDialog dialog;
    dialog.show();
    ASSERT_NE(choice(dialog, "1038"), nullptr);
    EXPECT_FALSE(choice(dialog, "1038")->isChecked());
    EXPECT_FALSE(choice(dialog, "1039")->isChecked());

    clickControl(dialog, "1");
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
        RecordingUi recording;
        UiScope scope(recording);
        CStartupSettingDialog dialog;
        dialog.show();
        clickOn(choice(dialog, c.button));
        clickControl(dialog, "1");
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
    clickControl(dialog, "2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(StartupSettingDialog, ChoosingWithTheKeyboardCounts)
{
    RecordingUi recording;
    UiScope scope(recording);
    CStartupSettingDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QRadioButton *small = choice(dialog, "1038");
    small->setFocus();
    pressKey(small, Qt::Key_Space);
    pressKey(small, Qt::Key_Down);
    EXPECT_TRUE(choice(dialog, "1039")->isChecked());
    clickControl(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.paletteZoom(), 2);
}
