#pragma once

#include "document/DrawingFile.h"
#include "document/PageSetupRecord.h"

#include <QString>

#include <functional>

class CFile;

// The document: new, the prompt to save changes, and the two steps that tear a drawing down and
// set up an empty one. The drawing itself lives in drawingState(); the parts that belong to the
// view, the undo history and the frame plug in through the hooks.
class CTarnDoc
{
public:
    struct Hooks {
        // Drops the view's off-screen drawing buffer and its cached grid and ruler images.
        std::function<void()> discardViewBuffers;
        // Empties the undo and redo histories.
        std::function<void()> discardUndoHistory;
        std::function<void()> invalidateMainWindow;
        // Saves the drawing, asking for a file name when it has none; true when it was written.
        std::function<bool()> saveDocument;
        // Fills paper size and margins from the default printer; the default asks Qt.
        std::function<bool(PageSetupRecord &)> queryDefaultPage;
    };

    CTarnDoc();
    explicit CTarnDoc(Hooks hooks);

    Hooks &hooks() { return m_hooks; }

    // Asks whether to save a modified drawing. True means go on (saved, or not wanted); false
    // means stop: the user cancelled or the save failed.
    bool SaveModified();

    // File > New. False when the save prompt stopped it.
    bool OnNewDocument();
    // Whether the main window may close (the save prompt).
    bool CanCloseFrame() { return SaveModified(); }

    // File > Open, the recent files and a drawing dropped on the window: the save prompt, then the
    // file read over the drawing. False when the prompt stopped it, the file could not be opened,
    // or it was refused or found corrupt (the user has been told). A refused file leaves the
    // drawing and its name as they were; after a corrupt one the drawing shows what was read but
    // does not take the file's name, so a later Save cannot overwrite the damaged file with less.
    bool OnOpenDocument(const QString &path);
    // Save and Save As: writes the drawing to a temporary file beside `path` that replaces the
    // file only once it is complete. On failure the old file is untouched, the user is told and
    // the drawing stays modified.
    bool OnSaveDocument(const QString &path);

    // The drawing file read over the current drawing (header check, tear-down, set-up, document
    // block, layer store) and written from it. Reading shows no message; `version` gets the
    // header's version when the header was accepted.
    CDrawingFile::Status ReadDrawing(CFile &file, int *version = nullptr);
    bool WriteDrawing(CFile &file);

    // Destroys the drawing: view buffers, undo history, the store with all objects, the drawing
    // attributes (back to their defaults) and the selection, in that order.
    void ClearDrawing();
    // Sets up an empty drawing of one default printer page.
    void InitDrawing();

    const QString &title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    // The file the drawing was read from or saved to; empty for a new drawing.
    const QString &pathName() const { return m_pathName; }
    void SetPathName(const QString &path) { m_pathName = path; }

private:
    static void Call(const std::function<void()> &hook);
    void SetUpPage();
    // The text, then (when given) the detail's text on the same line, the path and the reason.
    void ReportFileError(int textId, const QString &path, const QString &reason, int detailId = 0);

    Hooks m_hooks;
    QString m_title;
    QString m_pathName;
};
