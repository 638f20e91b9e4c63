/*
 * Builds the arc family. During the drag, the two points define a quarter ellipse that is
 * previewed through DrawQuarter. Finishing replaces the points with the figure AddFigure puts into
 * the path for the chosen sweep, and keeps the sweep in m_angle. The object becomes complete only
 * if that path is not empty. The pie and chord variants change only AddFigure and DrawQuarter.
 */
#include "objects/Arc.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "objects/ObjectPrompts.h"
#include "platform/Graphics.h"

#include <cmath>

namespace
{
// Room around a preview for the pen and its caps when the view repaints it.
constexpr float PreviewMargin = 4.4f;
} // namespace

CArc::CArc() : CArc(nullptr, nullptr) {}

CArc::CArc(const Pen *pen, const Brush *brush) : CArc(pen, brush, ObjectFlags::NoFill | ObjectFlags::NoFont) {}

CArc::CArc(const Pen *pen, const Brush *brush, quint32 kindFlags) : CRectangle(pen, brush)
{
    SetKindFlags(kindFlags);
}

std::unique_ptr<CDrawObject> CArc::Clone() const
{
    auto copy = std::make_unique<CArc>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CArc::GetTypeName() const
{
    return LoadString(IDS_TYPE_ARC);
}

// Example: from (10,10) to (30,40) gives dx=20 and dy=30. The box is then (-10, 10, 40, 60),
// centred on (10, 40). Both points lie on that ellipse, and dx>0 with dy>0 picks a start of -90.
bool CArc::QuarterBox(PointF from, PointF to, RectF &box, float &startAngle)
{
    const float dx = to.X - from.X;
    const float dy = to.Y - from.Y;
    if (dx == 0.0f || dy == 0.0f)
        return false;
    const float rx = std::fabs(dx);
    const float ry = std::fabs(dy);
    box = RectF(from.X - rx, to.Y - ry, 2 * rx, 2 * ry);
    if (dx > 0)
        startAngle = dy > 0 ? -90.0f : 0.0f;
    else
        startAngle = dy < 0 ? 90.0f : -180.0f;
    return true;
}

void CArc::TrackPoint(PointF point)
{
    NoteChange();
    CRectangle::TrackPoint(point);
    // The preview bounds grow with the pen: a pen of width 2 inflates them by 8.8 on every side.
    const float margin = PreviewMargin * PenWidth();
    m_bounds.Inflate(margin, margin);
}

bool CArc::FinishCreate(bool interactive)
{
    NoteChange();
    if (IsComplete())
        return true;
    // The importers' non-interactive path keeps the 90-degree quarter. Cancelling the prompt
    // clears Complete and reports failure.
    float sweep = DefaultSweep;
    if (interactive && !objectPrompts().AskArcSweep(sweep)) {
        SetFlag(ObjectFlags::Complete, false);
        return false;
    }
    m_points.shrink_to_fit();
    m_path.Reset();
    RectF box;
    float start = 0.0f;
    // With fewer than two points, or a horizontal or vertical drag, the path stays empty, so
    // CompleteIfNotEmpty refuses the arc.
    if (m_points.size() >= 2 && QuarterBox(m_points[0], m_points[1], box, start))
        AddFigure(box, start, sweep);
    m_angle = sweep;
    // Once finished, the arc lives only in its path.
    m_points.clear();
    RefreshBounds();
    return CompleteIfNotEmpty();
}

bool CArc::FinishWithSweep(const RectF &box, float startAngle, float sweep)
{
    if (IsComplete())
        return true;
    // Any creation points are discarded; the box and angles given here alone define the figure.
    m_points.clear();
    m_path.Reset();
    AddFigure(box, startAngle, sweep);
    m_angle = sweep;
    RefreshBounds();
    return CompleteIfNotEmpty();
}

void CArc::AddFigure(const RectF &box, float startAngle, float sweep)
{
    m_path.AddArc(box, startAngle, sweep);
}

void CArc::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    // A finished arc draws its path like any shape. Until then, only the dragged quarter and the
    // read-outs are shown.
    if (IsComplete()) {
        CRectangle::Draw(g, mode);
        return;
    }
    RectF box;
    float start = 0.0f;
    if (m_points.size() >= 2 && QuarterBox(m_points[0], m_points[1], box, start))
        DrawQuarter(*g, box, start);
    DrawCreationReadouts(*g);
}

void CArc::DrawQuarter(Graphics &g, const RectF &box, float startAngle)
{
    if (m_pen)
        g.DrawArc(*m_pen, box, startAngle, DefaultSweep);
}
