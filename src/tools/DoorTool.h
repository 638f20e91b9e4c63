#pragma once

#include "tools/Tool.h"

#include <optional>

class CAbstractWall;
class CDrawObject;

// Cuts a door opening into a wall with two clicks on it. While the pointer is over a wall a grey
// dot shows where a click would take effect on the wall's centre line; the first click is marked
// red. The points are projected onto the wall's line, or with Snap to Grid on taken from the grid,
// which may put them off the wall. Choosing a tool, or a new drawing, forgets a first click.
class CDoorTool : public CTool
{
public:
    using CTool::CTool;

    void Activate(ToolContext &) override { Reset(); }
    void StoreReplaced() override { Reset(); }
    void Move(ToolContext &context, const ToolEvent &event) override;
    bool Hover(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    void PaintOverlay(ToolContext &context, platform::Graphics &g) override;
    CursorRole Cursor(const ToolContext &, bool) const override { return CursorRole::Door; }
    QString StatusText(const ToolContext &context) const override;
    bool IgnoresRightButton() const override { return true; }

    // Forgets the points and the wall.
    void Reset();

    // The marks, for the view's paint and the tests.
    const std::optional<platform::PointF> &FirstPoint() const { return m_first; }
    const std::optional<platform::PointF> &HoverPoint() const { return m_hover; }

    // The wall under `point` in the displayed layers, topmost first, also inside a group, with
    // the object of the layer's list that holds it; null when there is none.
    static CAbstractWall *WallAt(ToolContext &context, platform::PointF point, CDrawObject **top);
    // Where a click at `mouse` takes effect on `wall`: the grid point nearest to it with Snap to
    // Grid on, else its foot on the wall's line.
    static platform::PointF DoorPoint(const ToolContext &context, const CAbstractWall &wall, platform::PointF mouse);

private:
    std::optional<platform::PointF> m_first;
    std::optional<platform::PointF> m_hover;
    // Compared with, never followed: the wall the first click was on.
    const CAbstractWall *m_wall = nullptr;
};
