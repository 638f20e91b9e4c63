#pragma once

#include "tools/PointerTool.h"

// Turns objects by dragging: a drag on a selected object turns the whole selection, a drag on any
// other object turns that one, each about its own centre by 2 degrees per unit across and half a
// degree per unit down. A drag on nothing draws a rubber band that selects what it touches. Plain
// text refuses to turn and ends the gesture. A gesture is an undo step only when something turned.
class CRotationTool : public CPointerTool
{
public:
    using CPointerTool::CPointerTool;

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Move(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    // No properties here: a right click shows the Edit menu and a double-click does nothing.
    void DoubleClick(ToolContext &, const ToolEvent &) override {}
    bool RightClick(ToolContext &, const ToolEvent &) override { return false; }
    CursorRole Cursor(const ToolContext &, bool) const override { return CursorRole::Rotation; }
    QString StatusText(const ToolContext &context) const override;

private:
    // Plain text was among the objects to turn: the gesture ends here, keeping what turned so far.
    static void Refuse(ToolContext &context);
};
