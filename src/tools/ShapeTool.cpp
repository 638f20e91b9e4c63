/*
 * Drives the press, drag and release of every shape-creating tool. Press asks the factory for an
 * object and hands it to ToolActions::StartCreating. Move feeds the possibly constrained pointer
 * to TrackPoint through Track and marks the gesture as a drag. Release and RightRelease either
 * drop the shape or finish and commit it. The GestureState fields Creating, TrackMoved and
 * GestureChanged carry the gesture between these calls, and KeepsEdit reads GestureChanged to
 * decide whether the undo step stays.
 */
#include "tools/ShapeTool.h"

#include "core/Settings.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "tools/AutoDimension.h"
#include "tools/ConstrainPoint.h"
#include "tools/ShapeKinds.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

using platform::PointF;

CShapeTool::CShapeTool(int code, Factory factory) : CTool(code), m_factory(std::move(factory))
{
    // Without a factory, the tool's own code is captured by value, so every press makes the same
    // kind through CreateShape.
    if (!m_factory)
        m_factory = [code](DrawingAttributes &attributes, float zoom) { return CreateShape(code, attributes, zoom); };
}

void CShapeTool::Press(ToolContext &context, const ToolEvent &event)
{
    StartAt(context, event.point);
}

void CShapeTool::StartAt(ToolContext &context, PointF point)
{
    // The factory gets the current zoom, which the measuring scale uses for its pen width; a null
    // result leaves the press with no gesture.
    std::unique_ptr<CDrawObject> shape = m_factory(context.attributes, context.viewport.Zoom());
    if (!shape)
        return;
    shape->AddPoint(point);
    // TrackMoved is cleared so that Release can tell a plain click from a drag; StartCreating
    // takes ownership of the shape.
    context.gesture.TrackMoved = false;
    ToolActions::StartCreating(context, std::move(shape));
}

PointF CShapeTool::Constrained(const ToolContext &context, const ToolEvent &event, bool constrain) const
{
    // The angle line is constrained on every move and release; other kinds are constrained only
    // with Shift or at a right release.
    const bool always = code() == ToolCode::AngleLine;
    return constrain || always ? ConstrainPoint(context.gesture.AnchorPoint, event.point, code()) : event.point;
}

void CShapeTool::Track(ToolContext &context, PointF point)
{
    CDrawObject *shape = context.gesture.Creating.get();
    if (!shape)
        return;
    // Invalidating before and after TrackPoint repaints both the old and the new extent, so no
    // trace of the previous position is left.
    ToolActions::Invalidate(context, *shape);
    shape->TrackPoint(point);
    ToolActions::Invalidate(context, *shape);
}

void CShapeTool::Move(ToolContext &context, const ToolEvent &event)
{
    if (!context.gesture.Creating)
        return;
    Track(context, Constrained(context, event, event.shift));
    // GestureChanged is cleared while dragging, so only a shape that joins the drawing sets it
    // again for KeepsEdit.
    context.gesture.TrackMoved = true;
    context.gesture.GestureChanged = false;
}

void CShapeTool::Release(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    if (!gesture.Creating)
        return;
    // A click that never moved draws nothing, not even a line of no length, which the line kinds
    // would accept.
    if (!gesture.TrackMoved) {
        ToolActions::DropCreating(context);
        return;
    }
    FinishAt(context, Constrained(context, event, event.shift));
}

CDrawObject *CShapeTool::FinishAt(ToolContext &context, PointF point)
{
    GestureState &gesture = context.gesture;
    Track(context, point);
    // The defining points, which a box drops once its path is built.
    const std::span<const PointF> points = gesture.Creating->GetPoints();
    // A shape with fewer than two points takes the release point for the missing ones; for
    // example, one stored point gives p1 equal to the release point.
    const PointF p0 = points.size() > 0 ? points[0] : point;
    const PointF p1 = points.size() > 1 ? points[1] : point;
    // FinishCreate may ask for an arc's sweep, a polygon's sides or a picture; a refusal has beeped.
    if (!gesture.Creating->FinishCreate(true)) {
        ToolActions::DropCreating(context);
        return nullptr;
    }
    CDrawObject *shape = ToolActions::CommitCreating(context);
    // CommitCreating can still answer null, and then GestureChanged stays false.
    if (!shape)
        return nullptr;
    gesture.GestureChanged = true;
    ToolActions::Invalidate(context, *shape);
    // p0 and p1 were read before FinishCreate, so they are still the points the user dragged
    // between.
    return AutoDimension::Add(context, *shape, code(), p0, p1);
}

void CShapeTool::RightRelease(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    // A right click that never moved drops the shape just as a left click does; otherwise the
    // release point is always constrained.
    if (gesture.Creating && !gesture.TrackMoved) {
        ToolActions::DropCreating(context);
    } else if (gesture.Creating) {
        Track(context, Constrained(context, event, true));
        if (gesture.Creating->FinishCreate(true)) {
            if (CDrawObject *shape = ToolActions::CommitCreating(context)) {
                Selection &selection = context.doc.selection();
                // The new shape is appended to the current selection and every listed object's
                // flag is set, so the earlier selection stays selected along with it.
                selection.SelectionList.push_back(shape);
                for (CDrawObject *selected : selection.SelectionList)
                    selected->Select(true);
                gesture.GestureChanged = true;
                context.viewport.InvalidateAll();
            }
        } else {
            ToolActions::DropCreating(context);
        }
    }
    // In every branch the drag marker and the active object are cleared.
    gesture.TrackMoved = false;
    context.doc.selection().ActiveObject = nullptr;
}

CursorRole CShapeTool::Cursor(const ToolContext &, bool) const
{
    return code() == ToolCode::Freehand ? CursorRole::Freehand : CursorRole::Cross;
}

QString CShapeTool::StatusText(const ToolContext &context) const
{
    // DrawingMethod 1 is the click-twice way of drawing, so the prompts speak of clicks rather
    // than a held button.
    const bool clickTwice = settings().DrawingMethod == 1;
    if (context.gesture.Creating)
        return clickTwice ? QStringLiteral("Click again to finish; hold Shift to constrain")
                          : QStringLiteral("Release to finish; hold Shift to constrain");
    return clickTwice ? QStringLiteral("Click where the shape starts") : QStringLiteral("Press and drag to draw");
}

bool CShapeTool::KeepsEdit(const ToolContext &context) const
{
    return context.gesture.GestureChanged;
}
