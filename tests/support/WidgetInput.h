#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// Input delivered to one widget the way the window system would deliver it, so that widgets see
// typing, clicks and drags rather than programmatic changes (an edit's modified flag and
// textEdited, a list's drag and drop). Works on the offscreen platform.

inline void pressKey(QWidget *widget, int key, const QString &text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Each character as a key of its own that carries only its text.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        pressKey(widget, 0, QString(c));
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

inline void sendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The three steps of a drag with the left button.
inline void mousePress(QWidget *target, QPoint pos)
{
    sendMouse(target, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}
inline void mouseMoveHeld(QWidget *target, QPoint pos)
{
    sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}
inline void mouseRelease(QWidget *target, QPoint pos)
{
    sendMouse(target, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Runs the event loop for `ms` milliseconds so timers fire.
inline void spinEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Dialog controls carry their control numbers as object names; these find one and act on it.

inline void typeInto(QWidget &dialog, const char *number, const QString &text)
{
    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(number));
    ASSERT_NE(edit, nullptr) << number;
    edit->setText(text);
}

inline void clickControl(QWidget &dialog, const char *number)
{
    auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(number));
    ASSERT_NE(button, nullptr) << number;
    button->click();
}

// Replaces the text of edit `number` by typing.
inline void retypeControl(QWidget &dialog, const char *number, const QString &text)
{
    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(number));
    ASSERT_NE(edit, nullptr) << number;
    retypeInto(edit, text);
}
