/*
 * Shows the editor's messages as modal QMessageBoxes and maps its icon, button and answer kinds to
 * and from Qt's. The two toQt overloads translate the request. message then sets the default and
 * escape buttons, runs the box and turns the clicked button back into a UiAnswer. beep passes
 * straight to the application.
 */
#include "ui/QtUi.h"

#include <QApplication>
#include <QMessageBox>

#include "core/StringTable.h"

namespace
{
// UiIcon::None, and any value outside the enum, gives no icon.
QMessageBox::Icon toQt(UiIcon icon)
{
    switch (icon) {
    case UiIcon::Information:
        return QMessageBox::Information;
    case UiIcon::Warning:
        return QMessageBox::Warning;
    case UiIcon::Question:
        return QMessageBox::Question;
    case UiIcon::Error:
        return QMessageBox::Critical;
    case UiIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A value outside the enum falls back to a single OK button.
QMessageBox::StandardButtons toQt(UiButtons buttons)
{
    switch (buttons) {
    case UiButtons::Ok:
        return QMessageBox::Ok;
    case UiButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case UiButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case UiButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}
} // namespace

UiAnswer QtUi::message(const QString &text, UiIcon icon, UiButtons buttons, const QString &caption)
{
    // An empty caption takes the application title; the box is parented to the active window,
    // which may be null.
    QMessageBox box(toQt(icon), caption.isEmpty() ? LoadString(IDS_APP_TITLE) : caption, text, toQt(buttons),
                    QApplication::activeWindow());
    // The first button is the default one, as in the platform's message boxes.
    box.setDefaultButton(buttons == UiButtons::Ok || buttons == UiButtons::OkCancel ? QMessageBox::Ok
                                                                                    : QMessageBox::Yes);
    // Escape answers Cancel where there is a Cancel button, otherwise No; a box with only OK keeps
    // Qt's own escape handling.
    if (buttons == UiButtons::OkCancel || buttons == UiButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == UiButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    // clickedButton is null when the box was closed without a button; that case and any other
    // button fall through to dismissAnswer for the button set.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return UiAnswer::Ok;
    case QMessageBox::Yes:
        return UiAnswer::Yes;
    case QMessageBox::No:
        return UiAnswer::No;
    case QMessageBox::Cancel:
        return UiAnswer::Cancel;
    default:
        break;
    }
    return dismissAnswer(buttons);
}

void QtUi::beep()
{
    QApplication::beep();
}
