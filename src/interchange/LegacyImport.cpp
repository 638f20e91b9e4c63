/*
 * Imports the older program's drawings and reads its libraries. readBytes loads the whole file,
 * and CLegacyReader parses it. ImportDrawing moves the members of the read group onto their layers
 * and may resize the sheet, all inside one edit transaction. ReadLibraryGroups turns a library
 * into groups, wrapping every object that is not already a group in its own group.
 */
#include "interchange/LegacyImport.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/Group.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace
{
// The older program's files are small; anything larger is not one of them.
constexpr qint64 MaxLegacyBytes = qint64(256) << 20;

bool readBytes(const QString &path, QByteArray &bytes)
{
    QFile file;
    if (!platform::OpenRegularFile(file, path, MaxLegacyBytes))
        return false;
    // The whole file is read at once.
    bytes = file.readAll();
    return true;
}

bool hasSuffix(const QString &path, std::initializer_list<const char *> suffixes)
{
    // The suffix is compared in any letter case, so "plan.AIG" counts as a drawing.
    const QString suffix = QFileInfo(path).suffix();
    for (const char *s : suffixes)
        if (suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

namespace LegacyImport
{
QString ErrorText()
{
    return QStringLiteral("Error Reading File. Possible presence of MultiView, Horizon, or Bitmap Object.");
}

bool IsDrawingPath(const QString &path)
{
    return hasSuffix(path, {"aig"});
}

bool IsLibraryPath(const QString &path)
{
    return hasSuffix(path, {"awl", "iwl", "lwl"});
}

bool ImportDrawing(CTarnDoc &doc, const QString &path, const CLegacyReader::ShowLog &showLog, QString *log,
                   bool *read)
{
    // `read` stays false unless the file parses.
    if (read)
        *read = false;
    CLayers *store = doc.store();
    if (!store)
        return false;
    // Every failure to open or parse shows the same warning and answers false.
    const auto refuse = [] {
        ui().message(IDS_IMPORT_NOT_ARCHITECTURE_FILE, UiIcon::Warning);
        return false;
    };
    QByteArray bytes;
    if (!readBytes(path, bytes))
        return refuse();
    CLegacyReader reader(bytes, showLog);
    CLegacyReader::Drawing drawing;
    if (!reader.ReadDrawing(drawing))
        return refuse();
    // `read` becomes true once the file parses, even when nothing is then added.
    if (read)
        *read = true;
    if (log)
        *log = reader.log();
    // Read errors are reported, but whatever was read is still imported.
    if (reader.hadErrors())
        ui().message(ErrorText());

    CGroup::MemberList members;
    if (drawing.group)
        members = drawing.group->ReleaseMembers();
    DrawingState &state = drawingState();
    // The sheet is resized only to positive sizes that differ from the current ones.
    const bool resize = drawing.width > 0 && drawing.height > 0 &&
                        (drawing.width != state.drawingWidth || drawing.height != state.drawingHeight);
    // With nothing to add and no resize, no transaction is opened and the drawing is unchanged.
    if (members.empty() && !resize)
        return false;

    EditTransaction edit(doc);
    doc.history().KeepSheet();
    for (std::unique_ptr<CDrawObject> &member : members) {
        // A layer outside the slots puts the object on the Base layer, slot 0.
        const int slot = CLayers::IsSlot(member->layer()) ? member->layer() : 0;
        if (!store->lists[slot])
            store->lists[slot] = std::make_unique<CLinkList>();
        // Members leave the read group, so they are no longer marked as grouped.
        member->SetGrouped(false);
        member->SetLayer(slot);
        // The layer's list takes ownership of the released object.
        store->lists[slot]->Append(member.release());
    }
    if (resize) {
        state.drawingWidth = drawing.width;
        state.drawingHeight = drawing.height;
    }
    state.modified = true;
    edit.Commit();
    return true;
}

std::vector<std::unique_ptr<CDrawObject>> ReadLibrary(const QString &path, const CLegacyReader::ShowLog &showLog,
                                                      QString *log, bool *ok)
{
    QByteArray bytes;
    const bool read = readBytes(path, bytes);
    if (ok)
        *ok = read;
    if (!read)
        return {};
    CLegacyReader reader(bytes, showLog);
    std::vector<std::unique_ptr<CDrawObject>> objects = reader.ReadLibrary();
    if (log)
        *log = reader.log();
    if (reader.hadErrors())
        ui().message(ErrorText());
    return objects;
}

std::vector<std::unique_ptr<CGroup>> ReadLibraryGroups(const QString &path, const CLegacyReader::ShowLog &showLog,
                                                       QString *log, bool *ok)
{
    std::vector<std::unique_ptr<CGroup>> groups;
    for (std::unique_ptr<CDrawObject> &object : ReadLibrary(path, showLog, log, ok)) {
        // Type 25 is the group code, which is what makes the static_cast below hold.
        if (object->GetType() == 25) {
            groups.emplace_back(static_cast<CGroup *>(object.release()));
            continue;
        }
        const QString name = object->GetName();
        CGroup::MemberList members;
        members.push_back(std::move(object));
        auto group = std::make_unique<CGroup>();
        // A lone object becomes a one-member group that carries the object's name.
        group->SetMembers(members);
        group->SetName(name);
        groups.push_back(std::move(group));
    }
    return groups;
}
} // namespace LegacyImport
