/*
 * Implements the studs object. Its outline path comes from the dragged box, and its stud path
 * comes from StudLayout. Creation and the creation preview use InBox over a box. Later changes to
 * the outline (rotate, flip, reshape, load) rebuild the studs with Lay over the outline. A plain
 * move only translates the stud path. The record is the rectangle's, followed by height, width,
 * spacing and design; the stud path itself is never stored.
 */
#include "objects/Blinds.h"

#include "core/StringTable.h"
#include "platform/File.h"
#include "measure/UnitUtils.h"
#include "objects/ObjectGeometry.h"
#include "objects/StudSettings.h"
#include "platform/Graphics.h"

#include <algorithm>

using namespace platform;

CBlinds::CBlinds()
{
    SetKindFlags(ObjectFlags::NoFont);
}

CBlinds::CBlinds(const Pen *pen, const Brush *brush) : CRectangle(pen, brush)
{
    SetKindFlags(ObjectFlags::NoFont);
}

QString CBlinds::GetTypeName() const
{
    return LoadString(IDS_TYPE_STUDS);
}

void CBlinds::SetStudValues(int design, int width, int height, int spacing)
{
    NoteChange();
    m_design = design;
    m_studWidth = width;
    m_studHeight = height;
    m_spacing = spacing;
}

void CBlinds::CloneStudsInto(CBlinds &copy) const
{
    CloneShapeInto(copy);
    copy.SetStudValues(m_design, m_studWidth, m_studHeight, m_spacing);
}

std::unique_ptr<CDrawObject> CBlinds::Clone() const
{
    auto copy = std::make_unique<CBlinds>(m_pen.get(), m_brush.get());
    CloneStudsInto(*copy);
    // The copy's studs are laid out again from its outline rather than copied.
    copy->LayoutStuds();
    return copy;
}

void CBlinds::AddPoint(PointF point)
{
    NoteChange();
    const StudSettings &s = studSettings();
    // Each added point copies the stud settings current at that moment.
    SetStudValues(s.design, s.width, s.height, s.spacing);
    CRectangle::AddPoint(point);
}

StudLayout::Sizes CBlinds::PixelSizes() const
{
    // A scale below 1 is treated as 1, which keeps the division defined. At scale 50, a stored 600
    // becomes 12 pixels; at scale 1000 it becomes 0, by integer truncation.
    const int n = std::max(ScaleSetting, 1);
    return {m_studWidth / n, m_studHeight / n, m_spacing / n};
}

StudLayout::Pattern CBlinds::LayoutPattern() const
{
    // Design 0 falls to the default, BarsAcross. LayoutStuds turns away designs outside 0 to 3
    // before this is reached.
    switch (m_design) {
    case 1:
        return StudLayout::Pattern::BarsDown;
    case 2:
        return StudLayout::Pattern::StudsInRows;
    case 3:
        return StudLayout::Pattern::StudsInColumns;
    default:
        return StudLayout::Pattern::BarsAcross;
    }
}

void CBlinds::LayoutStuds()
{
    NoteChange();
    // The bounds are refreshed first, so that the layout works on the outline as it is now.
    RefreshBounds();
    m_studPath.Reset();
    // A design no tool offers (a damaged file) lays out nothing.
    if (m_design < 0 || m_design > 3) {
        AfterLayout();
        return;
    }
    const std::vector<RectF> studs =
        StudLayout::Lay(m_path, m_bounds, LayoutPattern(), PixelSizes(), LayoutSpans(), LayoutBitmap());
    if (!studs.empty())
        m_studPath.AddRectangles(studs.data(), int(studs.size()));
    AfterLayout();
}

bool CBlinds::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    if (m_points.size() < 2) {
        // Nothing to build, refused like an empty shape.
        return RefuseCreation();
    }
    m_path.Reset();
    m_path.AddRectangle(ObjectGeometry::RectFromPoints(m_points[0], m_points[1]));
    DropCreationPoints();
    m_studPath.Reset();
    // At creation the outline is still the dragged rectangle, so the studs are laid in its bounds
    // with InBox rather than sampled from the path.
    const std::vector<RectF> studs = StudLayout::InBox(m_bounds, m_design, PixelSizes());
    if (!studs.empty())
        m_studPath.AddRectangles(studs.data(), int(studs.size()));
    return CompleteIfNotEmpty();
}

void CBlinds::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible)
        return;
    // The preview fills and outlines each stud of the dragged box on its own. Fewer than two
    // points draw nothing.
    if (!IsComplete()) {
        if (m_points.size() < 2)
            return;
        const RectF box = ObjectGeometry::RectFromPoints(m_points[0], m_points[1]);
        for (const RectF &stud : StudLayout::InBox(box, m_design, PixelSizes())) {
            if (m_brush)
                g->FillRectangle(*m_brush, stud);
            if (m_pen)
                g->DrawRectangle(*m_pen, stud);
        }
        DrawCreationReadouts(*g);
        return;
    }
    DrawStuds(*g);
}

CDrawObject::RectF CBlinds::PaintedExtent() const
{
    RectF extent = CRectangle::PaintedExtent();
    // For a finished object with studs, the extent becomes the union of the outline's extent and
    // the studs' bounds, widened by the pen's reach.
    if (!m_visible || !IsComplete() || m_studPath.GetPointCount() == 0)
        return extent;
    RectF studs = m_studPath.GetBounds();
    const float reach = m_pen && m_pen->GetWidth() > 0.0f ? PenReach(*m_pen) : 0.0f;
    studs.Inflate(reach, reach);
    RectF::Union(extent, extent, studs);
    return extent;
}

void CBlinds::DrawStuds(Graphics &g)
{
    // A zero-width pen draws no outline, here and in the ghost form.
    const bool outlined = m_pen && m_pen->GetWidth() != 0.0f;
    if (IsGhost()) {
        DrawGhostPath(g, m_studPath, true, outlined);
        return;
    }
    if (m_brush)
        g.FillPath(*m_brush, m_studPath);
    if (outlined)
        g.DrawPath(*m_pen, m_studPath);
    // Resize read-outs and handles are shown only while the object is selected.
    if (!IsSelected())
        return;
    DrawResizeReadouts(g);
    DrawHandles(g);
}

void CBlinds::Rotate(float degrees, const RectF *about)
{
    NoteChange();
    // Locked and ghost objects ignore rotation.
    if (IsLocked() || IsGhost())
        return;
    CRectangle::Rotate(degrees, about);
    LayoutStuds();
}

void CBlinds::Flip(int sx, int sy, const RectF *about)
{
    NoteChange();
    if (IsLocked() || IsGhost())
        return;
    CRectangle::Flip(sx, sy, about);
    LayoutStuds();
}

void CBlinds::MoveHandle(PointF delta, const RectF *box, bool flag)
{
    NoteChange();
    if (IsLocked() || IsGhost())
        return;
    // The handles work on the outline: its bounds, not those of the studs.
    if (!box)
        RefreshBounds();
    const bool reshape = HasFlag(ObjectFlags::Reshape);
    // In reshape mode any handle that is not a point handle only moves the object; otherwise any
    // handle that is not a corner does. Whether the move was plain is judged before the base class
    // acts on the handle.
    const bool plainMove = reshape ? !HandleId::IsPoint(m_currentHandle) : !HandleId::IsCorner(m_currentHandle);
    CRectangle::MoveHandle(delta, box, flag);
    if (!plainMove) {
        LayoutStuds();
        return;
    }
    // A move keeps the shape, so the studs move along rather than being laid out again.
    Matrix shift;
    shift.Translate(delta.X, delta.Y, MatrixOrderAppend);
    // The stud path is shifted by the same delta as the outline, keeping the two aligned without a
    // new layout.
    m_studPath.Transform(shift);
    AfterLayout();
}

bool CBlinds::Save(CFile *file) const
{
    // Height is written before width. Load reads the same order, so the two must change together.
    return CRectangle::Save(file) && file->WriteInt32(m_studHeight) && file->WriteInt32(m_studWidth) &&
           file->WriteInt32(m_spacing) && file->WriteInt32(m_design);
}

bool CBlinds::Load(CFile *file)
{
    NoteChange();
    if (!CRectangle::Load(file) || !file->ReadInt32(m_studHeight) || !file->ReadInt32(m_studWidth) ||
        !file->ReadInt32(m_spacing) || !file->ReadInt32(m_design))
        return false;
    // The stud path is rebuilt on load, since the record holds only the sizes and the design.
    LayoutStuds();
    return true;
}
