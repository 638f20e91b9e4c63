#pragma once

#include "document/DrawingFile.h"
#include "document/Layers.h"
#include "document/PageSetupRecord.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CDrawObject;
class CFile;

// The document: it owns the drawing (the layer store with every object, its undo history and the
// selection) and does new, open, save, the prompt to save changes, and the two steps that tear a
// drawing down and set up an empty one. The sheet's values are still drawingState(). The parts
// that belong to the view and the frame plug in through the hooks; whoever keeps pointers into
// the store listens for its replacement.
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
    ~CTarnDoc();

    CTarnDoc(const CTarnDoc &) = delete;
    CTarnDoc &operator=(const CTarnDoc &) = delete;

    // The live layer store; none only between tearing a drawing down and setting up the next.
    CLayers *store() { return m_store.get(); }
    const CLayers *store() const { return m_store.get(); }
    CUndoHistory &history() { return m_history; }
    const CUndoHistory &history() const { return m_history; }
    Selection &selection() { return m_selection; }
    const Selection &selection() const { return m_selection; }

    // Puts a store made elsewhere (a generated drawing, a test's) in the live position. The
    // selection and the undo history are forgotten, since they referred to the old store, and
    // the listeners are told.
    void SetStore(std::unique_ptr<CLayers> store);
    // The undo history's half of Undo and Redo: moves `store` to the live position and gives
    // back the previous one; StoreReplaced tells the listeners once the selection is rebuilt.
    std::unique_ptr<CLayers> SwapStore(std::unique_ptr<CLayers> store);
    void StoreReplaced();

    // Called after the live store was replaced (undo, redo, open, new, SetStore), before anything
    // paints it: pointers into the old store are dangling by then. The id removes the listener.
    int AddStoreListener(std::function<void()> listener);
    void RemoveStoreListener(int id);

    // Counts the changes to what the objects paint: caches of the drawing (the view's paint
    // index) are rebuilt when it has moved on. An EditTransaction's commit, the undo brackets,
    // every store replacement and NoteDrawingChanged advance it.
    std::uint64_t revision() const { return m_revision; }
    // For changes made outside a transaction: the frame after a command that may change objects
    // (a layer's display flags, an object's properties) and the selection's changes.
    void NoteDrawingChanged() { ++m_revision; }

    // The undo bracket around a change of the drawing, as the history defines it; an
    // EditTransaction opens and closes it as one scope.
    void EditStart(bool immediate) { m_history.EditStart(immediate); }
    void EditFinished(bool done) { m_history.EditFinished(done); }

    // Object > Properties for an object of the drawing: its form names layers after this
    // drawing's store.
    void ShowObjectProperties(CDrawObject &object);

    // The version of the file last read, 0 before any.
    int fileVersion() const { return m_fileVersion; }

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
    std::unique_ptr<CLayers> m_store;
    Selection m_selection;
    // After the store and the selection: the history refers to both while it is torn down.
    CUndoHistory m_history{*this};
    std::uint64_t m_revision = 0;
    std::map<int, std::function<void()>> m_storeListeners;
    int m_nextListener = 0;
    int m_fileVersion = 0;
    QString m_title;
    QString m_pathName;
};
