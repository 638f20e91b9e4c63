/*
 * Paints a layer store's displayed objects under one hollow-wall join scope, and supplies the
 * object walk that scope uses to find joining walls. PaintLayers filters each object by
 * completeness and, with an area, by painted extent. JoinableObjects returns a lambda that
 * captures the store by reference, so the store must outlive every use of that walk.
 */
#include "document/LayerPainter.h"

#include "document/LLNode.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"

void PaintLayers(platform::Graphics &g, const CLayers &layers, const platform::RectF *area)
{
    // Hollow walls look up their joining walls while they paint; one index serves the whole pass.
    const StoreJoinScope joins(layers, area);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            CDrawObject *object = node->object;
            // Null nodes are skipped rather than drawn.
            if (!object || !object->IsComplete())
                continue;
            if (area && !object->PaintedExtent().IntersectsWith(*area))
                continue;
            object->Draw(&g, 1);
        }
    }
}

CHollowWallJoins::ObjectWalk JoinableObjects(const CLayers &layers)
{
    return [&layers](const std::function<void(CDrawObject &)> &visit) {
        // Runs from slot 9 down and also requires the enabled flag, so ghosted layers' walls never
        // offer joins.
        for (int slot = CLayers::SlotCount - 1; slot >= 0; --slot) {
            if (!layers.InUse(slot) || !layers.Displayed(slot) || !layers.Enabled(slot))
                continue;
            for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
                if (node->object)
                    visit(*node->object);
            }
        }
    };
}
