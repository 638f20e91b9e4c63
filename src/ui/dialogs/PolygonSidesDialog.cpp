/*
 * Asks for a regular polygon's side count in a line edit with spin arrows beside it. Ask runs the
 * dialog modally, and accept keeps it open until the text parses as an integer within
 * CGeoPolygon's limits.
 */
#include "ui/dialogs/PolygonSidesDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "core/Ui.h"
#include "measure/DialogNumber.h"

#include <QLineEdit>

CPolygonSidesDialog::CPolygonSidesDialog(int sides, QWidget *parent) : QDialog(parent), m_sides(sides)
{
    setObjectName(QStringLiteral("205"));
    setWindowTitle(QStringLiteral("Polygon Shape"));

    m_edit = new QLineEdit(QString::number(sides), this);
    m_edit->setObjectName(QStringLiteral("1119"));
    m_edit->selectAll();
    // The arrows are limited to the same MinimumSides..MaximumSides range that accept enforces and
    // start at the given count.
    QSpinBox *spin = MakeArrowSpin(m_edit, QStringLiteral("1120"), MinimumSides, MaximumSides, sides, this);
    LayOutNumberQuestion(this, QStringLiteral("Choose the no of Sides:"), m_edit, spin);
}

bool CPolygonSidesDialog::Ask(int &sides, QWidget *parent)
{
    CPolygonSidesDialog dialog(sides, parent);
    // On Cancel, `sides` keeps the caller's value.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sides = dialog.sides();
    return true;
}

void CPolygonSidesDialog::accept()
{
    int value = 0;
    // Both unparsable text and an out-of-range number keep the dialog open. The text is selected
    // again, so typing replaces it.
    if (!DialogNumber::parseInt(m_edit->text(), value) || value < MinimumSides || value > MaximumSides) {
        ui().message(QStringLiteral("Please enter a value between 3 and 360."), UiIcon::None, UiButtons::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // m_sides changes only here, so sides() gives the constructor's value until a valid accept.
    m_sides = value;
    QDialog::accept();
}
