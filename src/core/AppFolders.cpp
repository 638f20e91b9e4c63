#include "core/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString AppFolder(const QString &executableFolder, const QString &name)
{
    const QDir executable(executableFolder);
    QString beside = QDir::cleanPath(executable.filePath(name)) + QLatin1Char('/');
    if (QFileInfo(beside).isDir())
        return beside;
    QString shared =
        QDir::cleanPath(executable.filePath(QStringLiteral("../share/vellumet/") + name)) + QLatin1Char('/');
    if (QFileInfo(shared).isDir())
        return shared;
    return beside;
}

QString LibraryFolder()
{
    return AppFolder(QCoreApplication::applicationDirPath(), QStringLiteral("Library"));
}

QString TexturesFolder()
{
    return AppFolder(QCoreApplication::applicationDirPath(), QStringLiteral("Textures"));
}
