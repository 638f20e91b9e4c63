#include "ui/MainFrame.h"

#include "core/Settings.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "document/DrawingState.h"
#include "document/LayerCommands.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "objects/DrawObject.h"
#include "ui/MainBar.h"
#include "ui/MainMenus.h"
#include "ui/SMainBar.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/LayerCommandDialogs.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/dialogs/UnitSystemDialog.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

namespace
{
using namespace MainMenus::Command;
using MainMenus::Entry;

// The frame keeps this margin to every edge of the desktop's work area until it is maximised.
constexpr int WorkAreaMargin = 25;
const QString DrawingFilter = QStringLiteral("Vellumet Drawings (*.vdw)");
const QString IdleMessage = QStringLiteral("Ready");

QString askOpenName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), DrawingFilter);
}

QString askSaveName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QString(), suggested, DrawingFilter);
}

bool isPaletteCommand(int command)
{
    return command == ColorPalette || command == PatternPalette || command == ToolPalette || command == LinesPalette ||
           command == LibraryPalette;
}

bool isKeyAssistCommand(int command)
{
    return command == ShiftKey || command == CtrlKey || command == ShiftAssist || command == CtrlAssist;
}
} // namespace

CMainFrame::CMainFrame(CRecentFileList *recentFiles, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    if (recentFiles) {
        m_recent = recentFiles;
    } else {
        m_ownRecent = std::make_unique<CRecentFileList>();
        m_recent = m_ownRecent.get();
    }
    m_dialogs.openName = askOpenName;
    m_dialogs.saveName = askSaveName;

    m_view = new CTarnView(m_doc, this);
    setCentralWidget(m_view);

    CTarnDoc::Hooks &hooks = m_doc.hooks();
    hooks.discardViewBuffers = [this] { m_view->DiscardBuffers(); };
    hooks.discardUndoHistory = [this] { m_doc.history().Clear(); };
    hooks.invalidateMainWindow = [this] {
        m_view->viewport()->update();
        UpdateTitle();
    };
    hooks.saveDocument = [this] { return OnFileSave(); };

    PlaceInWorkArea();
    CreateStatusBar();
    CreateMainBars();
    CreateMenus();
    CreateAccelerators();
    UpdateTitle();
    UpdateCommandUi();
}

CMainFrame::~CMainFrame()
{
    // The view listens to the document, which goes with the members; the view must go first.
    delete m_view;
}

void CMainFrame::PlaceInWorkArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work =
        screen->availableGeometry().adjusted(WorkAreaMargin, WorkAreaMargin, -WorkAreaMargin, -WorkAreaMargin);
    if (work.isValid())
        setGeometry(work);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    m_messagePane = new QLabel(IdleMessage, bar);
    m_messagePane->setObjectName(QStringLiteral("MessagePane"));
    bar->addWidget(m_messagePane, 1);
    // The key indicators of the platform's status bar. Qt cannot read the lock keys' state, so
    // they stay in their "off" look.
    for (const char *name : {"CAP", "NUM", "SCRL"}) {
        auto *pane = new QLabel(QString::fromLatin1(name), bar);
        pane->setObjectName(QString::fromLatin1(name));
        pane->setEnabled(false);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(pane);
        m_indicators.push_back(pane);
    }
    // Menu prompts replace the idle text while an item is highlighted.
    connect(bar, &QStatusBar::messageChanged, this,
            [this](const QString &text) { m_messagePane->setText(text.isEmpty() ? IdleMessage : text); });
}

QStringList CMainFrame::statusPaneTexts() const
{
    QStringList texts{m_messagePane->text()};
    for (const QLabel *pane : m_indicators)
        texts << pane->text();
    return texts;
}

void CMainFrame::CreateMainBars()
{
    m_largeBar = new CMainBar(this);
    m_smallBar = new CSMainBar(this);
    for (CMainBar *bar : {m_largeBar, static_cast<CMainBar *>(m_smallBar)}) {
        bar->onCommand = [this](int command) {
            OnCommand(command);
            UpdateCommandUi();
        };
        addToolBar(Qt::TopToolBarArea, bar);
    }
    const bool large = settings().PaletteZoom != 1;
    m_largeBar->setVisible(large);
    m_smallBar->setVisible(!large);
}

CMainBar *CMainFrame::largeBar() const
{
    return m_largeBar;
}

CMainBar *CMainFrame::smallBar() const
{
    return m_smallBar;
}

CMainBar *CMainFrame::currentBar() const
{
    return settings().PaletteZoom == 1 ? static_cast<CMainBar *>(m_smallBar) : m_largeBar;
}

QAction *CMainFrame::AddAction(QMenu *menu, int command, const QString &text, const QString &prompt)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QString::number(command));
    action->setData(command);
    action->setCheckable(Checkable(command));
    if (!prompt.isEmpty())
        action->setStatusTip(prompt);
    connect(action, &QAction::triggered, this, [this, command] {
        OnCommand(command);
        UpdateCommandUi();
    });
    m_actions[command] = action;
    return action;
}

void CMainFrame::CreateMenus()
{
    std::function<void(QMenu *, const std::vector<Entry> &)> fill = [&](QMenu *menu,
                                                                        const std::vector<Entry> &entries) {
        for (const Entry &e : entries) {
            switch (e.kind) {
            case Entry::Item:
                AddAction(menu, e.command, e.text, e.prompt);
                break;
            case Entry::Separator:
                menu->addSeparator();
                break;
            case Entry::Submenu:
                fill(menu->addMenu(e.text), e.children);
                break;
            case Entry::RecentFiles:
                for (int i = 0; i < RecentCount; ++i)
                    m_recentActions.push_back(AddAction(menu, RecentFirst + i, QString(), QString()));
                break;
            }
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    };
    for (const MainMenus::Menu &m : MainMenus::MenuBar())
        fill(menuBar()->addMenu(m.title), m.entries);
}

void CMainFrame::CreateAccelerators()
{
    for (const MainMenus::Accelerator &a : MainMenus::Accelerators()) {
        auto *shortcut = new QShortcut(QKeySequence(a.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = a.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] {
            OnCommand(command);
            UpdateCommandUi();
        });
    }
}

void CMainFrame::RefreshRecentFiles()
{
    const QStringList &files = m_recent->files();
    for (int i = 0; i < int(m_recentActions.size()); ++i) {
        QAction *action = m_recentActions[size_t(i)];
        if (i < files.size()) {
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
            action->setVisible(true);
        } else {
            // An empty list still shows where the recent files will go.
            action->setText(QStringLiteral("Recent File"));
            action->setVisible(i == 0 && files.isEmpty());
        }
    }
}

bool CMainFrame::Checkable(int command) const
{
    return CTarnView::Handles(command) ? command != ViewCommand::Zoom && command != ViewCommand::Unzoom &&
                                             command != ViewCommand::WholeDrawing && command != ViewCommand::Restore &&
                                             command != ViewCommand::Refresh
                                       : (command == LayerCommand::Base ||
                                          (command >= LayerCommand::Layer1 && command <= LayerCommand::Layer9) ||
                                          isPaletteCommand(command) || isKeyAssistCommand(command));
}

bool CMainFrame::IsEnabled(int command) const
{
    if (command >= RecentFirst && command < RecentFirst + RecentCount)
        return command - RecentFirst < m_recent->files().size();
    switch (command) {
    case FileNew:
    case FileOpen:
    case FileSave:
    case FileSaveAs:
    case AppExit:
    case About:
    case Manual:
    case Preferences:
    case DrawingUnits:
        return true;
    case Undo:
        return m_doc.history().CanUndo();
    case Redo:
        return m_doc.history().CanRedo();
    case FlushUndo:
        return m_doc.history().CanFlush();
    case ObjectProperties: {
        const Selection &s = m_doc.selection();
        return s.ActiveObject || s.SelectionList.size() == 1;
    }
    default:
        break;
    }
    if (CTarnView::Handles(command))
        return true;
    if (CLayerCommands::Handles(command))
        return m_doc.store() != nullptr;
    // Palettes, tools, editing, arrange, clipboard, import, export, printing and libraries come
    // with their own subsystems; until then they are shown but cannot be chosen.
    return false;
}

bool CMainFrame::IsChecked(int command) const
{
    if (CTarnView::Handles(command))
        return m_view->IsChecked(command);
    if (CLayerCommands::Handles(command) && m_doc.store())
        return CLayerCommands::IsChecked(command, *m_doc.store());
    return false;
}

QAction *CMainFrame::action(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::UpdateCommandUi()
{
    RefreshRecentFiles();
    for (const auto &[command, action] : m_actions) {
        action->setEnabled(IsEnabled(command));
        if (action->isCheckable())
            action->setChecked(IsChecked(command));
    }
    for (CMainBar *bar : {m_largeBar, static_cast<CMainBar *>(m_smallBar)}) {
        for (const int command : bar->commands()) {
            QAbstractButton *button = bar->button(command);
            button->setEnabled(IsEnabled(command));
            if (button->isCheckable())
                button->setChecked(IsChecked(command));
        }
        if (m_doc.store())
            bar->setLayerLabel(CLayerCommands::LayerLabel(*m_doc.store()));
    }
}

bool CMainFrame::OnCommand(int command)
{
    if (!IsEnabled(command))
        return false;
    const bool done = RunCommand(command);
    if (MayChangeObjects(command))
        m_doc.NoteDrawingChanged();
    return done;
}

bool CMainFrame::MayChangeObjects(int command)
{
    // The view's commands only look at the drawing; the file commands and the undo history note
    // their own changes. Every other command, and the dialogs it opens, may change objects.
    const bool fileCommand = (command >= RecentFirst && command < RecentFirst + RecentCount) || command == FileNew ||
                             command == FileOpen || command == FileSave || command == FileSaveAs;
    return !fileCommand && !CTarnView::Handles(command) && command != Undo && command != Redo && command != FlushUndo;
}

bool CMainFrame::RunCommand(int command)
{
    if (command >= RecentFirst && command < RecentFirst + RecentCount)
        return OpenRecent(command - RecentFirst);
    switch (command) {
    case FileNew:
        return NewDocument();
    case FileOpen:
        return OnFileOpen();
    case FileSave:
        return OnFileSave();
    case FileSaveAs:
        return OnFileSaveAs();
    default:
        break;
    }
    if (m_view->OnCommand(command))
        return true;
    if (CLayerCommands::Handles(command))
        return RunLayerCommand(command);
    if (command == Undo || command == Redo || command == FlushUndo)
        return RunUndoCommand(command);
    return RunFrameCommand(command);
}

bool CMainFrame::RunLayerCommand(int command)
{
    CLayers *layers = m_doc.store();
    if (!layers)
        return false;
    CLayerCommands::Hooks hooks = LayerCommandDialogs(this);
    hooks.invalidate = [this](bool) { m_view->viewport()->update(); };
    hooks.startEdit = [this] { m_doc.EditStart(true); };
    hooks.setLayerLabel = [this](const QString &text) {
        m_largeBar->setLayerLabel(text);
        m_smallBar->setLayerLabel(text);
    };
    CLayerCommands commands(*layers, m_doc.selection(), hooks);
    return commands.Execute(command);
}

bool CMainFrame::RunUndoCommand(int command)
{
    CUndoHistory &history = m_doc.history();
    bool done = true;
    if (command == Undo)
        done = history.Undo();
    else if (command == Redo)
        done = history.Redo();
    else
        history.FlushUndo();
    m_view->viewport()->update();
    return done;
}

bool CMainFrame::RunFrameCommand(int command)
{
    switch (command) {
    case AppExit:
        close();
        return true;
    case About: {
        CAboutDialog dialog(this);
        dialog.exec();
        return true;
    }
    case Manual:
        return QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("manual.pdf"))));
    case Preferences: {
        CPreferencesDialog dialog(this);
        connect(&dialog, &CPreferencesDialog::paletteSizeChanged, this, &CMainFrame::OnPaletteSizeChange);
        dialog.exec();
        m_view->viewport()->update();
        return true;
    }
    case DrawingUnits:
        if (CUnitSystemDialog::chooseUnitSystem(this))
            m_view->DiscardRulerImages();
        return true;
    case ObjectProperties: {
        Selection &s = m_doc.selection();
        CDrawObject *object = s.ActiveObject ? s.ActiveObject : s.SelectionList.front();
        m_doc.ShowObjectProperties(*object);
        m_view->viewport()->update();
        return true;
    }
    default:
        return false;
    }
}

void CMainFrame::AfterDrawingReplaced()
{
    // A new sheet at zoom 1: new scroll sizes. Its ruler and grid pictures went when the old
    // drawing was cleared (the document's discardViewBuffers hook).
    m_view->UpdateScrollSizes();
    m_view->horizontalScrollBar()->setValue(0);
    m_view->verticalScrollBar()->setValue(0);
    m_view->viewport()->update();
    UpdateTitle();
    UpdateCommandUi();
}

bool CMainFrame::NewDocument()
{
    if (!m_doc.OnNewDocument())
        return false;
    AfterDrawingReplaced();
    return true;
}

bool CMainFrame::LoadDocument(const QString &path)
{
    const std::uint64_t before = m_doc.revision();
    const bool opened = m_doc.OnOpenDocument(path);
    // A corrupt file may have replaced the drawing with the part that could be read; a cancelled
    // prompt or a refused file left the drawing, and so the view, as they were.
    if (opened || m_doc.revision() != before) {
        AfterDrawingReplaced();
    } else {
        UpdateTitle();
        UpdateCommandUi();
    }
    return opened;
}

bool CMainFrame::OnFileOpen()
{
    const QString path = m_dialogs.openName ? m_dialogs.openName(this) : QString();
    if (path.isEmpty() || !LoadDocument(path))
        return false;
    m_recent->add(QFileInfo(path).absoluteFilePath());
    UpdateCommandUi();
    return true;
}

bool CMainFrame::OpenRecent(int index)
{
    if (index < 0 || index >= m_recent->files().size())
        return false;
    const QString path = m_recent->files()[index];
    if (LoadDocument(path)) {
        m_recent->add(path);
    } else if (!QFileInfo::exists(path)) {
        // A file that is gone leaves the list; a cancelled save prompt or a refused file does not.
        m_recent->remove(index);
    }
    UpdateCommandUi();
    return true;
}

bool CMainFrame::OnFileSave()
{
    if (m_doc.pathName().isEmpty())
        return OnFileSaveAs();
    return SaveTo(m_doc.pathName());
}

bool CMainFrame::OnFileSaveAs()
{
    QString suggested = m_doc.pathName();
    if (suggested.isEmpty())
        suggested = (m_doc.title().isEmpty() ? LoadString(IDS_UNTITLED) : m_doc.title()) + QStringLiteral(".vdw");
    QString path = m_dialogs.saveName ? m_dialogs.saveName(this, suggested) : QString();
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".vdw");
    if (!SaveTo(path))
        return false;
    m_recent->add(QFileInfo(path).absoluteFilePath());
    UpdateCommandUi();
    return true;
}

bool CMainFrame::SaveTo(const QString &path)
{
    const bool saved = m_doc.OnSaveDocument(path);
    UpdateTitle();
    return saved;
}

void CMainFrame::UpdateTitle()
{
    const QString title = m_doc.title().isEmpty() ? LoadString(IDS_UNTITLED) : m_doc.title();
    setWindowTitle(title + QStringLiteral(" - ") + LoadString(IDS_APP_TITLE));
}

void CMainFrame::OnPaletteSizeChange(int oldSize, int newSize)
{
    if (oldSize == newSize)
        return;
    CMainBar *shown = newSize == 1 ? static_cast<CMainBar *>(m_smallBar) : m_largeBar;
    CMainBar *hidden = newSize == 1 ? m_largeBar : static_cast<CMainBar *>(m_smallBar);
    hidden->hide();
    shown->show();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (!m_doc.CanCloseFrame()) {
        event->ignore();
        return;
    }
    event->accept();
}
