#pragma once

#include "platform/Geometry.h"
#include "view/CursorRole.h"

#include <QPoint>
#include <QSize>

class QWidget;

// What a tool may ask of the window it works in. The drawing view implements it; tests use a fake
// with a fixed geometry.
class Viewport
{
public:
    virtual ~Viewport() = default;

    // The input pipeline: a window point to a drawing point. The scroll position and the rulers
    // are taken off, the point is rounded to the grid when `snap` is asked for and Snap to Grid is
    // on, divided by the zoom and clamped into the sheet.
    virtual platform::PointF ToDrawingPoint(QPoint window, bool snap) const = 0;
    virtual platform::PointF DrawingToWindow(platform::PointF drawing) const = 0;
    virtual bool SnapToGrid() const = 0;

    // Repaints the part of the window that shows `area` (drawing units), widened by the few pixels
    // that anti-aliased edges reach beyond it.
    virtual void InvalidateDrawing(const platform::RectF &area) = 0;
    virtual void InvalidateAll() = 0;
    virtual void SetCursor(CursorRole role) = 0;

    virtual QSize ClientSize() const = 0;
    virtual QPoint ScrollPosition() const = 0;
    virtual void ScrollTo(QPoint position) = 0;
    // The zoom factor and its change with the magnifier's rules: the clicked window point comes to
    // the centre of the window. False when `zoom` is outside the zoom steps.
    virtual float Zoom() const = 0;
    virtual bool ZoomOnPoint(float zoom, QPoint window) = 0;

    // The Edit menu at a screen position (a right click with no gesture in progress).
    virtual void ShowContextMenu(QPoint global) = 0;

    // The widget that in-place editors are laid over, in the coordinates of ToDrawingPoint's
    // window points; null where there is none.
    virtual QWidget *EditorParent() { return nullptr; }
};
