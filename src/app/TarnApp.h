#pragma once
#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "app/StartupServices.h"
#include "ui/RecentFileList.h"

class QSplashScreen;
struct ShellCommand;

// The application object: the start-up sequence, the settings kept between runs and the exit.
// A QApplication must exist while it does.
class CTarnApp
{
public:
    // arguments: the command line after the program name.
    CTarnApp(StartupServices services, QStringList arguments);
    // Runs ExitInstance.
    ~CTarnApp();
    CTarnApp(const CTarnApp &) = delete;
    CTarnApp &operator=(const CTarnApp &) = delete;

    // The start-up; false ends the application, with exitCode() saying how.
    bool InitInstance();
    // Writes the settings and the recent-file list, once, and only when the start-up read them: not
    // after a cancelled Startup Setting dialog or a command line that makes no sense.
    void ExitInstance();

    // 0 when the run did what was asked (also a cancelled first run or a file printed), 1 when a
    // file could not be opened or printed, 2 for a command line that makes no sense.
    int exitCode() const { return m_exitCode; }
    bool startCancelled() const { return m_startCancelled; }
    QMainWindow *mainWindow() const { return m_mainWindow.get(); }
    CRecentFileList &recentFiles() { return m_recentFiles; }
    // Opens a drawing named on the command line or dropped on the window, remembering it on success.
    bool openFile(const QString &path);

    // The one application object while it exists (the document and the frame reach the recent-file
    // list through it), else nullptr.
    static CTarnApp *instance();

    // The whole life of the editor: start-up, the event loop, exit. Returns the exit status.
    static int run(StartupServices services, QStringList arguments);

private:
    void showSplash();
    void closeSplash();
    std::optional<int> askPaletteSize();
    bool runShellCommand(const ShellCommand &command);

    StartupServices m_services;
    QStringList m_arguments;
    std::unique_ptr<QSplashScreen> m_splash;
    std::unique_ptr<QMainWindow> m_mainWindow;
    CRecentFileList m_recentFiles;
    bool m_settingsLoaded = false;
    bool m_startCancelled = false;
    bool m_exited = false;
    int m_exitCode = 0;
};
