#pragma once

#include "document/TarnDoc.h"
#include "ui/RecentFileList.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class CMainBar;
class CSMainBar;
class CTarnView;
class QAction;
class QLabel;
class QMenu;

// The single top-level window: the menus, the accelerators, the status bar, the main palette
// bar of the current size and the drawing view. It owns the document and routes every command
// number to the view, the document or itself.
class CMainFrame : public QMainWindow
{
public:
    // The file dialogs, replaceable so the File menu can run without a person; an empty answer
    // means cancelled.
    struct FileDialogs {
        std::function<QString(QWidget *parent)> openName;
        std::function<QString(QWidget *parent, const QString &suggested)> saveName;
    };

    // `recentFiles` is the application's list; null keeps a list of the frame's own.
    explicit CMainFrame(CRecentFileList *recentFiles = nullptr, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CTarnDoc &document() { return m_doc; }
    CTarnView *view() const { return m_view; }
    CMainBar *largeBar() const;
    CMainBar *smallBar() const;
    CMainBar *currentBar() const;
    FileDialogs &fileDialogs() { return m_dialogs; }
    CRecentFileList &recentFiles() { return *m_recent; }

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
    void UpdateTitle();
    // The palette size changed from `oldSize` to `newSize` (1 small, 2 large).
    void OnPaletteSizeChange(int oldSize, int newSize);

    // The texts of the status bar's panes: the message pane and the three key indicators.
    QStringList statusPaneTexts() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void PlaceInWorkArea();
    void CreateMenus();
    QAction *AddAction(QMenu *menu, int command, const QString &text, const QString &prompt);
    void CreateAccelerators();
    void CreateStatusBar();
    void CreateMainBars();
    void RefreshRecentFiles();
    bool OpenRecent(int index);
    bool SaveTo(const QString &path);
    bool RunCommand(int command);
    static bool MayChangeObjects(int command);
    bool RunLayerCommand(int command);
    bool RunUndoCommand(int command);
    bool RunFrameCommand(int command);
    void AfterDrawingReplaced();
    bool Checkable(int command) const;

    CTarnDoc m_doc;
    CTarnView *m_view = nullptr;
    CMainBar *m_largeBar = nullptr;
    CSMainBar *m_smallBar = nullptr;
    std::unique_ptr<CRecentFileList> m_ownRecent;
    CRecentFileList *m_recent = nullptr;
    FileDialogs m_dialogs;
    std::map<int, QAction *> m_actions;
    std::vector<QAction *> m_recentActions;
    QLabel *m_messagePane = nullptr;
    std::vector<QLabel *> m_indicators;
};
