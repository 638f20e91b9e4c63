#pragma once

#include "objects/ObjectChangeLog.h"
#include "platform/Geometry.h"
#include "platform/RectGrid.h"

#include <array>
#include <cstdint>
#include <unordered_map>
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
// of cells per layer. It is built at the first repaint after the store, a list's order, a layer's
// display or enabled flag, the zoom or the settings that size handles and labels changed. Every
// object it walked is watched (CDrawObject::WatchChanges): an edit of some objects (a move, a new
// pen, a selection) only measures those again at the next repaint, and the hollow walls and groups
// when one of them is among them, since their extents reach over the walls that join them. While
// an edit is open objects change between repaints, so painting then walks the store as
// PaintLayers does.
class CPaintIndex
{
public:
    // How the objects that paint into the area are drawn.
    enum class Detail {
        // Every object as it is: the same pixels as PaintLayers.
        Full,
        // On screen: an object whose painted extent is smaller than a device pixel both ways is a
        // dot of its outline's colour (or its fill's), or nothing without either; so is each line
        // end (arrowhead) smaller than a device pixel (Graphics::SetScreenDetail).
        Screen,
    };

    // Paints the displayed layers into `area` (drawing units, already widened by the raster's
    // fringe) exactly as PaintLayers would: the same objects in the same order, minus only those
    // whose painted extent misses the area. A repaint from an index also drops the list nodes that
    // hold no object, since building it walks every list anyway. `storeSteady` says that the open
    // edit, if any, has not touched the objects of the store yet (a shape being created is in no
    // list), so the index may serve it. `pixel` is the size of a device pixel in drawing units,
    // for Detail::Screen.
    void Paint(platform::Graphics &g, CTarnDoc &doc, const platform::RectF &area, bool storeSteady = false,
               Detail detail = Detail::Full, float pixel = 0.0f);

    // Forgets the index; the next repaint builds it again.
    void Discard();

    // Whether the next repaint of `doc` would use the index as it stands, without building or
    // measuring anything.
    bool IsCurrent(const CTarnDoc &doc, bool storeSteady = false) const;

    // How many times the index was built, and how many objects it measured again since, for the
    // tests and benchmarks.
    int builds() const { return m_builds; }
    int remeasured() const { return m_remeasured; }

private:
    // One layer's complete objects in list order with their extents, and the grid over them.
    struct SlotIndex {
        std::vector<CDrawObject *> objects;
        std::vector<platform::RectF> extents;
        // Positions of the hollow walls and groups, measured once every wall is known.
        std::vector<std::uint32_t> later;
        platform::RectGrid grid;
    };
    // What must be unchanged for the index to stand.
    struct ListKey {
        const CLinkList *list = nullptr;
        std::uint64_t changes = 0;
        bool displayed = false;
        bool enabled = false;
        bool operator==(const ListKey &) const = default;
    };
    struct Key {
        const CLayers *store = nullptr;
        float zoom = 0.0f;
        // What sizes handles, read-outs and length labels besides the zoom.
        int handleSize = 0;
        bool showDimensions = false;
        int unit = 0;
        int scale = 0;
        std::array<ListKey, 10> lists{};
        bool operator==(const Key &) const = default;
    };
    // Where an object of the index, or a member of one of its groups, is kept.
    struct Place {
        std::uint32_t slot;
        std::uint32_t entry;
    };

    static Key KeyOf(const CLayers &layers);
    void Build(CLayers &layers);
    // Measures the objects logged as changed since the last look; false when that cannot be told
    // (the log forgot, or an object the index does not hold changed) and the index must be built.
    bool Update(CLayers &layers);
    // Measures the hollow walls and groups with the joins of every wall in the index; adds those
    // whose extent changed to `moved`.
    void MeasureLater(const CLayers &layers, std::vector<Place> *moved = nullptr);
    void Watch(CDrawObject &object, Place place);
    bool HasChangesSinceLastLook() const;
    // Positions in `slot`, ascending, of the objects whose extent meets `area`.
    static void Query(const SlotIndex &slot, const platform::RectF &area, std::vector<std::uint32_t> &hits);
    // The dot an object smaller than a pixel leaves on screen.
    static void PaintDot(platform::Graphics &g, const CDrawObject &object, const platform::RectF &extent,
                         float pixel);

    bool m_built = false;
    Key m_key;
    ObjectChangeLog::Mark m_mark;
    std::array<SlotIndex, 10> m_slots;
    std::unordered_map<const CDrawObject *, Place> m_places;
    int m_builds = 0;
    int m_remeasured = 0;
};
