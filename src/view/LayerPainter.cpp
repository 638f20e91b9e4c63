#include "view/LayerPainter.h"

#include "document/LLNode.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"

void PaintLayers(platform::Graphics &g, const CLayers &layers)
{
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            if (node->object && node->object->IsComplete())
                node->object->Draw(&g, 1);
        }
    }
}
