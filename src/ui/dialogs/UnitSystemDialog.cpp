/*
 * Lists the eight unit systems in one combo box and selects the entry whose index equals the unit
 * passed in. chooseUnitSystem runs the dialog on UnitSetting and writes unit() back only on OK.
 */
#include "ui/dialogs/UnitSystemDialog.h"
#include "ui/dialogs/DialogControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "measure/UnitUtils.h"

CUnitSystemDialog::CUnitSystemDialog(int unit, QWidget *parent)
    : QDialog(parent), m_units(new QComboBox(this)), m_initial(unit)
{
    setWindowTitle(QStringLiteral("Unit System"));
    m_units->setObjectName(QStringLiteral("1095"));
    m_units->addItems({QStringLiteral("Pixel"), QStringLiteral("Millimeter"), QStringLiteral("Centimeter"),
                       QStringLiteral("Inch"), QStringLiteral("Meter"), QStringLiteral("Feet & inches"),
                       QStringLiteral("Fractional Inches"), QStringLiteral("Fractional Feet&Inches")});
    // A unit outside the list selects nothing: a unit of 9 leaves the box empty, and unit() then
    // answers 9.
    m_units->setCurrentIndex(unit >= 0 && unit < m_units->count() ? unit : -1);

    auto *buttons = MakeOkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_units);
    layout->addWidget(buttons);
}

int CUnitSystemDialog::unit() const
{
    const int index = m_units->currentIndex();
    // An index of -1 means nothing is selected, so the opening unit is returned.
    return index >= 0 ? index : m_initial;
}

bool CUnitSystemDialog::chooseUnitSystem(QWidget *parent)
{
    CUnitSystemDialog dialog(UnitSetting, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    UnitSetting = dialog.unit();
    return true;
}
