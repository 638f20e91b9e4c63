/*
 * Answers the library forms of the command line: Info prints a library's report as text or JSON,
 * and ContactSheet draws its objects into a PNG picture. Both first go through Load, which reads
 * the file with LibraryStore and shows a warning when it is refused. Both return an exit status: 0
 * done, 1 refused or not written, and the usage error's status for a picture name that is not
 * .png.
 */
#include "app/LibraryCommandLine.h"

#include "app/CommandLineInfo.h"
#include "app/ShellCommand.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/LibraryStore.h"
#include "interchange/LibrarySheet.h"
#include "objects/Group.h"

#include <QFileInfo>

#include <cstdio>

namespace LibraryCommandLine
{
namespace
{
// Reads the library, telling the user when it is refused. An empty library is a library.
bool Load(const QString &path, std::vector<std::unique_ptr<CGroup>> &objects, int &version)
{
    QString reason;
    // Only NotLibrary is refused; every other status goes on as a library that was read.
    if (LibraryStore::Read(path, objects, version, &reason) == LibraryFile::ReadStatus::NotLibrary) {
        QString text = LoadString(IDS_NOT_ARCHITECTURE_FILE) + QStringLiteral("\n") + path;
        if (!reason.isEmpty())
            text += QStringLiteral("\n") + reason;
        ui().message(text, UiIcon::Warning);
        return false;
    }
    return true;
}
} // namespace

bool IsLibraryFile(const QString &path)
{
    // Case-insensitive, so "Rooms.VLB" counts too; only the name is looked at, never the content.
    return QFileInfo(path).suffix().compare(QStringLiteral("vlb"), Qt::CaseInsensitive) == 0;
}

int Info(const QString &path, bool json)
{
    std::vector<std::unique_ptr<CGroup>> objects;
    int version = 0;
    if (!Load(path, objects, version))
        return 1;
    if (json) {
        const QByteArray text = CommandLineInfo::LibraryJson(objects, version);
        // The JSON goes out byte for byte, while the text report is converted to the local 8-bit
        // encoding.
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        std::fputs(CommandLineInfo::LibraryText(path, objects, version).toLocal8Bit().constData(), stdout);
    }
    return 0;
}

int ContactSheet(const QString &library, const QString &picture)
{
    // The picture name is checked before the library is read, so a wrong extension never opens the
    // file.
    if (QFileInfo(picture).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0)
        return ShellCommand::usageError(QStringLiteral("a library is drawn as a contact sheet into a .png picture"));
    std::vector<std::unique_ptr<CGroup>> objects;
    int version = 0;
    if (!Load(library, objects, version))
        return 1;
    // Non-owning pointers; objects keeps ownership and lives until the sheet is written.
    std::vector<const CGroup *> list;
    for (const std::unique_ptr<CGroup> &object : objects)
        list.push_back(object.get());
    QString reason;
    // The sheet's title is the library name without its last extension: "rooms.v1.vlb" gives
    // "rooms.v1".
    if (!LibrarySheet::WriteContactSheet(list, QFileInfo(library).completeBaseName(), picture, &reason)) {
        ui().message(LoadString(IDS_PICTURE_NOT_WRITTEN) + QStringLiteral("\n") + picture + QStringLiteral("\n") +
                     reason);
        return 1;
    }
    return 0;
}
} // namespace LibraryCommandLine
