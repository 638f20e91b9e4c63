#include "document/TarnDoc.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "core/ViewState.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/LinkList.h"
#include "objects/DrawObject.h"
#include "objects/PropertiesForms.h"

CTarnDoc::CTarnDoc() : CTarnDoc(Hooks{}) {}

CTarnDoc::CTarnDoc(Hooks hooks) : m_hooks(std::move(hooks))
{
    if (!m_hooks.queryDefaultPage)
        m_hooks.queryDefaultPage = QueryDefaultPageSetup;
    if (!m_hooks.discardUndoHistory)
        m_hooks.discardUndoHistory = [this] { m_history.Clear(); };
}

CTarnDoc::~CTarnDoc()
{
    // The history's copies go before the live store, as when a drawing is cleared.
    m_history.Clear();
    m_selection.Clear();
}

void CTarnDoc::ShowObjectProperties(CDrawObject &object)
{
    const LayerNameScope names([this](int layer) { return m_store ? m_store->NameOf(layer) : QString(); });
    object.ShowProperties();
}

void CTarnDoc::SetStore(std::unique_ptr<CLayers> store)
{
    m_history.Clear();
    m_selection.Clear();
    m_store = std::move(store);
    StoreReplaced();
}

std::unique_ptr<CLayers> CTarnDoc::SwapStore(std::unique_ptr<CLayers> store)
{
    std::swap(m_store, store);
    return store;
}

void CTarnDoc::StoreReplaced()
{
    ++m_revision;
    // A listener may remove itself; the copy keeps the walk valid.
    const auto listeners = m_storeListeners;
    for (const auto &[id, listener] : listeners)
        listener();
}

int CTarnDoc::AddStoreListener(std::function<void()> listener)
{
    const int id = ++m_nextListener;
    m_storeListeners.emplace(id, std::move(listener));
    return id;
}

void CTarnDoc::RemoveStoreListener(int id)
{
    m_storeListeners.erase(id);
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
    // The selection refers to objects about to go; forget them without touching them.
    m_selection.Clear();
    m_store.reset();
    // The attributes are values that always exist; resetting them lets go of palette textures.
    drawingAttributes().Reset();
    StoreReplaced();
}

void CTarnDoc::InitDrawing()
{
    DrawingState &state = drawingState();
    m_store = std::make_unique<CLayers>();
    m_store->lists[0] = std::make_unique<CLinkList>();
    // The listeners heard of the replacement when the old store went in ClearDrawing.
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
