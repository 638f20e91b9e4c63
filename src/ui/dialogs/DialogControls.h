#pragma once

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;
class QString;
class QWidget;

// OK and Cancel for a dialog, named by their control numbers "1" and "2"; OK runs the dialog's own
// accept(), so validation in an override still applies.
QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog);

// A spin of which only the arrows show, bound to the edit field beside it: the arrows write their
// position into the field and step from whatever was typed there.
// The layout of a dialog that asks for one number: the prompt over the field and its arrows, and
// OK and Cancel below.
void LayOutNumberQuestion(QDialog *dialog, const QString &prompt, QLineEdit *field, QSpinBox *spin);

QSpinBox *MakeArrowSpin(QLineEdit *field, const QString &controlNumber, int minimum, int maximum, int value,
                        QWidget *parent);
