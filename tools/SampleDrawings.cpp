#include "SampleDrawings.h"

#include "ObjectMakers.h"

#include "document/DefaultPageSetup.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/PageSetupRecord.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"

#include <QLocale>

namespace
{
// A new drawing on an A4 page with the usual margins, whatever printer this machine has.
CTarnDoc::Hooks a4Page()
{
    CTarnDoc::Hooks hooks;
    hooks.queryDefaultPage = [](PageSetupRecord &record) {
        FallbackPageSetup(record, QLocale(QLocale::German, QLocale::Germany));
        return true;
    };
    return hooks;
}
} // namespace

bool SampleDrawings::WriteShapes(const QString &path)
{
    CTarnDoc doc(a4Page());
    if (!doc.OnNewDocument())
        return false;
    CLayers &layers = *drawingState().currentStore;
    std::mt19937 random(7);
    constexpr float CellWidth = 170, CellHeight = 120, Margin = 30;
    const int columns = int((drawingState().drawingWidth - 2 * Margin) / CellWidth);
    int cell = 0;
    for (const KindMaker &maker : KindMakers()) {
        const platform::RectF box(Margin + float(cell % columns) * CellWidth + 20,
                                  Margin + float(cell / columns) * CellHeight + 20, CellWidth - 40, CellHeight - 40);
        std::unique_ptr<CDrawObject> object = maker.make(box, random);
        if (!object)
            return false;
        object->SetLayer(0);
        layers.lists[0]->Append(object.release());
        ++cell;
    }
    return doc.OnSaveDocument(path);
}
