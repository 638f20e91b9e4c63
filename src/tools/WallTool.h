#pragma once

#include "tools/ShapeTool.h"

class CLayers;

// The single solid and hollow walls (and the base of the continuous ones): a wall made with the
// current pen, fill and text font, the wall ends and the dimension side of the preferences, drawn
// by press, drag and release. With wall-end snapping on, the press, every move and the release
// move the point onto a nearby end of a wall of the same kind; an end caught at the release
// finishes the wall there without a Shift constraint or automatic dimension.
class CWallTool : public CShapeTool
{
public:
    // `code` is the wall tool's code: 18 or 28 make solid walls, 27 or 29 hollow ones.
    explicit CWallTool(int code);

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Move(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;

    // The type code of the walls the tool makes (18 or 27).
    int WallType() const;
};
