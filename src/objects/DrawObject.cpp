#include "objects/DrawObject.h"

#include "core/Settings.h"
#include "core/Ui.h"
#include "core/ViewState.h"
#include "measure/UnitUtils.h"
#include "objects/CapTable.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectRecord.h"
#include "platform/CustomLineCap.h"
#include "platform/File.h"
#include "platform/Graphics.h"
#include "platform/Region.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace platform;
using ObjectGeometry::RectFromPoints;

namespace
{
int g_liveObjects = 0;

constexpr ARGB GhostColor = 0xFF808080;
// Pens of objects that have none still leave the ghost pen a hair width.
constexpr float NoPenGhostWidth = 0.01f;
// Added to the pen width for outline hit tests, so thin lines can be picked.
constexpr float HitToleranceWidth = 3.0f;
constexpr ARGB GhostFillColor = 0xFFD0D0D0;
constexpr float HandleOutlineWidth = 0.01f;
// Below this a box could no longer be picked or typed into.
constexpr float FlatExtent = 0.1f;

} // namespace

const CDrawObject::Font &CDrawObject::ReadoutFont()
{
    // Ten window pixels high at every zoom, like the label rectangles the bounds make room for;
    // made again when the zoom has changed.
    thread_local std::optional<Font> font;
    thread_local float madeFor = 0.0f;
    const float zoom = ViewZoom();
    if (!font || madeFor != zoom) {
        font.emplace(QStringLiteral("Arial"), 10.0f / zoom, FontStyleRegular, platform::UnitPixel);
        madeFor = zoom;
    }
    return *font;
}

float CDrawObject::ViewZoom()
{
    return viewState().ZoomFactor > 0 ? viewState().ZoomFactor : 1.0f;
}

const CDrawObject::Brush &CDrawObject::ReadoutBrush()
{
    static const Brush brush(0xFF000000);
    return brush;
}

CDrawObject::CDrawObject() : m_points(2), m_ghostPen(GhostColor, 1.0f)
{
    m_ghostPen.SetAlignment(PenAlignmentInset);
    ++g_liveObjects;
}

CDrawObject::CDrawObject(const Pen *pen, const Brush *brush) : CDrawObject()
{
    if (pen)
        m_pen = pen->Clone();
    if (brush && brush->GetType() != BrushTypeNone)
        m_brush = brush->Clone();
    m_ghostPen.SetWidth(m_pen ? m_pen->GetWidth() : NoPenGhostWidth);
}

CDrawObject::~CDrawObject()
{
    --g_liveObjects;
}

int CDrawObject::liveCount()
{
    return g_liveObjects;
}

void CDrawObject::SetVisible(bool visible)
{
    m_visible = visible;
}

void CDrawObject::SetPointAt(int index, PointF point)
{
    if (index < 0)
        return;
    if (size_t(index) >= m_points.size())
        m_points.resize(size_t(index) + 1);
    m_points[size_t(index)] = point;
}

void CDrawObject::AddPoint(PointF point)
{
    SetPointAt(m_pointCount, point);
    ++m_pointCount;
}

QString CDrawObject::GetPositionText()
{
    if (m_points.empty())
        return QString();
    return FormatLength(m_points[0].X, LengthModeLabel) + QStringLiteral(", ") +
           FormatLength(m_points[0].Y, LengthModeLabel);
}

void CDrawObject::ClearPoints()
{
    m_points.clear();
    m_pointCount = 0;
}

void CDrawObject::TrackPoint(PointF point)
{
    SetPointAt(m_pointCount, point);
    // The read-outs measure points 0 and 1, which exist once a drag has begun; keep them defined
    // for a drag that never had its first point.
    if (m_points.size() < 2)
        m_points.resize(2);
    const PointF anchor = m_pointCount > 0 ? m_points[size_t(m_pointCount - 1)] : point;
    m_bounds = RectFromPoints(anchor, point);
    if (!settings().ShowDimensions)
        return;
    m_widthText = FormatLength(std::fabs(m_points[0].X - m_points[1].X), LengthModeLabel);
    m_heightText = FormatLength(std::fabs(m_points[0].Y - m_points[1].Y), LengthModeLabel);
    // Widened only for repainting: the height read-out is drawn beside point 1.
    const float zoom = ViewZoom();
    const RectF label(m_points[1].X, m_points[1].Y, 4.84f * float(m_heightText.size()) / zoom, 11.5f / zoom);
    RectF::Union(m_bounds, m_bounds, label);
}

void CDrawObject::AddVertex(PointF point)
{
    SetPointAt(m_pointCount, point);
    ++m_pointCount;
    SetPointAt(m_pointCount, point);
    const PointF previous = m_pointCount >= 2 ? m_points[size_t(m_pointCount - 2)] : point;
    m_bounds = RectFromPoints(previous, m_points[size_t(m_pointCount - 1)]);
}

bool CDrawObject::FinishCreateText(const QString &text)
{
    (void)text;
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    const int used = std::min(m_pointCount, int(m_points.size()));
    if (used >= 2)
        m_path.AddPolygon(m_points.data(), used);
    m_points.clear();
    return CompleteIfNotEmpty();
}

bool CDrawObject::FinishCreate(bool interactive)
{
    (void)interactive;
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    m_path.Reset();
    if (m_points.size() < 2) {
        // The points were cleared before the finish: nothing to build, refused like an empty shape.
        ui().beep();
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    m_path.AddRectangle(RectFromPoints(m_points[0], m_points[1]));
    RefreshBounds();
    return CompleteIfNotEmpty();
}

bool CDrawObject::CompleteIfNotEmpty()
{
    if (ObjectGeometry::IsEmptyArea(m_bounds)) {
        ui().beep();
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    SetFlag(ObjectFlags::Complete, true);
    return true;
}

void CDrawObject::SetLayer(int layer)
{
    m_layer = layer;
}

void CDrawObject::SetMembers(std::vector<std::unique_ptr<CDrawObject>> &members)
{
    (void)members;
}

void CDrawObject::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible)
        return;
    if (!IsComplete())
        DrawPreview(*g);
    else if (IsGhost())
        DrawGhost(*g);
    else
        DrawNormal(*g);
}

void CDrawObject::DrawPreview(Graphics &g)
{
    if (m_points.size() < 2)
        return;
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    const RectF box = RectFromPoints(a, b);
    if (m_brush)
        g.FillRectangle(*m_brush, box);
    // A coordinate of exactly 0 marks a point that was never tracked.
    if (m_pen && m_pen->GetWidth() != 0.0f && a.X != 0.0f && a.Y != 0.0f && b.X != 0.0f && b.Y != 0.0f)
        g.DrawRectangle(*m_pen, box);
    DrawCreationReadouts(g);
}

void CDrawObject::DrawCreationReadouts(Graphics &g) const
{
    if (!settings().ShowDimensions || m_points.size() < 2)
        return;
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    const Font &font = ReadoutFont();
    const float fontSize = font.GetSize();
    const float fontHeight = font.GetHeight(96.0f);
    const float widthX = a.X + ((b.X - a.X) - fontSize * float(m_widthText.size()) / 2) / 2;
    g.DrawString(m_widthText, font, PointF(widthX, b.Y + 1), nullptr, ReadoutBrush());
    const float heightY = a.Y + ((b.Y - a.Y) - fontHeight) / 2;
    g.DrawString(m_heightText, font, PointF(b.X + 1, heightY), nullptr, ReadoutBrush());
}

void CDrawObject::DrawGhost(Graphics &g)
{
    // The outline keeps the pen's own width, dashes and line ends in the ghost colour.
    DrawGhostPath(g, m_path, !HasFlag(ObjectFlags::NoFill) && m_brush, false);
    if (!HasFlag(ObjectFlags::NoOutline) && m_pen && m_pen->GetWidth() != 0.0f) {
        const ARGB own = m_pen->GetColor();
        m_pen->SetColor(m_ghostPen.GetColor());
        g.DrawPath(*m_pen, m_path);
        m_pen->SetColor(own);
    }
}

void CDrawObject::DrawGhostPath(Graphics &g, const Path &path, bool fill, bool outline) const
{
    if (fill)
        g.FillPath(Brush(GhostFillColor), path);
    if (outline)
        g.DrawPath(m_ghostPen, path);
}

void CDrawObject::DrawNormal(Graphics &g)
{
    if (!HasFlag(ObjectFlags::NoFill) && m_brush)
        PaintWithBrush(g, [&] { g.FillPath(*m_brush, m_path); });
    if (!HasFlag(ObjectFlags::NoOutline) && m_pen && m_pen->GetWidth() != 0.0f)
        g.DrawPath(*m_pen, m_path);
    if (!IsSelected())
        return;
    DrawResizeReadouts(g);
    DrawHandles(g);
}

void CDrawObject::DrawResizeReadouts(Graphics &g) const
{
    if (!viewState().PointerPressed || !settings().ShowDimensions || m_currentHandle == 0)
        return;
    const Font &font = ReadoutFont();
    const float fontSize = font.GetSize();
    const float fontHeight = font.GetHeight(96.0f);
    const RectF &b = m_bounds;
    const PointF widthAt(b.X + b.Width / 2 - fontSize / 4 * float(m_widthText.size()), b.Y + b.Height + 1);
    g.DrawString(m_widthText, font, widthAt, nullptr, ReadoutBrush());
    const PointF heightAt(b.X + b.Width + 1, b.Y + b.Height / 2 - fontHeight / 2);
    g.DrawString(m_heightText, font, heightAt, nullptr, ReadoutBrush());
}

void CDrawObject::DrawHandles(Graphics &g)
{
    const std::span<const RectF> squares = HasFlag(ObjectFlags::Reshape) ? GetPointHandleRects() : GetHandleRects();
    if (squares.empty())
        return;
    // Locked objects show inverted handles, so the user sees why a drag does nothing.
    const bool locked = IsLocked();
    const Brush fill(locked ? 0xFFFFFFFF : 0xFF000000);
    const Pen outline(locked ? 0xFF000000 : 0xFFFFFFFF, HandleOutlineWidth);
    g.FillRectangles(fill, squares.data(), int(squares.size()));
    g.DrawRectangles(outline, squares.data(), int(squares.size()));
}

bool CDrawObject::IntersectsRect(RectF rect, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    SetHandle(0);
    if (platform::Region(m_path).IsVisible(rect))
        return true;
    return rect.Contains(m_bounds);
}

bool CDrawObject::HitTest(PointF point, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    SetHandle(0);
    if (m_brush)
        return m_path.IsVisible(point);
    if (!m_pen)
        return false;
    // A widened, centred copy: the tolerance must not change how the object's own pen draws.
    Pen tolerance(*m_pen);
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
    SetHandle(0);
    if (m_brush && m_path.IsVisible(point))
        return m_brush.get();
    return nullptr;
}

bool CDrawObject::HitTestReshape(PointF point, bool select)
{
    if (!m_visible)
        return false;
    SetHandle(0);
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
    SetHandle(0);
    if (HasFlag(ObjectFlags::Reshape)) {
        if (!m_pointHandleRects)
            return false;
        const std::vector<RectF> &squares = *m_pointHandleRects;
        for (size_t i = 0; i < squares.size(); ++i) {
            if (ObjectGeometry::PointInRect(squares[i], point)) {
                SetHandle(int(i + 1) * 16);
                return true;
            }
        }
        return false;
    }
    if (!m_handleRects)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (ObjectGeometry::PointInRect((*m_handleRects)[size_t(i)], point)) {
            SetHandle(i + 1);
            return true;
        }
    }
    return false;
}

CDrawObject::PointF CDrawObject::GetHandlePoint()
{
    if (HasFlag(ObjectFlags::Reshape) && m_currentHandle >= 16) {
        const int index = m_currentHandle / 16 - 1;
        const std::vector<PointF> &points = m_path.Points();
        if (index < int(points.size()))
            return points[size_t(index)];
    }
    const RectF &b = m_bounds;
    if (!m_handleRects)
        return PointF(b.X, b.Y);
    switch (m_currentHandle) {
    case 2:
        return PointF(b.X, b.Y + b.Height);
    case 3:
        return PointF(b.X + b.Width, b.Y + b.Height);
    case 4:
        return PointF(b.X + b.Width, b.Y);
    default:
        return PointF(b.X, b.Y);
    }
}

void CDrawObject::Select(bool selected)
{
    if (!m_visible)
        return;
    if (selected)
        m_flags |= ObjectFlags::Selected;
    else
        m_flags &= ~(ObjectFlags::Selected | ObjectFlags::Reshape);
}

void CDrawObject::SetPlaced(bool placed)
{
    SetFlag(ObjectFlags::Ghost, !placed);
    Select(false);
}

void CDrawObject::SetGrouped(bool grouped)
{
    SetFlag(ObjectFlags::Grouped, grouped);
}

QString CDrawObject::GetTypeName() const
{
    return QStringLiteral("NULL-VOID");
}

void CDrawObject::Rotate(float degrees, const RectF *about)
{
    if (!PrepareRotation(degrees, about))
        return;
    TransformPath(m_workMatrix);
    RefreshBounds();
}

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
    m_angle += degrees;
    if (m_angle >= 360.0f)
        m_angle -= 360.0f;
    else if (m_angle <= -360.0f)
        m_angle += 360.0f;
    SetRotationAbout(m_bounds.GetCenter(), degrees);
    return true;
}

void CDrawObject::SetRotationAbout(PointF c, float degrees)
{
    m_workMatrix.Reset();
    m_workMatrix.Translate(-c.X, -c.Y, MatrixOrderAppend);
    m_workMatrix.Rotate(degrees, MatrixOrderAppend);
    m_workMatrix.Translate(c.X, c.Y, MatrixOrderAppend);
}

void CDrawObject::MoveHandle(PointF delta, const RectF *box, bool flag)
{
    (void)flag;
    if (IsLocked() || IsGhost())
        return;
    const RectF work = box ? *box : m_bounds;
    if (HasFlag(ObjectFlags::Reshape)) {
        if (m_currentHandle >= 16)
            MovePathPoint(m_currentHandle / 16 - 1, delta);
        else
            MoveBy(delta);
    } else if (m_currentHandle >= 1 && m_currentHandle <= 4) {
        ScaleByHandle(delta, work);
    } else {
        MoveBy(delta);
    }
    UpdateResizeReadouts();
}

void CDrawObject::MoveBy(PointF delta)
{
    m_workMatrix.Reset();
    m_workMatrix.Translate(delta.X, delta.Y, MatrixOrderAppend);
    TransformPath(m_workMatrix);
    RefreshBounds();
}

void CDrawObject::MovePathPoint(int index, PointF delta)
{
    std::vector<PointF> points = m_path.Points();
    std::vector<uint8_t> types = m_path.Types();
    if (index < 0 || size_t(index) >= points.size())
        return;
    points[size_t(index)] = points[size_t(index)] + delta;
    m_path = Path(std::move(points), std::move(types), m_path.GetFillMode());
    RefreshBounds();
}

void CDrawObject::ScaleByHandle(PointF d, const RectF &r)
{
    if (m_currentHandle < 1 || m_currentHandle > 4)
        return;
    // The small offsets keep the factors finite for a box without extent.
    const int next = SetCornerDragMatrix(m_currentHandle, d, r, 1.0001f, 0.0001f);
    TransformPath(m_workMatrix);
    RefreshBounds();
    m_currentHandle = next;
}

int CDrawObject::SetCornerDragMatrix(int handle, PointF d, const RectF &r, float unit, float slack)
{
    const int corner = handle >= 1 && handle <= 3 ? handle : 4;
    // The edges that move follow the mouse; the opposite ones stay put.
    const float dx = d.X / (r.Width + slack);
    const float dy = d.Y / (r.Height + slack);
    const bool leftMoves = corner == 1 || corner == 2;
    const bool topMoves = corner == 1 || corner == 4;
    const float sx = leftMoves ? unit - dx : unit + dx;
    const float sy = topMoves ? unit - dy : unit + dy;
    SetScalingAbout(r.GetCenter(), sx, sy);
    m_workMatrix.Translate(d.X / 2, d.Y / 2, MatrixOrderAppend);
    return HandleAfterDrag(corner, d, r);
}

int CDrawObject::HandleAfterDrag(int handle, PointF d, const RectF &box)
{
    const float w = box.Width;
    const float h = box.Height;
    switch (handle) {
    case 1:
        return w < d.X ? 4 : h < d.Y ? 2 : 1;
    case 2:
        return w < d.X ? 3 : h < -d.Y ? 1 : 2;
    case 3:
        return w < -d.X ? 2 : h < -d.Y ? 4 : 3;
    case 4:
        return w < -d.X ? 1 : h < d.Y ? 3 : 4;
    default:
        return handle;
    }
}

void CDrawObject::SetScalingAbout(PointF c, float sx, float sy)
{
    m_workMatrix.Reset();
    m_workMatrix.Translate(-c.X, -c.Y, MatrixOrderAppend);
    m_workMatrix.Scale(sx, sy, MatrixOrderAppend);
    m_workMatrix.Translate(c.X, c.Y, MatrixOrderAppend);
}

void CDrawObject::UpdateResizeReadouts()
{
    if (!IsSelected() || !viewState().PointerPressed || !settings().ShowDimensions || m_currentHandle == 0)
        return;
    m_widthText = FormatLength(m_bounds.Width, LengthModeLabel);
    m_heightText = FormatLength(m_bounds.Height, LengthModeLabel);
}

void CDrawObject::GrowBackIfFlat()
{
    const bool narrow = m_bounds.Width < FlatExtent;
    const bool low = m_bounds.Height < FlatExtent;
    if (!narrow && !low)
        return;
    SetHandle(3);
    MoveHandle(PointF(narrow ? 1.0f : 0.0f, low ? 1.0f : 0.0f), nullptr, true);
}

void CDrawObject::Flip(int sx, int sy, const RectF *about)
{
    if (IsLocked() || IsGhost())
        return;
    SetScalingAbout(about ? about->GetCenter() : m_bounds.GetCenter(), float(sx), float(sy));
    TransformPath(m_workMatrix);
}

void CDrawObject::SetLocked(bool locked)
{
    SetFlag(ObjectFlags::Locked, locked);
}

void CDrawObject::SetHandle(int handle)
{
    m_currentHandle = handle;
}

CDrawObject::RectF CDrawObject::Unbounded()
{
    constexpr float far = 1e30f;
    return RectF(-far, -far, 2 * far, 2 * far);
}

CDrawObject::RectF CDrawObject::PaintedExtent() const
{
    if (!m_visible)
        return RectF();
    // Creation previews and resize read-outs are texts whose size depends on the font and on the
    // unit system; they are drawn only during a gesture, so bounding them tightly buys nothing.
    if (!IsComplete() || (IsSelected() && viewState().PointerPressed && settings().ShowDimensions))
        return Unbounded();
    RectF extent = m_bounds;
    if (m_path.GetPointCount() > 0)
        RectF::Union(extent, extent, m_path.GetBounds());
    float margin = 0.0f;
    if (m_pen && m_pen->GetWidth() > 0.0f)
        margin = PenReach(*m_pen);
    if (IsSelected()) {
        // Corner squares sit outside the bounds, point squares are centred on the path points;
        // their outlines are hair lines.
        margin = std::max(margin, HandleExtent() + HandleOutlineWidth);
    }
    extent.Inflate(margin, margin);
    return extent;
}

float CDrawObject::PenReach(const Pen &pen)
{
    const float width = pen.GetWidth();
    // A mitred join reaches half the width times the miter limit from the path; square and
    // triangle ends stay within that.
    float reach = width / 2 * std::max(pen.GetMiterLimit(), 1.5f);
    // Line-end shapes are scaled by the pen width around the end point and stroked with it.
    for (const CustomLineCap *cap : {pen.GetCustomStartCap(), pen.GetCustomEndCap()}) {
        if (!cap)
            continue;
        float capUnits = 0.0f;
        for (const Path *shape : {cap->GetStrokePath(), cap->GetFillPath()}) {
            if (!shape || shape->GetPointCount() == 0)
                continue;
            const RectF b = shape->GetBounds();
            capUnits = std::max({capUnits, std::fabs(b.GetLeft()), std::fabs(b.GetRight()), std::fabs(b.GetTop()),
                                 std::fabs(b.GetBottom())});
        }
        reach =
            std::max(reach, width * cap->GetWidthScale() * capUnits + width / 2 * std::max(pen.GetMiterLimit(), 1.5f));
    }
    return reach;
}

float CDrawObject::HandleExtent()
{
    return float(settings().HandleSize) / ViewZoom();
}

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

std::span<const CDrawObject::RectF> CDrawObject::GetPointHandleRects()
{
    if (!m_pointHandleRects)
        m_pointHandleRects = std::make_unique<std::vector<RectF>>();
    const float s = HandleExtent();
    const std::vector<PointF> &points = m_path.Points();
    std::vector<RectF> &squares = *m_pointHandleRects;
    squares.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        squares[i] = RectF(points[i].X - s / 2, points[i].Y - s / 2, s, s);
    return squares;
}

void CDrawObject::SetPen(const Pen *pen)
{
    if (HasFlag(ObjectFlags::NoOutline))
        return;
    m_pen = pen ? pen->Clone() : nullptr;
    m_ghostPen.SetWidth(m_pen ? m_pen->GetWidth() : NoPenGhostWidth);
}

void CDrawObject::SetLineCaps(int startKind, int endKind)
{
    if (HasFlag(ObjectFlags::NoOutline))
        return;
    m_startCap = startKind;
    m_endCap = endKind;
    if (m_pen)
        ApplyCapKinds(*m_pen, startKind, endKind);
}

void CDrawObject::SetPenColor(const Pen *fallback, ARGB color)
{
    if (HasFlag(ObjectFlags::NoOutline))
        return;
    if (m_pen)
        m_pen->SetColor(color);
    else if (fallback)
        m_pen = fallback->Clone();
}

void CDrawObject::SetPenStyle(const Pen *pen)
{
    if (HasFlag(ObjectFlags::NoOutline) || !pen)
        return;
    if (m_pen) {
        m_pen->SetWidth(pen->GetWidth());
        m_pen->SetDashStyle(pen->GetDashStyle());
    } else {
        m_pen = pen->Clone();
    }
    m_ghostPen.SetWidth(m_pen->GetWidth());
    m_ghostPen.SetDashStyle(m_pen->GetDashStyle());
}

void CDrawObject::SetBrush(const Brush *brush)
{
    if (HasFlag(ObjectFlags::NoFill))
        return;
    // A brush that paints nothing is no brush: it must neither hit-test as a fill nor be stored.
    m_brush = brush && brush->GetType() != BrushTypeNone ? brush->Clone() : nullptr;
}

void CDrawObject::SetFont(const Font *font, bool vertical)
{
    if (HasFlag(ObjectFlags::NoFont))
        return;
    // A kind with a font always holds one: the record has no form for a missing font.
    if (font)
        m_font = font->Clone();
    SetFlag(ObjectFlags::VerticalText, vertical);
}

void CDrawObject::SetTextAlignment(int alignment)
{
    if (HasFlag(ObjectFlags::NoFont))
        return;
    m_textAlignment = alignment;
}

void CDrawObject::RefreshBounds()
{
    m_bounds = ObjectGeometry::RefreshedBounds(m_bounds, m_path.GetBounds());
}

void CDrawObject::AlignTextureToBounds()
{
    if (m_brush && m_brush->GetType() == BrushTypeTextureFill)
        m_brush->SetTransformOffset(m_bounds.X, m_bounds.Y);
}

void CDrawObject::PaintWithBrush(Graphics &g, const std::function<void()> &paint)
{
    if (!m_brush || m_brush->GetType() != BrushTypeTextureFill) {
        paint();
        return;
    }
    const SmoothingMode smoothing = g.GetSmoothingMode();
    g.SetSmoothingMode(SmoothingModeHighSpeed);
    RefreshBounds();
    AlignTextureToBounds();
    paint();
    g.SetSmoothingMode(smoothing);
}

void CDrawObject::SetKindFlags(quint32 kindFlags)
{
    m_flags = (m_flags & ~ObjectFlags::KindMask) | (kindFlags & ObjectFlags::KindMask);
    if (HasFlag(ObjectFlags::NoOutline))
        m_pen.reset();
    if (HasFlag(ObjectFlags::NoFill))
        m_brush.reset();
}

void CDrawObject::SetFlag(quint32 flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~flag;
}

void CDrawObject::TransformPath(const Matrix &matrix)
{
    m_path.Transform(matrix);
}

void CDrawObject::CloneBaseInto(CDrawObject &target, unsigned extras) const
{
    constexpr quint32 always = ObjectFlags::Complete | ObjectFlags::Grouped;
    target.m_angle = m_angle;
    target.m_widthText = m_widthText;
    target.m_heightText = m_heightText;
    target.m_pointCount = m_pointCount;
    target.m_flags = (target.m_flags & ~always) | (m_flags & always);
    target.m_path.AddPath(m_path, false);
    target.m_bounds = m_bounds;
    if (extras & CloneLockAndSelect) {
        constexpr quint32 lockSelect = ObjectFlags::Locked | ObjectFlags::Selected;
        target.m_flags = (target.m_flags & ~lockSelect) | (m_flags & lockSelect);
    }
    if (extras & ClonePoints)
        target.m_points = m_points;
    if (extras & CloneHandle)
        target.m_currentHandle = m_currentHandle;
    if (extras & CloneCaps) {
        target.m_startCap = m_startCap;
        target.m_endCap = m_endCap;
    }
}

std::unique_ptr<CDrawObject> CDrawObject::ExactCopy() const
{
    std::unique_ptr<CDrawObject> copy = Clone();
    if (copy)
        CompleteExactCopy(*copy);
    return copy;
}

void CDrawObject::CompleteExactCopy(CDrawObject &copy) const
{
    copy.m_flags = m_flags;
    copy.m_startCap = m_startCap;
    copy.m_endCap = m_endCap;
    copy.m_textAlignment = m_textAlignment;
    copy.m_angle = m_angle;
    copy.m_layer = m_layer;
    copy.m_name = m_name;
    copy.m_widthText = m_widthText;
    copy.m_heightText = m_heightText;
    copy.m_points = m_points;
    copy.m_pointCount = m_pointCount;
    copy.m_currentHandle = m_currentHandle;
    copy.m_visible = m_visible;
}

bool CDrawObject::Save(CFile *file)
{
    if (!file)
        return false;
    // Selection and reshape mode belong to the session, not to the drawing.
    m_flags &= ~(ObjectFlags::Selected | ObjectFlags::Reshape);
    constexpr quint32 storedBits = 0x3FF;
    if (!file->WriteUInt32(m_flags & storedBits) || !file->WriteInt32(m_startCap) || !file->WriteInt32(m_endCap) ||
        !file->WriteInt32(m_textAlignment) || !file->WriteFloat(m_angle) || !file->WriteInt32(m_layer) ||
        !ObjectRecord::WriteCountedString(*file, m_name))
        return false;
    if (!HasFlag(ObjectFlags::NoFill) && !ObjectRecord::WriteBrush(*file, m_brush.get(), file->version()))
        return false;
    if (!HasFlag(ObjectFlags::NoOutline)) {
        if (!ObjectRecord::WritePen(*file, m_pen.get()))
            return false;
        if (m_pen && (!file->WriteInt32(m_startCap) || !file->WriteInt32(m_endCap)))
            return false;
    }
    if (!HasFlag(ObjectFlags::NoFont)) {
        // Without a font the record could not be read back; refuse rather than write it.
        if (!m_font || !ObjectRecord::WriteFont(*file, *m_font) || !file->WriteInt32(m_textAlignment))
            return false;
    }
    return true;
}

bool CDrawObject::Load(CFile *file)
{
    if (!file)
        return false;
    quint32 flags = 0;
    if (!file->ReadUInt32(flags) || !file->ReadInt32(m_startCap) || !file->ReadInt32(m_endCap) ||
        !file->ReadInt32(m_textAlignment) || !file->ReadFloat(m_angle) || !file->ReadInt32(m_layer))
        return false;
    m_flags = flags;
    if (!ObjectRecord::ReadCountedString(*file, m_name))
        return false;
    if (!HasFlag(ObjectFlags::NoFill) && !ObjectRecord::ReadBrush(*file, m_brush, file->version()))
        return false;
    if (!HasFlag(ObjectFlags::NoOutline)) {
        if (!ObjectRecord::ReadPen(*file, m_pen))
            return false;
        if (m_pen) {
            if (!file->ReadInt32(m_startCap) || !file->ReadInt32(m_endCap))
                return false;
            ApplyCapKinds(*m_pen, m_startCap, m_endCap);
        }
        m_ghostPen.SetWidth(m_pen ? m_pen->GetWidth() : NoPenGhostWidth);
    }
    if (!HasFlag(ObjectFlags::NoFont)) {
        if (!ObjectRecord::ReadFont(*file, m_font) || !file->ReadInt32(m_textAlignment))
            return false;
    }
    return true;
}

bool CDrawObject::SavePathRecord(CFile &file) const
{
    return ObjectRecord::WritePath(file, m_path);
}

bool CDrawObject::LoadPathRecord(CFile &file)
{
    if (!ObjectRecord::ReadPath(file, m_path))
        return false;
    RefreshBounds();
    AlignTextureToBounds();
    return true;
}

bool CDrawObject::SaveTwoPoints(CFile &file) const
{
    const PointF a = m_points.size() > 0 ? m_points[0] : PointF();
    const PointF b = m_points.size() > 1 ? m_points[1] : PointF();
    return file.WriteFloat(a.X) && file.WriteFloat(a.Y) && file.WriteFloat(b.X) && file.WriteFloat(b.Y);
}

bool CDrawObject::LoadTwoPoints(CFile &file)
{
    PointF a, b;
    if (!file.ReadFloat(a.X) || !file.ReadFloat(a.Y) || !file.ReadFloat(b.X) || !file.ReadFloat(b.Y))
        return false;
    if (m_points.size() < 2)
        m_points.resize(2);
    m_points[0] = a;
    m_points[1] = b;
    return true;
}
