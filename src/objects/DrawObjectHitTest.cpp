/*
 * Answers the view's pointer questions for the base object: whether a rectangle or point touches
 * it, which brush lies under a point, and which handle is grabbed. Each test returns false for a
 * hidden object and resets the current handle first, so only a hit in HitTestHandle leaves a
 * handle set.
 */
#include "objects/DrawObject.h"

#include "objects/ObjectGeometry.h"
#include "platform/Region.h"

using namespace platform;

namespace
{
// Added to the pen width for outline hit tests, so thin lines can be picked.
constexpr float HitToleranceWidth = 3.0f;
} // namespace

bool CDrawObject::IntersectsRect(RectF rect, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    // The path's region catches partial overlap; the Contains check also takes an object whose
    // bounds lie wholly inside the rectangle.
    if (platform::Region(m_path).IsVisible(rect))
        return true;
    return rect.Contains(m_bounds);
}

bool CDrawObject::HitTest(PointF point, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    // A filled object is hit anywhere inside its path; an unfilled one only near its outline; one
    // with neither pen nor brush never.
    if (m_brush)
        return m_path.IsVisible(point);
    if (!m_pen)
        return false;
    // A widened, centred copy: the tolerance must not change how the object's own pen draws.
    Pen tolerance(*m_pen);
    // Example: a 0.5-wide pen tests with a width of 3.5.
    tolerance.SetWidth(m_pen->GetWidth() + HitToleranceWidth);
    tolerance.SetAlignment(PenAlignmentCenter);
    return m_path.IsOutlineVisible(point, tolerance);
}

CDrawObject *CDrawObject::ObjectAt(PointF point)
{
    return HitTest(point, 0) ? this : nullptr;
}

const Brush *CDrawObject::BrushAt(PointF point)
{
    if (!m_visible)
        return nullptr;
    SetHandle(HandleId::None);
    if (m_brush && m_path.IsVisible(point))
        return m_brush.get();
    return nullptr;
}

bool CDrawObject::HitTestReshape(PointF point, bool select)
{
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    // NoFill kinds never enter reshape mode; for the rest the flag follows whether the point is
    // inside, so a miss clears it.
    if (HasFlag(ObjectFlags::NoFill))
        return false;
    const bool inside = m_path.IsVisible(point);
    SetFlag(ObjectFlags::Reshape, inside);
    if (inside)
        Select(select);
    return inside;
}

bool CDrawObject::HitTestHandle(PointF point)
{
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    if (HasFlag(ObjectFlags::Reshape)) {
        if (!m_pointHandleRects)
            return false;
        const std::vector<RectF> &squares = *m_pointHandleRects;
        // The first point square containing the point wins, and its index becomes the handle.
        for (size_t i = 0; i < squares.size(); ++i) {
            if (ObjectGeometry::PointInRect(squares[i], point)) {
                SetHandle(HandleId::ForPoint(int(i)));
                return true;
            }
        }
        return false;
    }
    if (!m_handleRects)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (ObjectGeometry::PointInRect((*m_handleRects)[size_t(i)], point)) {
            SetHandle(HandleId::TopLeft + i);
            return true;
        }
    }
    return false;
}
