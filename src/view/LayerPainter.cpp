#include "view/LayerPainter.h"

#include "document/LLNode.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"
#include "objects/HollowWallJoins.h"

void PaintLayers(platform::Graphics &g, const CLayers &layers)
{
    // Hollow walls look up their joining walls while they paint; one index serves the whole pass.
    const CHollowWallJoins::PaintScope joins(layers);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            if (node->object && node->object->IsComplete())
                node->object->Draw(&g, 1);
        }
    }
}
