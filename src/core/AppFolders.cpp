/*
 * Finds the program's data folders and manual by checking two places in order, beside the
 * executable and then under the share folder above it. When neither exists it names the first
 * place.
 */
#include "core/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList AppPlaces(const QString &executableFolder, const QString &name)
{
    const QDir executable(executableFolder);
    // For "/opt/v/bin" and "Library" this gives "/opt/v/bin/Library" and
    // "/opt/v/share/vellumet/Library", with cleanPath resolving the "..".
    return {QDir::cleanPath(executable.filePath(name)),
            QDir::cleanPath(executable.filePath(QStringLiteral("../share/vellumet/") + name))};
}

QString AppFolder(const QString &executableFolder, const QString &name)
{
    const QStringList places = AppPlaces(executableFolder, name);
    // Only an existing directory counts here, so a plain file of that name is passed over.
    for (const QString &place : places)
        if (QFileInfo(place).isDir())
            return place + QLatin1Char('/');
    return places.front() + QLatin1Char('/');
}

QString AppFile(const QString &executableFolder, const QString &name)
{
    const QStringList places = AppPlaces(executableFolder, name);
    // A directory that happens to carry the file's name is not accepted.
    for (const QString &place : places)
        if (QFileInfo(place).isFile())
            return place;
    return places.front();
}

QString LibraryFolder()
{
    return AppFolder(QCoreApplication::applicationDirPath(), QStringLiteral("Library"));
}

QString TexturesFolder()
{
    return AppFolder(QCoreApplication::applicationDirPath(), QStringLiteral("Textures"));
}

QString ManualFile()
{
    return AppFile(QCoreApplication::applicationDirPath(), QStringLiteral("manual.pdf"));
}
