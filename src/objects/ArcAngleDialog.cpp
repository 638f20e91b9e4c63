/*
 * Dialog that asks for an arc's sweep. It shows a text field and a spin box whose arrows alone are
 * visible, and keeps the two in step both ways. Ask runs it modally and writes the sweep back only
 * when accept has found the typed number within MinimumSweep to MaximumSweep.
 */
#include "objects/ArcAngleDialog.h"

#include "app/DialogNumber.h"
#include "app/Ui.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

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
    auto *label = new QLabel(QStringLiteral("Choose the Angle:"), this);
    label->setBuddy(m_edit);

    // Only the arrows of the spin are used; they write whole degrees into the field beside them.
    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QStringLiteral("1154"));
    // The spin steps in whole degrees from 1 to 360, while the field accepts fractions. int(sweep)
    // truncates, so a sweep of 90.5 sets the spin to 90.
    m_spin->setRange(SpinMinimum, SpinMaximum);
    m_spin->setValue(int(sweep));
    m_spin->setFixedWidth(20);
    m_spin->setFocusPolicy(Qt::NoFocus);
    if (auto *ownText = m_spin->findChild<QLineEdit *>())
        ownText->hide();
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int degrees) { m_edit->setText(QString::number(degrees)); });
    // The arrows step from what was typed, as a spin bound to its field does.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Without the blocker, setting the spin would fire valueChanged and rewrite the field
        // while the user types, for example replacing "12.5" with "12".
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(int(DialogNumber::leading(text)));
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CArcAngleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_edit, 1, 0);
    layout->addWidget(m_spin, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

// On cancel, `sweep` is left as it came in.
bool CArcAngleDialog::Ask(float &sweep, QWidget *parent)
{
    CArcAngleDialog dialog(sweep, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sweep = dialog.sweep();
    return true;
}

void CArcAngleDialog::accept()
{
    double typed = 0.0;
    const bool number = DialogNumber::parse(m_edit->text(), typed);
    const float value = float(typed);
    // The negated range test also rejects NaN, since every comparison with NaN is false. The
    // dialog stays open, with the field focused and selected for correction.
    if (!number || !(value >= MinimumSweep && value <= MaximumSweep)) {
        ui().message(QStringLiteral("Please enter a value between 0.1 and 360.0"), UiIcon::None, UiButtons::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_sweep = value;
    QDialog::accept();
}
