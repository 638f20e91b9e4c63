/*
 * Tests how the program finds its Library and Textures folders and its manual relative to the
 * folder that holds the executable. Each case builds a fake usr/bin tree under a temporary root,
 * calls AppFolder or AppFile with the bin path, and compares the result with the expected absolute
 * path. A copy beside the executable is preferred to one under usr/share/vellumet, and when
 * neither exists, the path beside the executable is still returned. Folder results end in a slash;
 * file results do not.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/AppFolders.h"

// Each layout is written in terms of Library, and the test substitutes each folder name in turn.
struct FolderLayout {
    const char *description;
    QStringList folders; // made under a fresh root
    QString expected;    // relative to the root
};

class AppFolderChoice : public testing::TestWithParam<FolderLayout>
{
};

// The library and the texture folder follow the same rule.
TEST_P(AppFolderChoice, PrefersTheFolderBesideTheExecutable)
{
    // Runs the same layout for Library and Textures, each under its own temporary root.
    for (const QString name : {QStringLiteral("Library"), QStringLiteral("Textures")}) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath(QStringLiteral("usr/bin")));
        // Taken by value because replace changes the string in place and would otherwise alter the
        // parameter.
        for (QString folder : GetParam().folders)
            ASSERT_TRUE(dir.mkpath(folder.replace(QStringLiteral("Library"), name)));
        EXPECT_EQ(AppFolder(dir.filePath(QStringLiteral("usr/bin")), name),
                  dir.filePath(QString(GetParam().expected).replace(QStringLiteral("Library"), name)))
            << GetParam().description << " " << name.toStdString();
    }
}

// Beside wins over installed; with neither, or with a share folder that lacks the named folder,
// the answer falls back to the folder beside the executable.
INSTANTIATE_TEST_SUITE_P(
    Library, AppFolderChoice,
    testing::Values(
        FolderLayout{"beside only", {QStringLiteral("usr/bin/Library")}, QStringLiteral("usr/bin/Library/")},
        FolderLayout{
            "installed", {QStringLiteral("usr/share/vellumet/Library")}, QStringLiteral("usr/share/vellumet/Library/")},
        FolderLayout{"both",
                     {QStringLiteral("usr/bin/Library"), QStringLiteral("usr/share/vellumet/Library")},
                     QStringLiteral("usr/bin/Library/")},
        FolderLayout{"neither", {}, QStringLiteral("usr/bin/Library/")},
        FolderLayout{"share folder without Library",
                     {QStringLiteral("usr/share/vellumet")},
                     QStringLiteral("usr/bin/Library/")}));

// Uses the real executable folder, so a build folder that already holds either folder would change
// the answer and is skipped.
TEST(AppFolders, NameTheirFoldersBesideThisProgram)
{
    const QString beside = QCoreApplication::applicationDirPath();
    if (QDir(beside).exists(QStringLiteral("Library")) || QDir(beside).exists(QStringLiteral("Textures")))
        GTEST_SKIP() << "the build folder holds shipped folders";
    EXPECT_EQ(LibraryFolder(), beside + QStringLiteral("/Library/"));
    EXPECT_EQ(TexturesFolder(), beside + QStringLiteral("/Textures/"));
}

// The manual is a file found by the same rule; a folder of its name does not count.
TEST(AppFolders, FindTheManualBesideOrInstalled)
{
    // A folder named manual.pdf beside the executable is passed over in favour of the installed
    // file.
    const struct {
        const char *description;
        QStringList files;   // made under a fresh root
        QStringList folders; // likewise
        QString expected;    // relative to the root
    } cases[] = {
        {"beside", {QStringLiteral("usr/bin/manual.pdf")}, {}, QStringLiteral("usr/bin/manual.pdf")},
        {"installed",
         {QStringLiteral("usr/share/vellumet/manual.pdf")},
         {},
         QStringLiteral("usr/share/vellumet/manual.pdf")},
        {"folder of that name beside",
         {QStringLiteral("usr/share/vellumet/manual.pdf")},
         {QStringLiteral("usr/bin/manual.pdf")},
         QStringLiteral("usr/share/vellumet/manual.pdf")},
        {"neither", {}, {}, QStringLiteral("usr/bin/manual.pdf")},
    };
    for (const auto &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath(QStringLiteral("usr/bin")));
        for (const QString &folder : c.folders)
            ASSERT_TRUE(dir.mkpath(folder));
        for (const QString &file : c.files) {
            // Makes the parent folders first; opening for writing then creates an empty file,
            // which is enough for it to be found.
            ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(file)).path()));
            QFile f(dir.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(AppFile(dir.filePath(QStringLiteral("usr/bin")), QStringLiteral("manual.pdf")),
                  dir.filePath(c.expected))
            << c.description;
    }
}
