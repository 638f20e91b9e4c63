#pragma once

#include "document/DrawingAttributes.h"
#include "platform/Geometry.h"
#include "view/GestureState.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class CAbstractWall;
class CDrawObject;
class CGroup;
class CTarnDoc;
class Viewport;

// Builds a floor plan in a drawing the way a user draws one: walls, doors cut into them by the
// door tool's own cut, furniture copied from the shipped libraries as the library palette places
// it, dimension lines and text. Every step that fails is remembered; `ok()` answers whether the
// whole plan was built. Lengths are drawing pixels, one inch of the building at 1:96.
class SamplePlan
{
public:
    // `libraries` is the folder of the shipped .vlb files.
    SamplePlan(CTarnDoc &doc, const QString &libraries);
    ~SamplePlan();
    SamplePlan(const SamplePlan &) = delete;
    SamplePlan &operator=(const SamplePlan &) = delete;

    // Brings the layer `slot` into use under `name` and shows every layer again.
    void addLayer(int slot, const QString &name);
    // The layer that the next objects go on.
    void onLayer(int slot) { m_layer = slot; }

    // A hollow wall of `thickness` from `a` to `b`, outlined and filled with the plan's masonry.
    void hollowWall(platform::PointF a, platform::PointF b, float thickness);
    // A solid wall of `width` from `a` to `b`.
    void wall(platform::PointF a, platform::PointF b, float width);
    // A door between the two clicks `hinge` and `latch` on the wall under both, with its leaf
    // hinged at `hinge`: the door tool's cut, also into a wall that already has a door.
    void door(platform::PointF hinge, platform::PointF latch);
    // The object `name` of the library file `library`, at its own size, turned by `degrees`
    // (a multiple of 90) and placed with the top left corner of its box at `corner`.
    void furniture(const QString &library, const QString &name, platform::PointF corner, float degrees = 0.0f);
    // A dimension line from `a` to `b` with triangle heads, reading its length.
    void dimension(platform::PointF a, platform::PointF b);
    // `text` in `box`, of `size` points in `style` (1 bold), centred when `centred`.
    void label(const platform::RectF &box, const QString &text, float size, int style = 0, bool centred = true);

    bool ok() const { return m_ok; }

private:
    void place(std::unique_ptr<CDrawObject> object);
    const CGroup *libraryObject(const QString &library, const QString &name);

    CTarnDoc &m_doc;
    QString m_libraries;
    std::map<QString, std::vector<std::unique_ptr<CGroup>>> m_read;
    GestureState m_gesture;
    DrawingAttributes m_attributes;
    std::unique_ptr<Viewport> m_viewport;
    int m_layer = 0;
    bool m_ok = true;
};
