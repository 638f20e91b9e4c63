#include "document/UndoHistory.h"

#include "core/Settings.h"
#include "core/StringTable.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/Selection.h"
#include "document/TarnDoc.h"
#include "measure/UnitUtils.h"
#include "objects/DrawObject.h"

#include <QLoggingCategory>

namespace
{
// The undo trace is for debugging only and stays silent unless asked for with
// QT_LOGGING_RULES="vellumet.undo.debug=true".
Q_LOGGING_CATEGORY(lcUndo, "vellumet.undo", QtInfoMsg)

const char *editState(bool inEdit)
{
    return inEdit ? "InEdit" : "NOT InEdit";
}
} // namespace

CUndoHistory::CUndoHistory(CTarnDoc &doc) : m_doc(doc) {}
CUndoHistory::~CUndoHistory() = default;

void CUndoHistory::EditStart(bool immediate)
{
    if (m_inEdit)
        return;
    // Nothing to record between tearing a drawing down and setting up the next.
    if (!m_doc.store())
        return;
    if (immediate)
        m_redo.clear();
    TakeSnapshot();
    m_inEdit = !immediate;
    // An immediate edit changes the drawing right after this returns. An open one changes nothing
    // yet: while it is open the painters do not trust their caches anyway, and its close moves
    // the revision on.
    if (immediate)
        m_doc.NoteDrawingChanged();
    qCDebug(lcUndo).noquote() << QString::asprintf("EditStart( %s ), %s UndoCount = %d", immediate ? "Shurely" : "",
                                                   editState(m_inEdit), UndoCount());
}

void CUndoHistory::EditFinished(bool done)
{
    if (!m_inEdit)
        return;
    if (done) {
        m_redo.clear();
    } else if (!m_undo.empty()) {
        // The edit changed nothing, so its copy goes; a Flush Undo during the edit took it already.
        m_undo.pop_back();
    }
    m_inEdit = false;
    m_doc.NoteDrawingChanged();
    qCDebug(lcUndo).noquote() << QString::asprintf("EditFinished( %s ), %s UndoCount = %d",
                                                   done ? "EditDone" : "Edit NOT Done", editState(false), UndoCount());
}

void CUndoHistory::TakeSnapshot()
{
    if (m_limit == 0)
        m_limit = LoadString(IDS_DEFAULT_UNDO_LIMIT).toInt();
    if (UndoCount() >= m_limit && !m_undo.empty())
        m_undo.pop_front();

    CLayers &live = *m_doc.store();
    m_undo.push_back({CCompactStore::Keep(live, m_memo), std::nullopt});
    // Keeping walks every list; the lists' cursors end where their bookmarks were, as after a
    // repaint.
    for (auto &list : live.lists) {
        if (list)
            list->RestoreBookmark();
    }
    drawingState().modified = true;
}

bool CUndoHistory::Undo()
{
    return Step(m_undo, m_redo);
}

bool CUndoHistory::Redo()
{
    // A redo gives back what an undo took, so the limit does not apply.
    return Step(m_redo, m_undo);
}

bool CUndoHistory::Step(std::deque<Entry> &from, std::deque<Entry> &to)
{
    if (from.empty() || !m_doc.store())
        return false;
    EndOpenEdit();
    Entry entry = std::move(from.back());
    from.pop_back();
    std::optional<Sheet> sheet;
    if (entry.sheet) {
        sheet = CurrentSheet();
        ApplySheet(*entry.sheet);
    }
    // The objects that the step leaves as they are move over; only the others are read back.
    to.push_back({CCompactStore::Keep(*m_doc.store(), m_memo), sheet});
    Replace(entry.store->Restore(&m_memo, m_doc.store()));
    return true;
}

CUndoHistory::Sheet CUndoHistory::CurrentSheet()
{
    // Only the sheet: the grid is the view's and the modified flag the document's.
    DrawingState state = drawingState();
    state.HGridSpacing = state.VGridSpacing = 0;
    state.modified = false;
    return {state, ScaleSetting, settings().HollowWallThickness, settings().HollowLineThickness};
}

void CUndoHistory::ApplySheet(const Sheet &sheet)
{
    // The grid belongs to the view and stays as the user set it last.
    DrawingState &state = drawingState();
    const DrawingState live = state;
    state = sheet.state;
    state.HGridSpacing = live.HGridSpacing;
    state.VGridSpacing = live.VGridSpacing;
    state.modified = live.modified;
    ScaleSetting = sheet.scale;
    settings().HollowWallThickness = sheet.hollowWallThickness;
    settings().HollowLineThickness = sheet.hollowLineThickness;
}

void CUndoHistory::KeepSheet()
{
    if (!m_undo.empty() && !m_undo.back().sheet)
        m_undo.back().sheet = CurrentSheet();
}

void CUndoHistory::Replace(std::unique_ptr<CLayers> store)
{
    drawingState().modified = true;
    std::unique_ptr<CLayers> previous = m_doc.SwapStore(std::move(store));
    RebuildSelection();
    // The listeners hear of the new store once the selection already refers to it; the objects
    // of the store before go only afterwards, so nothing that still points at them is left dangling meanwhile.
    m_doc.StoreReplaced();
}

void CUndoHistory::FlushUndo()
{
    m_undo.clear();
    m_redo.clear();
    m_memo.Clear();
}

void CUndoHistory::Clear()
{
    FlushUndo();
    m_inEdit = false;
}

void CUndoHistory::EndOpenEdit()
{
    // Undo and redo step over whole entries, the open edit's own copy among them. Left open, the
    // edit would swallow every later change (no copy taken, nothing to undo them with) until
    // the next gesture, and its closing bracket would drop or clear entries it no longer owns.
    if (m_inEdit)
        qCDebug(lcUndo).noquote() << QString::asprintf("Undo/Redo closes the open edit, UndoCount = %d", UndoCount());
    m_inEdit = false;
}

std::unique_ptr<CLayers> CUndoHistory::UndoEntry(int index) const
{
    return index >= 0 && index < UndoCount() ? m_undo[index].store->Restore(nullptr) : nullptr;
}

std::unique_ptr<CLayers> CUndoHistory::RedoEntry(int index) const
{
    return index >= 0 && index < RedoCount() ? m_redo[index].store->Restore(nullptr) : nullptr;
}

void CUndoHistory::RebuildSelection()
{
    // The selection referred to objects of the store that just left the live position; the
    // selected flags of the new live store say what was selected when it was recorded.
    Selection &sel = m_doc.selection();
    sel.Clear();
    const CLayers &store = *m_doc.store();
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!store.InUse(slot) || !store.Displayed(slot))
            continue;
        for (const CLLNode *node = store.lists[slot]->head(); node; node = node->next.get()) {
            if (node->object && node->object->IsSelected())
                sel.SelectionList.push_back(node->object);
        }
    }
}
