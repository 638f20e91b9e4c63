/*
 * Asks for a layer name in a single edit. The caller's string is held by reference and is
 * overwritten only when OK is pressed.
 */
#include "ui/dialogs/LayerNameDialog.h"
#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLayerNameDialog::CLayerNameDialog(QString &name, QWidget *parent) : QDialog(parent), m_name(name)
{
    setObjectName(QStringLiteral("176"));
    setWindowTitle(QStringLiteral("Enter Layer Name"));

    auto *label = new QLabel(QStringLiteral("Layer Name:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1121"));
    m_edit->setMaxLength(MaxNameLength);
    m_edit->setText(name.left(MaxNameLength));
    // The whole name is selected, so typing replaces it.
    m_edit->selectAll();
    label->setBuddy(m_edit);

    auto *buttons = MakeOkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

bool CLayerNameDialog::Ask(QString &name, QWidget *parent)
{
    CLayerNameDialog dialog(name, parent);
    return dialog.exec() == QDialog::Accepted;
}

void CLayerNameDialog::accept()
{
    // Cancel never reaches this line, so the caller's name stays as it was.
    m_name = m_edit->text();
    QDialog::accept();
}
