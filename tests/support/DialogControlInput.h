#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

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
