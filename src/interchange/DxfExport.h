#pragma once

#include <QString>

class CLayers;

struct DxfExportOptions {
    // Real units, a layer table, text and every kind (the true-scale export); off writes outlines
    // in drawing pixels.
    bool trueScale = false;
};

// Writes the displayed layers of `layers` as an AutoCAD 2000 DXF file through dxflib's writer:
// lines as LINE, box-like, elliptic and polygonal objects, arcs and walls as flattened POLYLINEs,
// groups member by member, y turned upward; or, with `trueScale`, in real units with a layer table
// and every kind (DxfTrueScaleWriter.h). The file is replaced only once it is complete (the
// previous file stays otherwise). False with `reason` saying why when it could not be written;
// the caller shows "Error writing DXF file.".
bool ExportDxf(const CLayers &layers, const QString &path, const DxfExportOptions &options = {},
               QString *reason = nullptr);
