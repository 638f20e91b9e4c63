#include "objects/DrawObject.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "objects/ObjectGeometry.h"
#include "platform/CustomLineCap.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace platform;
using ObjectGeometry::RectFromPoints;

namespace
{
constexpr ARGB GhostFillColor = 0xFFD0D0D0;
constexpr float HandleOutlineWidth = 0.01f;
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

const CDrawObject::Brush &CDrawObject::ReadoutBrush()
{
    static const Brush brush(0xFF000000);
    return brush;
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
    const float widthX = a.X + ((b.X - a.X) - fontSize * float(GetWidthText().size()) / 2) / 2;
    g.DrawString(GetWidthText(), font, PointF(widthX, b.Y + 1), nullptr, ReadoutBrush());
    const float heightY = a.Y + ((b.Y - a.Y) - fontHeight) / 2;
    g.DrawString(GetHeightText(), font, PointF(b.X + 1, heightY), nullptr, ReadoutBrush());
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
    if (!viewState().PointerPressed || !settings().ShowDimensions || m_currentHandle == HandleId::None)
        return;
    const Font &font = ReadoutFont();
    const float fontSize = font.GetSize();
    const float fontHeight = font.GetHeight(96.0f);
    const RectF &b = m_bounds;
    const PointF widthAt(b.X + b.Width / 2 - fontSize / 4 * float(GetWidthText().size()), b.Y + b.Height + 1);
    g.DrawString(GetWidthText(), font, widthAt, nullptr, ReadoutBrush());
    const PointF heightAt(b.X + b.Width + 1, b.Y + b.Height / 2 - fontHeight / 2);
    g.DrawString(GetHeightText(), font, heightAt, nullptr, ReadoutBrush());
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
