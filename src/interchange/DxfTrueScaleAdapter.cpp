/*
 * Receives dxflib's parse callbacks and records them into a DxfDrawing. Entities go to the
 * top-level list or, between addBlock and endBlock, to the current block's list. The index of the
 * latest polyline is kept so the vertex callbacks that follow append to it, and any other entity,
 * block boundary or endEntity forgets it. Arc angles are stored as radians with the end past the
 * start, and text rotations in degrees.
 */
#include "interchange/DxfTrueScaleAdapter.h"

#include "interchange/DxfImportLog.h"
#include "interchange/DxfText.h"

#include <cmath>

using Entity = DxfDrawing::Entity;
using Kind = DxfDrawing::Entity::Kind;

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

double radians(double degrees)
{
    return degrees * Pi / 180.0;
}

// The end angle moved past the start by whole turns: an arc whose end is not past its start runs
// through 0, and equal angles make a whole turn.
double endAfter(double start, double end)
{
    // For example, start 3π/2 and end π/2 give 3π/2 + (−π) + 2π = 5π/2, a half turn through 0;
    // equal angles give start + 2π.
    if (end > start || !std::isfinite(start) || !std::isfinite(end))
        return end;
    return start + std::fmod(end - start, TwoPi) + TwoPi;
}

// TEXT's horizontal justification 3 (aligned) and 5 (fit) stretch the text between two points;
// it is kept at its first point, left-aligned. 4 (middle) is centred both ways.
void justify(Entity &text, int h, int v)
{
    // Vertical justification is ignored for middle.
    if (h == 4) {
        text.hAlign = 1;
        text.vAlign = 2;
        return;
    }
    // Aligned and fit fall to left; vertical values outside 0 to 3 read as baseline.
    text.hAlign = h == 1 || h == 2 ? h : 0;
    text.vAlign = v >= 0 && v <= 3 ? v : 0;
}
} // namespace

DxfTrueScaleAdapter::DxfTrueScaleAdapter(CDxfImportLog *log)
    : m_log(log && log->IsOpen() ? log : nullptr), m_target(&m_drawing.entities)
{
}

Entity &DxfTrueScaleAdapter::Add(Kind kind, const char *logName)
{
    if (m_log)
        m_log->Write("[%s] (layer: %s)\n", logName, attributes.getLayer().c_str());
    m_polyline = -1;
    // Appended to whichever list is collecting: the current block's or the top level's.
    Entity &entity = m_target->emplace_back();
    entity.kind = kind;
    entity.layer = attributes.getLayer();
    return entity;
}

void DxfTrueScaleAdapter::setVariableInt(const std::string &key, int value, int)
{
    // Only the drawing's unit setting is kept; other integer variables are ignored.
    if (key == "$INSUNITS")
        m_drawing.insunits = value;
}

void DxfTrueScaleAdapter::addBlock(const DL_BlockData &data)
{
    if (m_log)
        m_log->Write("[Block] (name: %s)\n", data.name.c_str());
    m_polyline = -1;
    // A block defined twice keeps the later definition's base point and entities, since the entry
    // is reset.
    DxfDrawing::Block &block = m_drawing.blocks[data.name];
    block = DxfDrawing::Block{data.bpx, data.bpy, {}};
    m_target = &block.entities;
}

void DxfTrueScaleAdapter::endBlock()
{
    m_polyline = -1;
    m_target = &m_drawing.entities;
}

void DxfTrueScaleAdapter::addLine(const DL_LineData &d)
{
    Entity &line = Add(Kind::Line, "Line");
    line.x = d.x1;
    line.y = d.y1;
    line.x2 = d.x2;
    line.y2 = d.y2;
}

void DxfTrueScaleAdapter::addArc(const DL_ArcData &d)
{
    Entity &arc = Add(Kind::Arc, "Arc");
    arc.x = d.cx;
    arc.y = d.cy;
    arc.x2 = d.radius;
    arc.start = radians(d.angle1);
    // dxflib's degrees become radians here.
    arc.end = endAfter(arc.start, radians(d.angle2));
}

void DxfTrueScaleAdapter::addCircle(const DL_CircleData &d)
{
    Entity &circle = Add(Kind::Arc, "Circle");
    circle.x = d.cx;
    circle.y = d.cy;
    circle.x2 = d.radius;
    // A circle is a whole-turn arc marked full.
    circle.end = TwoPi;
    circle.full = true;
}

void DxfTrueScaleAdapter::addEllipse(const DL_EllipseData &d)
{
    Entity &ellipse = Add(Kind::Arc, "Ellipse");
    ellipse.x = d.cx;
    ellipse.y = d.cy;
    ellipse.x2 = d.mx;
    ellipse.y2 = d.my;
    ellipse.ratio = d.ratio;
    // Ellipse angles are stored as given, without the degree conversion that arcs get.
    ellipse.start = d.angle1;
    ellipse.end = endAfter(ellipse.start, d.angle2);
    // Full when the span reaches a whole turn, allowing for rounding, which includes equal start
    // and end.
    ellipse.full = ellipse.end - ellipse.start >= TwoPi - 1e-9;
}

void DxfTrueScaleAdapter::addPolyline(const DL_PolylineData &d)
{
    Entity &polyline = Add(Kind::Polyline, "Polyline");
    // Bit 1 of the flags marks the polyline closed.
    polyline.closed = (d.flags & 1) != 0;
    // The new polyline's index, used by addVertex until the next entity, block boundary or
    // endEntity resets it.
    m_polyline = std::ptrdiff_t(m_target->size()) - 1;
}

void DxfTrueScaleAdapter::addVertex(const DL_VertexData &d)
{
    // Vertices with no open polyline are dropped.
    if (m_polyline < 0)
        return;
    (*m_target)[std::size_t(m_polyline)].vertices.push_back({d.x, d.y, d.bulge});
}

void DxfTrueScaleAdapter::endEntity()
{
    m_polyline = -1;
}

void DxfTrueScaleAdapter::addMTextChunk(const std::string &text)
{
    // Chunks collect until the next addMText, which puts them before its own text and clears them.
    m_mtextChunks += text;
}

void DxfTrueScaleAdapter::addMText(const DL_MTextData &d)
{
    Entity &text = Add(Kind::Text, "MText");
    text.x = d.ipx;
    text.y = d.ipy;
    text.height = d.height;
    text.rotation = d.angle * 180.0 / Pi;
    // Attachment 1..9: top, middle, bottom rows of left, centre, right.
    const int attachment = d.attachmentPoint >= 1 && d.attachmentPoint <= 9 ? d.attachmentPoint - 1 : 0;
    text.hAlign = attachment % 3;
    text.vAlign = 3 - attachment / 3;
    text.text = DxfText::PlainMText(DxfText::Decode(m_mtextChunks + d.text));
    m_mtextChunks.clear();
}

void DxfTrueScaleAdapter::addText(const DL_TextData &d)
{
    Entity &text = Add(Kind::Text, "Text");
    justify(text, d.hJustification, d.vJustification);
    // A justified text is placed by its alignment point when the file gives one.
    const bool byAlignment = (text.hAlign != 0 || text.vAlign != 0) && std::isfinite(d.apx) && std::isfinite(d.apy);
    text.x = byAlignment ? d.apx : d.ipx;
    text.y = byAlignment ? d.apy : d.ipy;
    text.height = d.height;
    text.rotation = d.angle * 180.0 / Pi;
    text.text = DxfText::Decode(d.text);
}

void DxfTrueScaleAdapter::addInsert(const DL_InsertData &d)
{
    Entity &insert = Add(Kind::Insert, "Insert");
    insert.block = d.name;
    insert.x = d.ipx;
    insert.y = d.ipy;
    insert.sx = d.sx;
    insert.sy = d.sy;
    // Passed on without conversion; Affine::Rotation reads it as degrees.
    insert.rotation = d.angle;
    insert.cols = d.cols;
    insert.rows = d.rows;
    insert.colSpacing = d.colSp;
    insert.rowSpacing = d.rowSp;
}
