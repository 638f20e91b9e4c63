#pragma once

#include "platform/Geometry.h"
#include "platform/RectGrid.h"

#include <array>
#include <cstdint>
#include <vector>

class CDrawObject;
class CLayers;
class CLinkList;
class CLLNode;
class CTarnDoc;
namespace platform
{
class Graphics;
}

// Where every object of a document's drawing paints, kept from one repaint to the next so that
// repainting a small area (a scroll at a high zoom, the ruler marks following the mouse) visits
// only the objects that may paint into it instead of the whole store.
//
// The index holds each complete object of the displayed layers with its painted extent, in a grid
// of cells per layer. It is built at the first repaint after anything changed: the drawing's
// revision (CTarnDoc::revision), the store, a list's length or ends, a layer's display or enabled
// flag, or the zoom (handles and read-outs keep their screen size). While an edit is open objects
// change between repaints without notice, so painting then walks the store as PaintLayers does.
class CPaintIndex
{
public:
    // Paints the displayed layers into `area` (drawing units, already widened by the raster's
    // fringe) exactly as PaintLayers would: the same objects in the same order, minus only those
    // whose painted extent misses the area. A repaint from an index also drops the list nodes that
    // hold no object, since building it walks every list anyway. `storeSteady` says that the open
    // edit, if any, has not touched the objects of the store yet (a shape being created is in no
    // list), so the index may serve it.
    void Paint(platform::Graphics &g, CTarnDoc &doc, const platform::RectF &area, bool storeSteady = false);

    // Forgets the index; the next repaint builds it again.
    void Discard();

    // Whether the next repaint of `doc` would use the index as it stands.
    bool IsCurrent(const CTarnDoc &doc, bool storeSteady = false) const;

private:
    // One layer's complete objects in list order with their extents, and the grid over them.
    struct SlotIndex {
        std::vector<CDrawObject *> objects;
        std::vector<platform::RectF> extents;
        platform::RectGrid grid;
    };
    // What must be unchanged for the index to stand.
    struct ListKey {
        const CLinkList *list = nullptr;
        const CLLNode *head = nullptr;
        const CLLNode *tail = nullptr;
        int count = 0;
        bool displayed = false;
        bool enabled = false;
        bool operator==(const ListKey &) const = default;
    };
    struct Key {
        std::uint64_t revision = 0;
        const CLayers *store = nullptr;
        float zoom = 0.0f;
        std::array<ListKey, 10> lists{};
        bool operator==(const Key &) const = default;
    };

    static Key KeyOf(const CLayers &layers, std::uint64_t revision);
    void Build(CLayers &layers, std::uint64_t revision);
    // Positions in `slot`, ascending, of the objects whose extent meets `area`.
    static void Query(const SlotIndex &slot, const platform::RectF &area, std::vector<std::uint32_t> &hits);

    bool m_built = false;
    Key m_key;
    std::array<SlotIndex, 10> m_slots;
};
