/*
 * Runs the library commands for the main frame: most ask for a file through a replaceable dialog
 * function, then create or append to a library through LibraryStore, or open a
 * CLibraryManageDialog. MakeManager builds every manager with host callbacks that add objects to
 * the current layer, drive placing and dragging in the view through the tool manager, and read the
 * current layer. The Manage and Tool managers live only for their exec(); the palette's modeless
 * one is kept in a QPointer and replaced when another library is asked for. The constructor
 * installs CImageLib's library opener and the destructor removes it.
 */
#include "ui/LibraryCommands.h"

#include "core/AppFolders.h"
#include "core/CommandId.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/EditTransaction.h"
#include "document/LibraryStore.h"
#include "document/Selection.h"
#include "objects/Group.h"
#include "objects/ImageLib.h"
#include "tools/ToolActions.h"
#include "tools/ToolManager.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/FileDialogEx.h"
#include "ui/dialogs/LibraryManageDialog.h"
#include "view/TarnView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

using LibraryFile::AppendResult;
using Mode = CLibraryManageDialog::Mode;

namespace
{
// Adds ".vlb" only to a name without a suffix: "doors" becomes "doors.vlb", "doors.lib" stays as
// it is, and an empty name (a cancelled dialog) stays empty so callers still see the cancel.
QString withSuffix(QString name)
{
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".vlb");
    return name;
}

// A library file that could not be written: the message names it and gives the system's reason.
void reportNotSaved(const QString &path, const QString &reason, bool existed)
{
    // The second sentence depends on whether the file existed before the write, and the system's
    // reason gets a line of its own only when there is one.
    ui().message(LoadString(IDS_LIBRARY_NOT_SAVED) + QLatin1Char(' ') +
                     LoadString(existed ? IDS_OLD_FILE_KEPT : IDS_FILE_NOT_WRITTEN) + QStringLiteral("\n\n") + path +
                     (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason),
                 UiIcon::None);
}
} // namespace

CLibraryCommands::CLibraryCommands(CMainFrame &frame) : m_frame(frame)
{
    // The save dialog does not ask about overwriting, so an existing file can be chosen;
    // CreateLibrary notes whether it existed so that a failure can say the old file was kept.
    m_dialogs.createName = [](QWidget *parent) {
        return withSuffix(QFileDialog::getSaveFileName(parent, QStringLiteral("Create New Library"), LibraryFolder(),
                                                       QStringLiteral("Library Files(*.vlb)"), nullptr,
                                                       QFileDialog::DontConfirmOverwrite));
    };
    m_dialogs.libraryName = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Add Object to Library"), LibraryFolder(),
                                            QStringLiteral("Library Files (*.vlb)"));
    };
    m_dialogs.otherLibraryName = [](QWidget *parent, const QString &folder) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Library"), folder,
                                            QStringLiteral("Vellumet Library Files (*.vlb)"));
    };
    m_dialogs.previewName = [](QWidget *parent) {
        CFileDialogEx dialog(parent);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                       : QString();
    };
    // The tool's gesture is still open when it hands over the library: the manager opens after it.
    CImageLib::SetLibraryOpener([this](const QString &path, const platform::RectF &box) {
        // The call is deferred to the frame's event loop, so the modal manager opens only after
        // the tool's gesture has returned.
        QTimer::singleShot(0, &m_frame, [this, path, box] { OpenForTool(path, box); });
    });
}

CLibraryCommands::~CLibraryCommands()
{
    // The opener captures this; clearing it stops CImageLib from calling into a destroyed object.
    CImageLib::SetLibraryOpener({});
    // The palette manager has the frame as its parent; deleting it here ends it with this object,
    // and QPointer makes this a no-op when it is already gone.
    delete m_paletteManager.data();
}

QString CLibraryCommands::ShippedPath(int command)
{
    // The string ids run parallel to the palette's command ids, so LibraryDoors+2 reads
    // IDS_LIBRARY_DOORS+2. Only the part after the last backslash is kept: an entry "x\\b.vlb"
    // gives the library folder followed by "b.vlb".
    const QString entry = LoadString(IDS_LIBRARY_DOORS + (command - CommandId::LibraryDoors));
    return LibraryFolder() + entry.section(QLatin1Char('\\'), -1);
}

bool CLibraryCommands::CreateLibrary()
{
    const QString path = m_dialogs.createName(&m_frame);
    if (path.isEmpty())
        return false;
    // Checked before Create, which writes the file, so that afterwards it records whether an old
    // file was there to be kept.
    const bool existed = QFileInfo::exists(path);
    QString reason;
    if (!LibraryStore::Create(path, &reason)) {
        reportNotSaved(path, reason, existed);
        return false;
    }
    return true;
}

bool CLibraryCommands::AddToLibrary()
{
    const Selection &selection = m_frame.document().selection();
    // Without a selection there is nothing to add, and the warning comes before any file dialog.
    if (selection.SelectionList.empty()) {
        ui().message(IDS_SELECT_GROUP, UiIcon::Warning);
        return false;
    }
    const QString path = m_dialogs.libraryName(&m_frame);
    if (path.isEmpty())
        return false;
    const CDrawObject *first = selection.SelectionList.front();
    std::unique_ptr<CGroup> temporary;
    const CDrawObject *object = first;
    // Unless the selection is exactly one object of type 25, clones of every selected object go
    // into a temporary group owned by the unique_ptr. The clones are ungrouped and selected, the
    // selection itself stays untouched, and the group is destroyed when the method returns.
    if (selection.SelectionList.size() != 1 || first->GetType() != 25) {
        // Anything but one group goes in as a group of copies, named after the first.
        CGroup::MemberList members;
        for (const CDrawObject *selected : selection.SelectionList) {
            std::unique_ptr<CDrawObject> copy = selected->Clone();
            copy->SetGrouped(false);
            copy->Select(true);
            members.push_back(std::move(copy));
        }
        temporary = std::make_unique<CGroup>();
        temporary->SetMembers(members);
        temporary->SetName(first->GetName());
        object = temporary.get();
    }
    QString reason;
    // Full and a NotLibrary without a reason get their own warnings. A NotLibrary that carries a
    // reason and a WriteFailed both fall through to reportNotSaved, which says the old file was
    // kept because the target was an existing library.
    switch (LibraryStore::Append(path, *object, &reason)) {
    case AppendResult::Ok:
        return true;
    case AppendResult::Full:
        ui().message(IDS_LIBRARY_FULL, UiIcon::Warning);
        return false;
    case AppendResult::NotLibrary:
        if (reason.isEmpty()) {
            ui().message(IDS_NOT_ARCHITECTURE_FILE, UiIcon::Warning);
            return false;
        }
        break;
    case AppendResult::WriteFailed:
        break;
    }
    reportNotSaved(path, reason, true);
    return false;
}

CLibraryManageDialog *CLibraryCommands::MakeManager(int mode, const QString &path, const platform::RectF &box)
{
    // The host callbacks capture the frame itself rather than this, and reach the document, tools
    // and view through it.
    CMainFrame &frame = m_frame;
    CLibraryManageDialog::Host host;
    host.add = [&frame](std::unique_ptr<CDrawObject> object) {
        {
            // The transaction is committed only when the object went onto the current layer; the
            // inner block ends it before the view repaints and the menus refresh.
            EditTransaction edit(frame.document());
            if (ToolActions::AddToCurrentLayer(frame.tools().context(), std::move(object)))
                edit.Commit();
        }
        frame.view()->InvalidateAll();
        frame.UpdateCommandUi();
    };
    host.beginPlacing = [&frame](std::unique_ptr<CDrawObject> object) { frame.tools().BeginPlacing(std::move(object)); };
    host.dropPlacing = [&frame] { frame.tools().CancelPlacing(); };
    // A point outside the viewport gives false and the tools hear nothing. Inside it the drag
    // becomes a pointer event in viewport coordinates: a release reports the left button as
    // changed with none held and updates the menus, while a move reports the left button held.
    host.dragTo = [&frame](QPoint global, bool release) {
        QWidget *viewport = frame.view()->viewport();
        const QPoint window = viewport->mapFromGlobal(global);
        if (!viewport->rect().contains(window))
            return false;
        const ViewPointerEvent event{window, global, release ? Qt::LeftButton : Qt::NoButton,
                                     release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier};
        if (release) {
            frame.tools().Release(event);
            frame.UpdateCommandUi();
        } else {
            frame.tools().Move(event);
        }
        return true;
    };
    // With no layer store the current layer reads as 0.
    host.currentLayer = [&frame] {
        const CLayers *store = frame.document().store();
        return store ? store->currentLayer : 0;
    };
    // The caller owns the returned dialog, which has the frame as its parent.
    return new CLibraryManageDialog(Mode(mode), std::move(host), path, box, &m_frame);
}

bool CLibraryCommands::ManageLibrary()
{
    // Modal: the unique_ptr deletes the manager once exec() returns, and the command counts as
    // done however the dialog closed.
    std::unique_ptr<CLibraryManageDialog> manager(MakeManager(int(Mode::Manage), {}, {}));
    manager->exec();
    return true;
}

void CLibraryCommands::OpenForTool(const QString &path, const platform::RectF &box)
{
    std::unique_ptr<CLibraryManageDialog> manager(MakeManager(int(Mode::Tool), path, box));
    manager->exec();
}

bool CLibraryCommands::OpenPaletteLibrary(int command)
{
    // When the shipped file is missing, the user picks a library starting in the library folder;
    // cancelling ends the command with false.
    QString path = ShippedPath(command);
    if (!QFileInfo(path).isFile()) {
        path = m_dialogs.otherLibraryName(&m_frame, LibraryFolder());
        if (path.isEmpty())
            return false;
    }
    // One manager for the palette: another library replaces it.
    if (m_paletteManager && m_paletteManager->path() != QFileInfo(path).absoluteFilePath()) {
        // Changes made to the library shown are not thrown away unasked.
        if (m_paletteManager->isVisible())
            m_paletteManager->OnDone();
        delete m_paletteManager.data();
        m_paletteManager = nullptr;
    }
    if (!m_paletteManager)
        m_paletteManager = MakeManager(int(Mode::Palette), path, {});
    // When the manager is already on the same library, it is only shown and brought to the front,
    // keeping its state.
    m_paletteManager->show();
    m_paletteManager->raise();
    return true;
}

bool CLibraryCommands::Preview()
{
    const QString path = m_dialogs.previewName(&m_frame);
    // A cancelled dialog gives false without touching the drawing; otherwise the chosen file is
    // loaded as the frame's document.
    return !path.isEmpty() && m_frame.LoadDocument(path);
}
