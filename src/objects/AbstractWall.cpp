/*
 * Implements the wall kind of line: the pen with the wall-end caps strokes a band along the two
 * points, and an optional dimension line runs parallel to it at a set distance with the formatted
 * length on a label. Defaults for the side and distance come from the settings. Edits of the ends,
 * pen or loaded fields end by rebuilding the band through RebuildShape. Save and Load write and
 * read the same field order, and SaveMore and LoadMore let derived kinds add fields after it.
 */
#include "objects/AbstractWall.h"

#include "core/Settings.h"
#include "measure/UnitUtils.h"
#include "objects/CapTable.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectPaintCache.h"
#include "platform/File.h"
#include "platform/Graphics.h"

#include <cmath>

using namespace platform;

namespace
{
constexpr ARGB GhostLabelColor = 0xFFD0D0D0;

// Built once and shared by every wall: a thin black pen with a triangle cap at each end of the
// dimension line.
const Pen &dimensionPen()
{
    static const Pen pen = [] {
        Pen p(0xFF000000, 0.75f);
        ApplyCapKinds(p, CapTable::Triangle, CapTable::Triangle);
        return p;
    }();
    return pen;
}
} // namespace

CAbstractWall::CAbstractWall() : CAbstractLine(nullptr, nullptr)
{
    SetKindFlags(0);
    // The settings flag picks the default side of the dimension line: 1 means below or right.
    m_dimensionBelowRight = settings().WallAboveRight_BelowLeft ? 1 : 0;
    m_dimensionDistance = settings().WallDistance;
    m_font = std::make_unique<Font>();
}

CAbstractWall::CAbstractWall(const Pen *pen, const Brush *brush, const Font *font, int wallEnd, bool belowRight)
    : CAbstractLine(pen, brush)
{
    SetKindFlags(0);
    m_wallEnd = wallEnd;
    m_dimensionBelowRight = belowRight ? 1 : 0;
    m_dimensionDistance = settings().WallDistance;
    // Every wall carries a font: the record has no form without one.
    m_font = font ? font->Clone() : std::make_unique<Font>();
    if (m_pen)
        m_pen->SetDashStyle(DashStyleSolid);
    ApplyWallEnd();
}

void CAbstractWall::ApplyWallEnd()
{
    // Values outside 0..3 come only from files; they reach the pen as they are.
    if (m_pen)
        m_pen->SetLineCap(LineCap(m_wallEnd), LineCap(m_wallEnd), DashCapFlat);
}

CDrawObject::Pen CAbstractWall::WallStroke(float width) const
{
    // Without a pen the stroke is plain black, given the wall-end caps here; with a pen its caps
    // are already set. The width passed in overrides either.
    Pen stroke = m_pen ? *m_pen : Pen(0xFF000000, width);
    if (!m_pen)
        stroke.SetLineCap(LineCap(m_wallEnd), LineCap(m_wallEnd), DashCapFlat);
    stroke.SetWidth(width);
    return stroke;
}

void CAbstractWall::FinishShape()
{
    RebuildShape();
    // Kinds that keep the direction as their angle take it only after the band is built.
    if (KeepsDirectionAsAngle())
        m_angle = Direction();
}

bool CAbstractWall::SetEnds(PointF start, PointF end)
{
    NoteChange();
    EnsureTwoPoints();
    m_points[0] = start;
    m_points[1] = end;
    // Clearing Complete lets FinishCreate run again over the new ends; its result is returned.
    SetFlag(ObjectFlags::Complete, false);
    return FinishCreate(false);
}

void CAbstractWall::SetLineCaps(int startKind, int endKind)
{
    NoteChange();
    (void)startKind;
    (void)endKind;
}

void CAbstractWall::SetPenStyle(const Pen *pen)
{
    NoteChange();
    CAbstractLine::SetPenStyle(pen);
    ApplyWallEnd();
    // The band is the pen's stroke: a new width or dash changes what is drawn and its bounds.
    if (IsComplete())
        RebuildShape();
}

bool CAbstractWall::DimensionLine(PointF *from, PointF *to) const
{
    if (m_points.size() < 2)
        return false;
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    const float length = std::hypot(b.X - a.X, b.Y - a.Y);
    // A wall without length (or with a NaN length) has no direction to offset from, so no
    // dimension line is drawn.
    if (!(length > 0.0f))
        return false;
    // The wall's direction scaled to the distance, turned so that "below/right" is below a wall
    // drawn either way and right of one drawn downwards.
    const float r = length / m_dimensionDistance;
    float u = (b.X - a.X) / r;
    float v = (b.Y - a.Y) / r;
    // Worked case with distance 10: a=(0,0), b=(100,0) gives r=10, u=10, v=0, flipped to u=-10, so
    // the below/right side yields from=(0,10), below the wall. Drawn from (100,0) to (0,0) there
    // is no flip, and the same side yields (100,10), again below; a wall from (0,0) down to
    // (0,100) yields (10,0), to its right.
    if (b.X > a.X)
        u = -u, v = -v;
    if (m_dimensionBelowRight) {
        *from = PointF(a.X + v, a.Y - u);
        *to = PointF(b.X + v, b.Y - u);
    } else {
        *from = PointF(a.X - v, a.Y + u);
        *to = PointF(b.X - v, b.Y + u);
    }
    return true;
}

void CAbstractWall::DrawWallDimension(Graphics &g, bool ghost)
{
    if (!m_showDimension)
        return;
    PointF from, to;
    if (!DimensionLine(&from, &to))
        return;
    // The label text is stored on the side record first, and the label then reads it back through
    // GetWidthText.
    Side().widthText = FormatLength(Length(), LengthModeLabel);
    g.DrawLine(dimensionPen(), from, to);
    DrawLengthLabel(g, GetWidthText(), m_font.get(), from, to, Brush(ghost ? GhostLabelColor : 0xFF000000),
                    &PaintCache().label);
}

CDrawObject::RectF CAbstractWall::PaintedExtent() const
{
    RectF extent = CAbstractLine::PaintedExtent();
    PointF from, to;
    // Only a visible, complete wall whose dimension line can be formed adds the line and label to
    // what the base paints.
    if (!m_showDimension || !m_visible || !IsComplete() || !DimensionLine(&from, &to))
        return extent;
    RectF line = ObjectGeometry::RectFromPoints(from, to);
    // The line's box is grown by the dimension pen's reach so its caps are covered.
    const float reach = PenReach(dimensionPen());
    line.Inflate(reach, reach);
    RectF::Union(extent, extent, line);
    const RectF label = LengthLabelExtent(FormatLength(Length(), LengthModeLabel), m_font.get(), from, to);
    if (!label.IsEmptyArea())
        RectF::Union(extent, extent, label);
    return extent;
}

void CAbstractWall::CloneWallInto(CAbstractWall &target) const
{
    CloneLineInto(target);
    // Pen and ghost-pen widths are copied after the line clone, then the target's caps are set
    // from the copied wall end.
    if (m_pen && target.m_pen)
        target.m_pen->SetWidth(m_pen->GetWidth());
    target.m_ghostPen.SetWidth(m_ghostPen.GetWidth());
    // Undo snapshots and pasted copies are clones: every stored field comes along.
    target.m_wallEnd = m_wallEnd;
    target.m_showDimension = m_showDimension;
    target.m_dimensionBelowRight = m_dimensionBelowRight;
    target.m_dimensionDistance = m_dimensionDistance;
    target.ApplyWallEnd();
}

bool CAbstractWall::Save(CFile *file) const
{
    // Load reads these fields in this same order, so the two must change together.
    return CDrawObject::Save(file) && file && SaveTwoPoints(*file) && file->WriteInt32(m_wallEnd) &&
           file->WriteUInt8(m_showDimension) && file->WriteUInt8(m_dimensionBelowRight) &&
           file->WriteFloat(m_dimensionDistance) && SaveMore(*file);
}

bool CAbstractWall::Load(CFile *file)
{
    NoteChange();
    if (!CDrawObject::Load(file) || !file || !LoadTwoPoints(*file) || !file->ReadInt32(m_wallEnd) ||
        !file->ReadUInt8(m_showDimension) || !file->ReadUInt8(m_dimensionBelowRight) ||
        !file->ReadFloat(m_dimensionDistance) || !LoadMore(*file))
        return false;
    // Loaded fields are not applied by reading them, so the point count, caps and band are set up
    // again here.
    m_pointCount = 2;
    ApplyWallEnd();
    RebuildShape();
    return true;
}

bool CAbstractWall::SaveMore(CFile &file) const
{
    (void)file;
    return true;
}

bool CAbstractWall::LoadMore(CFile &file)
{
    (void)file;
    return true;
}
