/*
 * Cuts a door opening in two clicks. WallAt finds the wall under the pointer and the list object
 * holding it. DoorPoint maps the pointer onto the wall, and a zero-tolerance HitTest on that point
 * decides whether the click counts. The first accepted release stores the point in m_first and the
 * wall in m_wall. The second release, on the same wall, resets the tool and hands both points to
 * DoorCut::Cut. Hover keeps m_hover for the grey dot, and PaintOverlay draws both marks.
 */
#include "tools/DoorTool.h"

#include "core/Settings.h"
#include "core/Ui.h"
#include "document/TarnDoc.h"
#include "objects/AbstractWall.h"
#include "platform/Graphics.h"
#include "tools/DoorCut.h"
#include "tools/HitSearch.h"
#include "tools/ToolActions.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

using platform::PointF;

namespace
{
// The foot of `point` on the line through the wall's ends (not limited to the wall).
PointF Projection(const CAbstractWall &wall, PointF point)
{
    const PointF p0 = wall.Start();
    const PointF p1 = wall.End();
    const float dx = p1.X - p0.X;
    const float dy = p1.Y - p0.Y;
    const float lengthSquared = dx * dx + dy * dy;
    // A zero-length wall has no direction, so its start is answered. The negated comparison also
    // catches a NaN length.
    if (!(lengthSquared > 0.0f))
        return p0;
    // t measures along the wall in wall lengths, with 0 at the start and 1 at the end. For a wall
    // from (0,0) to (10,0) and a point at (4,3), t is 0.4 and the foot is (4,0).
    const float t = ((point.X - p0.X) * dx + (point.Y - p0.Y) * dy) / lengthSquared;
    return {p0.X + t * dx, p0.Y + t * dy};
}

void Refuse(const char *text)
{
    ui().message(QString::fromLatin1(text), UiIcon::Warning, UiButtons::Ok);
}

void PaintDot(platform::Graphics &g, PointF centre, float diameter, platform::ARGB colour)
{
    const platform::RectF box(centre.X - diameter / 2, centre.Y - diameter / 2, diameter, diameter);
    g.FillEllipse(platform::Brush(colour), box);
    g.DrawEllipse(platform::Pen(0xFFFFFFFF, 1.0f), box);
}
} // namespace

void CDoorTool::Reset()
{
    m_first.reset();
    m_hover.reset();
    m_wall = nullptr;
}

CAbstractWall *CDoorTool::WallAt(ToolContext &context, PointF point, CDrawObject **top)
{
    CLayers *layers = context.doc.store();
    if (!layers)
        return nullptr;
    CAbstractWall *wall = nullptr;
    // The callback keeps the wall found inside the object, which ObjectAt may answer as a group
    // member. SearchTopDown answers the list object that holds it.
    CDrawObject *holder = SearchTopDown(*layers, SearchLayers::Displayed, [&](CDrawObject &object) {
        wall = dynamic_cast<CAbstractWall *>(object.ObjectAt(point));
        return wall != nullptr;
    });
    if (top)
        *top = holder;
    return wall;
}

PointF CDoorTool::DoorPoint(const ToolContext &context, const CAbstractWall &wall, PointF mouse)
{
    if (context.viewport.SnapToGrid())
        return ToolActions::SnapToGrid(context, mouse);
    return Projection(wall, mouse);
}

bool CDoorTool::Hover(ToolContext &context, const ToolEvent &event)
{
    const std::optional<PointF> before = m_hover;
    m_hover.reset();
    if (CAbstractWall *wall = WallAt(context, event.point, nullptr)) {
        const PointF q = DoorPoint(context, *wall, event.point);
        // The grid point must lie on the wall itself. The dot then shows that point's foot on the
        // centre line, not the grid point.
        if (wall->HitTest(q, 0))
            m_hover = Projection(*wall, q);
    }
    // Answers whether the mark moved or appeared, so Move repaints only then.
    return m_hover != before;
}

void CDoorTool::Move(ToolContext &context, const ToolEvent &event)
{
    if (Hover(context, event))
        context.viewport.InvalidateAll();
}

void CDoorTool::Release(ToolContext &context, const ToolEvent &event)
{
    CDrawObject *top = nullptr;
    CAbstractWall *wall = WallAt(context, event.point, &top);
    if (!wall) {
        Refuse("Please click on a wall");
        return;
    }
    if (!m_first) {
        const PointF q = DoorPoint(context, *wall, event.point);
        if (wall->HitTest(q, 0)) {
            m_wall = wall;
            m_first = q;
        } else {
            // A refused first click leaves m_first empty, so the next click is again a first
            // click.
            m_wall = nullptr;
            Refuse("Wall is not on the grid at this point.");
        }
        return;
    }
    // Walls are compared only by address.
    if (wall != m_wall) {
        Refuse("Please click on the same wall again");
        return;
    }
    const PointF q = DoorPoint(context, *wall, event.point);
    if (!wall->HitTest(q, 0)) {
        Refuse("Wall is not on the grid at this point.");
        return;
    }
    // The first point is copied out before Reset clears it. Reset runs before Cut, since a split
    // deletes the wall that m_wall refers to.
    const PointF first = *m_first;
    Reset();
    // An Unchanged result leaves the gesture unmarked.
    if (DoorCut::Cut(context, *top, *wall, first, q, settings().DrawDoorInOpenings) != DoorCut::Result::Unchanged)
        context.gesture.GestureChanged = true;
}

void CDoorTool::PaintOverlay(ToolContext &, platform::Graphics &g)
{
    if (m_first)
        PaintDot(g, *m_first, 10.0f, 0xFFFF0000);
    if (m_hover)
        PaintDot(g, *m_hover, 6.0f, 0xFFC8C8C8);
}

QString CDoorTool::StatusText(const ToolContext &) const
{
    return m_first ? QStringLiteral("Click the other side of the door opening on the same wall")
                   : QStringLiteral("Click one side of the door opening on a wall");
}
