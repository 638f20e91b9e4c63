/*
 * Asks for a line width as a real number, with arrows that step it by quarters. Ask runs the
 * dialog modally and copies the width out only after accept has checked the typed text.
 */
#include "ui/dialogs/LineThicknessDialog.h"

#include "core/Ui.h"
#include "measure/DialogNumber.h"
#include "ui/dialogs/DialogControls.h"

#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

CLineThickness::CLineThickness(float width, QWidget *parent) : QDialog(parent), m_width(width)
{
    setObjectName(QStringLiteral("178"));
    setWindowTitle(QStringLiteral("Line Thickness"));
    m_edit = new QLineEdit(QString::number(double(width)), this);
    m_edit->setObjectName(QStringLiteral("1005"));
    m_edit->selectAll();
    m_spin = MakeArrowSpin(m_edit, QStringLiteral("1091"), 1, 200, StepsPerUnit, this);
    // The arrows step in quarters rather than writing their own position.
    QObject::disconnect(m_spin, &QSpinBox::valueChanged, m_edit, nullptr);
    QObject::disconnect(m_edit, &QLineEdit::textEdited, m_spin, nullptr);
    connect(m_spin, &QSpinBox::valueChanged, m_edit,
            [this](int position) { m_edit->setText(QString::number(double(position) / StepsPerUnit)); });
    LayOutNumberQuestion(this, QStringLiteral("Enter Line Thickness:"), m_edit, m_spin);
}

bool CLineThickness::Ask(float &width, QWidget *parent)
{
    CLineThickness dialog(width, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    width = dialog.width();
    return true;
}

void CLineThickness::accept()
{
    // A refused text keeps the dialog open with the text selected for retyping, and m_width keeps
    // its earlier value.
    double value = 0;
    // A negative or endless width would give a pen no drawing can use.
    if (!DialogNumber::parse(m_edit->text(), value) || !std::isfinite(value) || value < 0) {
        ui().message(QStringLiteral("Please enter a number."), UiIcon::None, UiButtons::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // Zero passes the checks and is stored; -1, inf and nan are refused above.
    m_width = float(value);
    QDialog::accept();
}
