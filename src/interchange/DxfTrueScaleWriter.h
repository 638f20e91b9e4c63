#pragma once

class CLayers;
class DL_Dxf;
class DL_WriterA;

// The true-scale DXF export: the drawing in real units ($INSUNITS) with the origin at the sheet's
// bottom-left corner, a LAYER table, every kind of object (lines and dimension lines as LINE with
// the dimension's length as TEXT, true arcs as ARC, circles as CIRCLE, text as TEXT, studs as
// LINEs, other outlines and freehand strokes as polylines), groups member by member.
namespace DxfTrueScaleWriter
{
struct Frame {
    int insunits = 1;             // the $INSUNITS code written
    double pixelsPerUnit = 1.0;   // drawing pixels in one unit of it
    double sheetHeight = 0.0;     // drawing pixels; the DXF origin is at the sheet's bottom edge
};
// The frame of the drawing in its current unit system, scale and sheet.
Frame CurrentFrame();
// Writes header, tables, blocks, entities and objects of the shown layers through dxflib.
void Write(DL_Dxf &dxf, DL_WriterA &writer, const CLayers &layers, const Frame &frame);
} // namespace DxfTrueScaleWriter
