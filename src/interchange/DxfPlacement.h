#pragma once

#include "document/Layers.h"
#include "interchange/DxfShapes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGroup;

// The finishing of a DXF import: the shapes are fitted into half the target size (the printable
// page) with the DXF's upward y axis turned downward, become drawing objects, and each slot's
// objects one group.
namespace DxfPlacement
{
using Groups = std::array<std::unique_ptr<CGroup>, CLayers::SlotCount>;
// Asked now and then with the shapes done so far; false cancels.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// Nothing (all slots empty) when the target or the shapes' extent has no width or no height, or
// when `progress` cancelled.
Groups Place(const DxfShapes &shapes, float targetWidth, float targetHeight, const Progress &progress = {});

// Gives the slots the DXF layers were mapped onto (name k onto `firstSlot` + k) their lists, shows
// and enables them and names them after their layers.
void NameSlots(CLayers &store, int firstSlot, const std::vector<std::string> &layerNames);

// Puts the groups into `store`: every slot a DXF layer was mapped onto gets its list, is shown and
// enabled and takes the layer's name; each group is appended to its slot. Answers the number of
// groups added.
int AddToStore(CLayers &store, const DxfShapes &shapes, Groups &groups);
} // namespace DxfPlacement
