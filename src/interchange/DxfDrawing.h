#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

// What the true-scale import reads from a DXF file before anything reaches the drawing: the
// entities it keeps, in DXF coordinates (y up) and DXF units, the block definitions the INSERTs
// refer to, and the unit the file declares.
struct DxfDrawing {
    struct Vertex {
        double x = 0.0, y = 0.0, bulge = 0.0;
    };
    struct Entity {
        enum class Kind { Line, Arc, Polyline, Text, Insert };
        Kind kind = Kind::Line;
        std::string layer;
        // Line: start. Arc: centre. Text: the point it is aligned at. Insert: insertion point.
        double x = 0.0, y = 0.0;
        // Line: end. Arc: the end of the major axis, relative to the centre.
        double x2 = 0.0, y2 = 0.0;
        // Arc: minor to major axis; start and end parameter in radians, counter-clockwise.
        double ratio = 1.0, start = 0.0, end = 0.0;
        bool full = false; // a whole circle or ellipse
        // Text: height in DXF units. Text and insert: rotation in degrees, counter-clockwise.
        double height = 0.0, rotation = 0.0;
        // Text: 0 left, 1 centre, 2 right; 0 baseline, 1 bottom, 2 middle, 3 top.
        int hAlign = 0, vAlign = 0;
        // Insert: scale, and the rows and columns of an array insert with their spacing.
        double sx = 1.0, sy = 1.0, colSpacing = 0.0, rowSpacing = 0.0;
        int cols = 1, rows = 1;
        // Text: the text, formatting codes removed.
        QString text;
        // Insert: the block name.
        std::string block;
        // Polyline.
        std::vector<Vertex> vertices;
        bool closed = false;
    };
    struct Block {
        double baseX = 0.0, baseY = 0.0;
        std::vector<Entity> entities;
    };

    // $INSUNITS; 1 (inches) when the file does not say.
    int insunits = 1;
    std::vector<Entity> entities;
    std::map<std::string, Block> blocks;
};
