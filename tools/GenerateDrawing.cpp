/*
 * Fills the first three layers with generated objects for test and benchmark drawings, placing
 * each in its own 64-pixel cell of a near-square grid. The objects are made by the kind makers in
 * turn and seeded from one random generator, so a seed always gives the same drawing. It returns
 * the sheet size the grid needs. A separate hook set makes new documents take an A4 page from a
 * German locale.
 */
#include "GenerateDrawing.h"

#include "ObjectMakers.h"

#include "document/DefaultPageSetup.h"
#include "document/Layers.h"
#include "document/PageSetupRecord.h"
#include "objects/DrawObject.h"

#include <QLocale>

#include <cmath>

namespace
{
constexpr int Cell = 64;
constexpr int LayersUsed = 3;
} // namespace

QSize GenerateDrawing(CLayers &layers, int count, unsigned seed)
{
    for (int slot = 0; slot < LayersUsed; ++slot) {
        if (!layers.lists[slot])
            layers.lists[slot] = std::make_unique<CLinkList>();
        layers.displayFlags[slot] = 1;
        layers.enabledFlags[slot] = 1;
    }
    // Columns = ceil(sqrt(count)), at least 1; count 10 gives 4 columns and 3 rows.
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    std::mt19937 random(seed);
    // Sides of 20 to 56 plus the 4-pixel offset keep each object inside its 64-pixel cell.
    std::uniform_real_distribution<float> size(20.0f, Cell - 8.0f);
    const std::vector<KindMaker> &makers = KindMakers();
    for (int i = 0; i < count; ++i) {
        const float w = size(random), h = size(random);
        const platform::RectF box(float(i % columns * Cell + 4), float(i / columns * Cell + 4), w, h);
        std::unique_ptr<CDrawObject> object = makers[size_t(i) % makers.size()].make(box, random);
        // A maker may return nothing; that cell stays empty but still uses up its index.
        if (!object)
            continue;
        const int slot = i % LayersUsed;
        object->SetLayer(slot);
        layers.lists[slot]->Append(object.release());
    }
    const int rows = (count + columns - 1) / columns;
    // With count 0 the sheet is still one cell, 64 x 64.
    return {columns * Cell, std::max(rows, 1) * Cell};
}

CTarnDoc::Hooks A4PageHooks()
{
    CTarnDoc::Hooks hooks;
    hooks.queryDefaultPage = [](PageSetupRecord &record) {
        // The German locale makes the fallback page A4, whatever printer the machine has.
        FallbackPageSetup(record, QLocale(QLocale::German, QLocale::Germany));
        return true;
    };
    return hooks;
}
