/*
 * Closed curve through clicked points. Each tracked point rebuilds the path from the creation
 * points and refreshes the bounds. Finishing first checks that the points enclose an area, then
 * completes from the path. While unfinished, the preview is drawn straight from the points.
 */
#include "objects/ClosedCurve.h"

#include "core/StringTable.h"
#include "objects/ObjectGeometry.h"
#include "platform/Graphics.h"

CClosedCurve::CClosedCurve() {}

CClosedCurve::CClosedCurve(const Pen *pen, const Brush *brush) : CRectangle(pen, brush) {}

std::unique_ptr<CDrawObject> CClosedCurve::Clone() const
{
    auto copy = std::make_unique<CClosedCurve>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CClosedCurve::GetTypeName() const
{
    return LoadString(IDS_TYPE_CLOSED_CURVE);
}

void CClosedCurve::BuildCurve()
{
    m_path.Reset();
    m_path.AddClosedCurve(CreationPoints());
}

void CClosedCurve::TrackPoint(PointF point)
{
    NoteChange();
    CRectangle::TrackPoint(point);
    // The bounds are taken from the rebuilt path, not from the points, because the curve can bulge
    // past its points.
    BuildCurve();
    RefreshBounds();
}

bool CClosedCurve::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    // Points along one line make a curve without inside, which the inset pen every stored object
    // has could not show: refused like an empty shape.
    if (!ObjectGeometry::EnclosesArea(CreationPoints()))
        return RefuseCreation();
    BuildCurve();
    return CompleteFromPath();
}

void CClosedCurve::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    if (IsComplete()) {
        CRectangle::Draw(g, mode);
        return;
    }
    const std::vector<PointF> points = CreationPoints();
    if (m_brush)
        g->FillClosedCurve(*m_brush, points.data(), int(points.size()));
    // A zero-width pen draws no outline in the preview, only the fill.
    if (m_pen && m_pen->GetWidth() != 0.0f)
        g->DrawClosedCurve(*m_pen, points.data(), int(points.size()));
}
