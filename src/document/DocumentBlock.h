#pragma once

#include "document/PageSetupRecord.h"

#include <QtGlobal>
#include <cstdint>

class CFile;

// The drawing-wide values a drawing file keeps between its header and its layer block. Version 8
// files keep only the sheet, the page counts, unit, scale and grid; later versions add the page
// size, the page setup and the orientation.
struct DocumentBlock {
    static constexpr qint64 Size = 128;
    static constexpr qint64 SizeV08 = 32;

    std::int32_t drawingWidth = 0;
    std::int32_t drawingHeight = 0;
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    PageSetupRecord pageSetup;
    std::int32_t orientation = 0;
    std::int32_t pagesAcross = 1;
    std::int32_t pagesDown = 1;
    std::int32_t unit = 0;
    std::int32_t scale = 1;
    // Grid spacing in drawing pixels, independent of the zoom.
    float hGrid = 0.0f;
    float vGrid = 0.0f;

    static qint64 SizeFor(int version) { return version == 8 ? SizeV08 : Size; }

    // The values of the open drawing as the writer stores them.
    static DocumentBlock FromDrawing();
    // Puts what a file of this version holds into the open drawing, the unit and scale settings
    // and the grid (taken as it is: the drawing being read starts at zoom 1). The page setup keeps
    // nothing of the printer the file was written with.
    void ApplyToDrawing(int version) const;

    // Always the long form.
    bool Write(CFile &file) const;
    // Reads the form of the version; when the file ends before the block does, nothing is read.
    // A unit outside the table or a scale below 1 is repaired (RepairedUnit, RepairedScale).
    bool Read(CFile &file, int version);
};
