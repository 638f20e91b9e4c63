/*
 * Builds the editor's start-up services around one shared cell: creating the main window stores
 * the new frame in that cell, and the new, open and print services act through it, each returning
 * false until the window has been made.
 */
#include "app/EditorServices.h"

#include "app/TarnApp.h"
#include "ui/MainFrame.h"

StartupServices EditorServices()
{
    // The frame is made by the first service; the others reach the drawing through it.
    auto frame = std::make_shared<CMainFrame *>(nullptr);
    StartupServices services;
    services.createMainWindow = [frame]() -> std::unique_ptr<QMainWindow> {
        CTarnApp *app = CTarnApp::instance();
        auto window = std::make_unique<CMainFrame>(app ? &app->recentFiles() : nullptr);
        *frame = window.get();
        return window;
    };
    services.newDocument = [frame] { return *frame && (*frame)->NewDocument(); };
    services.openDocument = [frame](const QString &path) { return *frame && (*frame)->LoadDocument(path); };
    services.printDocument = [frame] { return *frame && (*frame)->OnFilePrint(false); };
    return services;
}
