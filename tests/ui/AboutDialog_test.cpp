/*
 * Opens the about dialog and checks its labels, found by object name: the program version, a
 * licence line, and each library's version taken from that library's own headers or runtime call,
 * then the picture label's pixmap size and pixel ratio.
 */
#include "core/BuildInfo.h"
#include "ui/dialogs/AboutDialog.h"

#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <opencv2/core/version.hpp>

namespace
{
// A missing label yields an empty string, so the checks below fail instead of crashing.
QString labelText(const QDialog &dialog, const char *name)
{
    const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}
} // namespace

TEST(AboutDialog, ShowsTheVersionTheLicenceAndTheLibraries)
{
    CAboutDialog dialog;
    dialog.show();
    EXPECT_TRUE(labelText(dialog, "version").contains(QStringLiteral("version %1").arg(BuildInfo::ProgramVersion())))
        << labelText(dialog, "version").toStdString();
    EXPECT_TRUE(labelText(dialog, "licence").startsWith(QStringLiteral("Licence: ")));
    // Non-breaking spaces become plain ones so a name and its version still match the strings
    // built below.
    const QString libraries = labelText(dialog, "libraries").replace(QChar::Nbsp, QLatin1Char(' '));
    for (const QString &library :
         {QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
          QStringLiteral("dxflib ") + QString::fromLatin1(BuildInfo::DxflibVersion()),
          QStringLiteral("giflib %1.%2.%3").arg(GIFLIB_MAJOR).arg(GIFLIB_MINOR).arg(GIFLIB_RELEASE),
          QStringLiteral("OpenCV core %1.%2.%3").arg(CV_VERSION_MAJOR).arg(CV_VERSION_MINOR).arg(CV_VERSION_REVISION)})
        EXPECT_TRUE(libraries.contains(library)) << library.toStdString() << " in " << libraries.toStdString();
    // Requires digits and a dot at the start, so an empty dxflib version cannot pass the contains
    // check above.
    EXPECT_TRUE(QString::fromLatin1(BuildInfo::DxflibVersion()).contains(QRegularExpression(QStringLiteral("^\\d+\\."))))
        << "the build knew the dxflib version";

    // The picture is drawn at the label's size for the screen's pixel ratio.
    const auto *picture = dialog.findChild<QLabel *>(QStringLiteral("picture"));
    ASSERT_NE(picture, nullptr);
    const QPixmap pixmap = picture->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.devicePixelRatio(), picture->devicePixelRatioF());
    // Pixel size divided by the ratio: a 200 by 100 pixmap at ratio 2 must fill a 100 by 50
    // contents rect.
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), picture->contentsRect().size());
}
