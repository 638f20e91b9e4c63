// Feeds arbitrary bytes to dxflib's parser and our adapters, then places what came out as the
// imports would: the fit onto the page, the objects, one group per slot, the layers of a store;
// and at true scale the objects, blocks expanded, and their place on an A4 sheet.
#include "FuzzApp.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/Layers.h"
#include "interchange/DxfPlacement.h"
#include "interchange/DxfReader.h"
#include "interchange/DxfTrueScale.h"
#include "interchange/DxfUnits.h"
#include "document/DrawingState.h"
#include "objects/Group.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StartFuzzApp("dxf_import_fuzz");
    RecordingUi recorder;
    UiScope scope(recorder);

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    DxfShapes shapes;
    // Slot 3 in use leaves six free slots, so inputs with many layers reach the shared top slot.
    if (ParseDxf(bytes, 3, nullptr, shapes)) {
        // An A4 page's printable area in drawing pixels.
        DxfPlacement::Groups groups = DxfPlacement::Place(shapes, 718.0f, 1047.0f);
        CLayers store;
        DxfPlacement::AddToStore(store, shapes, groups);
    }
    DxfDrawing drawing;
    if (ParseDxfDrawing(bytes, nullptr, drawing)) {
        const DxfTrueScale::Objects objects =
            DxfTrueScale::Build(drawing, 3, DxfUnits::PixelsPerUnit(drawing.insunits, 96));
        DrawingState sheet;
        sheet.pageWidth = 718;
        sheet.pageHeight = 1047;
        DxfTrueScale::FitOnSheet(objects.Extent(), sheet);
    }
    EndFuzzRun();
    return 0;
}
