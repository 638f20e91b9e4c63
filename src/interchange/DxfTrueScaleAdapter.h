#pragma once

#include "interchange/DxfDrawing.h"

#include <dxflib/dl_creationadapter.h>

class CDxfImportLog;

// dxflib's parser hands the entities of a DXF file to this adapter for the true-scale import:
// lines, arcs, circles, ellipses, polylines with their bulges, TEXT, MTEXT and INSERT are kept as
// they are, the entities of block definitions under their block, and $INSUNITS. Every entity kept
// writes one line to the log.
class DxfTrueScaleAdapter : public DL_CreationAdapter
{
public:
    explicit DxfTrueScaleAdapter(CDxfImportLog *log);

    DxfDrawing TakeDrawing() { return std::move(m_drawing); }

    void setVariableInt(const std::string &key, int value, int code) override;
    void addBlock(const DL_BlockData &data) override;
    void endBlock() override;
    void addLine(const DL_LineData &data) override;
    void addArc(const DL_ArcData &data) override;
    void addCircle(const DL_CircleData &data) override;
    void addEllipse(const DL_EllipseData &data) override;
    void addPolyline(const DL_PolylineData &data) override;
    void addVertex(const DL_VertexData &data) override;
    void addMTextChunk(const std::string &text) override;
    void addMText(const DL_MTextData &data) override;
    void addText(const DL_TextData &data) override;
    void addInsert(const DL_InsertData &data) override;
    void endEntity() override;

private:
    DxfDrawing::Entity &Add(DxfDrawing::Entity::Kind kind, const char *logName);
    void EndPolyline();

    CDxfImportLog *m_log;
    DxfDrawing m_drawing;
    // Where entities go: the block being defined, else the drawing's own list.
    std::vector<DxfDrawing::Entity> *m_target;
    // The polyline whose vertices are coming, as an index into the target.
    std::ptrdiff_t m_polyline = -1;
    std::string m_mtextChunks;
};
