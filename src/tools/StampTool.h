#pragma once

#include "tools/Tool.h"

// Places the copied objects again wherever it is clicked, the first object's top-left corner at
// the click, and selects the new copies. Copy arms it; choosing the tool disarms it.
class CStampTool : public CTool
{
public:
    using CTool::CTool;

    void Activate(ToolContext &context) override;
    void Press(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    CursorRole Cursor(const ToolContext &context, bool ctrl) const override;
    QString StatusText(const ToolContext &context) const override;
    bool OpensUndoAtPress(const ToolContext &context) const override;
    bool ContextMenuOnRightClick() const override { return true; }
};
