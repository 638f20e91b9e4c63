/*
 * Carries out the selection commands on the document's selection, whose list of objects and
 * per-object selected flags are kept in step by the local select helper and by each command.
 * Commands that change the drawing wrap their changes in an EditTransaction and commit it only
 * when something changed, while EditProperties and Nudge open the edit themselves with EditStart.
 * Layer walks go through SearchTopDown or ForEachBottomUp over the store, and the walks that
 * select pass over objects carrying the Grouped flag. Most commands end by repainting the whole
 * viewport.
 */
#include "tools/SelectionCommands.h"

#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectFlags.h"
#include "platform/File.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <QBuffer>

#include <algorithm>
#include <unordered_set>

using platform::PointF;

namespace SelectionCommands
{
namespace
{
// Sets the object's flag and appends it in one step; it does not check whether the object is
// already listed, so callers that might meet an object again check first.
void select(Selection &selection, CDrawObject &object)
{
    object.Select(true);
    selection.SelectionList.push_back(&object);
}

// The object's record as the drawing file stores it: what a change must show up in.
QByteArray recordOf(const CDrawObject &object)
{
    // The record is written through CObjectFactory into an in-memory QBuffer wrapped by CFile, so
    // two records can be compared byte for byte.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    CObjectFactory::WriteRecord(file, object);
    return bytes;
}
} // namespace

void DeselectList(ToolContext &context)
{
    Selection &selection = context.doc.selection();
    // An empty list returns before the repaint, so deselecting nothing repaints nothing.
    if (selection.SelectionList.empty())
        return;
    for (CDrawObject *object : selection.SelectionList)
        object->Select(false);
    selection.SelectionList.clear();
    context.viewport.InvalidateAll();
}

void SelectTouching(ToolContext &context, const platform::RectF &area, bool invert, SearchLayers which)
{
    CLayers *layers = context.doc.store();
    // With no store there is nothing to search, and the selection is left as it was.
    if (!layers)
        return;
    Selection &selection = context.doc.selection();
    // Inverting: the touched selected objects leave the list first but keep their flag, which
    // the walk below reads to deselect them.
    if (invert)
        std::erase_if(selection.SelectionList, [&](CDrawObject *object) { return object->IntersectsRect(area, 0); });
    // A band over a large drawing adds many objects: asking the list each time would cost the
    // square of their number.
    std::unordered_set<const CDrawObject *> listed(selection.SelectionList.begin(), selection.SelectionList.end());
    SearchTopDown(*layers, which, [&](CDrawObject &object) {
        if (object.HasFlag(ObjectFlags::Grouped) || !object.IntersectsRect(area, 0))
            return false;
        // With invert, a touched object that was selected was dropped from the list above and is
        // deselected here; a touched unselected object is selected and appended, just as without
        // invert.
        if (invert && object.IsSelected())
            object.Select(false);
        else if (listed.insert(&object).second)
            select(selection, object);
        return false;
    });
    context.viewport.InvalidateAll();
}

bool EditProperties(ToolContext &context, CDrawObject &object)
{
    // The record is taken before the dialog opens and again after it closes, so a cancelled
    // dialog, or changes that leave the record equal, count as unchanged.
    const QByteArray before = recordOf(object);
    // EditStart opens the step before the dialog can touch the object, and EditFinished with
    // `changed` decides whether the step stays.
    context.doc.EditStart(false);
    context.doc.ShowObjectProperties(object);
    const bool changed = recordOf(object) != before;
    context.doc.EditFinished(changed);
    context.viewport.InvalidateAll();
    return changed;
}

void SelectAll(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    if (!layers)
        return;
    Selection &selection = context.doc.selection();
    // The list is emptied first so the walk cannot list an object twice; objects are appended in
    // the order ForEachBottomUp visits the displayed layers.
    DeselectList(context);
    ForEachBottomUp(*layers, SearchLayers::Displayed, [&](CDrawObject &object) {
        if (!object.HasFlag(ObjectFlags::Grouped))
            select(selection, object);
    });
    context.viewport.InvalidateAll();
}

void InverseSelection(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    if (!layers)
        return;
    Selection &selection = context.doc.selection();
    // The list is rebuilt from scratch: each visited object's flag holds its old state and decides
    // its new one.
    selection.SelectionList.clear();
    // Only displayed and enabled layers are walked, so selected objects on other layers keep their
    // flag but are no longer listed.
    ForEachBottomUp(*layers, SearchLayers::DisplayedAndEnabled, [&](CDrawObject &object) {
        if (object.HasFlag(ObjectFlags::Grouped))
            return;
        if (object.IsSelected())
            object.Select(false);
        else
            select(selection, object);
    });
    context.viewport.InvalidateAll();
}

bool DeleteSelected(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    Selection &selection = context.doc.selection();
    if (!layers || selection.SelectionList.empty())
        return false;
    EditTransaction edit(context.doc);
    bool deleted = false;
    // Only layers that are in use, displayed and enabled are searched, so selected objects on
    // other layers are not deleted.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers->InUse(slot) || !layers->Displayed(slot) || !layers->Enabled(slot))
            continue;
        CLinkList &list = *layers->lists[size_t(slot)];
        // From the tail: removing a node moves the cursor to the one before it, the next to visit.
        for (list.ResetToTail(); list.HasCurrent();) {
            CDrawObject *object = list.Current();
            if (object && object->IsSelected() && !object->IsLocked()) {
                // The selection is told to forget the object while it still exists; Remove then
                // unlinks the node and answers the object, which is deleted.
                selection.Forget(object);
                delete list.Remove();
                deleted = true;
            } else {
                list.Prev();
            }
        }
    }
    // After the walk the list keeps only locked objects, and the active object becomes the first
    // of them, or null when none is left.
    std::erase_if(selection.SelectionList, [](const CDrawObject *o) { return !o->IsLocked(); });
    selection.ActiveObject = selection.SelectionList.empty() ? nullptr : selection.SelectionList.front();
    // When every selected object is locked nothing is removed, and no step is kept.
    if (deleted)
        edit.Commit();
    context.viewport.InvalidateAll();
    return deleted;
}

bool SetLocked(ToolContext &context, bool locked)
{
    Selection &selection = context.doc.selection();
    if (selection.SelectionList.empty())
        return false;
    EditTransaction edit(context.doc);
    bool changed = false;
    for (CDrawObject *object : selection.SelectionList) {
        // `changed` turns true once any object's lock differs from `locked`, and every object is
        // still set; for example, Lock on one locked and one unlocked object commits one step.
        changed = changed || object->IsLocked() != locked;
        object->SetLocked(locked);
    }
    if (changed)
        edit.Commit();
    context.viewport.InvalidateAll();
    return changed;
}

bool ShowOnlySelected(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    Selection &selection = context.doc.selection();
    if (!layers || selection.SelectionList.empty())
        return false;
    EditTransaction edit(context.doc);
    // Every object on every layer is hidden, then only the listed ones are shown again, all inside
    // one step.
    ForEachBottomUp(*layers, SearchLayers::All, [](CDrawObject &object) { object.SetVisible(false); });
    for (CDrawObject *object : selection.SelectionList)
        object->SetVisible(true);
    edit.Commit();
    // The flag lets ShowAllObjects run later; the list is then emptied, but the shown objects keep
    // their visibility.
    context.gesture.ShowOnlySelectedActive = true;
    DeselectList(context);
    context.viewport.InvalidateAll();
    return true;
}

bool ShowAllObjects(ToolContext &context)
{
    CLayers *layers = context.doc.store();
    // Runs only after ShowOnlySelected has set the flag; it then shows every object on every
    // layer, including ones that were hidden before that command.
    if (!layers || !context.gesture.ShowOnlySelectedActive)
        return false;
    EditTransaction edit(context.doc);
    ForEachBottomUp(*layers, SearchLayers::All, [](CDrawObject &object) { object.SetVisible(true); });
    edit.Commit();
    context.gesture.ShowOnlySelectedActive = false;
    context.viewport.InvalidateAll();
    return true;
}

bool Nudge(ToolContext &context, PointF step)
{
    Selection &selection = context.doc.selection();
    // A copy of the list, or the active object alone when nothing is listed.
    std::vector<CDrawObject *> moved = selection.SelectionList;
    if (moved.empty() && selection.ActiveObject)
        moved.push_back(selection.ActiveObject);
    if (moved.empty())
        return false;
    const float w = float(drawingState().drawingWidth), h = float(drawingState().drawingHeight);
    // An axis drops to zero when any object would cross the drawing's edge on it, so all objects
    // move together or not at all on that axis; for example, with width 1000, a right edge at
    // 999.5 and a step of (1, 0), X becomes 0 and the nudge does nothing.
    for (const CDrawObject *object : moved) {
        const platform::RectF &b = object->GetBounds();
        if (b.X + step.X < 0 || b.GetRight() + step.X > w)
            step.X = 0;
        if (b.Y + step.Y < 0 || b.GetBottom() + step.Y > h)
            step.Y = 0;
    }
    if (step.X == 0 && step.Y == 0)
        return false;
    // The edit is opened here and left open, so later arrow presses join the same step.
    context.doc.EditStart(false);
    for (CDrawObject *object : moved) {
        // Ghost objects took part in the edge check above but are not moved.
        if (object->IsGhost())
            continue;
        // Each object's handle is reset to 0 before MoveHandle shifts it by `step`, with no
        // bounding rectangle passed.
        object->SetHandle(0);
        object->MoveHandle(step, nullptr, false);
    }
    // GestureChanged records that this series of presses changed the drawing.
    context.gesture.GestureChanged = true;
    context.viewport.InvalidateAll();
    return true;
}

bool HasTarget(const CTarnDoc &doc)
{
    return doc.selection().ActiveObject || !doc.selection().SelectionList.empty();
}

bool CanSetLocked(const CTarnDoc &doc, bool locked)
{
    const Selection &s = doc.selection();
    if (!HasTarget(doc))
        return false;
    // `single` is the one object concerned: the only listed one, or the active object when nothing
    // is listed. With two or more listed it stays null and the command is enabled whatever their
    // locks, so two locked objects still enable Lock.
    const CDrawObject *single = nullptr;
    if (s.SelectionList.size() == 1)
        single = s.SelectionList.front();
    else if (s.SelectionList.empty())
        single = s.ActiveObject;
    return !single || single->IsLocked() != locked;
}
} // namespace SelectionCommands
