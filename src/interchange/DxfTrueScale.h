#pragma once

#include "document/Layers.h"
#include "interchange/DxfDrawing.h"
#include "platform/Geometry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDrawObject;
struct DrawingState;

// The true-scale import's drawing objects: a DXF drawing at its real size on the drawing's scale,
// its arcs and ellipses as arc and ellipse objects, polyline bulges as arcs, TEXT and MTEXT as
// text, and each INSERT as a group of its block's objects under the insert's transform.
namespace DxfTrueScale
{
// Blocks inside blocks are expanded this deep; deeper inserts (and blocks that insert
// themselves) are left out.
constexpr int MaxInsertDepth = 16;
// No import makes more objects than this, however the blocks multiply; nor visits more than four
// times as many entities and array cells (inserts of blocks that make nothing).
constexpr std::size_t MaxObjects = 1'000'000;

struct Objects {
    std::array<std::vector<std::unique_ptr<CDrawObject>>, CLayers::SlotCount> perSlot;
    // The DXF layer names in order of first use; name k went onto slot firstSlot + k.
    std::vector<std::string> layerNames;
    int firstSlot = 1;
    // Some inserts were left out: too deep, or past MaxObjects.
    bool truncated = false;

    bool empty() const;
    // The box of all objects' bounds; empty when there are none.
    platform::RectF Extent() const;
    // Moves every object by the offset.
    void MoveBy(platform::PointF offset);
};

// Asked now and then with the entities done so far; false cancels.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// The objects of `drawing` with DXF point (x, y) at drawing pixels (x * k, -y * k), k the pixels
// per DXF unit; the top-level entities' layers are mapped onto the slots above `lastSlot`.
// `cancelled` tells a stop by the progress apart from an empty result.
Objects Build(const DxfDrawing &drawing, int lastSlot, double pixelsPerUnit, const Progress &progress = {},
              bool *cancelled = nullptr);

// Where the objects go on the sheet: the DXF origin at the sheet's bottom-left corner, so that the
// coordinates say where things are; a drawing reaching left of or below the origin is moved right
// or up just enough to come onto the sheet, and one the sheet cannot hold even at its largest is
// moved to the corner. The sheet grows in whole pages, down and across, never shrinks.
struct Fit {
    platform::PointF offset;
    int pagesAcross = 1;
    int pagesDown = 1;
    bool grows = false;
};
// `extent` in the frame Build makes (the DXF origin at 0, 0, y down).
Fit FitOnSheet(const platform::RectF &extent, const DrawingState &sheet);
} // namespace DxfTrueScale
