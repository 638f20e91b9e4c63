/*
 * Asks for a library object's name in a modal dialog that edits the caller's string in place. The
 * constructor fills the edit from that string, and only accept copies the text back, so Cancel or
 * closing leaves the caller's name unchanged.
 */
#include "ui/dialogs/LibraryObjectNameDialog.h"
#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CLibraryObjectNameDialog::CLibraryObjectNameDialog(QString &name, QWidget *parent) : QDialog(parent), m_name(name)
{
    setObjectName(QStringLiteral("227"));
    setWindowTitle(QStringLiteral("Enter Library Object Name"));
    auto *label = new QLabel(QStringLiteral("Object Name:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1147"));
    m_edit->setText(name);
    // With the old name selected, the first keystroke replaces it whole.
    m_edit->selectAll();
    label->setBuddy(m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(MakeOkCancelButtons(this));
}

bool CLibraryObjectNameDialog::Ask(QString &name, QWidget *parent)
{
    CLibraryObjectNameDialog dialog(name, parent);
    return dialog.exec() == QDialog::Accepted;
}

void CLibraryObjectNameDialog::accept()
{
    // Written before QDialog::accept, so the caller's buffer already holds the new name when exec
    // returns Accepted.
    m_name = m_edit->text();
    QDialog::accept();
}
