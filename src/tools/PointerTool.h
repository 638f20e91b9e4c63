#pragma once

#include "tools/HitSearch.h"
#include "tools/Tool.h"

class CDrawObject;

// The mouse pointer: a click selects the topmost object under it (Ctrl adds or removes), a drag on
// nothing draws a rubber band that selects what it touches (Ctrl inverts), a drag on an object or
// the selection moves it, a drag on a handle resizes every selected object by the same corner
// (Shift keeps squares and the line angles), and Shift on a single selected object reshapes it.
// Moves stay inside the drawing and, with Snap to Grid, keep the object's reference point on the
// grid. A gesture is an undo step only when something moved.
class CPointerTool : public CTool
{
public:
    using CTool::CTool;

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Move(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    void RightRelease(ToolContext &context, const ToolEvent &event) override;
    void DoubleClick(ToolContext &context, const ToolEvent &event) override;
    bool RightClick(ToolContext &context, const ToolEvent &event) override;
    CursorRole Cursor(const ToolContext &, bool) const override { return CursorRole::Arrow; }
    QString StatusText(const ToolContext &context) const override;
    bool OpensUndoAtPress(const ToolContext &) const override { return false; }
    bool KeepsEdit(const ToolContext &context) const override;

protected:
    // Starts a rubber band at the point.
    static void StartBand(ToolContext &context, platform::PointF point);
    // Grabs the topmost object under the point as the active one, or starts a rubber band there.
    static void GrabOrBand(ToolContext &context, platform::PointF point, SearchLayers which, bool skipGroupMembers);
    // Moves the object grabbed alone, or the whole selection, by the drag since the last move.
    static void MoveGrabbed(ToolContext &context, const ToolEvent &event);
    static void TrackBand(ToolContext &context, platform::PointF point);
    // The object a double-click or a right click edits: the active one if it is under the point,
    // else the first selected one that is.
    static CDrawObject *ObjectToEdit(ToolContext &context, platform::PointF point);
};
