/*
 * Shows the first-run dialog: a picture beside one tab page holding the two palette-size radio
 * buttons, above OK and Cancel. A click on either button records 1 or 2 in m_choice. While it is
 * still 0, accept refuses OK with a warning, so an accepted dialog always has a size for
 * paletteZoom.
 */
#include "ui/dialogs/StartupSettingDialog.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/widgets/PictureLabel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/StringTable.h"
#include "core/Ui.h"

CStartupSettingDialog::CStartupSettingDialog(QWidget *parent) : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Startup Setting"));

    auto *picture = new CPictureLabel(QStringLiteral(":/pictures/first-run.svg"), this);
    picture->setObjectName(QStringLiteral("1039"));
    picture->setFrameShape(QFrame::Box);

    m_tabs->setObjectName(QStringLiteral("1037"));
    m_tabs->addTab(createPalettePage(), QStringLiteral("Palette Size"));

    auto *buttons = MakeOkCancelButtons(this);

    auto *right = new QVBoxLayout;
    right->addWidget(m_tabs, 1);
    right->addWidget(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
}

QWidget *CStartupSettingDialog::createPalettePage()
{
    // Made without a parent; addTab at the constructor hands it to the tab widget, which then owns
    // it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("101"));
    // The white window colour shows only because the page fills its own background.
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);

    m_small = new QRadioButton(QStringLiteral("Small palettes :  Recommended for using a mouse"), page);
    m_small->setObjectName(QStringLiteral("1038"));
    m_large = new QRadioButton(QStringLiteral("Large palettes :  Recommended for using a touch screen"), page);
    m_large->setObjectName(QStringLiteral("1039"));
    // clicked comes from the user's press, not from setChecked, so only a real choice sets
    // m_choice and nothing is chosen when the dialog opens.
    connect(m_small, &QRadioButton::clicked, this, [this] { m_choice = 1; });
    connect(m_large, &QRadioButton::clicked, this, [this] { m_choice = 2; });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Please choose the palette size you wish to use."), page));
    layout->addWidget(m_small);
    layout->addWidget(m_large);
    layout->addStretch();
    layout->addWidget(
        new QLabel(QStringLiteral("These settings can be changed later from the Preferences dialog"), page));
    return page;
}

void CStartupSettingDialog::accept()
{
    if (m_choice == 0) {
        // Brings forward the page that holds the radio buttons before warning.
        m_tabs->setCurrentIndex(0);
        ui().message(IDS_CHOOSE_PALETTE_SIZE, UiIcon::Warning, UiButtons::Ok, QStringLiteral("Notification"));
        return;
    }
    QDialog::accept();
}
