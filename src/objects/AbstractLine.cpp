#include "objects/AbstractLine.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "measure/UnitUtils.h"
#include "objects/CapTable.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectPaintCache.h"
#include "objects/PropertiesForms.h"
#include "platform/File.h"
#include "platform/Graphics.h"

#include <cmath>
#include <unordered_map>

using namespace platform;

namespace
{
constexpr float HitToleranceWidth = 3.0f;
constexpr float Flatness = 0.25f;
constexpr float Pi = 3.1415927f;
constexpr ARGB GhostLabelColor = 0xFFD0D0D0;
constexpr ARGB LabelBoxColor = 0xFFFFFFFF;
// While dragging, the bounds grow by this many pen widths so the caps are repainted too.
constexpr float CapMargin = 4.4f;

// Bounds of the glyph outlines of a label at the origin. Outlining text is costly and every
// repaint asks for the labels' extents, while drawings repeat the same few lengths: the answers
// are kept, and forgotten wholesale when too many pile up.
RectF inkBounds(const QString &text, const Font &font)
{
    struct Key {
        QString text;
        QString family;
        float size;
        int style;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const
        {
            return qHash(k.text) ^ (qHash(k.family) * 31u) ^ qHash(k.size) ^ size_t(k.style);
        }
    };
    static std::unordered_map<Key, RectF, KeyHash> cache;
    constexpr size_t CacheLimit = 4096;
    Key key{text, font.GetFamily(), font.GetSize(), font.GetStyle()};
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    Path ink;
    ink.AddString(text, font.GetFamily(), font.GetStyle(), font.GetSize(), PointF(0, 0), nullptr);
    if (cache.size() >= CacheLimit)
        cache.clear();
    return cache.emplace(std::move(key), ink.GetBounds()).first->second;
}

PointF midpoint(PointF a, PointF b)
{
    return PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2);
}

struct LabelPlace {
    RectF box;
    PointF textOrigin;
};

// The white box of a length label centred between a and b, sized to the ink of the text rather
// than to the font's line height, and where the text goes for its ink to fall inside the box.
LabelPlace placeLabel(const QString &text, const Font &face, PointF a, PointF b)
{
    const RectF ib = inkBounds(text, face);
    const float x = ((b.X - a.X) - ib.Width) / 2 + a.X;
    const float y = ((b.Y - a.Y) - ib.Height) / 2 + a.Y;
    // The text starts one unit right of its box.
    return {RectF(x, y, ib.Width, ib.Height), PointF(x - ib.X + 1, y - ib.Y)};
}
} // namespace

CAbstractLine::CAbstractLine(const Pen *pen, const Brush *brush) : CDrawObject(pen, brush) {}

void CAbstractLine::EnsureTwoPoints()
{
    if (m_points.size() < 2)
        m_points.resize(2);
}

float CAbstractLine::PenWidth() const
{
    return m_pen ? m_pen->GetWidth() : 0.0f;
}

float CAbstractLine::Direction() const
{
    return m_points.size() < 2 ? 0.0f : DirectionOf(Start(), End());
}

float CAbstractLine::DirectionOf(PointF start, PointF end)
{
    const float dx = end.X - start.X;
    const float dy = end.Y - start.Y;
    // A line without length has no direction; 0 keeps the stored angle a number.
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f;
    float degrees = std::atan(dy / dx) * 180.0f / Pi;
    if (degrees < 0.0f)
        degrees += 180.0f;
    return degrees;
}

float CAbstractLine::Length() const
{
    if (m_points.size() < 2)
        return 0.0f;
    const float dx = End().X - Start().X;
    const float dy = End().Y - Start().Y;
    return std::sqrt(dx * dx + dy * dy);
}

QString CAbstractLine::DirectionReadout(float direction)
{
    return QStringLiteral(", %1 %2").arg(int(direction)).arg(DegreeName());
}

QString CAbstractLine::AngleReadout() const
{
    return DirectionReadout(Direction());
}

Brush CAbstractLine::PlacedLabelBrush() const
{
    return ReadoutBrush();
}

Pen CAbstractLine::ToleranceWidenedPen() const
{
    return Pen(0xFF000000, HitToleranceWidth + PenWidth());
}

void CAbstractLine::RebuildShape()
{
    Rebuild(ToleranceWidenedPen());
}

void CAbstractLine::Rebuild(const Pen &widening)
{
    EnsureTwoPoints();
    WidenSegment(m_path, Start(), End(), widening);
    RefreshBounds();
}

void CAbstractLine::WidenSegment(Path &path, PointF a, PointF b, const Pen &widening)
{
    path.Reset();
    path.AddLine(a, b);
    path.Widen(widening, nullptr, Flatness);
}

bool CAbstractLine::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    EnsureTwoPoints();
    m_points.resize(2);
    m_pointCount = 2;
    FinishShape();
    return CompleteIfNotEmpty();
}

void CAbstractLine::FinishShape()
{
    Rebuild(Pen(0xFF000000, PenWidth() + 2.0f));
}

void CAbstractLine::TrackPoint(PointF point)
{
    NoteChange();
    CDrawObject::TrackPoint(point);
    EnsureTwoPoints();
    InflateTrackedBounds();
    UpdateTrackReadouts(point);
}

void CAbstractLine::InflateTrackedBounds()
{
    m_bounds.Inflate(CapMargin * PenWidth(), CapMargin * PenWidth());
}

void CAbstractLine::UpdateTrackReadouts(PointF point)
{
    if (!settings().ShowDimensions)
        return;
    Side().widthText = FormatLength(Length(), LengthModeLabel);
    Side().heightText = AngleReadout();
    RectF label;
    if (IsDimension()) {
        const float fontSize = m_font ? m_font->GetSize() : ReadoutFont().GetSize();
        const float fontHeight = m_font ? m_font->GetHeight(96.0f) : ReadoutFont().GetHeight(96.0f);
        const PointF m = midpoint(Start(), End());
        const float chars = float(GetWidthText().size());
        label = RectF(m.X - fontSize * chars / 4, m.Y - fontHeight / 2, fontSize * chars / 2, fontHeight);
    } else {
        const float chars = float(GetWidthText().size() + GetHeightText().size());
        label = RectF(point.X, point.Y, 8.0f * chars / ViewZoom(), 12.0f / ViewZoom());
    }
    RectF::Union(m_bounds, m_bounds, label);
}

void CAbstractLine::ApplyArrowHeadSetting()
{
    const bool outlined = settings().OutlineArrowHeads != 0;
    const int start = CapTable::KindForOutlineSetting(m_startCap, outlined);
    const int end = CapTable::KindForOutlineSetting(m_endCap, outlined);
    if (start != m_startCap || end != m_endCap)
        SetLineCaps(start, end);
}

void CAbstractLine::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    EnsureTwoPoints();
    if (FollowsArrowHeadSetting())
        ApplyArrowHeadSetting();
    if (!IsComplete())
        DrawPreview(*g);
    else if (IsGhost())
        DrawGhost(*g);
    else
        DrawPlaced(*g, mode);
}

void CAbstractLine::DrawPreview(Graphics &g)
{
    if (m_pen)
        g.DrawLine(*m_pen, Start(), End());
    if (IsDimension())
        DrawLabel(g, m_brush ? *m_brush : ReadoutBrush());
    else if (settings().ShowDimensions)
        DrawReadoutAtMiddle(g);
}

void CAbstractLine::DrawGhost(Graphics &g)
{
    if (m_pen) {
        const ARGB own = m_pen->GetColor();
        m_pen->SetColor(m_ghostPen.GetColor());
        g.DrawLine(*m_pen, Start(), End());
        m_pen->SetColor(own);
    }
    if (IsDimension()) {
        Side().widthText = FormatLength(Length(), LengthModeLabel);
        DrawLabel(g, Brush(GhostLabelColor));
    }
}

const Path &CAbstractLine::Segment() const
{
    // The path Graphics::DrawLine strokes, kept with its Qt form while the ends stay.
    Path &segment = PaintCache().segment;
    const std::span<const PointF> ends = segment.Points();
    if (ends.size() != 2 || ends[0] != Start() || ends[1] != End()) {
        segment.Reset();
        segment.AddLine(Start(), End());
    }
    return segment;
}

void CAbstractLine::DrawPlaced(Graphics &g, int mode)
{
    if (m_pen)
        g.DrawPath(*m_pen, Segment());
    if (IsDimension()) {
        if (mode != DrawMode::WithoutLabels) {
            Side().widthText = FormatLength(Length(), LengthModeLabel);
            DrawLabel(g, PlacedLabelBrush());
        }
    }
    DrawSelectionMarks(g);
}

void CAbstractLine::DrawSelectionMarks(Graphics &g)
{
    if (!IsSelected())
        return;
    // Dimension lines show their length on their label instead.
    if (!IsDimension() && viewState().PointerPressed && settings().ShowDimensions && m_currentHandle != HandleId::None)
        DrawReadoutAtMiddle(g);
    DrawHandles(g);
}

void CAbstractLine::DrawReadoutAtMiddle(Graphics &g) const
{
    const QString text = ReadoutShowsAngle() ? GetWidthText() + GetHeightText() : GetWidthText();
    g.DrawString(text, ReadoutFont(), midpoint(Start(), End()), nullptr, ReadoutBrush());
}

void CAbstractLine::DrawLabel(Graphics &g, const Brush &textBrush) const
{
    DrawLengthLabel(g, GetWidthText(), m_font.get(), Start(), End(), textBrush, &PaintCache().label);
}

void CAbstractLine::DrawLengthLabel(Graphics &g, const QString &text, const Font *font, PointF a, PointF b,
                                    const Brush &textBrush, TextCache *cache)
{
    // Without read-outs a line being drawn has no text yet, and an empty box would leave a dot.
    if (text.isEmpty())
        return;
    const Font &face = font ? *font : ReadoutFont();
    const LabelPlace place = placeLabel(text, face, a, b);
    g.FillRectangle(Brush(LabelBoxColor), place.box);
    const RectF origin(place.textOrigin.X, place.textOrigin.Y, 0, 0);
    if (cache)
        g.DrawString(text, face, origin, nullptr, textBrush, *cache);
    else
        g.DrawString(text, face, origin, nullptr, textBrush);
}

CDrawObject::RectF CAbstractLine::LengthLabelExtent(const QString &text, const Font *font, PointF a, PointF b)
{
    if (text.isEmpty())
        return RectF();
    const RectF box = placeLabel(text, font ? *font : ReadoutFont(), a, b).box;
    // The ink reaches one unit past the box on the right.
    return RectF(box.X, box.Y, box.Width + 1, box.Height);
}

CDrawObject::RectF CAbstractLine::PaintedExtent() const
{
    RectF extent = CDrawObject::PaintedExtent();
    if (!IsDimension() || !m_visible || !IsComplete() || m_points.size() < 2)
        return extent;
    // Placed and ghost dimension lines print their current length whenever they are drawn.
    const RectF label = LengthLabelExtent(FormatLength(Length(), LengthModeLabel), m_font.get(), Start(), End());
    if (!label.IsEmptyArea())
        RectF::Union(extent, extent, label);
    return extent;
}

bool CAbstractLine::HitTest(PointF point, int mode)
{
    (void)mode;
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    // The label's text colour is a brush too, but a line is picked on its outline only.
    if (!m_pen)
        return false;
    // The tolerance stroke along the widened outline reaches exactly to the middle of the line,
    // where rounding can open a seam; the widened area itself closes it.
    if (m_path.IsVisible(point))
        return true;
    Pen tolerance(*m_pen);
    tolerance.SetWidth(m_pen->GetWidth() + HitToleranceWidth);
    tolerance.SetAlignment(PenAlignmentCenter);
    return m_path.IsOutlineVisible(point, tolerance);
}

bool CAbstractLine::HitTestReshape(PointF point, bool select)
{
    (void)point;
    (void)select;
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    SetFlag(ObjectFlags::Reshape, false);
    return false;
}

std::span<const CDrawObject::RectF> CAbstractLine::GetHandleRects()
{
    RefreshBounds();
    EnsureTwoPoints();
    const float s = HandleExtent();
    // Made at the first paint of a selected line: most lines of a drawing never need them.
    if (!m_handleRects)
        m_handleRects = std::make_unique<std::array<RectF, 4>>();
    std::array<RectF, 4> &squares = *m_handleRects;
    squares[0] = RectF(Start().X - s / 2, Start().Y - s / 2, s, s);
    squares[1] = RectF(End().X - s / 2, End().Y - s / 2, s, s);
    return std::span<const RectF>(squares.data(), 2);
}

bool CAbstractLine::HitTestHandle(PointF point)
{
    if (!m_visible)
        return false;
    SetHandle(HandleId::None);
    // Until the squares are first placed they are empty ones at the origin.
    static const std::array<RectF, 4> unplaced{};
    const std::array<RectF, 4> &squares = m_handleRects ? *m_handleRects : unplaced;
    if (ObjectGeometry::PointInRect(squares[0], point))
        SetHandle(HandleId::LineStart);
    else if (ObjectGeometry::PointInRect(squares[1], point))
        SetHandle(HandleId::LineEnd);
    return m_currentHandle != HandleId::None;
}

void CAbstractLine::SetHandle(int handle)
{
    CDrawObject::SetHandle(handle);
    // A press on an end may paint before the first move does.
    UpdateDragReadouts();
}

CDrawObject::PointF CAbstractLine::GetHandlePoint()
{
    EnsureTwoPoints();
    return m_currentHandle == HandleId::LineEnd ? End() : Start();
}

void CAbstractLine::MoveHandle(PointF delta, const RectF *box, bool flag)
{
    NoteChange();
    (void)flag;
    if (!TakeWorkBox(box))
        return;
    EnsureTwoPoints();
    const RectF work = m_bounds;
    const bool grouped = HasFlag(ObjectFlags::Grouped);
    if (m_currentHandle == HandleId::LineStart && !grouped)
        m_points[0] = Start() + delta;
    else if (m_currentHandle == HandleId::LineEnd && !grouped)
        m_points[1] = End() + delta;
    else if (HandleId::IsCorner(m_currentHandle))
        ScaleEnds(delta, work);
    else
        m_points[0] = Start() + delta, m_points[1] = End() + delta;
    RebuildShape();
    UpdateDragReadouts();
}

void CAbstractLine::UpdateDragReadouts()
{
    // Kept current whenever an end is held, whatever moved it, so that the read-out painted then
    // never shows a length from before. Moving the whole line changes neither number.
    if (IsDimension() || m_currentHandle == HandleId::None)
        return;
    Side().widthText = FormatLength(Length(), LengthModeLabel);
    Side().heightText = DirectionReadout(Direction());
}

void CAbstractLine::ScaleEnds(PointF d, const RectF &r)
{
    // As a box corner is dragged, but without the guard against a box of no extent: a group
    // hands its members a box that always has one.
    const int next = SetCornerDragMatrix(m_currentHandle, d, r, 1.00001f, 0.0f);
    WorkMatrix().TransformPoints(m_points.data(), 2);
    m_currentHandle = next;
}

void CAbstractLine::TransformEnds(const Matrix &matrix)
{
    EnsureTwoPoints();
    matrix.TransformPoints(m_points.data(), 2);
    RebuildShape();
}

void CAbstractLine::Rotate(float degrees, const RectF *about)
{
    NoteChange();
    if (!PrepareRotation(degrees, about))
        return;
    TransformEnds(WorkMatrix());
}

void CAbstractLine::Flip(int sx, int sy, const RectF *about)
{
    NoteChange();
    if (!TakeWorkBox(about))
        return;
    SetScalingAbout(m_bounds.GetCenter(), float(sx), float(sy));
    TransformEnds(WorkMatrix());
}

void CAbstractLine::ShowProperties()
{
    ShowLineProperties(*this, GetTypeName());
}

void CAbstractLine::CloneLineInto(CAbstractLine &target) const
{
    // The bounds come along: undo snapshots and pasted copies are clones, and a copy without bounds
    // would be left out of repaints and caught by marquees around the origin until it next moved.
    CloneBaseInto(target, CloneLockAndSelect | ClonePoints | CloneCaps);
    target.m_points.resize(2);
}

bool CAbstractLine::Save(CFile *file) const
{
    return CDrawObject::Save(file) && file && SaveTwoPoints(*file);
}

bool CAbstractLine::Load(CFile *file)
{
    NoteChange();
    if (!CDrawObject::Load(file) || !file || !LoadTwoPoints(*file))
        return false;
    m_pointCount = 2;
    Rebuild(Pen(0xFF000000, HitToleranceWidth));
    return true;
}
