#pragma once

#include "platform/Geometry.h"
#include "ui/dialogs/LibraryManageDialog.h"

#include <QPointer>
#include <QString>

#include <functional>

class CMainFrame;

// The library commands of the main window: Create New Library, Add Object to Library, Manage
// Library, the library palette's shipped libraries, the Library/Image tool's manager and Preview.
// It keeps the one modeless manager the library palette opens.
class CLibraryCommands
{
public:
    explicit CLibraryCommands(CMainFrame &frame);
    ~CLibraryCommands();

    // The file dialogs, replaceable so the commands can run without a person; an empty answer
    // means cancelled. `folder` is where the dialog starts.
    struct FileDialogs {
        std::function<QString(QWidget *parent)> createName;
        std::function<QString(QWidget *parent)> libraryName;
        std::function<QString(QWidget *parent, const QString &folder)> otherLibraryName;
        std::function<QString(QWidget *parent)> previewName;
    };
    FileDialogs &fileDialogs() { return m_dialogs; }

    bool CreateLibrary();
    bool AddToLibrary();
    bool ManageLibrary();
    // A command of the library palette (40001..40010).
    bool OpenPaletteLibrary(int command);
    // The Library/Image tool chose a library for `box`.
    void OpenForTool(const QString &path, const platform::RectF &box);
    bool Preview();

    // The palette's manager, while one is open.
    CLibraryManageDialog *paletteManager() const { return m_paletteManager; }
    // The path a palette command opens: the library folder and the file its string names.
    static QString ShippedPath(int command);

private:
    CLibraryManageDialog *MakeManager(int mode, const QString &path, const platform::RectF &box);

    CMainFrame &m_frame;
    FileDialogs m_dialogs;
    QPointer<CLibraryManageDialog> m_paletteManager;
};
