/*
 * Brings drawings and libraries of the older format into a fresh document for convert and info.
 * The log of the last Read is kept in a function-local static, which Log, Summary and AddToJson
 * read, so they report on the most recent Read only.
 */
#include "app/LegacyCommandLine.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "interchange/LegacyImport.h"
#include "objects/DrawObject.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace
{
QString &lastLog()
{
    // Cleared at the start of each Read, so a read that fails before importing leaves the log
    // empty.
    static QString log;
    return log;
}
} // namespace

namespace LegacyCommandLine
{
bool IsDrawing(const QString &path)
{
    return LegacyImport::IsDrawingPath(path);
}

bool IsLegacyFile(const QString &path)
{
    return LegacyImport::IsDrawingPath(path) || LegacyImport::IsLibraryPath(path);
}

bool Read(CTarnDoc &doc, const QString &path)
{
    lastLog().clear();
    if (!doc.OnNewDocument())
        return false;
    QString log;
    if (IsDrawing(path)) {
        bool read = false;
        const bool added = LegacyImport::ImportDrawing(doc, path, {}, &log, &read);
        lastLog() = log;
        // A drawing that holds nothing to bring in is still a drawing: it reads as an empty one,
        // and the user is told why there is nothing in it.
        if (read && !added)
            ui().message(QStringLiteral("The drawing holds no objects that can be imported."));
        return read;
    }
    bool ok = false;
    // The library objects are placed by their own layer(). A slot's list is created when it is
    // first needed, and release() hands each object over to the list.
    auto objects = LegacyImport::ReadLibrary(path, {}, &log, &ok);
    lastLog() = log;
    if (!ok) {
        ui().message(IDS_IMPORT_NOT_ARCHITECTURE_FILE, UiIcon::Warning);
        return false;
    }
    CLayers &store = *doc.store();
    for (auto &object : objects) {
        const int slot = object->layer();
        if (!store.lists[slot])
            store.lists[slot] = std::make_unique<CLinkList>();
        store.lists[slot]->Append(object.release());
    }
    return true;
}

QString Log()
{
    // Works on a copy, turning CRLF line ends into LF.
    return QString(lastLog()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Summary()
{
    return QStringLiteral("Import log:\n") + Log() + QLatin1Char('\n');
}

QByteArray AddToJson(const QByteArray &json)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    // Replaces the "vdw" format of the report with "legacy" and adds the import log.
    root.insert(QStringLiteral("format"), QStringLiteral("legacy"));
    root.insert(QStringLiteral("importLog"), Log());
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}
} // namespace LegacyCommandLine
