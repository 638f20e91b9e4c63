/*
 * Routes the view's pointer and key events to the current tool and does the steps every gesture
 * shares around the tool's own work. The constructor fills a map from tool code to tool object,
 * and Current falls back to an idle tool for any code without one. Press opens the undo bracket,
 * Move applies the drag threshold and auto-scroll, and Release and RightRelease close the bracket
 * through CloseEdit and then call Ended, which tells onGestureEnded. The gesture state is shared
 * with the view and is reset here and by a store listener when the document's store is replaced. A
 * library object being placed lives in that state and takes the pointer events before any tool
 * sees them.
 */
#include "tools/ToolManager.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "objects/DrawMode.h"
#include "objects/DrawObject.h"
#include "tools/ContinuousWallTool.h"
#include "tools/DoorTool.h"
#include "tools/EyedropperTool.h"
#include "tools/MagnifierTool.h"
#include "tools/PointerTool.h"
#include "tools/PolygonTool.h"
#include "tools/RotationTool.h"
#include "tools/ScaleTool.h"
#include "tools/SelectionCommands.h"
#include "tools/ShapeTool.h"
#include "tools/StampTool.h"
#include "tools/TextEntry.h"
#include "tools/TextTool.h"
#include "tools/ToolActions.h"
#include "tools/WallTool.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using platform::PointF;
using Phase = ToolCode::Event;

namespace
{
// A tool whose gestures do nothing yet; it shows the cursor its tool will have.
class IdleTool : public CTool
{
public:
    // The code -1 matches none of the ToolCode constants; this tool is handed out only by Current,
    // for a current code that has no installed tool.
    IdleTool() : CTool(-1) {}
    // Returning false keeps Press from opening an undo bracket, so a press under the idle tool
    // records nothing.
    bool OpensUndoAtPress(const ToolContext &) const override { return false; }
    CursorRole Cursor(const ToolContext &context, bool) const override
    {
        // The cursor is chosen from the current code in the attributes, not from this tool's own
        // -1. The door code gets the door cursor and every other code gets the cross.
        switch (context.attributes.CurrentTool) {
        case ToolCode::Door:
            return CursorRole::Door;
        default:
            return CursorRole::Cross;
        }
    }
};
} // namespace

// The text entry is built from m_context, which only works because m_textEntry is declared after
// m_context and so is constructed after it.
CToolManager::CToolManager(CTarnDoc &doc, Viewport &viewport, GestureState &gesture)
    : m_doc(doc), m_context{doc, gesture, drawingAttributes(), viewport}, m_idle(std::make_unique<IdleTool>()),
      m_textEntry(std::make_unique<CTextEntry>(m_context))
{
    using namespace ToolCode;
    // Both text tools share the one entry, so closing it ends text typed under either of them.
    SetTool(Text, std::make_unique<CTextTool>(Text, *m_textEntry));
    SetTool(VectorText, std::make_unique<CTextTool>(VectorText, *m_textEntry));
    // When the entry finishes text on its own, the end is reported the same way a pointer gesture
    // reports it.
    m_textEntry->onEnded = [this] { Ended(); };
    // Each of these codes gets a shape tool built with its own code.
    for (int code : {Line, AngleLine, Freehand, Rectangle, RoundRectangle, Ellipse, Arc, ArcTangent, ArcPie,
                     RegularPolygon, HollowLine, LibraryImage})
        SetTool(code, std::make_unique<CShapeTool>(code));
    // Polygon and closed curve share one tool class, told apart only by the code they are given.
    SetTool(Polygon, std::make_unique<CPolygonTool>(Polygon));
    SetTool(ClosedCurve, std::make_unique<CPolygonTool>(ClosedCurve));
    SetTool(Scale, std::make_unique<CScaleTool>(Scale));
    SetTool(Magnifier, std::make_unique<CMagnifierTool>(Magnifier));
    SetTool(Eyedropper, std::make_unique<CEyedropperTool>(Eyedropper));
    SetTool(Stamp, std::make_unique<CStampTool>(Stamp));
    SetTool(Pointer, std::make_unique<CPointerTool>(Pointer));
    SetTool(Rotation, std::make_unique<CRotationTool>(Rotation));
    // CWallTool picks solid or hollow walls from this code: the hollow codes make hollow walls and
    // the others solid ones.
    SetTool(Wall, std::make_unique<CWallTool>(Wall));
    SetTool(HollowWall, std::make_unique<CWallTool>(HollowWall));
    SetTool(ContinuousWall, std::make_unique<CContinuousWallTool>(ContinuousWall));
    SetTool(ContinuousHollowWall, std::make_unique<CContinuousWallTool>(ContinuousHollowWall));
    // After this line every code in ToolCode has a tool. The idle tool then answers only for other
    // values, or for a code whose entry SetTool later replaces with null.
    SetTool(Door, std::make_unique<CDoorTool>(Door));
    // A new drawing, an opened one, an undo or a redo replaces the store under the gesture: what
    // was being created or placed belongs to no drawing any more.
    m_storeListener = m_doc.AddStoreListener([this] {
        // Unlike CancelGesture, this only clears state: it calls neither DropCreating nor
        // EditFinished. It also forgets the object being placed and the wall run, and lets each
        // tool clear its own state through StoreReplaced.
        GestureState &g = m_context.gesture;
        g.Creating.reset();
        g.PlacingObject.reset();
        g.ButtonDown = g.TrackMoved = g.GestureChanged = g.MultiPointInProgress = g.GrabbedExisting = false;
        g.WallRunActive = false;
        g.WallRunList.clear();
        for (auto &[code, tool] : m_tools)
            tool->StoreReplaced();
        g.InputMode = GestureState::Input::None;
        viewState().PointerPressed = false;
    });
}

CToolManager::~CToolManager()
{
    // The listener lambda captures this, so it is removed first; otherwise the document could call
    // it after the manager is gone.
    m_doc.RemoveStoreListener(m_storeListener);
    // The tools refer to the editor: it goes after them.
    m_tools.clear();
}

bool CToolManager::CloseTextEntry()
{
    // Press uses a true result to swallow the click that closed the box.
    return m_textEntry->Close();
}

void CToolManager::SetTool(int code, std::unique_ptr<CTool> tool)
{
    // Any tool already under the code is destroyed here, so a pointer got from Tool for that code
    // must not be used afterwards.
    m_tools[code] = std::move(tool);
}

bool CToolManager::HasTool(int code) const
{
    // This counts map keys, so a code installed with a null tool still reports true.
    return m_tools.count(code) != 0;
}

CTool *CToolManager::Tool(int code) const
{
    const auto found = m_tools.find(code);
    // Null for an unknown code or a null entry; Current turns either case into the idle tool.
    return found == m_tools.end() ? nullptr : found->second.get();
}

int CToolManager::CurrentTool() const
{
    // The current code lives in the shared drawing attributes, not in the manager, so the tools
    // and the idle tool read the same value through the context.
    return m_context.attributes.CurrentTool;
}

CTool &CToolManager::Current() const
{
    // Never returns null: a missing or null entry yields the idle tool.
    if (CTool *tool = Tool(CurrentTool()))
        return *tool;
    return *m_idle;
}

// The order of steps matters. The old tool is deactivated while it is still current. The gesture
// is cancelled while CloseEdit still asks the old tool's KeepsEdit. Only then does the code change
// and the new tool get activated. Choosing the code that is already current runs the whole
// sequence again.
void CToolManager::SelectTool(int code)
{
    CloseTextEntry();
    Current().Deactivate(m_context);
    CancelGesture();
    ToolActions::DeselectAll(m_context);
    m_context.attributes.CurrentTool = code;
    Current().Activate(m_context);
    m_context.viewport.InvalidateAll();
}

void CToolManager::CancelGesture()
{
    GestureState &g = m_context.gesture;
    // The unfinished shape is dropped first and CloseEdit runs last, so the current tool's
    // KeepsEdit is asked once the shape is gone and the flags are cleared.
    ToolActions::DropCreating(m_context);
    g.MultiPointInProgress = false;
    g.ButtonDown = false;
    g.TrackMoved = false;
    g.GrabbedExisting = false;
    g.InputMode = GestureState::Input::None;
    // The view's pressed flag is cleared along with the gesture's flags, so the view stops
    // treating the pointer as down.
    viewState().PointerPressed = false;
    CloseEdit();
}

void CToolManager::CloseEdit()
{
    // The current tool is asked at the moment of the call, so a call made after the code has
    // changed asks the new tool whether the bracket's changes are kept.
    m_doc.EditFinished(Current().KeepsEdit(m_context));
}

ToolEvent CToolManager::Convert(const ViewPointerEvent &event, Phase phase) const
{
    ToolEvent e;
    // Whether the point snaps depends on the current tool and the phase, as ToolCode::Snaps
    // decides. The window and global points are copied unsnapped, and RightRelease opens the
    // context menu at the global one.
    e.point = m_context.viewport.ToDrawingPoint(event.window, ToolCode::Snaps(CurrentTool(), phase));
    e.window = event.window;
    e.global = event.global;
    e.shift = event.modifiers & Qt::ShiftModifier;
    e.ctrl = event.modifiers & Qt::ControlModifier;
    return e;
}

void CToolManager::Press(const ViewPointerEvent &event)
{
    GestureState &g = m_context.gesture;
    // A click that closes an open text box only commits the text; neither the tool nor the placing
    // logic sees it.
    if (CloseTextEntry())
        return;
    // A press in the view discards a library object still being placed, and the press then goes on
    // to the tool.
    if (g.PlacingObject)
        DropPlacing();
    const int tool = CurrentTool();
    // The second click of the click-twice method finishes what the first one started.
    if (settings().DrawingMethod == 1 && g.ButtonDown && tool != ToolCode::ContinuousWall &&
        tool != ToolCode::ContinuousHollowWall) {
        // SecondClick lets Release pass its click-twice guard and is cleared at once, so later
        // plain releases are held back again. Example with DrawingMethod 1: the first press sets
        // ButtonDown, its release returns early, and the second press arrives here with ButtonDown
        // still true. The continuous wall tools skip this path, so their presses always reach the
        // tool.
        g.SecondClick = true;
        Release(event);
        g.SecondClick = false;
        return;
    }
    Selection &selection = m_doc.selection();
    // With exactly one object selected, that object becomes the active one before the tool sees
    // the press.
    if (selection.SelectionList.size() == 1)
        selection.ActiveObject = selection.SelectionList.front();
    CTool &current = Current();
    // Collecting is asked before the tool's Press runs. The first press of a multi-point gesture,
    // when nothing is being collected yet, therefore still opens a bracket.
    const bool collecting = current.Collecting(m_context);
    g.ButtonDown = true;
    g.PressDevicePoint = event.window;
    const ToolEvent e = Convert(event, Phase::Press);
    // A gesture that collects points keeps the one bracket it opened at its first press.
    if (!collecting) {
        // Any bracket still open is closed and kept before a new one opens, so each non-collecting
        // press starts its own undo step when the tool asks for one.
        m_doc.EditFinished(true);
        if (current.OpensUndoAtPress(m_context))
            m_doc.EditStart(false);
    }
    // GestureChanged starts false for each press, and tools set it when the gesture commits
    // something.
    g.GestureChanged = false;
    g.InputMode = GestureState::Input::Mouse;
    // A continuous wall run keeps its last corner as the anchor of the Shift constraint.
    if (!g.WallRunActive)
        g.AnchorPoint = m_context.viewport.SnapToGrid() ? ToolActions::SnapToGrid(m_context, e.point) : e.point;
    current.Press(m_context, e);
    // A tool that does all its work at the press gets the release steps here at once. The later
    // real release then finds ButtonDown false and returns without reaching the tool.
    if (current.EndsAtPress()) {
        g.ButtonDown = false;
        g.InputMode = GestureState::Input::None;
        CloseEdit();
        Ended();
    }
}

void CToolManager::Ended()
{
    if (onGestureEnded)
        onGestureEnded();
}

void CToolManager::AutoScroll(PointF point)
{
    // Works in device pixels: the drawing point multiplied by the zoom is compared with the scroll
    // position and the client size.
    const float zoom = m_context.viewport.Zoom();
    const QSize client = m_context.viewport.ClientSize();
    QPoint scroll = m_context.viewport.ScrollPosition();
    const QPoint before = scroll;
    // A point past the far edge scrolls the view so the point sits one pixel inside it; a point
    // before the near edge scrolls so the point sits on that edge. Example: position 100, extent
    // 400, point 550 gives 450 > 400, so the position becomes int(550 - 400 + 1) = 151. A point at
    // 80 with position 100 gives position 80.
    const auto follow = [](int &position, float at, int extent) {
        if (at - float(position) > float(extent))
            position = int(at - float(extent) + 1);
        else if (at - float(position) < 0)
            position = int(at);
    };
    follow(scroll.rx(), point.X * zoom, client.width());
    follow(scroll.ry(), point.Y * zoom, client.height());
    // ScrollTo runs only when a coordinate actually changed.
    if (scroll != before)
        m_context.viewport.ScrollTo(scroll);
}

void CToolManager::Move(const ViewPointerEvent &event)
{
    GestureState &g = m_context.gesture;
    // Mouse moves are ignored while the gesture came from touch or pen input.
    if (g.InputMode == GestureState::Input::TouchOrPen)
        return;
    // A placed object follows the pointer only while the left button is held; a move with the
    // button up discards it. In both cases no tool sees the move.
    if (g.PlacingObject) {
        if (event.buttons & Qt::LeftButton)
            PlaceAt(event.window, false);
        else
            DropPlacing();
        return;
    }
    // The threshold is measured from the last press point and applies to hover too. A move from
    // (10,10) to (11,12) is ignored. A move to (12,10) passes, because the x difference of 2 is
    // not below DragThreshold.
    if (std::abs(event.window.x() - g.PressDevicePoint.x()) < DragThreshold &&
        std::abs(event.window.y() - g.PressDevicePoint.y()) < DragThreshold)
        return;
    const ToolEvent e = Convert(event, Phase::Move);
    CTool &current = Current();
    // With no button down the tool may only hover, and the view repaints only when Hover reports a
    // change.
    if (!g.ButtonDown) {
        if (current.Hover(m_context, e))
            m_context.viewport.InvalidateAll();
        return;
    }
    // Auto-scroll runs before the tool's move and uses the converted point, which may be snapped.
    AutoScroll(e.point);
    current.Move(m_context, e);
}

void CToolManager::Release(const ViewPointerEvent &event)
{
    GestureState &g = m_context.gesture;
    if (g.PlacingObject) {
        // The object first moves to the release point, where the door tool skips the grid. It is
        // then added to the current layer in its own transaction, which is committed only when the
        // add succeeds.
        PlaceAt(event.window, true);
        {
            EditTransaction edit(m_doc);
            if (ToolActions::AddToCurrentLayer(m_context, std::move(g.PlacingObject)))
                edit.Commit();
        }
        m_context.viewport.InvalidateAll();
        Ended();
        return;
    }
    // Under the click-twice method the release of the first click leaves the shape following the
    // mouse.
    if (!g.ButtonDown || (settings().DrawingMethod == 1 && !g.SecondClick))
        return;
    // Only a release the gesture is waiting for reaches this point.
    ReleaseWith(event);
}

void CToolManager::ReleaseWith(const ViewPointerEvent &event)
{
    GestureState &g = m_context.gesture;
    CTool &current = Current();
    const ToolEvent e = Convert(event, Phase::Release);
    // The tool releases first. If it is still collecting points afterwards, the button stays down
    // and the bracket stays open for the next press.
    current.Release(m_context, e);
    if (current.Collecting(m_context))
        return;
    g.ButtonDown = false;
    g.InputMode = GestureState::Input::None;
    CloseEdit();
    m_context.viewport.InvalidateAll();
    Ended();
}

void CToolManager::RightRelease(const ViewPointerEvent &event)
{
    GestureState &g = m_context.gesture;
    CTool &current = Current();
    // A tool that ignores the right button gets neither the context menu nor the reset of a
    // gesture in progress.
    if (current.IgnoresRightButton())
        return;
    const ToolEvent e = Convert(event, Phase::RightRelease);
    if (!g.ButtonDown) {
        // With no gesture under way, the context menu opens only when the tool did not take the
        // click itself and the tool allows the menu.
        if (!current.RightClick(m_context, e) && current.ContextMenuOnRightClick())
            m_context.viewport.ShowContextMenu(event.global);
        Ended();
        return;
    }
    // The state is reset before the tool's RightRelease, so the tool sees ButtonDown false and the
    // pointer no longer pressed.
    g.ButtonDown = false;
    viewState().PointerPressed = false;
    g.InputMode = GestureState::Input::None;
    current.RightRelease(m_context, e);
    CloseEdit();
    m_context.viewport.InvalidateAll();
    Ended();
}

void CToolManager::DoubleClick(const ViewPointerEvent &event)
{
    // Double clicks go straight to the tool, with no state change and no end report here.
    Current().DoubleClick(m_context, Convert(event, Phase::DoubleClick));
}

bool CToolManager::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // Escape is taken here only while an object is being placed; otherwise it reaches the tool
    // like any other key.
    if (key == Qt::Key_Escape && m_context.gesture.PlacingObject) {
        DropPlacing();
        return true;
    }
    // Under every tool but the stamp, the arrow keys nudge the selection by 1 in drawing
    // coordinates whatever modifiers are held, and the tool never sees them. The stamp tool gets
    // the arrows through its own Key.
    if (CurrentTool() != ToolCode::Stamp) {
        const auto nudge = [&](float dx, float dy) {
            SelectionCommands::Nudge(m_context, PointF(dx, dy));
            Ended();
            return true;
        };
        switch (key) {
        case Qt::Key_Left:
            return nudge(-1, 0);
        case Qt::Key_Right:
            return nudge(1, 0);
        case Qt::Key_Up:
            return nudge(0, -1);
        case Qt::Key_Down:
            return nudge(0, 1);
        default:
            break;
        }
    }
    // Only Shift and Ctrl reach the tool, as two flags.
    return Current().Key(m_context, key, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier);
}

CursorRole CToolManager::Cursor(Qt::KeyboardModifiers modifiers) const
{
    // Only Ctrl is passed to the tool's cursor; the other modifiers do not affect it.
    return Current().Cursor(m_context, modifiers & Qt::ControlModifier);
}

QString CToolManager::StatusText() const
{
    return Current().StatusText(m_context);
}

void CToolManager::PaintOverlay(platform::Graphics &g)
{
    // What a gesture is creating (a shape, a rubber band) is in no list; until the pointer moves
    // there is nothing but the press point to show.
    const GestureState &gesture = m_context.gesture;
    if (gesture.Creating && gesture.TrackMoved)
        gesture.Creating->Draw(&g, DrawMode::Full);
    Current().PaintOverlay(m_context, g);
    // The placed object is drawn last, so it appears above the tool's overlay and the shape under
    // creation.
    if (m_context.gesture.PlacingObject)
        m_context.gesture.PlacingObject->Draw(&g, DrawMode::Full);
}

void CToolManager::BeginPlacing(std::unique_ptr<CDrawObject> object)
{
    // Assigning replaces and destroys any object that was already being placed.
    m_context.gesture.PlacingObject = std::move(object);
    m_context.viewport.InvalidateAll();
}

void CToolManager::DropPlacing()
{
    m_context.gesture.PlacingObject.reset();
    m_context.viewport.InvalidateAll();
}

void CToolManager::PlaceAt(QPoint window, bool release)
{
    CDrawObject *object = m_context.gesture.PlacingObject.get();
    if (!object)
        return;
    // Only the drop under the door tool ignores the grid.
    const bool snap = !(release && CurrentTool() == ToolCode::Door);
    PointF point = m_context.viewport.ToDrawingPoint(window, snap);
    const platform::RectF box = object->GetBounds();
    const DrawingState &state = drawingState();
    // Clamps the corner so the box stays on the sheet. With a sheet 1000 wide, a box 200 wide and
    // the pointer at x 900, X becomes 800; a negative pointer gives 0. A box wider than the sheet
    // makes the upper bound negative, and max then puts it at 0.
    point.X = std::max(0.0f, std::min(point.X, float(state.drawingWidth) - box.Width));
    point.Y = std::max(0.0f, std::min(point.Y, float(state.drawingHeight) - box.Height));
    // MoveHandle gets the difference between the clamped point and the box's current top-left
    // corner.
    object->MoveHandle(PointF(point.X - box.X, point.Y - box.Y), nullptr, false);
    m_context.viewport.InvalidateAll();
}
