/*
 * Asks for an arc's sweep in a line edit with an arrow spin beside it, and keeps the dialog open
 * until the text parses to a number between MinimumSweep and MaximumSweep.
 */
#include "ui/dialogs/ArcAngleDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "core/Ui.h"
#include "measure/DialogNumber.h"

#include <QLineEdit>

namespace
{
constexpr int SpinMinimum = 1;
constexpr int SpinMaximum = 360;
} // namespace

CArcAngleDialog::CArcAngleDialog(float sweep, QWidget *parent) : QDialog(parent), m_sweep(sweep)
{
    setObjectName(QStringLiteral("237"));
    setWindowTitle(QStringLiteral("Arc Angle"));

    m_edit = new QLineEdit(QString::number(sweep), this);
    m_edit->setObjectName(QStringLiteral("1153"));
    m_edit->selectAll();
    // The spin steps whole degrees from 1 to 360 and starts at the sweep truncated to an int.
    QSpinBox *spin = MakeArrowSpin(m_edit, QStringLiteral("1154"), SpinMinimum, SpinMaximum, int(sweep), this);
    LayOutNumberQuestion(this, QStringLiteral("Choose the Angle:"), m_edit, spin);
}

bool CArcAngleDialog::Ask(float &sweep, QWidget *parent)
{
    CArcAngleDialog dialog(sweep, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's sweep changes only on OK, to the value accept stored.
    sweep = dialog.sweep();
    return true;
}

void CArcAngleDialog::accept()
{
    double typed = 0.0;
    const bool number = DialogNumber::parse(m_edit->text(), typed);
    const float value = float(typed);
    // The negated range test also rejects a NaN, since every comparison with it is false.
    if (!number || !(value >= MinimumSweep && value <= MaximumSweep)) {
        ui().message(QStringLiteral("Please enter a value between 0.1 and 360.0"), UiIcon::None, UiButtons::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_sweep = value;
    QDialog::accept();
}
