#pragma once

#include "document/Layers.h"
#include "document/LinkList.h"

#include <memory>

// Puts `object` on layer `slot` of `layers` as a drawing read from a file holds it, and answers
// it; the layer's list owns it from then on.
template <class T> T &addToLayer(CLayers &layers, int slot, std::unique_ptr<T> object)
{
    T &placed = *object;
    object->SetLayer(slot);
    layers.lists[slot]->Append(object.release());
    return placed;
}
