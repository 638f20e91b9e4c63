/*
 * Keeps the process-wide Ui pointer that ui() resolves, and falls back to a console RecordingUi
 * built on first use while none is installed. It also answers which UiAnswer each button set gives
 * on dismissal and which answers it can give at all.
 */
#include "core/Ui.h"

#include "core/RecordingUi.h"
#include "core/StringTable.h"

namespace
{
Ui *currentUi = nullptr;

Ui &consoleUi()
{
    // A function-local static is built on the first call and lives to process exit, so the
    // reference ui() hands out never dangles.
    static RecordingUi console(RecordingUi::Mode::Console);
    return console;
}
} // namespace

UiAnswer Ui::message(int textId, UiIcon icon, UiButtons buttons, const QString &caption)
{
    return message(LoadString(textId), icon, buttons, caption);
}

Ui &ui()
{
    return currentUi ? *currentUi : consoleUi();
}

Ui *setUi(Ui *ui)
{
    // Only the pointer is swapped and nothing is deleted, so the caller can later put the returned
    // one back.
    Ui *previous = currentUi;
    currentUi = ui;
    return previous;
}

UiAnswer dismissAnswer(UiButtons buttons)
{
    switch (buttons) {
    case UiButtons::Ok:
        return UiAnswer::Ok;
    case UiButtons::YesNo:
        return UiAnswer::No;
    case UiButtons::OkCancel:
    case UiButtons::YesNoCancel:
        break;
    }
    // OkCancel and YesNoCancel fall through to here, as does any value outside the four
    // enumerators.
    return UiAnswer::Cancel;
}

bool buttonsOffer(UiButtons buttons, UiAnswer answer)
{
    switch (buttons) {
    case UiButtons::Ok:
        return answer == UiAnswer::Ok;
    case UiButtons::OkCancel:
        return answer == UiAnswer::Ok || answer == UiAnswer::Cancel;
    case UiButtons::YesNo:
        return answer == UiAnswer::Yes || answer == UiAnswer::No;
    case UiButtons::YesNoCancel:
        // Yes, No and Cancel all qualify; Ok is the one answer this set lacks.
        return answer != UiAnswer::Ok;
    }
    return false;
}
