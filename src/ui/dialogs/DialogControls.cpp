/*
 * Provides the pieces shared by the small dialogs: OK and Cancel buttons wired to the dialog's
 * accept and reject, a spin box that shows only its arrows and is kept in step with a line edit,
 * and a grid that places a prompt, one number field with its arrows, and the buttons. The spin and
 * the field update each other through signals, so the user can change either one and the other
 * follows.
 */
#include "ui/dialogs/DialogControls.h"

#include "measure/DialogNumber.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QSpinBox *MakeArrowSpin(QLineEdit *field, const QString &controlNumber, int minimum, int maximum, int value,
                        QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(controlNumber);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setFixedWidth(20);
    // Without focus the spin is skipped by Tab, so Tab moves from edit to edit. Hiding the spin's
    // own text (below) leaves only its arrows in the 20-pixel width.
    spin->setFocusPolicy(Qt::NoFocus);
    if (auto *ownText = spin->findChild<QLineEdit *>())
        ownText->hide();
    QObject::connect(spin, &QSpinBox::valueChanged, field,
                     [field](int position) { field->setText(QString::number(position)); });
    QObject::connect(field, &QLineEdit::textEdited, spin, [spin](const QString &text) {
        // The blocker stops the spin's valueChanged from rewriting the field while the user is
        // typing. QSpinBox::setValue clamps to the range, so the arrows step from the nearest
        // in-range value.
        const QSignalBlocker quiet(spin);
        spin->setValue(int(DialogNumber::leading(text)));
    });
    return spin;
}

void LayOutNumberQuestion(QDialog *dialog, const QString &prompt, QLineEdit *field, QSpinBox *spin)
{
    auto *label = new QLabel(prompt, dialog);
    label->setBuddy(field);
    // Giving the dialog to the grid's constructor installs the grid as the dialog's layout, so the
    // dialog must not have a layout yet.
    auto *layout = new QGridLayout(dialog);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(field, 1, 0);
    layout->addWidget(spin, 1, 1);
    layout->addWidget(MakeOkCancelButtons(dialog), 2, 0, 1, 2);
}
