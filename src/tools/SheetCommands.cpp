#include "tools/SheetCommands.h"

#include "core/Settings.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "measure/UnitUtils.h"
#include "objects/Blinds.h"
#include "objects/Group.h"
#include "objects/HollowLine.h"
#include "objects/HollowWall.h"
#include "objects/ObjectFlags.h"
#include "tools/HitSearch.h"

#include <algorithm>
#include <functional>

using platform::PointF;
using platform::RectF;

namespace SheetCommands
{
namespace
{
// `visit` sees `object` and, inside a group, every member at any depth.
void forEachPart(CDrawObject &object, const std::function<void(CDrawObject &)> &visit)
{
    visit(object);
    if (auto *group = dynamic_cast<CGroup *>(&object)) {
        for (const auto &member : group->Members())
            forEachPart(*member, visit);
    }
}

void scaleThickness(CDrawObject &object, float ratio)
{
    if (object.IsLocked() || object.IsGhost())
        return;
    if (auto *line = dynamic_cast<CHollowLine *>(&object))
        line->SetThickness(line->Thickness() * ratio);
    else if (auto *wall = dynamic_cast<CHollowWall *>(&object))
        wall->SetThickness(wall->Thickness() * ratio);
}

// The far-corner drag of a box from (1, 1) the size of the sheet scales an object's geometry about
// the drawing origin. The grouped flag stands while it runs, so the object does not refresh its
// read-outs as if the user were dragging it.
void rescaleAboutOrigin(CDrawObject &object, float ratio)
{
    const DrawingState &state = drawingState();
    const float w = float(state.drawingWidth);
    const float h = float(state.drawingHeight);
    forEachPart(object, [ratio](CDrawObject &part) { scaleThickness(part, ratio); });
    const bool grouped = object.HasFlag(ObjectFlags::Grouped);
    object.SetGrouped(true);
    object.SetHandle(3);
    const RectF sheet(1.0f, 1.0f, w, h);
    object.MoveHandle(PointF(w * ratio - w, h * ratio - h), &sheet, false);
    object.SetGrouped(grouped);
}
} // namespace

bool SetDrawingScale(CTarnDoc &doc, int scale, bool rescale)
{
    CLayers *layers = doc.store();
    if (!layers || scale < 1 || scale == ScaleSetting)
        return false;
    EditTransaction edit(doc);
    doc.history().KeepSheet();
    const float ratio = float(ScaleSetting) / float(scale);
    ScaleSetting = scale;
    settings().HollowWallThickness *= ratio;
    settings().HollowLineThickness *= ratio;
    ForEachBottomUp(*layers, SearchLayers::Displayed, [](CDrawObject &object) {
        forEachPart(object, [](CDrawObject &part) {
            // Studs in a box size themselves by the scale; polygon studs are sized in pixels.
            if (part.GetType() == 20)
                static_cast<CBlinds &>(part).LayoutStuds();
        });
    });
    if (rescale)
        ForEachBottomUp(*layers, SearchLayers::Displayed,
                        [ratio](CDrawObject &object) { rescaleAboutOrigin(object, ratio); });
    drawingState().modified = true;
    edit.Commit();
    return true;
}

bool SetDrawingSize(CTarnDoc &doc, int across, int down)
{
    DrawingState &state = drawingState();
    across = std::clamp(across, 1, 100);
    down = std::clamp(down, 1, 100);
    const int width = state.pageWidth * across;
    const int height = state.pageHeight * down;
    if (!doc.store() || (width == state.drawingWidth && height == state.drawingHeight && across == state.pagesAcross &&
                         down == state.pagesDown))
        return false;
    EditTransaction edit(doc);
    doc.history().KeepSheet();
    state.drawingWidth = width;
    state.drawingHeight = height;
    state.pagesAcross = across;
    state.pagesDown = down;
    state.modified = true;
    edit.Commit();
    return true;
}
} // namespace SheetCommands
