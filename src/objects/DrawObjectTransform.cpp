/*
 * Moves, scales, rotates and flips an object's path, and computes where its handles are. Most
 * transforms build WorkMatrix as "translate the centre to the origin, operate, translate back",
 * apply it to m_path through TransformPath, and then recompute m_bounds. A corner drag scales the
 * path so that the dragged edges follow the pointer while the opposite edges stay put. When the
 * drag crosses the opposite edge, the current handle switches to the mirrored corner. Locked and
 * ghost objects refuse every transform except PlaceBy.
 */
#include "objects/DrawObject.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "measure/UnitUtils.h"

using namespace platform;

namespace
{
// Below this a box could no longer be picked or typed into.
constexpr float FlatExtent = 0.1f;
} // namespace

// In reshape mode with a point handle, returns that path point. Otherwise it returns a corner of
// m_bounds picked by the current handle. An index past the end falls through to the corners.
CDrawObject::PointF CDrawObject::GetHandlePoint()
{
    if (HasFlag(ObjectFlags::Reshape) && HandleId::IsPoint(m_currentHandle)) {
        const int index = HandleId::PointIndex(m_currentHandle);
        const std::span<const PointF> points = m_path.Points();
        if (index < int(points.size()))
            return points[size_t(index)];
    }
    const RectF &b = m_bounds;
    // Until GetHandleRects has created the squares, the top-left corner is always returned.
    if (!m_handleRects)
        return PointF(b.X, b.Y);
    switch (m_currentHandle) {
    case HandleId::BottomLeft:
        return PointF(b.X, b.Y + b.Height);
    case HandleId::BottomRight:
        return PointF(b.X + b.Width, b.Y + b.Height);
    case HandleId::TopRight:
        return PointF(b.X + b.Width, b.Y);
    default:
        return PointF(b.X, b.Y);
    }
}

void CDrawObject::Rotate(float degrees, const RectF *about)
{
    NoteChange();
    if (!PrepareRotation(degrees, about))
        return;
    TransformPath(WorkMatrix());
    RefreshBounds();
}

// A supplied box replaces m_bounds, so a group can make its members work in the group's box.
// Without one, the bounds come from the path.
bool CDrawObject::TakeWorkBox(const RectF *box)
{
    if (IsLocked() || IsGhost())
        return false;
    if (box)
        m_bounds = *box;
    else
        RefreshBounds();
    return true;
}

bool CDrawObject::PrepareRotation(float degrees, const RectF *about)
{
    if (!TakeWorkBox(about))
        return false;
    // A single wrap keeps the angle within (-360, 360). For example, 350 + 20 = 370 becomes 10.
    m_angle += degrees;
    if (m_angle >= 360.0f)
        m_angle -= 360.0f;
    else if (m_angle <= -360.0f)
        m_angle += 360.0f;
    SetRotationAbout(m_bounds.GetCenter(), degrees);
    return true;
}

// Because each step is appended, c is carried to the origin, rotated, and carried back, so c is
// the fixed point of the rotation.
void CDrawObject::SetRotationAbout(PointF c, float degrees)
{
    WorkMatrix().Reset();
    WorkMatrix().Translate(-c.X, -c.Y, MatrixOrderAppend);
    WorkMatrix().Rotate(degrees, MatrixOrderAppend);
    WorkMatrix().Translate(c.X, c.Y, MatrixOrderAppend);
}

void CDrawObject::MoveHandle(PointF delta, const RectF *box, bool flag)
{
    NoteChange();
    (void)flag;
    if (IsLocked() || IsGhost())
        return;
    // Corner scaling works in the caller's box when one is given, and otherwise in the object's
    // own bounds.
    const RectF work = box ? *box : m_bounds;
    if (HasFlag(ObjectFlags::Reshape)) {
        if (HandleId::IsPoint(m_currentHandle))
            MovePathPoint(HandleId::PointIndex(m_currentHandle), delta);
        else
            MoveBy(delta);
    } else if (HandleId::IsCorner(m_currentHandle)) {
        ScaleByHandle(delta, work);
    } else {
        MoveBy(delta);
    }
    UpdateResizeReadouts();
}

void CDrawObject::MoveBy(PointF delta)
{
    // A move needs no side record: the matrix is its own.
    Matrix move;
    move.Translate(delta.X, delta.Y, MatrixOrderAppend);
    TransformPath(move);
    RefreshBounds();
}

void CDrawObject::MovePathPoint(int index, PointF delta)
{
    const std::span<const PointF> were = m_path.Points();
    const std::span<const uint8_t> kinds = m_path.Types();
    std::vector<PointF> points(were.begin(), were.end());
    std::vector<uint8_t> types(kinds.begin(), kinds.end());
    if (index < 0 || size_t(index) >= points.size())
        return;
    points[size_t(index)] = points[size_t(index)] + delta;
    m_path = Path(std::move(points), std::move(types), m_path.GetFillMode());
    RefreshBounds();
}

void CDrawObject::ScaleByHandle(PointF d, const RectF &r)
{
    if (!HandleId::IsCorner(m_currentHandle))
        return;
    // The small offsets keep the factors finite for a box without extent.
    const int next = SetCornerDragMatrix(m_currentHandle, d, r, 1.0001f, 0.0001f);
    TransformPath(WorkMatrix());
    RefreshBounds();
    m_currentHandle = next;
}

// Example: a 100-wide box dragged by TopRight with d.X = 10 gives dx ≈ 0.1 and sx ≈ 1.1. Scaling
// about the centre moves the left edge 5 left and the right edge 5 right. The d.X/2 shift then
// moves both 5 right, so the left edge stays put and the right edge moves 10. The same holds for Y
// with the top/bottom choice. Returns the handle to use after the drag.
int CDrawObject::SetCornerDragMatrix(int handle, PointF d, const RectF &r, float unit, float slack)
{
    const int corner = HandleId::IsCorner(handle) ? handle : HandleId::TopRight;
    // The edges that move follow the mouse; the opposite ones stay put.
    const float dx = d.X / (r.Width + slack);
    const float dy = d.Y / (r.Height + slack);
    const bool leftMoves = corner == HandleId::TopLeft || corner == HandleId::BottomLeft;
    const bool topMoves = corner == HandleId::TopLeft || corner == HandleId::TopRight;
    const float sx = leftMoves ? unit - dx : unit + dx;
    const float sy = topMoves ? unit - dy : unit + dy;
    SetScalingAbout(r.GetCenter(), sx, sy);
    WorkMatrix().Translate(d.X / 2, d.Y / 2, MatrixOrderAppend);
    return HandleAfterDrag(corner, d, r);
}

// The horizontal test comes first. For example, TopLeft on a 100-wide box dragged with d.X = 120
// passes the right edge and becomes TopRight. Any other handle is returned unchanged.
int CDrawObject::HandleAfterDrag(int handle, PointF d, const RectF &box)
{
    const float w = box.Width;
    const float h = box.Height;
    using namespace HandleId;
    switch (handle) {
    case TopLeft:
        return w < d.X ? TopRight : h < d.Y ? BottomLeft : TopLeft;
    case BottomLeft:
        return w < d.X ? BottomRight : h < -d.Y ? TopLeft : BottomLeft;
    case BottomRight:
        return w < -d.X ? BottomLeft : h < -d.Y ? TopRight : BottomRight;
    case TopRight:
        return w < -d.X ? TopLeft : h < d.Y ? BottomRight : TopRight;
    default:
        return handle;
    }
}

void CDrawObject::SetScalingAbout(PointF c, float sx, float sy)
{
    WorkMatrix().Reset();
    WorkMatrix().Translate(-c.X, -c.Y, MatrixOrderAppend);
    WorkMatrix().Scale(sx, sy, MatrixOrderAppend);
    WorkMatrix().Translate(c.X, c.Y, MatrixOrderAppend);
}

// Readouts are written only while the object is selected, the pointer is pressed, dimensions are
// shown and a handle is active.
void CDrawObject::UpdateResizeReadouts()
{
    if (!IsSelected() || !viewState().PointerPressed || !settings().ShowDimensions || m_currentHandle == HandleId::None)
        return;
    Side().widthText = FormatLength(m_bounds.Width, LengthModeLabel);
    Side().heightText = FormatLength(m_bounds.Height, LengthModeLabel);
}

// Drags the bottom-right handle by 1 along each axis whose extent is below FlatExtent, so a box of
// width 0.05 and height 30 grows by 1 in X only.
void CDrawObject::GrowBackIfFlat()
{
    const bool narrow = m_bounds.Width < FlatExtent;
    const bool low = m_bounds.Height < FlatExtent;
    if (!narrow && !low)
        return;
    SetHandle(HandleId::BottomRight);
    MoveHandle(PointF(narrow ? 1.0f : 0.0f, low ? 1.0f : 0.0f), nullptr, true);
}

void CDrawObject::Flip(int sx, int sy, const RectF *about)
{
    NoteChange();
    if (IsLocked() || IsGhost())
        return;
    // Scaling an axis by -1 mirrors it about the chosen centre. Without `about`, that centre is
    // the object's own box.
    SetScalingAbout(about ? about->GetCenter() : m_bounds.GetCenter(), float(sx), float(sy));
    TransformPath(WorkMatrix());
}

void CDrawObject::SetHandle(int handle)
{
    m_currentHandle = handle;
}

// Dividing by the zoom keeps handles the same size on screen. For example, a size of 8 at zoom 2
// gives 4 units.
float CDrawObject::HandleExtent()
{
    return float(settings().HandleSize) / ViewZoom();
}

// The squares are created on first use, and their existence makes GetHandlePoint use the corners.
// They sit just outside the box in the order top-left, bottom-left, bottom-right, top-right. The
// returned span points into member storage.
std::span<const CDrawObject::RectF> CDrawObject::GetHandleRects()
{
    if (!m_handleRects)
        m_handleRects = std::make_unique<std::array<RectF, 4>>();
    const float s = HandleExtent();
    const RectF &b = m_bounds;
    std::array<RectF, 4> &squares = *m_handleRects;
    squares[0] = RectF(b.X - s, b.Y - s, s, s);
    squares[1] = RectF(b.X - s, b.Y + b.Height, s, s);
    squares[2] = RectF(b.X + b.Width, b.Y + b.Height, s, s);
    squares[3] = RectF(b.X + b.Width, b.Y - s, s, s);
    return squares;
}

// One square of side s is centred on each path point. The vector is resized to the current point
// count on every call.
std::span<const CDrawObject::RectF> CDrawObject::GetPointHandleRects()
{
    if (!m_pointHandleRects)
        m_pointHandleRects = std::make_unique<std::vector<RectF>>();
    const float s = HandleExtent();
    const std::span<const PointF> points = m_path.Points();
    std::vector<RectF> &squares = *m_pointHandleRects;
    squares.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        squares[i] = RectF(points[i].X - s / 2, points[i].Y - s / 2, s, s);
    return squares;
}

void CDrawObject::TransformPath(const Matrix &matrix)
{
    m_path.Transform(matrix);
}

// Unlike the other transforms, PlaceBy checks neither the lock nor the ghost state.
void CDrawObject::PlaceBy(const Matrix &matrix)
{
    TransformPath(matrix);
    RefreshBounds();
}
