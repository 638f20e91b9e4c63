#pragma once

#include "tools/WallTool.h"

// Walls drawn end to end: the first press starts a run, every further left press ends the current
// segment there and starts the next one from it, and the right button ends the last segment and
// groups the whole run. Left releases do nothing, under either drawing method. The run, and its
// undo bracket, lasts from the first press to the right click; choosing a tool ends it, keeping
// the finished segments.
class CContinuousWallTool : public CWallTool
{
public:
    using CWallTool::CWallTool;

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &, const ToolEvent &) override {}
    void RightRelease(ToolContext &context, const ToolEvent &event) override;
    void Deactivate(ToolContext &context) override;
    bool Collecting(const ToolContext &context) const override;
    bool KeepsEdit(const ToolContext &context) const override;
    QString StatusText(const ToolContext &context) const override;

private:
    // Ends the current segment at `point` (Shift-constrained from the last corner when `shift`):
    // it joins the drawing with its automatic dimension and the run's list, or is dropped when
    // too short.
    platform::PointF EndSegment(ToolContext &context, platform::PointF point, bool shift);
};
