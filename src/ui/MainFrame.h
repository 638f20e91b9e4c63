#pragma once

#include "core/Settings.h"
#include "document/TarnDoc.h"
#include "ui/ImportCommand.h"
#include "ui/LockKeys.h"
#include "ui/PrintCommands.h"
#include "ui/RecentFileList.h"
#include "ui/dialogs/ReportDialog.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class CCapToolBar;
class ClipboardPort;
class CFloatingPalette;
class CFloatingToolBar;
class CLibraryCommands;
class CMainBar;
class CSMainBar;
class CStylePalettes;
class CTarnView;
class CToolManager;
class QAction;
class QLabel;
class QMenu;
class QTimer;

// The single top-level window: the menus, the accelerators, the status bar, the main palette
// bar of the current size and the drawing view. It owns the document and routes every command
// number through the command table (CommandTable.h) to the view, the document or itself.
class CMainFrame : public QMainWindow
{
public:
    // The file dialogs, replaceable so the File menu can run without a person; an empty answer
    // means cancelled.
    struct FileDialogs {
        // The export dialog's answer: the file name and the filter chosen with it.
        struct Export {
            QString path;
            QString filter;
        };
        std::function<QString(QWidget *parent)> openName;
        std::function<QString(QWidget *parent, const QString &suggested)> saveName;
        std::function<Export(QWidget *parent, const QString &suggested)> exportName;
        std::function<ImportChoice(QWidget *parent)> importName;
    };

    // `recentFiles` is the application's list; null keeps a list of the frame's own.
    explicit CMainFrame(CRecentFileList *recentFiles = nullptr, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CTarnDoc &document() { return m_doc; }
    const CTarnDoc &document() const { return m_doc; }
    CTarnView *view() const { return m_view; }
    CToolManager &tools() const { return *m_tools; }
    CMainBar *largeBar() const;
    CMainBar *smallBar() const;
    CMainBar *currentBar() const;
    // The floating tool palettes of both sizes, and the one of the current size.
    CFloatingToolBar *largeToolPalette() const { return m_largeTools; }
    CFloatingToolBar *smallToolPalette() const { return m_smallTools; }
    CFloatingToolBar *toolPalette() const;
    // The lines palette of the current size, and of size 1 (small) or 2 (large).
    CCapToolBar *linesPalette() const;
    CCapToolBar *linesPalette(int paletteSize) const;
    // The library palette of the current size, and the library commands.
    CFloatingToolBar *libraryPalette() const;
    CLibraryCommands &library() const { return *m_library; }
    // The colour and pattern bars with their commands.
    CStylePalettes &stylePalettes() const { return *m_style; }
    FileDialogs &fileDialogs() { return m_dialogs; }
    // The page setup and print dialogs, replaceable like the file dialogs.
    PrintDialogs &printDialogs() { return m_printDialogs; }
    CRecentFileList &recentFiles() { return *m_recent; }
    // The system clipboard of Cut, Copy and Paste; replaceable, so that a refusing clipboard can
    // be tried.
    ClipboardPort &clipboard() const { return *m_clipboard; }
    void setClipboard(std::unique_ptr<ClipboardPort> clipboard);

    // Runs a command; false when it is disabled or nothing handles it.
    bool OnCommand(int command);
    bool IsEnabled(int command) const;
    bool IsChecked(int command) const;
    // The menu item of a command number.
    QAction *action(int command) const;
    // Brings every menu item and bar button in line with the state of the drawing.
    void UpdateCommandUi();

    bool NewDocument();
    // Opens a drawing without touching the recent-file list (the start-up keeps that itself).
    bool LoadDocument(const QString &path);
    bool OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Export...: the sheet in the format the chosen file name (or filter) asks for.
    bool OnFileExport();
    // File > Import: a DXF file, a picture, or the refusal of anything else.
    bool OnFileImport();
    bool OpenRecent(int index);
    int recentFileCount() const;
    void UpdateTitle();
    // The palette size changed from `oldSize` to `newSize` (1 small, 2 large).
    void OnPaletteSizeChange(int oldSize, int newSize);

    // The handlers of the command table that belong to the frame.
    bool RunLayerCommand(int command);
    bool RunUndoCommand(int command);
    bool ShowAbout();
    bool OpenManual();
    bool EditPreferences();
    bool ChooseDrawingUnits();
    bool ChooseDrawingScale();
    bool ChooseGridSpacing();
    bool ChooseDrawingSize();
    bool ShowObjectReport();
    // Where the object report prints; the default printer unless a test puts another.
    void setReportPrinters(CReportDialog::PrinterSource printers) { m_reportPrinters = std::move(printers); }
    bool EditObjectProperties();
    bool OnPageSetup();
    // The sheet's size, scale or grid changed: new scroll sizes, rulers and grid, and a repaint.
    void SheetChanged();
    // Print... asks with the print dialog; the command line's print goes to the default printer.
    bool OnFilePrint(bool ask);
    bool ToggleToolPalette();
    bool IsToolPaletteVisible() const;
    bool ToggleLibraryPalette();
    bool IsLibraryPaletteVisible() const;

    // The texts of the status bar's panes: the message pane and the three key indicators.
    QStringList statusPaneTexts() const;
    // The pane with the pointer's drawing position and the one with the zoom factor.
    QString pointerPaneText() const;
    QString zoomPaneText() const;
    // Where the lock-key indicators get their state; by default the X server's keyboard. Without
    // an answer the indicators are hidden.
    void setLockKeyReader(std::function<std::optional<LockKeys>()> reader);
    void UpdateLockKeys();

protected:
    void closeEvent(QCloseEvent *event) override;
    // None: the main window's own menu of bars and docked palettes would hide them past the main
    // bar's buttons and the View menu.
    QMenu *createPopupMenu() override { return nullptr; }
    void keyPressEvent(QKeyEvent *event) override;

private:
    void PlaceInWorkArea();
    void CreateMenus();
    QAction *AddAction(QMenu *menu, int command);
    // The menu of the menu bar with `title` (as the layout spells it), or null.
    QMenu *MenuTitled(const QString &title) const;
    void CreateAccelerators();
    void CreateStatusBar();
    void CreateMainBars();
    void CreatePalettes();
    // Where the palettes are, into the settings that bring them back there at the next start.
    void StorePalettePositions();
    // Docks `palette` at the edge saved in `dock`, or floats it at `place`.
    void PlacePalette(CFloatingPalette *palette, int dock, QPoint place);
    QRect MenuArea() const;
    void RefreshRecentFiles();
    bool SaveTo(const QString &path);
    void AfterDrawingReplaced();
    void ShowZoom();

    CTarnDoc m_doc;
    CTarnView *m_view = nullptr;
    std::unique_ptr<CToolManager> m_tools;
    std::unique_ptr<ClipboardPort> m_clipboard;
    CReportDialog::PrinterSource m_reportPrinters;
    CMainBar *m_largeBar = nullptr;
    CSMainBar *m_smallBar = nullptr;
    CFloatingToolBar *m_largeTools = nullptr;
    CFloatingToolBar *m_smallTools = nullptr;
    CCapToolBar *m_largeLines = nullptr;
    CCapToolBar *m_smallLines = nullptr;
    CFloatingToolBar *m_largeLibraries = nullptr;
    CFloatingToolBar *m_smallLibraries = nullptr;
    std::unique_ptr<CLibraryCommands> m_library;
    std::unique_ptr<CStylePalettes> m_style;
    // A palette that exists in both sizes, with the settings that keep each size's place and the
    // frame edge it is docked at.
    struct SizedPalettes {
        CFloatingPalette *large;
        CFloatingPalette *small;
        int AppSettings::*largeX;
        int AppSettings::*largeY;
        int AppSettings::*smallX;
        int AppSettings::*smallY;
        int AppSettings::*largeDock;
        int AppSettings::*smallDock;
    };
    std::vector<SizedPalettes> m_sizedPalettes;
    std::unique_ptr<CRecentFileList> m_ownRecent;
    CRecentFileList *m_recent = nullptr;
    FileDialogs m_dialogs;
    PrintDialogs m_printDialogs = StandardPrintDialogs();
    std::map<int, QAction *> m_actions;
    std::vector<QAction *> m_recentActions;
    QLabel *m_messagePane = nullptr;
    QLabel *m_pointerPane = nullptr;
    QLabel *m_zoomPane = nullptr;
    std::vector<QLabel *> m_indicators;
    std::function<std::optional<LockKeys>()> m_readLockKeys;
    QTimer *m_lockKeyTimer = nullptr;
};
