#include "document/TarnDoc.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "core/ViewState.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"

CTarnDoc::CTarnDoc() : CTarnDoc(Hooks{}) {}

CTarnDoc::CTarnDoc(Hooks hooks) : m_hooks(std::move(hooks))
{
    if (!m_hooks.queryDefaultPage)
        m_hooks.queryDefaultPage = QueryDefaultPageSetup;
    if (!m_hooks.discardUndoHistory)
        m_hooks.discardUndoHistory = [] { undoHistory().Clear(); };
}

void CTarnDoc::Call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

bool CTarnDoc::SaveModified()
{
    if (!drawingState().modified)
        return true;
    switch (ui().message(IDS_SAVE_CHANGES, UiIcon::Question, UiButtons::YesNoCancel)) {
    case UiAnswer::Yes:
        // Without a way to save, going on would silently lose the changes.
        return m_hooks.saveDocument && m_hooks.saveDocument();
    case UiAnswer::No:
        return true;
    default:
        return false;
    }
}

bool CTarnDoc::OnNewDocument()
{
    if (!SaveModified())
        return false;
    m_pathName.clear();
    m_title = LoadString(IDS_UNTITLED);
    Call(m_hooks.invalidateMainWindow);
    ClearDrawing();
    InitDrawing();
    return true;
}

void CTarnDoc::ClearDrawing()
{
    Call(m_hooks.discardViewBuffers);
    Call(m_hooks.discardUndoHistory);
    drawingState().currentStore.reset();
    // The attributes are values that always exist; resetting them lets go of palette textures.
    drawingAttributes().Reset();
    // The selection referred to objects that are gone; forget them without touching them.
    selection().Clear();
    NoteDrawingChanged();
}

void CTarnDoc::InitDrawing()
{
    DrawingState &state = drawingState();
    state.currentStore = std::make_unique<CLayers>();
    state.currentStore->lists[0] = std::make_unique<CLinkList>();
    NoteDrawingChanged();

    drawingAttributes().Reset();
    state.modified = false;

    state.pagesAcross = 1;
    state.pagesDown = 1;
    // The grid keeps its spacing in drawing units; its window-pixel form follows the zoom.
    ViewState &view = viewState();
    if (view.ZoomFactor > 0.0f && view.ZoomFactor != 1.0f) {
        state.HGridSpacing /= view.ZoomFactor;
        state.VGridSpacing /= view.ZoomFactor;
    }
    view.ZoomFactor = 1.0f;
    state.orientation = 0;

    SetUpPage();
    state.drawingWidth = state.pageWidth;
    state.drawingHeight = state.pageHeight;
}

void CTarnDoc::SetUpPage()
{
    DrawingState &state = drawingState();
    PageSetupRecord &record = state.pageSetup;
    const int width = state.drawingWidth;
    const int height = state.drawingHeight;
    record.PrepareQuery();
    // What stays when no printer answers: the current sheet without margins.
    record.paperWidth = record.FromDrawingPixels(width);
    record.paperHeight = record.FromDrawingPixels(height);
    if (m_hooks.queryDefaultPage)
        m_hooks.queryDefaultPage(record);

    const PageSetupRecord::Margins &m = record.margins;
    state.pageWidth = record.ToDrawingPixels(record.paperWidth - m.left - m.right);
    state.pageHeight = record.ToDrawingPixels(record.paperHeight - m.top - m.bottom);
    state.pageLeftOffset = record.ToDrawingPixels(m.left);
    state.pageTopOffset = record.ToDrawingPixels(m.top);
}
