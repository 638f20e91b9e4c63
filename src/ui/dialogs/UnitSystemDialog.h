#pragma once
#include <QDialog>

class QComboBox;

// "Unit System": one list of the eight unit systems, whose index is the UnitSystem value.
class CUnitSystemDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CUnitSystemDialog(int unit, QWidget *parent = nullptr);

    // The chosen system; the one the dialog opened with while nothing is selected (a unit
    // system outside the list selects nothing), so OK can never store an invalid unit.
    int unit() const;

    // Runs the dialog on UnitSetting; on OK stores the choice there and answers true.
    static bool chooseUnitSystem(QWidget *parent);

private:
    QComboBox *m_units;
    int m_initial;
};
