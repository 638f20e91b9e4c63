#pragma once
#include <QString>

enum class UiIcon { None, Information, Warning, Question, Error };
enum class UiButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class UiAnswer { Ok, Cancel, Yes, No };

// Every message box and warning beep of the program goes through this interface, so the logic
// that decides to show one never depends on a running GUI and tests can check what was shown.
class Ui
{
public:
    virtual ~Ui() = default;

    // An empty caption means the application's name.
    virtual UiAnswer message(const QString &text, UiIcon icon = UiIcon::None, UiButtons buttons = UiButtons::Ok,
                             const QString &caption = {}) = 0;
    // The text of a string-table entry; implementations that record messages keep the id.
    virtual UiAnswer message(int textId, UiIcon icon = UiIcon::None, UiButtons buttons = UiButtons::Ok,
                             const QString &caption = {});
    virtual void beep() = 0;
};

// The process-wide current interface. Until setUi is called it is a console implementation that
// prints to stderr and never waits for an answer, so headless code can never block on a dialog.
Ui &ui();
// Installs ui (nullptr restores the console default) and returns the one it replaces (nullptr
// when that was the default). The caller keeps ownership.
Ui *setUi(Ui *ui);

// The answer a box with these buttons gives when it is dismissed without a choice (Escape or the
// close box): Cancel where there is one, else No, else Ok.
UiAnswer dismissAnswer(UiButtons buttons);
// Whether a box with these buttons can answer this.
bool buttonsOffer(UiButtons buttons, UiAnswer answer);
