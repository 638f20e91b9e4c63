/*
 * Builds the About dialog: the splash picture, the program name and version, the licence line and
 * the libraries with their versions, stacked in a column of fixed size with an OK button.
 * Libraries is static, so the list can be had without building the dialog, and the constructor
 * reuses it for its last label.
 */
#include "ui/dialogs/AboutDialog.h"

#include "core/BuildInfo.h"
#include "core/StringTable.h"
#include "ui/widgets/PictureLabel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <gif_lib.h>
#include <opencv2/core/utility.hpp>

namespace
{
// dxflib, linked in, is under the GPL version 2 or later; with Qt (LGPL 3) and OpenCV (Apache 2)
// that leaves version 3 of the GPL as the licence of the whole.
const char LicenceLine[] = "Licence: GNU General Public License, version 3 or later";
} // namespace

// giflib's version is assembled from its header macros, dxflib's comes from BuildInfo and Qt's
// from qVersion.
QStringList CAboutDialog::Libraries()
{
    return {
        QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
        QStringLiteral("dxflib %1").arg(QString::fromLatin1(BuildInfo::DxflibVersion())),
        QStringLiteral("giflib %1.%2.%3").arg(GIFLIB_MAJOR).arg(GIFLIB_MINOR).arg(GIFLIB_RELEASE),
        QStringLiteral("OpenCV core %1").arg(QString::fromStdString(cv::getVersionString())),
    };
}

CAboutDialog::CAboutDialog(QWidget *parent) : QDialog(parent)
{
    const QString title = LoadString(IDS_APP_TITLE);
    setWindowTitle(QStringLiteral("About %1").arg(title));

    auto *picture = new CPictureLabel(QStringLiteral(":/pictures/splash.svg"), this);
    picture->setObjectName(QStringLiteral("picture"));
    // Shown at three quarters of the picture's preferred size.
    picture->setFixedSize(picture->sizeHint() * 3 / 4);

    auto *version = new QLabel(
        QStringLiteral("<b>%1</b> version %2").arg(title, QString::fromLatin1(BuildInfo::ProgramVersion())), this);
    version->setObjectName(QStringLiteral("version"));
    auto *licence = new QLabel(QString::fromLatin1(LicenceLine), this);
    licence->setObjectName(QStringLiteral("licence"));
    // A line may break between the libraries, never inside a name and its version.
    QStringList unbroken = Libraries();
    // A name and its version become joined by a no-break space, so with word wrap on, the label
    // can only break at the ", " separators.
    for (QString &library : unbroken)
        library.replace(QLatin1Char(' '), QChar::Nbsp);
    auto *libraries = new QLabel(QStringLiteral("Built on ") + unbroken.join(QStringLiteral(", ")), this);
    libraries->setObjectName(QStringLiteral("libraries"));
    libraries->setWordWrap(true);
    // The three text labels accept mouse selection, so their text can be copied.
    for (QLabel *label : {version, licence, libraries})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(version);
    layout->addWidget(licence);
    layout->addWidget(libraries);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
