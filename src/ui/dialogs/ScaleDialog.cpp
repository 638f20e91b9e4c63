/*
 * Builds the Drawing Scale dialog: an edit for N with arrows beside it, eleven preset radio
 * buttons whose table depends on whether the unit system is inch-based, and Rescale Objects.
 * Clicking a preset writes its N into both the arrows and the edit, but OK reads only the edit. OK
 * keeps the dialog open on an empty or zero scale. Otherwise it stores the scale in m_scale and
 * the check box in the shared RescaleChoice, so callers read scale() after an accepted run.
 */
#include "ui/dialogs/ScaleDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "core/Ui.h"
#include "measure/DialogNumber.h"
#include "measure/UnitUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// Each row pairs a label with its N; both tables hold PresetCount rows in the order of
// PresetControls, so index i names the same button in either system.
constexpr CScaleDialog::Preset MetricPresets[CScaleDialog::PresetCount] = {
    {"1:1", 1},   {"1:2", 2},   {"1:5", 5},   {"1:10", 10},   {"1:15", 15},   {"1:20", 20},
    {"1:25", 25}, {"1:40", 40}, {"1:50", 50}, {"1:100", 100}, {"1:200", 200},
};
// The spacing inside the labels lines the ratios up in the dialog's font.
constexpr CScaleDialog::Preset InchPresets[CScaleDialog::PresetCount] = {
    {"1'       =1'    1:1", 1},   {"6\"       =1'    1:2", 2},   {"3\"       =1'    1:4", 4},
    {"1 1/2\" =1'    1:8", 8},    {"1\"       =1'    1:12", 12}, {"3/4\"    =1'    1:16", 16},
    {"1/2\"    =1'    1:24", 24}, {"3/8\"    =1'    1:32", 32},  {"1/4\"    =1'    1:48", 48},
    {"1/8\"    =1'    1:96", 96}, {"1/16\"  =1'    1:192", 192},
};
constexpr int PresetControls[CScaleDialog::PresetCount] = {1161, 1162, 1163, 1164, 1165, 1168,
                                                           1171, 1172, 1173, 1174, 1175};
} // namespace

const CScaleDialog::Preset *CScaleDialog::Presets(int unit)
{
    return IsInchBased(unit) ? InchPresets : MetricPresets;
}

bool &CScaleDialog::RescaleChoice()
{
    // A function-local static is false on the first call, and every later call returns the same
    // variable, so an assignment through the reference outlives the dialog.
    static bool choice = false;
    return choice;
}

CScaleDialog::CScaleDialog(int unit, int scale, bool rescale, QWidget *parent) : QDialog(parent), m_scale(scale)
{
    setObjectName(QStringLiteral("7188"));
    setWindowTitle(QStringLiteral("Drawing Scale"));

    m_edit = new QLineEdit(QString::number(scale), this);
    m_edit->setObjectName(QStringLiteral("1094"));
    // Only digits can be typed, but an empty text also passes the validator; accept turns it away.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->selectAll();
    // The arrows reach only 1 to 200, so a scale of 500 shows 500 in the edit while the arrows
    // start at 200.
    m_spin = MakeArrowSpin(m_edit, QStringLiteral("1093"), 1, 200, std::clamp(scale, 1, 200), this);
    auto *label = new QLabel(QStringLiteral("1 unit :"), this);
    label->setBuddy(m_edit);

    m_rescale = new QCheckBox(QStringLiteral("Rescale Objects"), this);
    m_rescale->setObjectName(QStringLiteral("1124"));
    m_rescale->setChecked(rescale);

    auto *box = new QGroupBox(QStringLiteral("Preset scales"), this);
    auto *boxLayout = new QVBoxLayout(box);
    m_presets = new QButtonGroup(this);
    const Preset *presets = Presets(unit);
    for (int i = 0; i < PresetCount; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(presets[i].label), box);
        button->setObjectName(QString::number(PresetControls[i]));
        // The button's id is its index in the table, which is what idClicked hands the lambda
        // below.
        m_presets->addButton(button, i);
        boxLayout->addWidget(button);
        // Only a scale that is one of the presets selects one; otherwise the group stays unset.
        if (presets[i].scale == scale)
            button->setChecked(true);
    }
    // Captures the table pointer, which points at a namespace-level constant and so stays valid
    // for the dialog's life.
    connect(m_presets, &QButtonGroup::idClicked, this, [this, presets](int index) {
        m_spin->setValue(presets[index].scale);
        m_edit->setText(QString::number(presets[index].scale));
    });

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_edit, 0, 1);
    layout->addWidget(m_spin, 0, 2);
    layout->addWidget(m_rescale, 1, 0, 1, 3);
    layout->addWidget(box, 2, 0, 1, 3);
    layout->addWidget(MakeOkCancelButtons(this), 3, 0, 1, 3);
}

bool CScaleDialog::rescale() const
{
    return m_rescale->isChecked();
}

void CScaleDialog::accept()
{
    int value = 0;
    // The scale divides every length, so 0 cannot be one; above the arrows' 200 is allowed.
    if (!DialogNumber::parseInt(m_edit->text(), value) || value < 1) {
        ui().message(QStringLiteral("Please enter a scale of 1 or more."), UiIcon::None, UiButtons::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_scale = value;
    // Stored only on OK; Cancel leaves the remembered choice as it was.
    RescaleChoice() = rescale();
    QDialog::accept();
}
