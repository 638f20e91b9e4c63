#include "document/LayerPainter.h"

#include "document/LLNode.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"
#include "objects/HollowWallJoins.h"

void PaintLayers(platform::Graphics &g, const CLayers &layers, const platform::RectF *area)
{
    // Hollow walls look up their joining walls while they paint; one index serves the whole pass.
    const CHollowWallJoins::PaintScope joins(layers, area);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            CDrawObject *object = node->object;
            if (!object || !object->IsComplete())
                continue;
            if (area && !object->PaintedExtent().IntersectsWith(*area))
                continue;
            object->Draw(&g, DrawMode::Full);
        }
    }
}
