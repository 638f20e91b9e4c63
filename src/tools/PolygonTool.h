#pragma once

#include "tools/ShapeTool.h"

// Polygons and closed curves: the first press starts the shape, every left release adds a vertex,
// the right button finishes it. The gesture, and its undo bracket, lasts from the first press to
// the right click.
class CPolygonTool : public CShapeTool
{
public:
    using CShapeTool::CShapeTool;

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    void RightRelease(ToolContext &context, const ToolEvent &event) override;
    void Deactivate(ToolContext &context) override;
    bool Collecting(const ToolContext &context) const override;
    QString StatusText(const ToolContext &context) const override;
};
