#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/AppFolders.h"

struct FolderLayout {
    const char *description;
    QStringList folders; // made under a fresh root
    QString expected;    // relative to the root
};

class AppFolderChoice : public testing::TestWithParam<FolderLayout>
{
};

TEST_P(AppFolderChoice, PrefersTheFolderBesideTheExecutable)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("usr/bin")));
    for (const QString &folder : GetParam().folders)
        ASSERT_TRUE(dir.mkpath(folder));
    EXPECT_EQ(AppFolder(dir.filePath(QStringLiteral("usr/bin")), QStringLiteral("Library")),
              dir.filePath(GetParam().expected))
        << GetParam().description;
}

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

TEST(AppFolders, NameTheirFoldersBesideThisProgram)
{
    const QString beside = QCoreApplication::applicationDirPath();
    if (QDir(beside).exists(QStringLiteral("Library")) || QDir(beside).exists(QStringLiteral("Textures")))
        GTEST_SKIP() << "the build folder holds shipped folders";
    EXPECT_EQ(LibraryFolder(), beside + QStringLiteral("/Library/"));
    EXPECT_EQ(TexturesFolder(), beside + QStringLiteral("/Textures/"));
}
