#pragma once

#include "document/Layers.h"
#include "document/PageSetupRecord.h"

#include <cstdint>
#include <memory>

// The drawing-wide values that travel with the one drawing of the process. Unit and scale are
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

    // Counts the changes to what the objects paint: caches of the drawing (the view's paint
    // index) are rebuilt when it has moved on. NoteDrawingChanged advances it.
    std::uint64_t revision = 0;

    // The live layer store (the current store); none only while a drawing is being replaced.
    std::unique_ptr<CLayers> currentStore;
};

DrawingState &drawingState();

// Everything that changes objects of the live drawing says so here: the document when it reads,
// clears or swaps the store, the undo brackets, the frame after every command that may change
// objects, and the tools wherever they change objects or the selection. Only a repaint with
// nothing changed in between reuses the view's index of where objects paint.
void NoteDrawingChanged();
