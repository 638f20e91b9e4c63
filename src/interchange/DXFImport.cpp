/*
 * Collects the shapes of a DXF import from dxflib's callbacks. A LINE becomes one line shape, an
 * ARC a chain of chord lines, and a CIRCLE an ellipse shape over its bounding box. A POLYLINE
 * becomes a chain of lines when open, or one polygon when bit 1 of its flags is set. Polyline
 * state lives across calls: addPolyline resets it, each addVertex extends it from the previous
 * vertex and that vertex's bulge, and endEntity closes a closed polyline and emits its polygon.
 * Every other entity kind is only logged, and all shapes go to m_shapes on the slot MapLayer gives
 * for the entity's layer.
 */
#include "interchange/DXFImport.h"

#include "interchange/DxfArcs.h"
#include "interchange/DxfImportLog.h"

#include <algorithm>
#include <cmath>

namespace
{
using Fixed = CDxfImportLog::Fixed;
using Hex = CDxfImportLog::Hex;
// A bulge smaller than this is a straight segment.
constexpr double StraightBulge = 0.01;

platform::PointF pointOf(double x, double y)
{
    return platform::PointF(float(x), float(y));
}
} // namespace

// A log that is null or not open is stored as null, so every later write costs only a null test.
DXFImport::DXFImport(int lastSlot, CDxfImportLog *log)
    : m_log(log && log->IsOpen() ? log : nullptr), m_layers(lastSlot)
{
    m_shapes.firstSlot = m_layers.FirstSlot();
}

template <typename... Args> void DXFImport::Log(const char *format, Args... args)
{
    // Nothing is formatted when there is no open log.
    if (m_log)
        m_log->Write(format, args...);
}

int DXFImport::MapLayer()
{
    // Reads the layer from the attributes dxflib set for the entity being read, so it only gives
    // the right slot while that entity's callback runs.
    return m_layers.Map(attributes.getLayer());
}

void DXFImport::AddLine(double x1, double y1, double x2, double y2, int slot)
{
    const platform::PointF ends[2] = {pointOf(x1, y1), pointOf(x2, y2)};
    m_shapes.Add(DxfShapes::Kind::Line, slot, ends, 2);
}

void DXFImport::addLayer(const DL_LayerData &data)
{
    Log("[Layer] (Name: %s)\n", data.name.c_str());
}

void DXFImport::addBlock(const DL_BlockData &)
{
    Log("*Block*\n");
}

void DXFImport::endBlock()
{
    Log("*End block*\n");
}

void DXFImport::addPoint(const DL_PointData &)
{
    Log("*Point*\n");
}

void DXFImport::addLine(const DL_LineData &d)
{
    if (m_log)
        CDxfImportLog::Line(*m_log) << "[Line]\n - (x1; y1; z1) (" << Fixed{d.x1} << "; " << Fixed{-d.y1} << "; "
                                    << Fixed{d.z1} << ")\n - (x2; y2; z2) (" << Fixed{d.x2} << "; " << Fixed{-d.y2}
                                    << "; " << Fixed{d.z2} << ") \n";
    AddLine(d.x1, d.y1, d.x2, d.y2, MapLayer());
}

void DXFImport::addArc(const DL_ArcData &d)
{
    if (m_log)
        CDxfImportLog::Line(*m_log) << "[Arc] (cx: " << Fixed{d.cx, 3} << "; cy: " << Fixed{d.cy, 3}
                                    << "; radius: " << Fixed{d.radius, 3} << "; angle1: " << Fixed{d.angle1, 3}
                                    << "; angle2: " << Fixed{d.angle2, 3} << ")\n";
    // ArcChordPoints gives the start point, up to nineteen points between and the end point; for
    // non-finite or huge angles it gives nothing, and such an arc adds no shape.
    const std::vector<DxfArcs::Point> points = DxfArcs::ArcChordPoints(d.cx, d.cy, d.radius, d.angle1, d.angle2);
    if (points.size() < 2)
        return;
    const int slot = MapLayer();
    // Consecutive points are joined, so 21 points make 20 lines, all on the same slot.
    for (std::size_t i = 1; i < points.size(); ++i)
        AddLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, slot);
}

void DXFImport::addCircle(const DL_CircleData &d)
{
    if (m_log)
        CDxfImportLog::Line(*m_log) << "[Circle] (cx: " << Fixed{d.cx} << "; cy: " << Fixed{d.cy}
                                    << "; radius: " << Fixed{d.radius} << ")\n";
    // The circle is stored as its bounding box; for example centre (5, 5) and radius 2 give the
    // corners (3, 3) and (7, 7).
    const platform::PointF box[2] = {pointOf(d.cx - d.radius, d.cy - d.radius),
                                     pointOf(d.cx + d.radius, d.cy + d.radius)};
    m_shapes.Add(DxfShapes::Kind::Ellipse, MapLayer(), box, 2);
}

void DXFImport::addEllipse(const DL_EllipseData &d)
{
    Log("*Ellipse* (ang1: %f; ang2: %f; cx: %f; cy: %f; mx: %f; my: %f; ratio: %f)\n", d.angle1, d.angle2, d.cx, d.cy,
        d.mx, d.my, d.ratio);
}

void DXFImport::addPolyline(const DL_PolylineData &d)
{
    if (m_log)
        CDxfImportLog::Line(*m_log) << "[Polyline] (number: " << int(d.number) << "; m:" << int(d.m)
                                    << "; n: " << int(d.n) << "; flags: " << Hex{unsigned(d.flags)} << ")\n";
    // Starts a new polyline: polygon points left from an earlier one are dropped, and these flags
    // decide for all its vertices whether they build a polygon or lines.
    m_inPolyline = true;
    m_polylineFlags = d.flags;
    m_firstVertex = true;
    m_closing = false;
    m_polygon.clear();
}

void DXFImport::AddPolylinePoint(double x, double y)
{
    // A closed polyline collects corners for the one polygon emitted in endEntity; an open one
    // draws a line from the pen and moves the pen on.
    if (Closed()) {
        m_polygon.push_back(pointOf(x, y));
        return;
    }
    AddLine(m_penX, m_penY, x, y, MapLayer());
    m_penX = x;
    m_penY = y;
}

void DXFImport::addVertex(const DL_VertexData &d)
{
    // A vertex outside a polyline is only logged and adds no shape.
    if (!m_inPolyline) {
        Log("*Vertex* (x: %f; y: %f; z: %f; bulge: %f)\n", d.x, d.y, d.z, d.bulge);
        return;
    }
    const Vertex vertex{d.x, d.y, d.z, d.bulge};
    if (m_firstVertex) {
        if (m_log)
            CDxfImportLog::Line(*m_log) << "[Vertex - 1rst] (x: " << Fixed{d.x} << "; y: " << Fixed{d.y}
                                        << "; z: " << Fixed{d.z} << "; bulge: " << Fixed{d.bulge} << ")\n";
        // The first vertex only sets the starting point, as a polygon corner when closed or the
        // pen when open, and draws nothing.
        if (Closed())
            m_polygon.push_back(pointOf(d.x, d.y));
        m_first = vertex;
        m_firstVertex = false;
        m_previous = vertex;
        m_penX = d.x;
        m_penY = d.y;
        return;
    }
    // A vertex's bulge shapes the segment that leaves it, so the segment into this vertex uses the
    // previous vertex's bulge.
    const double bulge = m_previous.bulge;
    // Because the test is negated, a NaN bulge takes the straight path, as does any bulge below
    // 0.01 in size.
    if (!(std::fabs(bulge) >= StraightBulge)) {
        // While closing, the end point is the first vertex, which is already the polygon's first
        // corner, so it is not added again.
        if (!(Closed() && m_closing))
            AddPolylinePoint(d.x, d.y);
        if (m_log)
            CDxfImportLog::Line(*m_log) << "[Vertex] (x: " << Fixed{d.x} << "; y: " << Fixed{d.y}
                                        << "; z: " << Fixed{d.z} << "; bulge: " << Fixed{d.bulge} << ")\n";
    } else {
        const DxfArcs::BulgeArc arc = DxfArcs::BulgeSegment({m_previous.x, m_previous.y}, {d.x, d.y}, bulge);
        // The arc's inner points come before the end point so the segment follows the arc; a bulge
        // of 1, half a circle, adds seven of them.
        for (const DxfArcs::Point &p : arc.inner)
            AddPolylinePoint(p.x, p.y);
        if (!(Closed() && m_closing))
            AddPolylinePoint(d.x, d.y);
        if (m_log)
            CDxfImportLog::Line(*m_log) << "[Vertex] (x: " << Fixed{d.x} << "; y: " << Fixed{d.y}
                                        << "; z: " << Fixed{d.z} << "; bulge: " << Fixed{d.bulge}
                                        << "; angle: " << Fixed{arc.sweep} << "; center: [" << Fixed{arc.centre.x}
                                        << ";" << Fixed{arc.centre.y} << "])\n";
    }
    m_previous = vertex;
}

void DXFImport::endEntity()
{
    if (m_log)
        CDxfImportLog::Line(*m_log) << "[End Entity]\n";
    // A closed polyline with at least one vertex is finished by feeding its first vertex again
    // with m_closing set. That adds the inner points of a bulged last segment without repeating
    // the first corner. For example, corners A, B and C, with C's bulge 1, give A, B, C and the
    // seven inner points of C to A: a ten-point polygon.
    if (m_inPolyline && Closed() && !m_firstVertex) {
        m_closing = true;
        addVertex(DL_VertexData(m_first.x, m_first.y, m_first.z, m_first.bulge));
        m_closing = false;
        m_shapes.Add(DxfShapes::Kind::Polygon, MapLayer(), m_polygon.data(), std::uint32_t(m_polygon.size()));
        m_polygon.clear();
    }
    // Cleared after every entity, so a later stray VERTEX is only logged.
    m_inPolyline = false;
}

void DXFImport::addSpline(const DL_SplineData &)
{
    Log("*Spline*\n");
}

void DXFImport::addControlPoint(const DL_ControlPointData &)
{
    Log("*Control Point*\n");
}

void DXFImport::addKnot(const DL_KnotData &)
{
    Log("*Knot*\n");
}

void DXFImport::addInsert(const DL_InsertData &)
{
    Log("*Insert*\n");
}

void DXFImport::addTrace(const DL_TraceData &)
{
    Log("*Trace*\n");
}

void DXFImport::add3dFace(const DL_3dFaceData &)
{
    Log("*3dFace*\n");
}

void DXFImport::addSolid(const DL_SolidData &)
{
    Log("*Solid*\n");
}

void DXFImport::addMText(const DL_MTextData &d)
{
    Log("*MText* (%s)\n", d.text.c_str());
}

void DXFImport::addMTextChunk(const std::string &)
{
    Log("*MTextChunk*\n");
}

void DXFImport::addText(const DL_TextData &)
{
    Log("*Text*\n");
}

void DXFImport::addDimAlign(const DL_DimensionData &, const DL_DimAlignedData &)
{
    Log("*DimAlign*\n");
}

void DXFImport::addDimLinear(const DL_DimensionData &, const DL_DimLinearData &)
{
    Log("*Dim Linear*\n");
}

void DXFImport::addDimRadial(const DL_DimensionData &, const DL_DimRadialData &)
{
    Log("*DimRadial*\n");
}

void DXFImport::addDimDiametric(const DL_DimensionData &, const DL_DimDiametricData &)
{
    Log("*DimDiametric*\n");
}

void DXFImport::addDimAngular(const DL_DimensionData &, const DL_DimAngular2LData &)
{
    Log("*DimAngular*\n");
}

void DXFImport::addDimAngular3P(const DL_DimensionData &, const DL_DimAngular3PData &)
{
    Log("*DimAngular3P*\n");
}

void DXFImport::addDimOrdinate(const DL_DimensionData &, const DL_DimOrdinateData &)
{
    Log("*DimOrdinate*\n");
}

void DXFImport::addLeader(const DL_LeaderData &)
{
    Log("*Leader*\n");
}

void DXFImport::addLeaderVertex(const DL_LeaderVertexData &)
{
    Log("*LeaderVertex*\n");
}

void DXFImport::addHatch(const DL_HatchData &)
{
    Log("*Hatch*\n");
}
