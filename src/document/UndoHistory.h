#pragma once

#include "document/CompactStore.h"
#include "document/DrawingState.h"

#include <deque>
#include <memory>
#include <optional>

class CLayers;
class CTarnDoc;

// Undo and redo over whole copies of a document's layer store. Before an edit changes the drawing, the
// editing code brackets it with EditStart and, when it may turn out to change nothing,
// EditFinished; each bracket keeps the store as it was, compactly (CCompactStore: the objects'
// records, shared with the previous step wherever an object did not change). Undo and redo keep
// the live store the same way in the other history and make the kept one live again.
//
// The drawing-wide values (page, unit, scale, grid, zoom) are not part of a copy and are not
// undone, except by the steps that change them together with the objects: a scale change that
// rescales the drawing, a new sheet size. Those call KeepSheet, and their step gives back the
// sheet too.
class CUndoHistory
{
public:
    // The history of `doc`'s store; the document owns it and outlives it.
    explicit CUndoHistory(CTarnDoc &doc);
    ~CUndoHistory();

    CUndoHistory(const CUndoHistory &) = delete;
    CUndoHistory &operator=(const CUndoHistory &) = delete;

    // Records the store before an edit. An immediate edit always changes the drawing: it drops
    // the redo history and is complete at once. A non-immediate one stays open until
    // EditFinished, and everything done meanwhile is one undo step. Ignored while an edit is open.
    void EditStart(bool immediate);
    // Closes the open edit. When it changed nothing its copy is dropped again (the drawing stays
    // marked as modified); when it did, the redo history goes. Ignored without an open edit.
    void EditFinished(bool done);

    // Swap the live store with the newest entry of one history, rebuild the selection from the
    // objects' selected flags and tell the document's listeners that the store was replaced. An edit still open ends
    // here: the changes after an undo are steps of their own. False, with nothing changed, when that history is empty.
    // Repainting the view is the caller's part.
    bool Undo();
    bool Redo();

    // The sheet as one step keeps and gives back: the sheet's size and pages, the drawing scale,
    // and the default thicknesses that follow the scale. The grid and the zoom are the view's.
    struct Sheet {
        DrawingState state;
        int scale = 0;
        float hollowWallThickness = 0;
        float hollowLineThickness = 0;
        bool operator==(const Sheet &) const = default;
    };
    static Sheet CurrentSheet();
    // Called inside an open or just-taken step, before the sheet changes: the step also gives back
    // the sheet as it is now. Ignored when no step was taken.
    void KeepSheet();

    // Flush Undo: both histories go.
    void FlushUndo();
    // The drawing is being torn down: both histories go and an edit left open is forgotten, so
    // the next drawing starts with no open edit.
    void Clear();

    // Menu state.
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool CanFlush() const { return CanUndo() || CanRedo(); }

    int UndoCount() const { return static_cast<int>(m_undo.size()); }
    int RedoCount() const { return static_cast<int>(m_redo.size()); }
    bool InEdit() const { return m_inEdit; }
    // 0 until the first copy is taken, then the value of the string-table default.
    int limit() const { return m_limit; }

    // The entries oldest first, each made into a store of its own for inspection; null for an
    // index out of range.
    std::unique_ptr<CLayers> UndoEntry(int index) const;
    std::unique_ptr<CLayers> RedoEntry(int index) const;

private:
    struct Entry {
        std::unique_ptr<CCompactStore> store;
        std::optional<Sheet> sheet;
    };
    static void ApplySheet(const Sheet &sheet);
    // Moves the newest entry of `from` into the live position and the live store into `to`.
    bool Step(std::deque<Entry> &from, std::deque<Entry> &to);
    void TakeSnapshot();
    void EndOpenEdit();
    void RebuildSelection();
    // Puts `store` in the live position; the store that was there goes.
    void Replace(std::unique_ptr<CLayers> store);

    CTarnDoc &m_doc;
    // Oldest at the front, newest at the back.
    std::deque<Entry> m_undo;
    std::deque<Entry> m_redo;
    // What the live store's objects were last kept as.
    CCompactStore::Memo m_memo;
    int m_limit = 0;
    bool m_inEdit = false;
};
