#pragma once

#include "GenerateDrawing.h"

#include "core/Settings.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "view/TarnView.h"

#include <memory>

// The generated drawing of `objects` objects in `doc`, its sheet of 8 x 8 pages, shown by `view`
// in a 1200 x 900 window without scroll bars, painted through the off-screen buffer and without
// size read-outs.
inline void ShowLargeDrawing(CTarnDoc &doc, CTarnView &view, int objects)
{
    settings().FlickerFree = true;
    settings().ShowDimensions = false;
    DrawingState &state = drawingState();
    auto store = std::make_unique<CLayers>();
    const QSize sheet = GenerateDrawing(*store, objects);
    doc.SetStore(std::move(store));
    state.drawingWidth = sheet.width();
    state.drawingHeight = sheet.height();
    state.pageWidth = state.drawingWidth / 8;
    state.pageHeight = state.drawingHeight / 8;
    state.pagesAcross = 8;
    state.pagesDown = 8;
    view.resize(1200, 900);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.show();
}
