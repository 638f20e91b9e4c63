#include "objects/GeoPolygon.h"

#include "core/StringTable.h"
#include "core/Ui.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectPrompts.h"

#include <cmath>

using ObjectGeometry::RectFromPoints;

namespace
{
int g_rememberedSides = CGeoPolygon::InitialSides;
constexpr double Pi = 3.141592653589793;
// Keeps the loop from adding the starting vertex a second time through rounding at the end.
constexpr double LastAngleSlack = 0.0001;
} // namespace

CGeoPolygon::CGeoPolygon() = default;

CGeoPolygon::CGeoPolygon(const Pen *pen, const Brush *brush) : CRectangle(pen, brush) {}

std::unique_ptr<CDrawObject> CGeoPolygon::Clone() const
{
    auto copy = std::make_unique<CGeoPolygon>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

QString CGeoPolygon::GetTypeName() const
{
    return LoadString(IDS_TYPE_POLYGON);
}

int CGeoPolygon::RememberedSides()
{
    return g_rememberedSides;
}

void CGeoPolygon::SetRememberedSides(int sides)
{
    if (sides >= MinimumSides && sides <= MaximumSides)
        g_rememberedSides = sides;
}

std::vector<CDrawObject::PointF> CGeoPolygon::Vertices(int sides, float width, float height)
{
    std::vector<PointF> vertices;
    if (sides <= 0)
        return vertices;
    vertices.reserve(size_t(sides));
    const double step = 2 * Pi / sides;
    for (int k = 0;; ++k) {
        const double theta = -Pi + k * step;
        if (!(theta < Pi - LastAngleSlack))
            break;
        vertices.emplace_back(float(std::sin(theta) * width / 2), float(std::cos(theta) * height / 2));
    }
    return vertices;
}

void CGeoPolygon::BuildPolygon(const RectF &box, int sides)
{
    m_path.Reset();
    m_path.AddLines(Vertices(sides, box.Width, box.Height));
    m_path.CloseFigure();
    const PointF centre = box.GetCenter();
    WorkMatrix().Reset();
    WorkMatrix().Translate(centre.X, centre.Y, platform::MatrixOrderAppend);
    TransformPath(WorkMatrix());
}

void CGeoPolygon::TrackPoint(PointF point)
{
    NoteChange();
    CRectangle::TrackPoint(point);
    const PointF anchor = m_pointCount > 0 ? m_points[size_t(m_pointCount - 1)] : point;
    BuildPolygon(RectFromPoints(anchor, point), g_rememberedSides);
}

bool CGeoPolygon::FinishCreate(bool interactive)
{
    NoteChange();
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    const std::vector<PointF> points = CreationPoints();
    const PointF last = points.empty() ? PointF() : points.back();
    const PointF anchor = points.size() >= 2 ? points[points.size() - 2] : last;
    m_bounds = RectFromPoints(anchor, last);
    int sides = g_rememberedSides;
    if (interactive) {
        if (!objectPrompts().AskPolygonSides(sides)) {
            SetFlag(ObjectFlags::Complete, false);
            return false;
        }
        SetRememberedSides(sides);
    }
    BuildPolygon(m_bounds, sides);
    // The box decides, and its bounds stay the box until they are next refreshed. A box whose
    // tiny stand-in extent vanished once its corners were stored in the path would leave a
    // polygon of coincident vertices, which nobody could see or pick: refused like an empty box.
    if (ObjectGeometry::IsEmptyArea(m_path.GetBounds())) {
        return RefuseCreation();
    }
    return CompleteIfNotEmpty();
}

void CGeoPolygon::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    if (IsComplete()) {
        CRectangle::Draw(g, mode);
        return;
    }
    DrawLivePath(*g);
}
