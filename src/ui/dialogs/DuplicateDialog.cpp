/*
 * Edits the Duplicate command's copy count and its horizontal and vertical offsets, starting from
 * the stored settings. The count is a line edit paired with an arrows-only spin, and the spin
 * holds the value. Each offset is a line edit with step arrows, and its value is a float in an
 * Offset struct that showOffset writes back as text. Typed text is read into these values when
 * editing finishes, before an arrow step, and in copies() for edits that are still modified.
 * accept() saves the values to the settings store and then closes the dialog.
 */
#include "ui/dialogs/DuplicateDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "core/Settings.h"
#include "core/SettingsSection.h"
#include "measure/DialogNumber.h"
#include "measure/UnitUtils.h"
#include "ui/widgets/StepArrows.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

using DuplicateCommand::Copies;

CDuplicateDialog::CDuplicateDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("7195"));
    setWindowTitle(QStringLiteral("Duplicate"));
    const Copies stored = DuplicateCommand::FromSettings();

    auto *layout = new QGridLayout(this);
    m_countEdit = new QLineEdit(QString::number(stored.count), this);
    m_countEdit->setObjectName(QStringLiteral("1001"));
    m_countSpin = MakeArrowSpin(m_countEdit, QStringLiteral("1100"), DuplicateCommand::MinimumCount,
                                DuplicateCommand::MaximumCount, stored.count, this);
    connect(m_countEdit, &QLineEdit::editingFinished, this, &CDuplicateDialog::readCount);
    auto *countLabel = new QLabel(QStringLiteral("&Number of copies:"), this);
    countLabel->setBuddy(m_countEdit);
    layout->addWidget(countLabel, 0, 0);
    layout->addWidget(m_countEdit, 0, 1);
    layout->addWidget(m_countSpin, 0, 2);

    // These are set before addOffsetRow, because each row shows its offset as soon as it is built.
    m_horizontal.units = stored.offset.X;
    m_vertical.units = stored.offset.Y;
    // addOffsetRow gets the grid from layout(), so it must run after the grid is created on this
    // dialog.
    addOffsetRow(1, QStringLiteral("&Horizontal offset:"), m_horizontal, "1005", "1091");
    addOffsetRow(2, QStringLiteral("&Vertical offset:"), m_vertical, "1000", "5491");
    layout->addWidget(MakeOkCancelButtons(this), 3, 0, 1, 3);
    m_countEdit->selectAll();
}

void CDuplicateDialog::addOffsetRow(int row, const QString &label, Offset &offset, const char *editNumber,
                                    const char *arrowsNumber)
{
    auto *layout = static_cast<QGridLayout *>(this->layout());
    offset.edit = new QLineEdit(this);
    offset.edit->setObjectName(QLatin1String(editNumber));
    showOffset(offset);
    auto *arrows = new CStepArrows(QLatin1String(arrowsNumber), this);
    // The lambdas hold a reference to a member Offset, which lives as long as the dialog and its
    // widgets.
    connect(offset.edit, &QLineEdit::editingFinished, this, [this, &offset] { readOffset(offset); });
    connect(arrows, &CStepArrows::stepped, this, [this, &offset](int steps) { stepOffset(offset, steps); });
    auto *text = new QLabel(label, this);
    text->setBuddy(offset.edit);
    layout->addWidget(text, row, 0);
    layout->addWidget(offset.edit, row, 1);
    layout->addWidget(arrows, row, 2);
}

bool CDuplicateDialog::Ask(QWidget *parent)
{
    CDuplicateDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

Copies CDuplicateDialog::copies()
{
    // isModified is true only for text typed since the last setText, so an edit that was already
    // read and shown again is skipped.
    if (m_countEdit->isModified())
        readCount();
    // An edit left as it was shown is not read again: its two decimals would round the offset.
    for (Offset *offset : {&m_horizontal, &m_vertical})
        if (offset->edit->isModified())
            readOffset(*offset);
    Copies copies;
    copies.count = m_countSpin->value();
    copies.offset = platform::PointF(m_horizontal.units, m_vertical.units);
    return copies;
}

void CDuplicateDialog::accept()
{
    // copies() runs first, so text that was typed but not yet read reaches the settings before
    // they are stored.
    DuplicateCommand::ToSettings(copies());
    const std::unique_ptr<QSettings> store = SettingsSection::openStore();
    {
        SettingsSection section(*store);
        // The section is destroyed at the closing brace, before sync() writes the store out to
        // permanent storage.
        SaveDuplicateSettings(section);
    }
    store->sync();
    QDialog::accept();
}

void CDuplicateDialog::readCount()
{
    // The arrows hold the count within its range; the edit shows what they hold.
    const int typed = int(std::clamp(DialogNumber::leading(m_countEdit->text()), -1e9, 1e9));
    m_countSpin->setValue(typed);
    // This is needed when the spin's value does not change. With the spin at 7, typing "7abc"
    // emits no valueChanged, and this line puts "7" back. It also clears the modified flag.
    m_countEdit->setText(QString::number(m_countSpin->value()));
}

void CDuplicateDialog::readOffset(Offset &offset)
{
    double units = 0;
    // When parsing fails, units keep their previous value, and showOffset puts back that value's
    // text.
    if (ParseLength(offset.edit->text(), units))
        offset.units = float(units);
    showOffset(offset);
}

void CDuplicateDialog::stepOffset(Offset &offset, int steps)
{
    // Reading pending text first makes the arrows step from what was typed, not from the last
    // value that was read.
    if (offset.edit->isModified())
        readOffset(offset);
    // One unit of the current system on the real-world scale.
    offset.units += float(steps) * UnitsToPixels(1.0f / float(std::max(ScaleSetting, 1)));
    showOffset(offset);
}

void CDuplicateDialog::showOffset(Offset &offset)
{
    offset.edit->setText(FormatUnitValue(offset.units));
}
