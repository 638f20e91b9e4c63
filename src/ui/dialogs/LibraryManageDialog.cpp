/*
 * Runs the library manager. It opens a library file of this program or of the older architecture
 * program, shows its objects in a scrolling grid, and lets the user rename, delete and save them
 * or add them to the drawing. The dialog owns the objects in m_objects and gives the grid plain
 * pointers; m_dirty marks unsaved edits, and m_path is the file that Save writes. Drawing access
 * goes through the Host callbacks: a press starts a placement, grid drags move or drop it, and a
 * double click adds a copy at once. File and name prompts go through the fileDialogs() table.
 */
#include "ui/dialogs/LibraryManageDialog.h"

#include "core/AppFolders.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/LibraryPlacement.h"
#include "document/LibraryStore.h"
#include "interchange/LegacyImport.h"
#include "objects/Group.h"
#include "ui/dialogs/ImportDialog.h"
#include "ui/dialogs/LibraryObjectNameDialog.h"
#include "ui/widgets/LibraryGrid.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using platform::RectF;
using LibraryFile::AppendResult;
using LibraryFile::ReadStatus;

namespace
{
QString defaultOpenName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Library"), LibraryFolder(),
                                        QStringLiteral("Library(*.vlb);;"
                                                       "Architecture Library Files (*.awl *.iwl *.lwl)"));
}

QString defaultSaveName(QWidget *parent)
{
    QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("Save Library As"), LibraryFolder(),
                                                QStringLiteral("Library (*.vlb)"));
    // A name without a suffix gets ".vlb", so "Doors" is saved as "Doors.vlb".
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".vlb");
    return name;
}

void defaultShowImportLog(const QString &log, QWidget *parent)
{
    CImportDialog(log, parent).exec();
}
} // namespace

CLibraryManageDialog::FileDialogs &CLibraryManageDialog::fileDialogs()
{
    // This static is built on first use. Callers get a reference and may replace any of the four
    // hooks, and every manager uses the same table.
    static FileDialogs dialogs{defaultOpenName, defaultSaveName, CLibraryObjectNameDialog::Ask, defaultShowImportLog};
    return dialogs;
}

CLibraryManageDialog::CLibraryManageDialog(Mode mode, Host host, const QString &path, const RectF &toolRect,
                                           QWidget *parent)
    : QDialog(parent), m_mode(mode), m_host(std::move(host)), m_toolRect(toolRect)
{
    setObjectName(QStringLiteral("226"));
    setWindowTitle(QStringLiteral("Manage Library"));
    // Only Palette mode is modeless, so the drawing can still be used while the palette is open.
    setModal(mode != Mode::Palette);

    m_grid = new CLibraryGrid;
    m_grid->onPressed = [this](int index) { Select(index); };
    m_grid->onDoubleClicked = [this](int index) { AddToDrawing(index); };
    m_grid->onDrag = [this](QPoint global, bool release, bool) { OnGridDrag(global, release); };
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_grid);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->verticalScrollBar()->setObjectName(QStringLiteral("1146"));
    m_scroll->verticalScrollBar()->setSingleStep(79);
    // The minimum size fits the grid's preferred size, plus the always-shown scroll bar, plus 4.
    m_scroll->setMinimumHeight(m_grid->sizeHint().height() + 4);
    m_scroll->setMinimumWidth(m_grid->sizeHint().width() + m_scroll->verticalScrollBar()->sizeHint().width() + 4);

    m_originalSize = new QCheckBox(QStringLiteral("Add Object to Drawing in Original Size"), this);
    m_originalSize->setObjectName(QStringLiteral("1156"));
    // The checkbox is hidden in Manage mode, checked in Palette mode, and can be changed only in
    // Tool mode. Outside Tool mode, AddToDrawing uses the original size anyway.
    m_originalSize->setVisible(mode != Mode::Manage);
    m_originalSize->setChecked(mode == Mode::Palette);
    m_originalSize->setEnabled(mode == Mode::Tool);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *text, const char *number, void (CLibraryManageDialog::*slot)(),
                            bool needsObjects) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(number));
        // With autoDefault off, Return does not press these buttons.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        // ShowObjects enables these buttons only while the library holds objects.
        if (needsObjects)
            m_needObjects.push_back(b);
    };
    button("&Open...", "1012", &CLibraryManageDialog::OnOpen, false);
    button("&Rename...", "1143", &CLibraryManageDialog::OnRename, true);
    button("&Delete", "1144", &CLibraryManageDialog::OnDelete, true);
    // If the dialog closes while a placement is still under way, the host drops the placement
    // copy.
    connect(this, &QDialog::finished, this, [this] {
        if (m_placing && m_host.dropPlacing)
            m_host.dropPlacing();
        m_placing = false;
    });
    auto *save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("1145"));
    save->setAutoDefault(false);
    // OnSave returns bool, so it cannot be passed to the button helper, which takes void members;
    // the lambda discards the result.
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    auto *saveAs = new QPushButton(QStringLiteral("Save &As..."), this);
    saveAs->setObjectName(QStringLiteral("1147"));
    saveAs->setAutoDefault(false);
    connect(saveAs, &QPushButton::clicked, this, [this] { OnSaveAs(); });
    buttons->addWidget(save);
    buttons->addWidget(saveAs);
    m_needObjects.push_back(save);
    m_needObjects.push_back(saveAs);
    buttons->addStretch();
    button("Done", "2", &CLibraryManageDialog::OnDone, false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_originalSize);
    layout->addLayout(buttons);
    ShowObjects();
    // The file is loaded after the layout is built, because Show updates the grid, the scroll bar
    // and the title.
    if (!path.isEmpty())
        Load(path);
}

CLibraryManageDialog::~CLibraryManageDialog() = default;

int CLibraryManageDialog::selected() const
{
    return m_grid->selected();
}

void CLibraryManageDialog::ShowObjects()
{
    std::vector<const CGroup *> list;
    for (const std::unique_ptr<CGroup> &object : m_objects)
        list.push_back(object.get());
    m_grid->SetObjects(std::move(list));
    for (QPushButton *b : m_needObjects)
        b->setEnabled(!m_objects.empty());
}

bool CLibraryManageDialog::Load(const QString &path)
{
    std::vector<std::unique_ptr<CGroup>> objects;
    if (LegacyImport::IsLibraryPath(path)) {
        if (!ReadLegacy(path, objects))
            return false;
        // The path is left empty, so Save turns into Save As, and a file in the older format is
        // never written over.
        Show(std::move(objects), {}, QFileInfo(path).fileName());
        return true;
    }
    int version = 0;
    QString reason;
    const ReadStatus status = LibraryStore::Read(path, objects, version, &reason);
    // The library already shown stays as it was.
    if (status == ReadStatus::NotLibrary) {
        ui().message(IDS_NOT_ARCHITECTURE_FILE, UiIcon::Warning);
        return false;
    }
    // An empty library still replaces the one shown, leaving the grid empty.
    if (status == ReadStatus::Empty)
        ui().message(IDS_LIBRARY_EMPTY, UiIcon::Warning);
    Show(std::move(objects), QFileInfo(path).absoluteFilePath(), QFileInfo(path).completeBaseName());
    return true;
}

bool CLibraryManageDialog::ReadLegacy(const QString &path, std::vector<std::unique_ptr<CGroup>> &objects)
{
    bool ok = false;
    const auto showLog = [this](const QString &log) {
        if (fileDialogs().showImportLog)
            fileDialogs().showImportLog(log, this);
    };
    // The import log goes through the hook while the file is read.
    objects = LegacyImport::ReadLibraryGroups(path, showLog, nullptr, &ok);
    if (!ok) {
        ui().message(IDS_NOT_ARCHITECTURE_FILE, UiIcon::Warning);
        return false;
    }
    if (objects.empty())
        ui().message(IDS_LIBRARY_EMPTY, UiIcon::Warning);
    return true;
}

void CLibraryManageDialog::Show(std::vector<std::unique_ptr<CGroup>> objects, const QString &path,
                                const QString &title)
{
    m_objects = std::move(objects);
    m_path = path;
    m_dirty = false;
    ShowObjects();
    // The first object is selected, or none when the library is empty.
    m_grid->SetSelected(m_objects.empty() ? -1 : 0);
    m_scroll->verticalScrollBar()->setValue(0);
    setWindowTitle(QStringLiteral("Manage Library - ") + title);
}

void CLibraryManageDialog::OnOpen()
{
    const QString name = fileDialogs().openName(this);
    if (name.isEmpty())
        return;
    // A library of this program or of the older architecture program; anything else is ignored.
    if (QFileInfo(name).suffix().compare(QLatin1String("vlb"), Qt::CaseInsensitive) == 0 ||
        LegacyImport::IsLibraryPath(name))
        Load(name);
}

void CLibraryManageDialog::Select(int index)
{
    if (index < 0 || index >= int(m_objects.size()))
        return;
    m_grid->SetSelected(index);
    // The copy follows the pointer once it reaches the drawing with the button still held.
    if (m_host.beginPlacing) {
        m_host.beginPlacing(LibraryPlacement::CopyInto(*m_objects[size_t(index)], m_objects[size_t(index)]->GetBounds(),
                                                       true, m_host.currentLayer ? m_host.currentLayer() : 0));
        m_placing = true;
    }
}

void CLibraryManageDialog::OnGridDrag(QPoint global, bool release)
{
    if (!m_placing)
        return;
    // The manager may lie over the drawing: a pointer over the manager is never over the drawing,
    // so that the first click of a double click places nothing.
    const bool overManager = frameGeometry().contains(global);
    // Short-circuiting means dragTo is never called while the pointer is over the manager.
    const bool overDrawing = !overManager && m_host.dragTo && m_host.dragTo(global, release);
    if (release) {
        m_placing = false;
        // Released over the manager (or anywhere but the drawing): the copy is dropped.
        if (!overDrawing && m_host.dropPlacing)
            m_host.dropPlacing();
    }
}

void CLibraryManageDialog::OnRename()
{
    const int index = selected();
    if (index < 0)
        return;
    QString name = m_objects[size_t(index)]->GetName();
    if (!fileDialogs().askName(name, this))
        return;
    m_objects[size_t(index)]->SetName(name);
    m_dirty = true;
    ShowObjects();
}

void CLibraryManageDialog::OnDelete()
{
    const int index = selected();
    // Any answer other than Yes leaves the library unchanged.
    if (index < 0 || ui().message(IDS_DELETE_LIBRARY_OBJECT, UiIcon::Question, UiButtons::YesNo) != UiAnswer::Yes)
        return;
    m_objects.erase(m_objects.begin() + index);
    m_dirty = true;
    ShowObjects();
}

bool CLibraryManageDialog::WriteTo(const QString &path)
{
    std::vector<const CDrawObject *> list;
    for (const std::unique_ptr<CGroup> &object : m_objects)
        list.push_back(object.get());
    QString reason;
    switch (LibraryStore::Write(path, list, &reason)) {
    case AppendResult::Ok:
        // The path is stored as absolute, so a later Save writes to the same file.
        m_path = QFileInfo(path).absoluteFilePath();
        m_dirty = false;
        setWindowTitle(QStringLiteral("Manage Library - ") + QFileInfo(path).completeBaseName());
        return true;
    case AppendResult::Full:
        ui().message(IDS_LIBRARY_FULL, UiIcon::Warning);
        return false;
    default:
        ui().message(LoadString(IDS_LIBRARY_NOT_SAVED) + QLatin1Char(' ') + LoadString(IDS_OLD_FILE_KEPT) +
                         QStringLiteral("\n\n") + path + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason),
                     UiIcon::None);
        return false;
    }
}

bool CLibraryManageDialog::OnSave()
{
    if (m_objects.empty())
        return false;
    // A library with no file yet goes through Save As.
    return m_path.isEmpty() ? OnSaveAs() : WriteTo(m_path);
}

bool CLibraryManageDialog::OnSaveAs()
{
    if (m_objects.empty())
        return false;
    const QString name = fileDialogs().saveName(this);
    return !name.isEmpty() && WriteTo(name);
}

void CLibraryManageDialog::OnDone()
{
    // If nothing changed, or the user answers No, the dialog closes and discards the changes. If
    // the user answers Yes but saving fails or Save As is cancelled, the dialog stays open.
    if (m_dirty &&
        ui().message(IDS_SAVE_LIBRARY_CHANGES, UiIcon::Question, UiButtons::YesNo) == UiAnswer::Yes && !OnSave())
        return;
    m_dirty = false;
    // QDialog::reject is called directly, because this class's reject() would enter OnDone again.
    QDialog::reject();
}

void CLibraryManageDialog::reject()
{
    // Escape and closing the window both pass through OnDone, so unsaved changes are asked about.
    OnDone();
}

void CLibraryManageDialog::AddToDrawing(int index)
{
    if (index < 0 || index >= int(m_objects.size()) || !m_host.add)
        return;
    const CGroup &object = *m_objects[size_t(index)];
    const RectF bounds = object.GetBounds();
    RectF target = m_toolRect;
    if (m_mode != Mode::Tool) {
        // Outside Tool mode, the copy gets its own size at (m_offset, m_offset). For example, an
        // object 40 by 30 with m_offset 10 gives (10, 10, 40, 30), and the next add goes 10
        // further along both axes.
        target = RectF(m_offset, m_offset, bounds.Width, bounds.Height);
        m_offset += 10;
    }
    // Original size is forced outside Tool mode; in Tool mode it follows the checkbox.
    m_host.add(LibraryPlacement::CopyInto(object, target, m_originalSize->isChecked() || m_mode != Mode::Tool,
                                          m_host.currentLayer ? m_host.currentLayer() : 0));
}
