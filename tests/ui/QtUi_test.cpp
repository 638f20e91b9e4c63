/*
 * Checks that QtUi turns a message request into a real modal QMessageBox with the expected title,
 * text, icon and buttons, and maps the button pressed back to a UiAnswer. Because the box blocks
 * in its own event loop, `answerNextBox` is armed before each call. It uses a polling timer to
 * find the box, copy what it shows into a `Seen` and press a button or dismiss it. A parameterised
 * suite covers each button set, including dismissal without a choice.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "core/StringTable.h"
#include "ui/QtUi.h"

namespace
{

// Snapshot of the box, taken just before it is answered, so it can be checked after the call
// returns.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Watches for the modal box, notes what it shows and presses `press` (or Escape when NoButton).
void answerNextBox(Seen &seen, QMessageBox::StandardButton press)
{
    // The timer must be started before `message()` blocks; every 10 ms it looks for the active
    // modal widget until a QMessageBox appears.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopping the timer and deleting it with deleteLater means one call answers exactly one
        // box, and the timer does not outlive its work.
        timer->stop();
        timer->deleteLater();
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        // Rejecting acts like Escape or the close button, so the result shows what QtUi returns
        // when no button was chosen.
        if (press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(press)->click();
    });
    timer->start();
}

// One case: the requested icon and buttons, the button to press, the Qt icon and buttons expected
// on screen, and the answer QtUi should return.
struct BoxCase {
    UiIcon icon;
    UiButtons buttons;
    QMessageBox::StandardButton press;
    QMessageBox::Icon expectedIcon;
    QMessageBox::StandardButtons expectedButtons;
    UiAnswer expected;
};

class QtUiBoxes : public testing::TestWithParam<BoxCase>
{
};

TEST_P(QtUiBoxes, ShowsTheBoxAndReturnsThePressedButton)
{
    const BoxCase &c = GetParam();
    QtUi qtUi;
    Seen seen;
    answerNextBox(seen, c.press);
    // The string-table entry carries a CRLF, and the test expects it to appear in the box
    // unchanged.
    EXPECT_EQ(qtUi.message(IDS_SAVE_CHANGES, c.icon, c.buttons), c.expected);
    EXPECT_EQ(seen.title, QStringLiteral("Vellumet"));
    EXPECT_EQ(seen.text, QStringLiteral("Save changes to\r\nthe document?"));
    EXPECT_EQ(seen.icon, c.expectedIcon);
    EXPECT_EQ(seen.buttons, c.expectedButtons);
}

using SB = QMessageBox;
INSTANTIATE_TEST_SUITE_P(
    Buttons, QtUiBoxes,
    testing::Values(
        BoxCase{UiIcon::Warning, UiButtons::Ok, SB::Ok, SB::Warning, SB::Ok, UiAnswer::Ok},
        BoxCase{UiIcon::Error, UiButtons::OkCancel, SB::Cancel, SB::Critical, SB::Ok | SB::Cancel, UiAnswer::Cancel},
        BoxCase{UiIcon::Question, UiButtons::YesNo, SB::Yes, SB::Question, SB::Yes | SB::No, UiAnswer::Yes},
        BoxCase{UiIcon::Question, UiButtons::YesNoCancel, SB::No, SB::Question, SB::Yes | SB::No | SB::Cancel,
                UiAnswer::No},
        // Dismissed without a choice: the safe answer, never an accidental Yes.
        BoxCase{UiIcon::None, UiButtons::YesNoCancel, SB::NoButton, SB::NoIcon, SB::Yes | SB::No | SB::Cancel,
                UiAnswer::Cancel},
        BoxCase{UiIcon::Information, UiButtons::YesNo, SB::NoButton, SB::Information, SB::Yes | SB::No, UiAnswer::No}));

// A caption passed in is used as the window title in place of the application name, and the text
// is passed through unchanged.
TEST(QtUi, GivenCaptionReplacesTheApplicationName)
{
    QtUi qtUi;
    Seen seen;
    answerNextBox(seen, QMessageBox::Ok);
    qtUi.message(QStringLiteral("Please choose Palette Size Mode"), UiIcon::Warning, UiButtons::Ok,
                 QStringLiteral("Notification"));
    EXPECT_EQ(seen.title, QStringLiteral("Notification"));
    EXPECT_EQ(seen.text, QStringLiteral("Please choose Palette Size Mode"));
}

} // namespace
