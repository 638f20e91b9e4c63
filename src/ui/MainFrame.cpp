#include "ui/MainFrame.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/LayerCommands.h"
#include "document/ObjectReport.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "interchange/ExportFormats.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"
#include "tools/SelectionCommands.h"
#include "tools/SheetCommands.h"
#include "tools/LineStyleCommands.h"
#include "tools/ToolManager.h"
#include "ui/CommandTable.h"
#include "ui/TextLineCommands.h"
#include "ui/FileDialogLayout.h"
#include "ui/MainBar.h"
#include "ui/MainMenus.h"
#include "ui/QtClipboardPort.h"
#include "ui/SMainBar.h"
#include "ui/StylePalettes.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/GridSpacingDialog.h"
#include "ui/dialogs/LayerCommandDialogs.h"
#include "ui/dialogs/PageSizeDialog.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/dialogs/ScaleDialog.h"
#include "ui/dialogs/UnitSystemDialog.h"
#include "ui/palettes/CapToolBar.h"
#include "ui/palettes/SwatchBar.h"
#include "ui/palettes/ToolPalette.h"
#include "ui/palettes/LibraryPalette.h"
#include "ui/LibraryCommands.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPrinter>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace
{
using namespace CommandId;
using MainMenus::Entry;

// The frame keeps this margin to every edge of the desktop's work area until it is maximised.
constexpr int WorkAreaMargin = 25;
const QString DrawingFilter = QStringLiteral("Vellumet Drawings (*.vdw)");
const QString IdleMessage = QStringLiteral("Ready");
// How often the lock-key indicators look at the keyboard.
constexpr int LockKeyPollMs = 250;
// Where palettes first appear: this far down the screen, a seventh of the frame's width across.
constexpr int DefaultPaletteTop = 140;
constexpr int DefaultPaletteLeftDivisor = 7;
constexpr int DefaultPaletteGap = 50;

QString runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &suggested)
{
    QFileDialog dialog(parent, QString(), suggested, DrawingFilter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    FileDialogLayout::restore(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    FileDialogLayout::store(dialog);
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}

// The Part's filter in Qt's form, every available format, bitmaps first. A name typed without an
// extension gets the one of the filter chosen at that moment.
CMainFrame::FileDialogs::Export askExportName(QWidget *parent, const QString &suggested)
{
    QStringList filters;
    for (const ExportFormat &f : ExportFormats())
        if (f.available())
            filters.append(f.filter());
    QFileDialog dialog(parent, QStringLiteral("Export"), suggested);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        for (const ExportFormat &f : ExportFormats())
            if (f.filter() == filter)
                dialog.setDefaultSuffix(f.extensions.constFirst());
    });
    FileDialogLayout::restore(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    FileDialogLayout::store(dialog);
    if (!chosen)
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

QString askOpenName(QWidget *parent)
{
    return runFileDialog(parent, QFileDialog::AcceptOpen, QString());
}

QString askSaveName(QWidget *parent, const QString &suggested)
{
    return runFileDialog(parent, QFileDialog::AcceptSave, suggested);
}

// The modifiers and key of a key event as the accelerator table writes them.
QKeyCombination pressed(const QKeyEvent &event)
{
    return QKeyCombination(event.modifiers(), Qt::Key(event.key()));
}
} // namespace

CMainFrame::CMainFrame(CRecentFileList *recentFiles, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    m_reportPrinters = &CReportDialog::DefaultPrinter;
    if (recentFiles) {
        m_recent = recentFiles;
    } else {
        m_ownRecent = std::make_unique<CRecentFileList>();
        m_recent = m_ownRecent.get();
    }
    m_dialogs.openName = askOpenName;
    m_dialogs.saveName = askSaveName;
    m_dialogs.exportName = askExportName;
    m_dialogs.importName = ImportCommand::AskFile;
    m_clipboard = std::make_unique<QtClipboardPort>();

    m_view = new CTarnView(m_doc, this);
    setCentralWidget(m_view);
    m_view->onPointerMoved = [this](platform::PointF p) {
        m_pointerPane->setText(
            QStringLiteral("%1, %2").arg(FormatLength(p.X, LengthModeLabel), FormatLength(p.Y, LengthModeLabel)));
    };
    m_view->onZoomChanged = [this] { ShowZoom(); };
    m_tools = std::make_unique<CToolManager>(m_doc, *m_view, m_view->gesture());
    m_view->SetInput(m_tools.get());
    m_tools->onGestureEnded = [this] {
        UpdateTitle();
        UpdateCommandUi();
        statusBar()->showMessage(m_tools->StatusText());
    };
    m_view->onContextMenu = [this](QPoint global) {
        if (QMenu *edit = MenuTitled(QStringLiteral("&Edit")))
            edit->popup(global);
    };

    CTarnDoc::Hooks &hooks = m_doc.hooks();
    hooks.discardViewBuffers = [this] { m_view->DiscardBuffers(); };
    hooks.discardUndoHistory = [this] { m_doc.history().Clear(); };
    hooks.invalidateMainWindow = [this] {
        m_view->viewport()->update();
        UpdateTitle();
    };
    hooks.saveDocument = [this] { return OnFileSave(); };
    m_library = std::make_unique<CLibraryCommands>(*this);

    PlaceInWorkArea();
    CreateStatusBar();
    CreateMainBars();
    CreatePalettes();
    CreateMenus();
    CreateAccelerators();
    UpdateTitle();
    UpdateCommandUi();
    setLockKeyReader(ReadLockKeys);
}

CMainFrame::~CMainFrame()
{
    // The palettes go with the frame's children, after the frame they would report to.
    for (const SizedPalettes &p : m_sizedPalettes)
        p.large->onVisibilityChanged = p.small->onVisibilityChanged = nullptr;
    // The view listens to the document, which goes with the members; the view must go first, and
    // the tools that work in it before it.
    m_library.reset();
    m_view->SetInput(nullptr);
    m_tools.reset();
    delete m_view;
}

void CMainFrame::setClipboard(std::unique_ptr<ClipboardPort> clipboard)
{
    m_clipboard = std::move(clipboard);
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
    // A long prompt is cut at the pane's end rather than widening the window.
    m_messagePane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_messagePane->setMinimumWidth(1);
    bar->addWidget(m_messagePane, 1);
    const auto pane = [bar](const QString &name, const QString &text) {
        auto *label = new QLabel(text, bar);
        label->setObjectName(name);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(label);
        return label;
    };
    m_pointerPane = pane(QStringLiteral("PointerPane"), QString());
    // Room for two lengths of most unit systems without jumping as the pointer moves.
    m_pointerPane->setMinimumWidth(m_pointerPane->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 22);
    m_zoomPane = pane(QStringLiteral("ZoomPane"), QString());
    ShowZoom();
    // The key indicators of the platform's status bar; hidden where the lock keys cannot be read.
    for (const char *name : {"CAP", "NUM", "SCRL"}) {
        QLabel *indicator = pane(QString::fromLatin1(name), QString::fromLatin1(name));
        indicator->setEnabled(false);
        indicator->hide();
        m_indicators.push_back(indicator);
    }
    m_lockKeyTimer = new QTimer(this);
    m_lockKeyTimer->setInterval(LockKeyPollMs);
    connect(m_lockKeyTimer, &QTimer::timeout, this, &CMainFrame::UpdateLockKeys);
    // Menu and button prompts replace the idle text while an item is hovered.
    connect(bar, &QStatusBar::messageChanged, this,
            [this](const QString &text) { m_messagePane->setText(text.isEmpty() ? IdleMessage : text); });
}

void CMainFrame::ShowZoom()
{
    m_zoomPane->setText(QStringLiteral("%1%").arg(std::lround(viewState().ZoomFactor * 100.0f)));
}

QString CMainFrame::pointerPaneText() const
{
    return m_pointerPane->text();
}

QString CMainFrame::zoomPaneText() const
{
    return m_zoomPane->text();
}

void CMainFrame::setLockKeyReader(std::function<std::optional<LockKeys>()> reader)
{
    m_readLockKeys = std::move(reader);
    UpdateLockKeys();
}

void CMainFrame::UpdateLockKeys()
{
    const std::optional<LockKeys> keys = m_readLockKeys ? m_readLockKeys() : std::nullopt;
    if (!keys) {
        // No answer now means none later: stop asking, and show no indicator that cannot be right.
        m_lockKeyTimer->stop();
        for (QLabel *indicator : m_indicators)
            indicator->hide();
        return;
    }
    const bool on[] = {keys->caps, keys->num, keys->scroll};
    for (size_t i = 0; i < m_indicators.size(); ++i) {
        m_indicators[i]->setEnabled(on[i]);
        m_indicators[i]->show();
    }
    if (!m_lockKeyTimer->isActive())
        m_lockKeyTimer->start();
}

QStringList CMainFrame::statusPaneTexts() const
{
    QStringList texts{m_messagePane->text()};
    for (const QLabel *indicator : m_indicators)
        texts << indicator->text();
    return texts;
}

void CMainFrame::CreateMainBars()
{
    m_largeBar = new CMainBar(this);
    m_smallBar = new CSMainBar(this);
    for (CMainBar *bar : {m_largeBar, static_cast<CMainBar *>(m_smallBar)}) {
        bar->onCommand = [this](int command) { OnCommand(command); };
        addToolBar(Qt::TopToolBarArea, bar);
    }
    const bool large = settings().PaletteZoom != 1;
    m_largeBar->setVisible(large);
    m_smallBar->setVisible(!large);
}

void CMainFrame::CreatePalettes()
{
    m_largeTools = new CToolPalette(2, this);
    m_smallTools = new CToolPalette(1, this);
    m_sizedPalettes.push_back({m_largeTools, m_smallTools, &AppSettings::ToolBar1_X, &AppSettings::ToolBar1_Y,
                               &AppSettings::ToolBar2_X, &AppSettings::ToolBar2_Y, &AppSettings::ToolBar1_Dock,
                               &AppSettings::ToolBar2_Dock});
    m_largeLines = new CCapToolBar(2, this);
    m_smallLines = new CCapToolBar(1, this);
    m_sizedPalettes.push_back({m_largeLines, m_smallLines, &AppSettings::CapBar1_X, &AppSettings::CapBar1_Y,
                               &AppSettings::CapBar2_X, &AppSettings::CapBar2_Y, &AppSettings::CapBar1_Dock,
                               &AppSettings::CapBar2_Dock});
    m_largeLibraries = new CLibraryPalette(2, this);
    m_smallLibraries = new CLibraryPalette(1, this);
    m_sizedPalettes.push_back({m_largeLibraries, m_smallLibraries, &AppSettings::LibraryBar1_X,
                               &AppSettings::LibraryBar1_Y, &AppSettings::LibraryBar2_X, &AppSettings::LibraryBar2_Y,
                               &AppSettings::LibraryBar1_Dock, &AppSettings::LibraryBar2_Dock});
    for (CFloatingToolBar *palette : {m_largeTools, m_smallTools, static_cast<CFloatingToolBar *>(m_largeLines),
                                      static_cast<CFloatingToolBar *>(m_smallLines), m_largeLibraries, m_smallLibraries})
        palette->onCommand = [this](int command) { OnCommand(command); };
    for (CCapToolBar *palette : {m_largeLines, m_smallLines})
        palette->onFamilyChanged = [this](int kind) {
            // Like a cap command: the typing ends and the selection's new caps are an undo step.
            m_tools->CloseTextEntry();
            if (!m_view->gesture().ButtonDown && m_doc.history().InEdit())
                m_doc.EditFinished(true);
            LineStyleCommands::SwitchCapFamily(m_tools->context(), kind);
            m_doc.NoteDrawingChanged();
            m_view->viewport()->update();
            UpdateCommandUi();
        };
    // The colour and pattern bars serve both sizes, laid out anew when the size changes.
    m_style = std::make_unique<CStylePalettes>(*this);
    m_sizedPalettes.push_back({m_style->colorBar(), m_style->colorBar(), &AppSettings::ColorNBar_X,
                               &AppSettings::ColorNBar_Y, &AppSettings::ColorNBar_X, &AppSettings::ColorNBar_Y,
                               &AppSettings::ColorNBar_Dock, &AppSettings::ColorNBar_Dock});
    m_sizedPalettes.push_back({m_style->patternBar(), m_style->patternBar(), &AppSettings::PatternNBar_X,
                               &AppSettings::PatternNBar_Y, &AppSettings::PatternNBar_X, &AppSettings::PatternNBar_Y,
                               &AppSettings::PatternNBar_Dock, &AppSettings::PatternNBar_Dock});

    // A palette never placed starts at the default place, the small and the large one together;
    // each size then keeps a place of its own.
    const AppSettings &s = settings();
    const QScreen *screen = this->screen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    const QPoint defaultPlace = origin + QPoint(width() / DefaultPaletteLeftDivisor, DefaultPaletteTop);
    // Each kind's default place is 50 pixels right of the one before it, measured on the large one.
    QPoint place = defaultPlace;
    for (const SizedPalettes &p : m_sizedPalettes) {
        const auto saved = [&](int AppSettings::*x, int AppSettings::*y) {
            return s.*x == -1 ? place : QPoint(s.*x, s.*y);
        };
        PlacePalette(p.large, s.*p.largeDock, saved(p.largeX, p.largeY));
        if (p.small != p.large)
            PlacePalette(p.small, s.*p.smallDock, saved(p.smallX, p.smallY));
        place.rx() += p.large->sizeHint().width() + DefaultPaletteGap;
        for (CFloatingPalette *palette : {p.large, p.small}) {
            palette->keepClear = [this] { return MenuArea(); };
            // Hidden, as every palette starts; the main bar's buttons show them.
            palette->hide();
            palette->onVisibilityChanged = [this] { UpdateCommandUi(); };
        }
    }
}

QRect CMainFrame::MenuArea() const
{
    const QMenuBar *menu = menuBar();
    if (!isVisible() || !menu->isVisible())
        return QRect();
    return QRect(menu->mapToGlobal(QPoint(0, 0)), menu->size());
}

void CMainFrame::PlacePalette(CFloatingPalette *palette, int dock, QPoint place)
{
    // The frame takes every palette as a dock widget, so that the user can dock it by dragging;
    // a palette floats unless it was docked when the frame last closed.
    const auto area = Qt::DockWidgetArea(dock);
    const bool docked = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ||
                        area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    // Hidden first: floating must not show it for a moment (a window shown under the pointer is
    // told that the pointer entered it, and its buttons' prompts would reach the status bar).
    palette->hide();
    palette->fitToBody();
    addDockWidget(docked ? area : Qt::RightDockWidgetArea, palette);
    palette->setFloating(!docked);
    palette->setPlace(place);
}

void CMainFrame::StorePalettePositions()
{
    AppSettings &s = settings();
    for (const SizedPalettes &p : m_sizedPalettes) {
        s.*p.largeX = p.large->place().x();
        s.*p.largeY = p.large->place().y();
        s.*p.smallX = p.small->place().x();
        s.*p.smallY = p.small->place().y();
        s.*p.largeDock = p.large->isFloating() ? 0 : int(dockWidgetArea(p.large));
        s.*p.smallDock = p.small->isFloating() ? 0 : int(dockWidgetArea(p.small));
    }
}

CCapToolBar *CMainFrame::linesPalette() const
{
    return linesPalette(settings().PaletteZoom);
}

CCapToolBar *CMainFrame::linesPalette(int paletteSize) const
{
    return paletteSize == 1 ? m_smallLines : m_largeLines;
}

CFloatingToolBar *CMainFrame::toolPalette() const
{
    return settings().PaletteZoom == 1 ? m_smallTools : m_largeTools;
}

bool CMainFrame::ToggleToolPalette()
{
    CFloatingToolBar *palette = toolPalette();
    palette->setVisible(!palette->isVisible());
    return true;
}

bool CMainFrame::IsToolPaletteVisible() const
{
    return toolPalette()->isVisible();
}

CFloatingToolBar *CMainFrame::libraryPalette() const
{
    return settings().PaletteZoom == 1 ? m_smallLibraries : m_largeLibraries;
}

bool CMainFrame::ToggleLibraryPalette()
{
    CFloatingToolBar *palette = libraryPalette();
    palette->setVisible(!palette->isVisible());
    return true;
}

bool CMainFrame::IsLibraryPaletteVisible() const
{
    return libraryPalette()->isVisible();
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

QAction *CMainFrame::AddAction(QMenu *menu, int command)
{
    const CommandRecord *record = CCommandTable::find(command);
    Q_ASSERT(record);
    QAction *action = menu->addAction(record->menuText());
    action->setObjectName(QString::number(command));
    action->setData(command);
    action->setCheckable(record->checkable);
    action->setStatusTip(record->statusText());
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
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
                AddAction(menu, e.command);
                break;
            case Entry::Separator:
                menu->addSeparator();
                break;
            case Entry::Submenu:
                fill(menu->addMenu(e.title), e.children);
                break;
            case Entry::RecentFiles:
                for (int i = 0; i < RecentCount; ++i)
                    m_recentActions.push_back(AddAction(menu, RecentFirst + i));
                break;
            }
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    };
    for (const MainMenus::Menu &m : MainMenus::MenuBar())
        fill(menuBar()->addMenu(m.title), m.entries);
}

QMenu *CMainFrame::MenuTitled(const QString &title) const
{
    for (QAction *action : menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

void CMainFrame::CreateAccelerators()
{
    for (const CCommandTable::Accelerator &a : CCommandTable::accelerators()) {
        // Keypad keys never match a shortcut on some platforms; keyPressEvent takes them.
        if (a.keys.keyboardModifiers() & Qt::KeypadModifier)
            continue;
        auto *shortcut = new QShortcut(QKeySequence(a.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = a.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    }
}

void CMainFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::KeypadModifier) {
        const QKeyCombination keys = pressed(*event);
        for (const CCommandTable::Accelerator &a : CCommandTable::accelerators()) {
            if (a.keys == keys) {
                OnCommand(a.command);
                event->accept();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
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

bool CMainFrame::IsEnabled(int command) const
{
    const CommandRecord *record = CCommandTable::find(command);
    return record && record->run && (!record->enabled || record->enabled(*this));
}

bool CMainFrame::IsChecked(int command) const
{
    const CommandRecord *record = CCommandTable::find(command);
    return record && record->checked && record->checked(*this);
}

int CMainFrame::recentFileCount() const
{
    return int(m_recent->files().size());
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
    const auto enabled = [this](int command) { return IsEnabled(command); };
    const auto checked = [this](int command) { return IsChecked(command); };
    for (CFloatingToolBar *palette : {m_largeTools, m_smallTools, static_cast<CFloatingToolBar *>(m_largeLines),
                                      static_cast<CFloatingToolBar *>(m_smallLines), m_largeLibraries, m_smallLibraries})
        if (palette)
            palette->updateButtons(enabled, checked);
}

bool CMainFrame::OnCommand(int command)
{
    if (!IsEnabled(command))
        return false;
    const CommandRecord &record = *CCommandTable::find(command);
    // Every command but the few that work on the text being typed ends the typing first, so that
    // it is in the drawing (and an undo step of its own) before the command looks at it.
    if (!TextLineCommands::KeepsTextEntryOpen(command))
        m_tools->CloseTextEntry();
    // A series of arrow-key nudges stays open until the next press in the view; a command that
    // changes the drawing closes it first, so that the command is an undo step of its own.
    if (record.changesObjects && !m_view->gesture().ButtonDown && m_doc.history().InEdit())
        m_doc.EditFinished(true);
    const bool done = record.run(*this);
    if (record.changesObjects)
        m_doc.NoteDrawingChanged();
    // Menus and bars show the state the command left behind.
    UpdateCommandUi();
    return done;
}

bool CMainFrame::RunLayerCommand(int command)
{
    CLayers *layers = m_doc.store();
    if (!layers)
        return false;
    CLayerCommands::Hooks hooks = LayerCommandDialogs(this);
    hooks.closeTextEntry = [this] { m_tools->CloseTextEntry(); };
    hooks.invalidate = [this](bool) { m_view->viewport()->update(); };
    hooks.beginEdit = [this] { return std::make_unique<EditTransaction>(m_doc, true); };
    CLayerCommands commands(*layers, m_doc.selection(), hooks);
    return commands.Execute(command);
}

bool CMainFrame::RunUndoCommand(int command)
{
    CUndoHistory &history = m_doc.history();
    const CUndoHistory::Sheet before = CUndoHistory::CurrentSheet();
    bool done = true;
    if (command == Undo)
        done = history.Undo();
    else if (command == Redo)
        done = history.Redo();
    else
        history.FlushUndo();
    // A step of the scale or the sheet size gives the sheet back too.
    if (!(CUndoHistory::CurrentSheet() == before))
        SheetChanged();
    m_view->viewport()->update();
    return done;
}

bool CMainFrame::ShowAbout()
{
    CAboutDialog dialog(this);
    dialog.exec();
    return true;
}

bool CMainFrame::OpenManual()
{
    const QString path = ManualFile();
    if (!QFileInfo(path).isFile()) {
        QStringList places = AppPlaces(QCoreApplication::applicationDirPath(), QStringLiteral("manual.pdf"));
        for (QString &place : places)
            place = QDir::toNativeSeparators(place);
        ui().message(QStringLiteral("The manual was not found. It was looked for at:\n%1").arg(places.join(u'\n')),
                     UiIcon::Warning);
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    ui().message(QStringLiteral("No program could open the manual at:\n%1").arg(QDir::toNativeSeparators(path)),
                 UiIcon::Warning);
    return false;
}

bool CMainFrame::EditPreferences()
{
    CPreferencesDialog dialog(this);
    connect(&dialog, &CPreferencesDialog::paletteSizeChanged, this, &CMainFrame::OnPaletteSizeChange);
    dialog.exec();
    m_view->viewport()->update();
    return true;
}

bool CMainFrame::ChooseDrawingUnits()
{
    if (CUnitSystemDialog::chooseUnitSystem(this))
        m_view->DiscardRulerImages();
    return true;
}

bool CMainFrame::ChooseDrawingScale()
{
    CScaleDialog dialog(UnitSetting, ScaleSetting, CScaleDialog::RescaleChoice(), this);
    if (dialog.exec() == QDialog::Accepted && SheetCommands::SetDrawingScale(m_doc, dialog.scale(), dialog.rescale()))
        SheetChanged();
    return true;
}

bool CMainFrame::ChooseGridSpacing()
{
    DrawingState &state = drawingState();
    CGridSpacingDialog dialog(state.HGridSpacing, state.VGridSpacing, viewState().ZoomFactor, ScaleSetting, this);
    if (dialog.exec() != QDialog::Accepted)
        return true;
    // The grid is the view's: it travels with the drawing but is not an edit of it.
    state.HGridSpacing = dialog.horizontalSpacing();
    state.VGridSpacing = dialog.verticalSpacing();
    state.modified = true;
    SheetChanged();
    return true;
}

bool CMainFrame::ChooseDrawingSize()
{
    const DrawingState &state = drawingState();
    CPageSizeDialog dialog(state.drawingWidth, state.drawingHeight, state.pageWidth, state.pageHeight,
                           state.orientation, this);
    if (dialog.exec() == QDialog::Accepted &&
        SheetCommands::SetDrawingSize(m_doc, dialog.pagesAcross(), dialog.pagesDown()))
        SheetChanged();
    return true;
}

bool CMainFrame::ShowObjectReport()
{
    if (!m_doc.store())
        return false;
    CReportDialog dialog(ObjectReportText(*m_doc.store()), *m_clipboard, m_reportPrinters, this);
    dialog.exec();
    return true;
}

void CMainFrame::SheetChanged()
{
    m_view->UpdateScrollSizes();
    m_view->DiscardRulerImages();
    m_view->DiscardGridImage();
    m_view->viewport()->update();
    UpdateTitle();
}

bool CMainFrame::EditObjectProperties()
{
    Selection &s = m_doc.selection();
    CDrawObject *object = s.ActiveObject ? s.ActiveObject : s.SelectionList.front();
    SelectionCommands::EditProperties(m_tools->context(), *object);
    return true;
}

bool CMainFrame::OnPageSetup()
{
    if (!RunPageSetup(m_view, m_printDialogs))
        return true;
    // The sheet may have new pages and a new size: new scroll sizes, rulers and grid.
    SheetChanged();
    return true;
}

bool CMainFrame::OnFilePrint(bool ask)
{
    return m_doc.store() && RunPrint(*m_doc.store(), this, m_printDialogs, ask);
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

bool CMainFrame::OnFileImport()
{
    const ImportChoice choice = m_dialogs.importName ? m_dialogs.importName(this) : ImportChoice();
    if (!ImportCommand::Run(m_doc, this, choice))
        return false;
    // An imported drawing of the older program brings its sheet size.
    SheetChanged();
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

bool CMainFrame::OnFileExport()
{
    // The drawing's name beside the drawing once it has a file; the dialog's own folder before.
    QString suggested = LoadString(IDS_UNTITLED) + QStringLiteral(".bmp");
    if (!m_doc.pathName().isEmpty()) {
        const QFileInfo drawing(m_doc.pathName());
        suggested = drawing.absoluteDir().filePath(drawing.completeBaseName() + QStringLiteral(".bmp"));
    }
    const FileDialogs::Export choice =
        m_dialogs.exportName ? m_dialogs.exportName(this, suggested) : FileDialogs::Export();
    if (choice.path.isEmpty() || !m_doc.store())
        return false;
    const ExportFormat *format = ExportFormatForChoice(choice.filter, choice.path);
    if (!format) {
        // Writing nothing and saying nothing would pass a failure off as success.
        ui().message(LoadString(IDS_EXPORT_UNKNOWN_FORMAT) + QStringLiteral("\n") + SupportedExportExtensions(),
                     UiIcon::Warning);
        return false;
    }
    // A large sheet takes a while to draw and encode: say what is going on until it is done.
    const QString before = m_messagePane->text();
    m_messagePane->setText(QStringLiteral("Exporting %1...").arg(QFileInfo(choice.path).fileName()));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_messagePane->repaint();
    QString reason;
    const ExportSheet sheet{*m_doc.store(), drawingState().drawingWidth, drawingState().drawingHeight};
    const bool written = format->write(sheet, choice.path, &reason);
    QGuiApplication::restoreOverrideCursor();
    m_messagePane->setText(before);
    if (!written)
        ui().message(LoadString(IDS_PICTURE_NOT_WRITTEN) + QStringLiteral("\n") + choice.path + QStringLiteral("\n") +
                     reason);
    return written;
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
    // The new size counts from here on, so that the check marks of the buttons shown below are
    // those of the palettes of the new size.
    settings().PaletteZoom = newSize;
    CMainBar *shown = newSize == 1 ? static_cast<CMainBar *>(m_smallBar) : m_largeBar;
    CMainBar *hidden = newSize == 1 ? m_largeBar : static_cast<CMainBar *>(m_smallBar);
    hidden->hide();
    shown->show();
    m_style->Relayout(newSize);
    // The palettes of the old size make way for those of the new one; what was shown stays shown.
    for (const SizedPalettes &p : m_sizedPalettes) {
        CFloatingPalette *from = newSize == 1 ? p.large : p.small;
        CFloatingPalette *to = newSize == 1 ? p.small : p.large;
        const bool wasShown = from->isVisible();
        from->hide();
        if (wasShown)
            to->show();
    }
    UpdateCommandUi();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // What is being typed belongs to the drawing the save prompt asks about.
    m_tools->CloseTextEntry();
    if (!m_doc.CanCloseFrame()) {
        event->ignore();
        return;
    }
    StorePalettePositions();
    event->accept();
}
