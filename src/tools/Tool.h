#pragma once

#include "platform/Geometry.h"
#include "view/CursorRole.h"

#include <QPoint>
#include <QString>

class CTarnDoc;
struct DrawingAttributes;
struct GestureState;
class Viewport;
namespace platform
{
class Graphics;
}

// A pointer event as a tool sees it: the drawing point has been through the input pipeline
// (scroll, rulers, grid where the tool snaps at this event, zoom, clamping).
struct ToolEvent {
    platform::PointF point;
    QPoint window;
    QPoint global;
    bool shift = false;
    bool ctrl = false;
};

// What a tool works on: the drawing, the view's gesture state, the attributes new objects are
// made with, and the window.
struct ToolContext {
    CTarnDoc &doc;
    GestureState &gesture;
    DrawingAttributes &attributes;
    Viewport &viewport;
};

// One tool of the view. The tool manager runs the steps every gesture shares (the undo bracket,
// the drag threshold, auto-scrolling, the click-twice method, library placement) and hands each
// event to the current tool.
class CTool
{
public:
    explicit CTool(int code) : m_code(code) {}
    virtual ~CTool() = default;
    CTool(const CTool &) = delete;
    CTool &operator=(const CTool &) = delete;

    int code() const { return m_code; }

    // The tool is chosen, or another one is (an unfinished gesture is dropped).
    virtual void Activate(ToolContext &) {}
    virtual void Deactivate(ToolContext &) {}
    // The drawing was replaced (new, open, undo, redo): whatever the tool remembers of the old one
    // is forgotten.
    virtual void StoreReplaced() {}

    virtual void Press(ToolContext &, const ToolEvent &) {}
    // A move with the gesture's button down (or between the clicks of the click-twice method).
    virtual void Move(ToolContext &, const ToolEvent &) {}
    // A move with no gesture in progress; true when the view must be repainted.
    virtual bool Hover(ToolContext &, const ToolEvent &) { return false; }
    virtual void Release(ToolContext &, const ToolEvent &) {}
    virtual void RightRelease(ToolContext &, const ToolEvent &) {}
    virtual void DoubleClick(ToolContext &, const ToolEvent &) {}
    // A right click with no gesture in progress; true when the tool used it (else the Edit menu
    // may show).
    virtual bool RightClick(ToolContext &, const ToolEvent &) { return false; }
    // True when the key was used.
    virtual bool Key(ToolContext &, int /*key*/, bool /*shift*/, bool /*ctrl*/) { return false; }

    virtual CursorRole Cursor(const ToolContext &, bool /*ctrl*/) const { return CursorRole::Cross; }
    // What the status bar tells the user to do next.
    virtual QString StatusText(const ToolContext &) const { return {}; }
    // Painted over the drawing in drawing units, over what the gesture is creating (which the
    // manager paints): marks of the tool's own.
    virtual void PaintOverlay(ToolContext &, platform::Graphics &) {}

    // Whether the press opens an undo bracket.
    virtual bool OpensUndoAtPress(const ToolContext &) const { return true; }
    // Whether the gesture ends at the press (the release handler runs right after it).
    virtual bool EndsAtPress() const { return false; }
    // Whether a gesture is still collecting input after a release (the polygon's vertices): its
    // undo bracket stays open until the gesture ends.
    virtual bool Collecting(const ToolContext &) const { return false; }
    // Whether the right button is left alone by this tool.
    virtual bool IgnoresRightButton() const { return false; }
    // Whether a right click with no gesture in progress shows the Edit menu.
    virtual bool ContextMenuOnRightClick() const { return true; }
    // Whether the undo bracket of the gesture ending at a release keeps its step: it does when the
    // drawing changed.
    virtual bool KeepsEdit(const ToolContext &context) const;

private:
    int m_code;
};
