#pragma once

#include "interchange/DxfLayerSlots.h"
#include "interchange/DxfShapes.h"

#include <dxflib/dl_creationadapter.h>

#include <string>
#include <vector>

class CDxfImportLog;

// dxflib's parser hands the entities of a DXF file to this adapter, which turns lines, arcs,
// circles and polylines into shapes, maps the DXF layers onto the free layer slots, and logs every
// callback. It never touches the drawing: the shapes are placed afterwards (DxfPlacement.h), so an
// import that fails or is cancelled leaves nothing behind.
class DXFImport : public DL_CreationAdapter
{
public:
    // `lastSlot` is the highest slot the drawing uses (L); the free slots above it take the DXF
    // layers. `log` may be null or closed.
    DXFImport(int lastSlot, CDxfImportLog *log);

    DxfShapes takeShapes()
    {
        m_shapes.layerNames = m_layers.TakeNames();
        return std::move(m_shapes);
    }
    void addLayer(const DL_LayerData &data) override;
    void addBlock(const DL_BlockData &data) override;
    void endBlock() override;
    void addPoint(const DL_PointData &data) override;
    void addLine(const DL_LineData &data) override;
    void addArc(const DL_ArcData &data) override;
    void addCircle(const DL_CircleData &data) override;
    void addEllipse(const DL_EllipseData &data) override;
    void addPolyline(const DL_PolylineData &data) override;
    void addVertex(const DL_VertexData &data) override;
    void addSpline(const DL_SplineData &data) override;
    void addControlPoint(const DL_ControlPointData &data) override;
    void addKnot(const DL_KnotData &data) override;
    void addInsert(const DL_InsertData &data) override;
    void addTrace(const DL_TraceData &data) override;
    void add3dFace(const DL_3dFaceData &data) override;
    void addSolid(const DL_SolidData &data) override;
    void addMText(const DL_MTextData &data) override;
    void addMTextChunk(const std::string &text) override;
    void addText(const DL_TextData &data) override;
    void addDimAlign(const DL_DimensionData &data, const DL_DimAlignedData &edata) override;
    void addDimLinear(const DL_DimensionData &data, const DL_DimLinearData &edata) override;
    void addDimRadial(const DL_DimensionData &data, const DL_DimRadialData &edata) override;
    void addDimDiametric(const DL_DimensionData &data, const DL_DimDiametricData &edata) override;
    void addDimAngular(const DL_DimensionData &data, const DL_DimAngular2LData &edata) override;
    void addDimAngular3P(const DL_DimensionData &data, const DL_DimAngular3PData &edata) override;
    void addDimOrdinate(const DL_DimensionData &data, const DL_DimOrdinateData &edata) override;
    void addLeader(const DL_LeaderData &data) override;
    void addLeaderVertex(const DL_LeaderVertexData &data) override;
    void addHatch(const DL_HatchData &data) override;
    void endEntity() override;

private:
    struct Vertex {
        double x = 0.0, y = 0.0, z = 0.0, bulge = 0.0;
    };

    // The slot for the layer of the current entity's attributes.
    int MapLayer();
    void AddLine(double x1, double y1, double x2, double y2, int slot);
    // One point of a polyline after its first: a polygon corner or the end of a line from the
    // point before.
    void AddPolylinePoint(double x, double y);
    bool Closed() const { return (m_polylineFlags & 1) != 0; }
    template <typename... Args> void Log(const char *format, Args... args);

    CDxfImportLog *m_log;
    DxfShapes m_shapes;
    DxfLayerSlots m_layers;

    bool m_inPolyline = false;
    int m_polylineFlags = 0;
    bool m_firstVertex = false;
    bool m_closing = false;
    std::vector<platform::PointF> m_polygon;
    Vertex m_first;
    Vertex m_previous;
    // Where the last open-polyline line ended: the next one starts there.
    double m_penX = 0.0, m_penY = 0.0;
};
