#pragma once

#include "tools/ShapeTool.h"

// The measuring tape: a line with its length and direction shown while the button is held. It
// never joins the drawing, so it opens no undo step.
class CScaleTool : public CShapeTool
{
public:
    using CShapeTool::CShapeTool;

    void Release(ToolContext &context, const ToolEvent &event) override;
    void RightRelease(ToolContext &context, const ToolEvent &event) override;
    bool OpensUndoAtPress(const ToolContext &) const override { return false; }
    QString StatusText(const ToolContext &context) const override;
};
