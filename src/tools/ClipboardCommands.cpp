#include "tools/ClipboardCommands.h"

#include "core/Ui.h"
#include "document/DrawingAttributes.h"
#include "document/EditTransaction.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawMode.h"
#include "objects/DrawObject.h"
#include "objects/HandleId.h"
#include "objects/ImageLib.h"
#include "objects/Text.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "tools/ClipboardPort.h"
#include "tools/HitSearch.h"
#include "tools/SelectionCommands.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::PointF;
using platform::RectF;

namespace ClipboardCommands
{
namespace
{
// Coordinates beyond this, which only a damaged file can give, are held here so that the picture's
// size is still a number; a selection that large gets no picture.
constexpr double CoordinateLimit = 1 << 29;
// The largest side of a picture handed over, as for every bitmap the program makes.
constexpr int MaxPictureSide = platform::Image::MaxDimension;

int clamped(double value)
{
    if (!std::isfinite(value))
        return value < 0 ? int(-CoordinateLimit) : int(CoordinateLimit);
    return int(std::clamp(value, -CoordinateLimit, CoordinateLimit));
}

// The selection drawn as the view shows it at zoom 1, without its selection marks, with drawing
// point (left, top) on pixel (0, 0) of a white picture.
ClipboardPort::Picture pictureOf(CTarnDoc &doc, const std::vector<CDrawObject *> &objects)
{
    const QRect bounds = SelectionBounds(objects);
    ClipboardPort::Picture picture;
    if (bounds.width() <= MaxPictureSide && bounds.height() <= MaxPictureSide) {
        picture.width = bounds.width();
        picture.height = bounds.height();
    }
    picture.paint = [&doc, objects, corner = bounds.topLeft()](platform::Graphics &g) {
        g.Clear(0xFFFFFFFF);
        g.TranslateTransform(float(-corner.x()), float(-corner.y()));
        // Hollow walls find the walls they join among the drawing's, as on the screen.
        std::optional<StoreJoinScope> joins;
        if (const CLayers *layers = doc.store())
            joins.emplace(*layers);
        for (CDrawObject *object : objects) {
            const bool selected = object->IsSelected();
            object->Select(false);
            object->Draw(&g, DrawMode::Full);
            object->Select(selected);
        }
    };
    return picture;
}

void handOver(ToolContext &context, ClipboardPort &clipboard)
{
    TellFailures(clipboard.PutPicture(pictureOf(context.doc, context.doc.selection().SelectionList)), true);
}

// Another program's picture or text as a new object on the current layer: the active object, not
// selected. Null when the clipboard held nothing usable.
std::unique_ptr<CDrawObject> foreignObject(ToolContext &context, ClipboardPort &clipboard)
{
    ClipboardPort::Incoming incoming = clipboard.Take();
    TellFailures(incoming.failures, false);
    switch (incoming.kind) {
    case ClipboardPort::Incoming::Kind::Picture: {
        std::shared_ptr<const platform::Image> image;
        if (!incoming.picture.isNull())
            image = platform::Image::FromQImage(incoming.picture);
        if (!image)
            return nullptr;
        auto picture = std::make_unique<CImageLib>();
        const RectF box(ForeignCorner, ForeignCorner, float(image->GetWidth()), float(image->GetHeight()));
        if (!picture->Place(std::move(image), box))
            return nullptr;
        return picture;
    }
    case ClipboardPort::Incoming::Kind::Text: {
        if (incoming.text.isEmpty())
            return nullptr;
        const DrawingAttributes &a = context.attributes;
        // Left-aligned whatever the current alignment: the box is a fixed size, not fitted to the text.
        auto text = std::make_unique<CText>(a.TextBackground(), &a.TextBrush, &a.TextFont, 0, false);
        text->AddPoint(PointF(ForeignCorner, ForeignCorner));
        text->TrackPoint(PointF(ForeignTextFarCorner, ForeignTextFarCorner));
        if (!text->FinishCreateText(incoming.text))
            return nullptr;
        return text;
    }
    case ClipboardPort::Incoming::Kind::Nothing:
        break;
    }
    return nullptr;
}
} // namespace

QRect SelectionBounds(const std::vector<CDrawObject *> &objects)
{
    if (objects.empty())
        return QRect(0, 0, 1, 1);
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const CDrawObject *object : objects) {
        const RectF &b = object->GetBounds();
        const double x = b.X, y = b.Y, r = double(b.X) + b.Width, d = double(b.Y) + b.Height;
        if (first || x < left)
            left = std::floor(x);
        if (first || y < top)
            top = std::floor(y);
        if (first || r > right)
            right = std::ceil(r);
        if (first || d > bottom)
            bottom = std::ceil(d);
        first = false;
    }
    return QRect(QPoint(clamped(left), clamped(top)), QPoint(clamped(right), clamped(bottom)));
}

void Copy(ToolContext &context, ClipboardPort &clipboard)
{
    GestureState &gesture = context.gesture;
    ClearBuffer(gesture);
    handOver(context, clipboard);
    CLayers *layers = context.doc.store();
    if (!layers || context.doc.selection().SelectionList.empty())
        return;
    // In drawing order, whatever order the objects were selected in.
    ForEachBottomUp(*layers, SearchLayers::DisplayedAndEnabled, [&](CDrawObject &object) {
        if (!object.IsSelected())
            return;
        if (std::unique_ptr<CDrawObject> copy = object.Clone())
            gesture.PasteBuffer.push_back(std::move(copy));
    });
    if (context.attributes.CurrentTool == ToolCode::Stamp) {
        gesture.StampArmed = true;
        context.viewport.SetCursor(CursorRole::StampArmed);
    }
}

bool Cut(ToolContext &context, ClipboardPort &clipboard)
{
    GestureState &gesture = context.gesture;
    ClearBuffer(gesture);
    CLayers *layers = context.doc.store();
    Selection &selection = context.doc.selection();
    if (!layers || selection.SelectionList.empty())
        return false;
    EditTransaction edit(context.doc);
    handOver(context, clipboard);
    bool cut = false;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!TakesPart(*layers, slot, SearchLayers::DisplayedAndEnabled))
            continue;
        CLinkList &list = *layers->lists[size_t(slot)];
        // From the tail, as removing moves the cursor back; the buffer takes them head first.
        std::vector<std::unique_ptr<CDrawObject>> taken;
        for (list.ResetToTail(); list.HasCurrent();) {
            CDrawObject *object = list.Current();
            if (object && object->IsSelected()) {
                ToolActions::Invalidate(context, *object);
                selection.Forget(object);
                taken.emplace_back(list.Remove());
            } else {
                list.Prev();
            }
        }
        cut = cut || !taken.empty();
        std::move(taken.rbegin(), taken.rend(), std::back_inserter(gesture.PasteBuffer));
    }
    selection.SelectionList.clear();
    selection.ActiveObject = nullptr;
    if (cut)
        edit.Commit();
    context.viewport.InvalidateAll();
    return cut;
}

bool Paste(ToolContext &context, ClipboardPort &clipboard)
{
    CLayers *layers = context.doc.store();
    if (!layers || !layers->CurrentList())
        return false;
    GestureState &gesture = context.gesture;
    Selection &selection = context.doc.selection();
    EditTransaction edit(context.doc);
    SelectionCommands::DeselectList(context);
    bool placed = false;
    if (!gesture.PasteBuffer.empty()) {
        const PointF offset(PasteOffset, PasteOffset);
        for (const std::unique_ptr<CDrawObject> &buffered : gesture.PasteBuffer) {
            // A copy taken right after a resize holds the dragged corner: it must move, not stretch.
            buffered->SetHandle(HandleId::None);
            std::unique_ptr<CDrawObject> copy = buffered->Clone();
            if (!copy)
                continue;
            copy->SetHandle(HandleId::None);
            CDrawObject *added = ToolActions::AddToCurrentLayer(context, std::move(copy));
            if (!added)
                break;
            added->MoveHandle(offset, nullptr, false);
            // The next Paste lands one offset further on.
            buffered->MoveHandle(offset, nullptr, false);
            // Not every kind's Clone carries the selected flag over.
            added->Select(true);
            selection.SelectionList.push_back(added);
            ToolActions::Invalidate(context, *added);
            placed = true;
        }
    } else if (std::unique_ptr<CDrawObject> object = foreignObject(context, clipboard)) {
        if (CDrawObject *added = ToolActions::AddToCurrentLayer(context, std::move(object))) {
            selection.ActiveObject = added;
            ToolActions::Invalidate(context, *added);
            placed = true;
        }
    }
    if (placed)
        edit.Commit();
    context.viewport.InvalidateAll();
    return placed;
}

void ClearBuffer(GestureState &gesture)
{
    gesture.PasteBuffer.clear();
}

void TellFailures(unsigned failures, bool handingOver)
{
    if (failures & ClipboardPort::OpenFailed)
        ui().message(QStringLiteral("Error Opening Clipboard"));
    if (handingOver && (failures & ClipboardPort::EmptyFailed))
        ui().message(QStringLiteral("Error Emptying Clipboard"));
    if (failures & ClipboardPort::CloseFailed)
        ui().message(QStringLiteral("Error Closing Clipboard"));
}
} // namespace ClipboardCommands
