/*
 * Sets a drawing's size as a whole number of pages across and down for a page size given by the
 * caller. The spin boxes start from the drawing size divided by the page size, and each change of
 * either count rewrites the label with the resulting total width and height. The orientation group
 * only mirrors the value passed in. The caller reads pagesAcross and pagesDown after the dialog
 * closes.
 */
#include "ui/dialogs/PageSizeDialog.h"
#include "ui/dialogs/DialogControls.h"

#include "measure/UnitUtils.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace
{
int pagesFor(int length, int page)
{
    // A page size of zero or less gives one page rather than a division by zero.
    if (page <= 0)
        return 1;
    // Partial pages round up, so 1100 across 500-wide pages gives ceil(2.2) = 3. The result is
    // clamped to the spin range 1..100, so a zero-length drawing still gets one page.
    return std::clamp(int(std::ceil(float(length) / float(page))), 1, 100);
}

// The count shows in a read-only field; only the arrows change it.
QSpinBox *pageSpin(const char *control, int value, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(control));
    spin->setRange(1, 100);
    spin->setValue(value);
    // If the spin has no inner line edit, the field simply stays editable.
    if (auto *field = spin->findChild<QLineEdit *>())
        field->setReadOnly(true);
    return spin;
}
} // namespace

CPageSizeDialog::CPageSizeDialog(int drawingWidth, int drawingHeight, int pageWidth, int pageHeight, int orientation,
                                 QWidget *parent)
    : QDialog(parent), m_pageWidth(pageWidth), m_pageHeight(pageHeight)
{
    setObjectName(QStringLiteral("7192"));
    setWindowTitle(QStringLiteral("Drawing Size"));
    m_across = pageSpin("1130", pagesFor(drawingWidth, pageWidth), this);
    m_down = pageSpin("1131", pagesFor(drawingHeight, pageHeight), this);

    auto *orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto *portrait = new QRadioButton(QStringLiteral("Portrait"), orientationBox);
    portrait->setObjectName(QStringLiteral("1137"));
    auto *landscape = new QRadioButton(QStringLiteral("Landscape"), orientationBox);
    landscape->setObjectName(QStringLiteral("1136"));
    (orientation == 1 ? landscape : portrait)->setChecked(true);
    // The orientation is the page setup's; it is shown here, not chosen.
    orientationBox->setEnabled(false);
    auto *orientationLayout = new QHBoxLayout(orientationBox);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);

    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("1155"));
    m_size->setAlignment(Qt::AlignCenter);

    auto *layout = new QGridLayout(this);
    const auto addRow = [&](int row, const QString &text, QSpinBox *spin) {
        auto *label = new QLabel(text, this);
        label->setBuddy(spin);
        layout->addWidget(label, row, 0);
        layout->addWidget(spin, row, 1);
    };
    addRow(0, QStringLiteral("Pages &across:"), m_across);
    addRow(1, QStringLiteral("Pages &down:"), m_down);
    layout->addWidget(orientationBox, 2, 0, 1, 2);
    layout->addWidget(m_size, 3, 0, 1, 2);
    layout->addWidget(MakeOkCancelButtons(this), 4, 0, 1, 2);
    connect(m_across, &QSpinBox::valueChanged, this, &CPageSizeDialog::showSize);
    connect(m_down, &QSpinBox::valueChanged, this, &CPageSizeDialog::showSize);
    // The constructor fills the label once, since the spins emit nothing until their values
    // change.
    showSize();
}

int CPageSizeDialog::pagesAcross() const
{
    return m_across->value();
}

int CPageSizeDialog::pagesDown() const
{
    return m_down->value();
}

QString CPageSizeDialog::sizeText() const
{
    // The width is page width times pages across, so a page 850 wide with 3 pages gives 2550,
    // formatted through FormatLength.
    return QStringLiteral("W: %1 X H: %2")
        .arg(FormatLength(float(m_pageWidth * pagesAcross()), 64), FormatLength(float(m_pageHeight * pagesDown()), 64));
}

void CPageSizeDialog::showSize()
{
    m_size->setText(sizeText());
}
