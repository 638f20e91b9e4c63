#pragma once

#include "tools/Tool.h"
#include "tools/ToolCode.h"
#include "view/ViewInput.h"

#include <functional>
#include <map>
#include <memory>

class CDrawObject;
class CTarnDoc;
class CTextEntry;
class CTarnView;
struct DrawingAttributes;

// The current tool and the steps every gesture shares, between the view's input and the tools:
// the press, move and release handlers with their undo bracket, the drag threshold, auto-scroll,
// the click-twice drawing method, the Shift constraints' anchor, and the placing of a library
// object that follows the mouse. Each tool does only what is its own.
class CToolManager : public ViewInput
{
public:
    // Works on `doc` through `viewport` and the view's gesture state; all three outlive it.
    CToolManager(CTarnDoc &doc, Viewport &viewport, GestureState &gesture);
    ~CToolManager() override;

    CToolManager(const CToolManager &) = delete;
    CToolManager &operator=(const CToolManager &) = delete;

    // The tool commands. Closes an open text entry, drops an unfinished shape, deselects every
    // object and makes `code` the current tool.
    void SelectTool(int code);
    int CurrentTool() const;
    // Whether `code` has a tool in this build (the others' commands stay disabled).
    bool HasTool(int code) const;
    CTool *Tool(int code) const;
    // Installs the tool for `code`, replacing the one there.
    void SetTool(int code, std::unique_ptr<CTool> tool);

    // An object dragged in from a library: it follows the mouse while the left button is down and
    // joins the current layer when the button is released over the view. A move with the button
    // up, a press in the view or Escape discards it.
    void BeginPlacing(std::unique_ptr<CDrawObject> object);
    // Discards the object being placed (released outside the view).
    void CancelPlacing() { DropPlacing(); }

    // Ends whatever gesture is in progress without finishing it: an unfinished shape is deleted
    // and its undo bracket closed with what the gesture did so far.
    void CancelGesture() override;

    // Closes the text entry box when it is open (its text goes to the drawing); true when it was.
    bool CloseTextEntry();
    // The in-place editor of the text tools.
    CTextEntry &textEntry() { return *m_textEntry; }
    // Told when a gesture has ended, so that menus and the title can show what it did.
    std::function<void()> onGestureEnded;

    // ViewInput
    void Press(const ViewPointerEvent &event) override;
    void Move(const ViewPointerEvent &event) override;
    void Release(const ViewPointerEvent &event) override;
    void RightRelease(const ViewPointerEvent &event) override;
    void DoubleClick(const ViewPointerEvent &event) override;
    bool Key(int key, Qt::KeyboardModifiers modifiers) override;
    CursorRole Cursor(Qt::KeyboardModifiers modifiers) const override;
    void PaintOverlay(platform::Graphics &g) override;
    QString StatusText() const;

    ToolContext &context() { return m_context; }

    // Moves within this many device pixels of the press, in both directions, are ignored.
    static constexpr int DragThreshold = 2;

private:
    CTool &Current() const;
    ToolEvent Convert(const ViewPointerEvent &event, ToolCode::Event phase) const;
    void CloseEdit();
    void AutoScroll(platform::PointF point);
    // Moves the placed object's top-left corner to the pointer, kept inside the sheet.
    void PlaceAt(QPoint window, bool release);
    void Ended();
    void DropPlacing();
    void ReleaseWith(const ViewPointerEvent &event);

    CTarnDoc &m_doc;
    ToolContext m_context;
    std::map<int, std::unique_ptr<CTool>> m_tools;
    // The tools still to come: their gestures do nothing yet.
    std::unique_ptr<CTool> m_idle;
    std::unique_ptr<CTextEntry> m_textEntry;
    int m_storeListener = 0;
};
