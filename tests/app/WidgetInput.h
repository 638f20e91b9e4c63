#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

// Key input delivered as the window system would, so that edits see typing (their modified flag,
// textEdited) rather than a programmatic setText.
inline void pressKey(QWidget *widget, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Replaces the edit's text by typing.
inline void retypeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    pressKey(edit, Qt::Key_Delete);
    for (const QChar c : text)
        pressKey(edit, Qt::Key_unknown, QString(c));
}

// A click as the user makes it: pressed and released over the button, with its signals.
inline void clickOn(QAbstractButton *button)
{
    button->click();
}
