/*
 * Turns each left or right button release into one zoom step about the clicked window point,
 * doubling or halving the viewport's current zoom; Ctrl swaps the direction, and the cursor shows
 * which way a left click goes.
 */
#include "tools/MagnifierTool.h"

#include "view/Viewport.h"

void CMagnifierTool::ZoomStep(ToolContext &context, const ToolEvent &event, bool in)
{
    const float zoom = context.viewport.Zoom();
    // Beyond the outermost steps the request is ignored.
    context.viewport.ZoomOnPoint(in ? zoom * 2 : zoom / 2, event.window);
}

void CMagnifierTool::Release(ToolContext &context, const ToolEvent &event)
{
    ZoomStep(context, event, !event.ctrl);
}

void CMagnifierTool::RightRelease(ToolContext &context, const ToolEvent &event)
{
    // The right button mirrors the left: it zooms out unless Ctrl is held, and zooms in with Ctrl.
    ZoomStep(context, event, event.ctrl);
}

CursorRole CMagnifierTool::Cursor(const ToolContext &, bool ctrl) const
{
    return ctrl ? CursorRole::ZoomOut : CursorRole::ZoomIn;
}

QString CMagnifierTool::StatusText(const ToolContext &) const
{
    return QStringLiteral("Click to zoom in, Ctrl+click or right-click to zoom out");
}
