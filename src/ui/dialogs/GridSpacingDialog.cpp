/*
 * Converts two grid spacings from window pixels at a zoom into whole units of the unit system, and
 * lets the user edit each one with a line edit and arrows. Each Axis stores its spacing as scale
 * times spacing divided by zoom. Both the edit and the spin write that value, and the getters
 * convert it back, never returning less than MinimumSpacing.
 */
#include "ui/dialogs/GridSpacingDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "measure/DialogNumber.h"
#include "measure/UnitUtils.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{
QString positionText(int position)
{
    return QStringLiteral("%1 %2").arg(position).arg(UnitName(0));
}
} // namespace

CGridSpacingDialog::CGridSpacingDialog(float hSpacing, float vSpacing, float zoom, int scale, QWidget *parent)
    : QDialog(parent), m_zoom(zoom), m_scale(scale)
{
    setObjectName(QStringLiteral("7138"));
    setWindowTitle(QStringLiteral("Grid Spacing"));
    setUpAxis(m_horizontal, hSpacing, "1061", "1060");
    setUpAxis(m_vertical, vSpacing, "1062", "15491");

    auto *layout = new QGridLayout(this);
    const auto addRow = [&](int row, const QString &text, const Axis &axis) {
        auto *label = new QLabel(text, this);
        label->setBuddy(axis.edit);
        layout->addWidget(label, row, 0);
        layout->addWidget(axis.edit, row, 1);
        layout->addWidget(axis.spin, row, 2);
    };
    addRow(0, QStringLiteral("&Horizontal:"), m_horizontal);
    addRow(1, QStringLiteral("&Vertical:"), m_vertical);
    layout->addWidget(MakeOkCancelButtons(this), 2, 0, 1, 3);
}

void CGridSpacingDialog::setUpAxis(Axis &axis, float spacing, const char *editControl, const char *spinControl)
{
    // Worked example: a spacing of 20 at zoom 2 and scale 4 gives 40. windowSpacing turns 40 back
    // into 40 / 4 * 2 = 20, so an axis the user never touches returns the value it came in with.
    axis.pixels = float(m_scale) * spacing / m_zoom;
    // Adding 0.5 before the cast rounds a non-negative value to the nearest whole unit.
    const int position = int(PixelsToUnits(axis.pixels) + 0.5f);
    axis.edit = new QLineEdit(positionText(position), this);
    axis.edit->setObjectName(QString::fromLatin1(editControl));
    axis.spin = new QSpinBox(this);
    axis.spin->setObjectName(QString::fromLatin1(spinControl));
    axis.spin->setRange(0, int(PixelsToUnits(100000.0f)));
    axis.spin->setValue(position);
    axis.spin->setFixedWidth(20);
    axis.spin->setFocusPolicy(Qt::NoFocus);
    if (auto *ownText = axis.spin->findChild<QLineEdit *>())
        ownText->hide();
    // The lambdas capture a reference to a member Axis, so they stay valid for the dialog's
    // lifetime.
    connect(axis.spin, &QSpinBox::valueChanged, this, [&axis](int value) {
        axis.pixels = UnitsToPixels(float(value));
        axis.edit->setText(positionText(value));
    });
    connect(axis.edit, &QLineEdit::textEdited, this, [&axis](const QString &text) {
        const int value = int(DialogNumber::leading(text));
        axis.pixels = UnitsToPixels(float(value));
        // The blocker keeps the spin's valueChanged from replacing the text being typed with
        // positionText's form.
        const QSignalBlocker quiet(axis.spin);
        axis.spin->setValue(value);
    });
}

float CGridSpacingDialog::windowSpacing(const Axis &axis) const
{
    const float spacing = axis.pixels / float(m_scale) * m_zoom;
    // The result is floored: 3 becomes 5, and exactly 5 stays 5.
    return spacing <= MinimumSpacing ? MinimumSpacing : spacing;
}

float CGridSpacingDialog::horizontalSpacing() const
{
    return windowSpacing(m_horizontal);
}

float CGridSpacingDialog::verticalSpacing() const
{
    return windowSpacing(m_vertical);
}
