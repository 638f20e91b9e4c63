#pragma once

#include "tools/Tool.h"

// Zooms in one step where it is clicked, out with Ctrl held; the right button does the opposite.
// The clicked point comes to the centre of the window.
class CMagnifierTool : public CTool
{
public:
    using CTool::CTool;

    void Release(ToolContext &context, const ToolEvent &event) override;
    void RightRelease(ToolContext &context, const ToolEvent &event) override;
    CursorRole Cursor(const ToolContext &context, bool ctrl) const override;
    QString StatusText(const ToolContext &context) const override;
    bool OpensUndoAtPress(const ToolContext &) const override { return false; }
    bool ContextMenuOnRightClick() const override { return false; }

private:
    static void ZoomStep(ToolContext &context, const ToolEvent &event, bool in);
};
