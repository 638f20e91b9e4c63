/*
 * Builds floor-plan objects into a document's layer store through the same calls the drawing tools
 * use. Objects go onto the layer chosen by onLayer, and that layer must be in use, or place
 * refuses them. Doors cut walls that are already placed, so walls must be built first. Any failed
 * step clears m_ok for good. Library files are read once each and kept in m_read while the plan
 * lives.
 */
#include "SamplePlan.h"

#include "document/Layers.h"
#include "document/LibraryPlacement.h"
#include "document/LibraryStore.h"
#include "document/TarnDoc.h"
#include "objects/AbstractWall.h"
#include "objects/Group.h"
#include "objects/HollowWall.h"
#include "objects/SpecialLine.h"
#include "objects/Text.h"
#include "objects/Wall.h"
#include "tools/DoorCut.h"
#include "tools/DoorTool.h"
#include "tools/Tool.h"
#include "view/Viewport.h"

#include <QDir>

using platform::PointF;
using platform::RectF;

namespace
{
// Shared styles whose addresses are handed to the wall, dimension and text constructors.
const platform::Pen Outline(0xFF303030, 1.0f);
const platform::Brush Masonry(0xFFD8D0C0);
const platform::Brush Ink(0xFF202020);
const platform::Font DimensionFont(QStringLiteral("Arial"), 9.0f);

// The window of a plan built without one: drawing points are window points, nothing snaps and
// nothing is shown.
class NoWindow : public Viewport
{
public:
    // Window points and drawing points are the same, so coordinates given to the door tool arrive
    // unchanged.
    PointF ToDrawingPoint(QPoint window, bool) const override { return PointF(float(window.x()), float(window.y())); }
    PointF DrawingToWindow(PointF drawing) const override { return drawing; }
    bool SnapToGrid() const override { return false; }
    void InvalidateDrawing(const RectF &) override {}
    void InvalidateAll() override {}
    void SetCursor(CursorRole) override {}
    QSize ClientSize() const override { return {}; }
    QPoint ScrollPosition() const override { return {}; }
    void ScrollTo(QPoint) override {}
    float Zoom() const override { return 1.0f; }
    bool ZoomOnPoint(float, QPoint) override { return false; }
    void ShowContextMenu(QPoint) override {}
};

// The same gesture as DragOut but keeping the concrete type, so callers can set properties before
// placing.
template <class Kind> std::unique_ptr<Kind> finished(std::unique_ptr<Kind> object, PointF a, PointF b)
{
    object->AddPoint(a);
    object->TrackPoint(b);
    return object->FinishCreate(false) ? std::move(object) : nullptr;
}
} // namespace

// The viewport is owned here and lent to every ToolContext that door builds.
SamplePlan::SamplePlan(CTarnDoc &doc, const QString &libraries)
    : m_doc(doc), m_libraries(libraries), m_viewport(std::make_unique<NoWindow>())
{
}

SamplePlan::~SamplePlan() = default;

void SamplePlan::addLayer(int slot, const QString &name)
{
    CLayers &layers = *m_doc.store();
    // The layer's name prompt is answered with `name` and accepted; a refusal clears m_ok.
    m_ok &= layers.ToggleLayer(slot, [&name](QString &asked) {
        asked = name;
        return true;
    });
    layers.ShowAllLayers();
}

void SamplePlan::place(std::unique_ptr<CDrawObject> object)
{
    CLayers &layers = *m_doc.store();
    // Null, unfinished objects and an unused layer all fail the plan; the object is then
    // destroyed.
    if (!object || !object->IsComplete() || !layers.InUse(m_layer)) {
        m_ok = false;
        return;
    }
    // The object is given its layer before it joins that layer's list, so the two agree.
    object->SetLayer(m_layer);
    layers.lists[size_t(m_layer)]->Append(object.release());
}

void SamplePlan::hollowWall(PointF a, PointF b, float thickness)
{
    auto made = std::make_unique<CHollowWall>(&Outline, &Masonry, &DimensionFont, 0, true);
    // The thickness is set before the points are given.
    made->SetThickness(thickness);
    place(finished(std::move(made), a, b));
}

void SamplePlan::wall(PointF a, PointF b, float width)
{
    // A solid wall's width is its pen width: 4 means 4 drawing pixels, 4 inches at 1:96.
    const platform::Pen pen(0xFF404040, width);
    place(finished(std::make_unique<CWall>(&pen, &Masonry, &DimensionFont, 0, true), a, b));
}

void SamplePlan::door(PointF hinge, PointF latch)
{
    ToolContext context{m_doc, m_gesture, m_attributes, *m_viewport};
    CDrawObject *top = nullptr;
    // WallAt also reports the top object holding the wall, which is what the cut is made in.
    CAbstractWall *wall = CDoorTool::WallAt(context, hinge, &top);
    // Both clicks must land on the same wall, otherwise no door is cut.
    if (!wall || CDoorTool::WallAt(context, latch, nullptr) != wall) {
        m_ok = false;
        return;
    }
    // Each click is brought onto the wall by the door tool's own rule before cutting.
    const PointF a = CDoorTool::DoorPoint(context, *wall, hinge);
    const PointF b = CDoorTool::DoorPoint(context, *wall, latch);
    // Only a split wall counts as success.
    m_ok &= DoorCut::Cut(context, *top, *wall, a, b, true) == DoorCut::Result::Split;
}

const CGroup *SamplePlan::libraryObject(const QString &library, const QString &name)
{
    auto read = m_read.find(library);
    if (read == m_read.end()) {
        std::vector<std::unique_ptr<CGroup>> objects;
        int version = 0;
        // A failed read caches nothing, so the same library is read again on the next request; the
        // version is read and not used.
        if (LibraryStore::Read(QDir(m_libraries).filePath(library + QStringLiteral(".vlb")), objects, version) !=
            LibraryFile::ReadStatus::Ok)
            return nullptr;
        read = m_read.emplace(library, std::move(objects)).first;
    }
    // The first object with a matching name is returned; the map owns it for the plan's lifetime.
    for (const std::unique_ptr<CGroup> &object : read->second)
        if (object->GetName() == name)
            return object.get();
    return nullptr;
}

void SamplePlan::furniture(const QString &library, const QString &name, PointF corner, float degrees)
{
    const CGroup *object = libraryObject(library, name);
    if (!object) {
        m_ok = false;
        return;
    }
    // Copied where it stands and turned there, then moved as a whole to its corner, as the
    // library palette places a copy.
    std::unique_ptr<CDrawObject> turned = LibraryPlacement::CopyInto(*object, object->GetBounds(), true, m_layer);
    // A turn of zero skips rotation.
    if (degrees != 0.0f)
        turned->Rotate(degrees, nullptr);
    std::unique_ptr<CDrawObject> copy =
        LibraryPlacement::CopyInto(static_cast<const CGroup &>(*turned), RectF(corner.X, corner.Y, 0, 0), true, m_layer);
    place(std::move(copy));
}

void SamplePlan::dimension(PointF a, PointF b)
{
    const platform::Pen pen(0xFF000000, 1.0f);
    const platform::Brush heads(0xFF000000);
    auto line = std::make_unique<CSpecialLine>(&pen, &heads, &DimensionFont);
    // Cap kind 1 at both ends.
    line->SetLineCaps(1, 1);
    place(finished(std::move(line), a, b));
}

void SamplePlan::label(const RectF &box, const QString &text, float size, int style, bool centred)
{
    const platform::Font font(QStringLiteral("Arial"), size, style);
    // Centred labels pass 1 and the others 0.
    auto made = std::make_unique<CText>(nullptr, &Ink, &font, centred ? 1 : 0, false);
    made->AddPoint({box.X, box.Y});
    made->TrackPoint({box.X + box.Width, box.Y + box.Height});
    // Both finishing steps must succeed before the text is placed.
    if (!made->FinishCreate(false) || !made->FinishCreateText(text)) {
        m_ok = false;
        return;
    }
    place(std::move(made));
}
