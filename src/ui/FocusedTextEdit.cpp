/*
 * Sends Cut, Copy and Paste to whichever QTextEdit, QPlainTextEdit or QLineEdit holds the keyboard
 * focus, trying the three kinds in turn until one cast succeeds.
 */
#include "ui/FocusedTextEdit.h"

#include "core/CommandId.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace FocusedTextEdit
{
namespace
{
// A null field (the focus widget is not of this kind) and any other command both give false, so
// Run moves on to the next kind or reports that nothing ran.
template <class Field> bool runOn(Field *field, int command)
{
    if (!field)
        return false;
    switch (command) {
    case CommandId::Cut:
        field->cut();
        return true;
    case CommandId::Copy:
        field->copy();
        return true;
    case CommandId::Paste:
        field->paste();
        return true;
    default:
        return false;
    }
}
} // namespace

bool HasFocus()
{
    QWidget *focus = QApplication::focusWidget();
    return qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus) ||
           qobject_cast<QLineEdit *>(focus);
}

bool Run(int command)
{
    QWidget *focus = QApplication::focusWidget();
    return runOn(qobject_cast<QTextEdit *>(focus), command) || runOn(qobject_cast<QPlainTextEdit *>(focus), command) ||
           runOn(qobject_cast<QLineEdit *>(focus), command);
}
} // namespace FocusedTextEdit
