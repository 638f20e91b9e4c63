#pragma once

#include "document/PageSetupRecord.h"

#include <cstdint>

// The drawing-wide values that travel with the drawing. Unit and scale are
// UnitSetting and ScaleSetting (measure/UnitUtils.h); the zoom is viewState().ZoomFactor.
struct DrawingState {
    // The sheet, in drawing pixels (96 per inch): a whole number of printable pages.
    std::int32_t drawingWidth = 0;
    std::int32_t drawingHeight = 0;
    // The printable area of one printer page and its offset on the paper, in drawing pixels.
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    std::int32_t pageLeftOffset = 0;
    std::int32_t pageTopOffset = 0;
    PageSetupRecord pageSetup;
    std::int32_t orientation = 0; // 0 portrait, 1 landscape
    std::int32_t pagesAcross = 1;
    std::int32_t pagesDown = 1;
    // Grid spacing in window pixels at the current zoom (drawing-pixel spacing x zoom).
    float HGridSpacing = 12.0f;
    float VGridSpacing = 12.0f;
    // Changes not saved yet.
    bool modified = false;

    bool operator==(const DrawingState &) const = default;
};

// The values of the one sheet the editor shows. The objects, the undo history and the selection
// belong to the document (CTarnDoc); these stay process-wide for now because the view's
// geometry, the rulers, the page set-up and the document block all read them.
DrawingState &drawingState();
