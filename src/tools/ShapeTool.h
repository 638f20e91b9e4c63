#pragma once

#include "tools/Tool.h"

#include <functional>
#include <memory>

class CDrawObject;

// Every tool that creates a shape by pressing, dragging (or clicking twice) and releasing: lines,
// angle lines, free-hand strokes, rectangles, rounded rectangles, ellipses, the three arcs, regular
// polygons, hollow lines and the library/image frame. The object is made at the press from the
// drawing attributes, follows the pointer with TrackPoint and joins the current layer when
// FinishCreate accepts it at the release; the right button finishes it constrained and selected.
class CShapeTool : public CTool
{
public:
    // Makes the object a press starts.
    using Factory = std::function<std::unique_ptr<CDrawObject>(DrawingAttributes &, float zoom)>;

    // `factory` makes the tool's kind; without one the kind of the tool code is made.
    explicit CShapeTool(int code, Factory factory = {});

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Move(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    void RightRelease(ToolContext &context, const ToolEvent &event) override;
    CursorRole Cursor(const ToolContext &context, bool ctrl) const override;
    QString StatusText(const ToolContext &context) const override;
    // Only a shape that joined the drawing makes the gesture an undo step.
    bool KeepsEdit(const ToolContext &context) const override;

protected:
    // The point with the tool's Shift constraint applied when `constrain` (always for the angle
    // line).
    platform::PointF Constrained(const ToolContext &context, const ToolEvent &event, bool constrain) const;
    // A new shape of the tool's kind, its first point at `point`, as the object being created.
    void StartAt(ToolContext &context, platform::PointF point);
    // Moves the rubber-band point, repainting where the shape was and where it is now.
    void Track(ToolContext &context, platform::PointF point);
    // The finish of a left release: the shape, constrained with Shift, joins the current layer and
    // gets its automatic dimension lines. Answers what stands for it in the drawing now (itself or
    // the group with its dimension lines), or null when it was refused.
    CDrawObject *FinishAt(ToolContext &context, platform::PointF point);

private:
    Factory m_factory;
};
