#pragma once
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// What the document, the frame and the dialogs lend the start-up. A missing function has a
// default: the Startup Setting dialog, a bare main window, a new drawing that needs nothing.
// Opening and printing have none, so a file named on the command line then fails.
struct StartupServices {
    // The frame of the single drawing window.
    std::function<std::unique_ptr<QMainWindow>()> createMainWindow;
    // Starts an empty drawing; false ends the start-up.
    std::function<bool()> newDocument;
    // Opens a drawing; on failure it has told the user why and returns false.
    std::function<bool(const QString &)> openDocument;
    // Prints the open drawing without asking; false when it could not.
    std::function<bool()> printDocument;
    // The palette size chosen on a first run (1 small, 2 large), none when the user cancelled.
    std::function<std::optional<int>()> askPaletteSize;
};
