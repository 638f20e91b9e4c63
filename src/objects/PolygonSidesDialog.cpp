/*
 * Asks, in a modal dialog, for the number of sides of a new polygon. The count is typed into a
 * line edit, and a spin box shown only as its arrows mirrors that text in both directions.
 * accept() refuses to close until the text parses to a value from MinimumSides to MaximumSides.
 * Ask runs the dialog and writes the count back only when OK is accepted.
 */
#include "objects/PolygonSidesDialog.h"

#include "app/DialogNumber.h"
#include "app/Ui.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

CPolygonSidesDialog::CPolygonSidesDialog(int sides, QWidget *parent) : QDialog(parent), m_sides(sides)
{
    setObjectName(QStringLiteral("205"));
    setWindowTitle(QStringLiteral("Polygon Shape"));

    m_edit = new QLineEdit(QString::number(sides), this);
    m_edit->setObjectName(QStringLiteral("1119"));
    m_edit->selectAll();
    auto *label = new QLabel(QStringLiteral("Choose the no of Sides:"), this);
    label->setBuddy(m_edit);

    // Only the arrows of the spin are used; they write their position into the field beside them.
    m_spin = new QSpinBox(this);
    m_spin->setObjectName(QStringLiteral("1120"));
    m_spin->setRange(MinimumSides, MaximumSides);
    m_spin->setValue(sides);
    m_spin->setFixedWidth(20);
    m_spin->setFocusPolicy(Qt::NoFocus);
    // Hiding the spin's own text field leaves only its arrows, at the fixed 20-pixel width.
    if (auto *ownText = m_spin->findChild<QLineEdit *>())
        ownText->hide();
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) { m_edit->setText(QString::number(value)); });
    // The arrows step from what was typed, as a spin bound to its field does.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Blocking the spin's signals stops setValue from writing its number back into the field
        // over what the user is typing; textEdited does not fire for setText, so the other
        // direction cannot loop either. The spin clamps to its range, so the arrows step from the
        // nearest bound when the typed number lies outside it.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(int(DialogNumber::leading(text)));
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // OK is routed to this class's accept so the value is validated first; Cancel closes at once.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPolygonSidesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_edit, 1, 0);
    layout->addWidget(m_spin, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

bool CPolygonSidesDialog::Ask(int &sides, QWidget *parent)
{
    CPolygonSidesDialog dialog(sides, parent);
    // A cancelled dialog leaves sides as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sides = dialog.sides();
    return true;
}

void CPolygonSidesDialog::accept()
{
    int value = 0;
    // On a bad value the dialog stays open with the text selected for retyping; only a valid value
    // is stored and closes the dialog.
    if (!DialogNumber::parseInt(m_edit->text(), value) || value < MinimumSides || value > MaximumSides) {
        ui().message(QStringLiteral("Please enter a value between 3 and 360."), UiIcon::None, UiButtons::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_sides = value;
    QDialog::accept();
}
