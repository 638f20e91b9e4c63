#pragma once

#include "tools/Tool.h"

// Picks up the fill of the object under the pointer as the current fill; with Shift held it pours
// the current fill into that object instead. The gesture ends at the press.
class CEyedropperTool : public CTool
{
public:
    using CTool::CTool;

    void Press(ToolContext &context, const ToolEvent &event) override;
    CursorRole Cursor(const ToolContext &, bool) const override { return CursorRole::Eyedropper; }
    QString StatusText(const ToolContext &context) const override;
    bool EndsAtPress() const override { return true; }
    bool IgnoresRightButton() const override { return true; }
    bool KeepsEdit(const ToolContext &context) const override;
};
