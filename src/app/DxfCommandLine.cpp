/*
 * Connects DXF files to the convert and info commands. Read imports the file into a fresh
 * document, and Write exports the document's layers. After an import, Summary and AddToJson both
 * count the objects the import created through countObjects, which walks every layer in use and
 * descends into groups. Both also name where the import log is kept.
 */
#include "app/DxfCommandLine.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/TarnDoc.h"
#include "interchange/DxfExport.h"
#include "interchange/DxfImportLog.h"
#include "interchange/DxfReader.h"
#include "objects/Group.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>

namespace
{
// Ordered maps make the report list kinds alphabetically and layers by slot number.
struct Counts {
    std::map<QString, int> perKind;
    std::map<int, int> perLayer;
};

// A group counts once for itself and once for each member, and every member counts under the
// group's slot. A group of two lines on slot 3 adds one "Group", two of the lines' type name and
// three to slot 3. Kinds that share a type name are counted together.
void count(const CDrawObject &object, int slot, Counts &counts)
{
    ++counts.perKind[object.GetTypeName()];
    ++counts.perLayer[slot];
    if (const auto *group = dynamic_cast<const CGroup *>(&object))
        for (const auto &member : group->Members())
            count(*member, slot, counts);
}

Counts countObjects(const CTarnDoc &doc)
{
    Counts counts;
    const CLayers *store = doc.store();
    for (int slot = 0; store && slot < CLayers::SlotCount; ++slot) {
        if (!store->InUse(slot))
            continue;
        for (const CLLNode *node = store->lists[slot]->head(); node; node = node->next.get())
            if (node->object)
                count(*node->object, slot, counts);
    }
    return counts;
}
} // namespace

namespace DxfCommandLine
{
bool IsDxfFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("dxf"), Qt::CaseInsensitive) == 0;
}

bool Read(CTarnDoc &doc, const QString &path, bool trueScale)
{
    // Starts a new document so the import lands in an empty drawing; a failure here returns false
    // without a message from this function.
    if (!doc.OnNewDocument())
        return false;
    DxfImportOptions options;
    options.trueScale = trueScale;
    // The command line has nobody to ask: a true-scale import grows the sheet as it needs.
    options.askBeforeGrowing = false;
    const DxfImportResult result = ImportDxf(doc, path, options);
    if (result == DxfImportResult::NothingAdded)
        ui().message(QStringLiteral("%1: nothing in the file could be placed in the drawing").arg(path));
    // Only Added counts as success. Of the other results, only NothingAdded gets a message from
    // this function.
    return result == DxfImportResult::Added;
}

bool Write(CTarnDoc &doc, const QString &path, bool trueScale)
{
    DxfExportOptions options;
    options.trueScale = trueScale;
    QString reason;
    // A document without a store skips the export and reaches the message with an empty reason.
    if (doc.store() && ExportDxf(*doc.store(), path, options, &reason))
        return true;
    ui().message(LoadString(IDS_DXF_WRITE_ERROR) + QStringLiteral("\n") + path + QStringLiteral("\n") + reason);
    return false;
}

QString Summary(const CTarnDoc &doc)
{
    const Counts counts = countObjects(doc);
    QString text;
    QTextStream out(&text);
    out << "Imported objects by kind:";
    for (const auto &[kind, n] : counts.perKind)
        out << ' ' << kind << ' ' << n << ';';
    out << "\nImported objects by layer:";
    for (const auto &[slot, n] : counts.perLayer)
        out << ' ' << slot << " \"" << doc.store()->NameOf(slot) << "\" " << n << ';';
    out << "\nImport log: " << CDxfImportLog::Path() << '\n';
    return text;
}

QByteArray AddToJson(const QByteArray &json, const CTarnDoc &doc)
{
    // Reparses the info report, replaces its "format" with "dxf" and adds the counts. Layer slots
    // become string keys, because JSON object keys are strings.
    QJsonObject root = QJsonDocument::fromJson(json).object();
    const Counts counts = countObjects(doc);
    QJsonObject kinds, layers;
    for (const auto &[kind, n] : counts.perKind)
        kinds.insert(kind, n);
    for (const auto &[slot, n] : counts.perLayer)
        layers.insert(QString::number(slot), n);
    root.insert(QStringLiteral("format"), QStringLiteral("dxf"));
    root.insert(QStringLiteral("importedByKind"), kinds);
    root.insert(QStringLiteral("importedByLayer"), layers);
    root.insert(QStringLiteral("importLog"), CDxfImportLog::Path());
    return QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n';
}
} // namespace DxfCommandLine
