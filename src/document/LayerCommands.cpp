/*
 * Runs the layer commands against one layer store and selection, and reaches windows only through
 * hooks, any of which may be empty. Execute takes a LayerBlock of the store before and after Run
 * and sets drawingState().modified only when the two differ, so a cancelled dialog or a toggle
 * that changed nothing leaves the drawing unmodified. Each command ends by asking the view to
 * repaint; toggling and deleting also refresh the palette label. DeleteSelected drops selection
 * references before it deletes objects, and brackets the deletion in an edit from the beginEdit
 * hook so that undo can restore the objects.
 */
#include "document/LayerCommands.h"

#include "core/StringTable.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/Selection.h"
#include "objects/DrawObject.h"

#include <algorithm>

namespace
{
// What the drawing file keeps of the layers themselves, their objects aside.
struct LayerBlock {
    std::array<std::uint8_t, CLayers::SlotCount> display;
    std::array<std::uint8_t, CLayers::SlotCount> enabled;
    std::array<CLayers::Name, CLayers::SlotCount> names;
    std::int32_t current;
    std::array<const CLinkList *, CLayers::SlotCount> lists; // the slots in use and their order

    // Copies the flags, names and current layer by value but only the list pointers, so the block
    // stays small and cheap to build twice per command.
    explicit LayerBlock(const CLayers &layers)
        : display(layers.displayFlags), enabled(layers.enabledFlags), names(layers.names), current(layers.currentLayer)
    {
        for (int slot = 0; slot < CLayers::SlotCount; ++slot)
            lists[slot] = layers.lists[slot].get();
    }
    // The lists compare by address: a slot coming into use, going free or swapping lists with
    // another counts as a change, while objects added or removed inside a list do not.
    bool operator==(const LayerBlock &) const = default;
};
} // namespace

// The store and the selection are held by reference and must outlive the commands; the hooks are
// moved in.
CLayerCommands::CLayerCommands(CLayers &layers, Selection &selection, Hooks hooks)
    : m_layers(layers), m_selection(selection), m_hooks(std::move(hooks))
{
}

bool CLayerCommands::Handles(int command)
{
    // Layer1..Layer9 are treated as one contiguous id range, which Run and IsChecked rely on to
    // compute a slot as id - Layer1 + 1.
    return command == CommandId::LayerBase || (command >= CommandId::Layer1 && command <= CommandId::Layer9) ||
           command == CommandId::LayerRenameSelected || command == CommandId::LayerDisableAll ||
           command == CommandId::LayerEnableAll || command == CommandId::LayerDisableSelected ||
           command == CommandId::LayerEnableSelected || command == CommandId::LayerDeleteSelected ||
           command == CommandId::LayerDisplayOrder;
}

bool CLayerCommands::Execute(int command)
{
    if (!Handles(command))
        return false;
    // A command that changes what the file keeps of the layers leaves unsaved changes, so that
    // closing the drawing asks to save them.
    const LayerBlock before(m_layers);
    // The comparison also catches changes made inside hooks, such as editDisplayOrder moving lists
    // between slots.
    Run(command);
    if (LayerBlock(m_layers) != before)
        drawingState().modified = true;
    return true;
}

void CLayerCommands::Run(int command)
{
    if (command >= CommandId::Layer1 && command <= CommandId::Layer9) {
        // Example: Layer3 gives 2 + 1, slot 3; the Base is never toggled from here.
        ToggleLayer(command - CommandId::Layer1 + 1);
        return;
    }
    switch (command) {
    case CommandId::LayerBase:
        ShowAllLayers();
        break;
    case CommandId::LayerRenameSelected:
        RenameSelected();
        break;
    case CommandId::LayerDisableAll:
        DisableAll();
        break;
    case CommandId::LayerEnableAll:
        EnableAll();
        break;
    case CommandId::LayerDisableSelected:
        SetSelectedEnabled(false);
        break;
    case CommandId::LayerEnableSelected:
        SetSelectedEnabled(true);
        break;
    case CommandId::LayerDeleteSelected:
        DeleteSelected();
        break;
    case CommandId::LayerDisplayOrder:
        EditDisplayOrder();
        break;
    }
}

// The Base item is checked in all-layers mode, where the Base display flag is set; a numbered
// layer is checked only outside that mode, because ShowAllLayers sets every display flag.
bool CLayerCommands::IsChecked(int command, const CLayers &layers)
{
    if (command == CommandId::LayerBase)
        return layers.Displayed(0);
    if (command >= CommandId::Layer1 && command <= CommandId::Layer9)
        return !layers.Displayed(0) && layers.Displayed(command - CommandId::Layer1 + 1);
    return false;
}

QString CLayerCommands::LayerLabel(const CLayers &layers)
{
    return CLayers::IsSlot(layers.currentLayer) ? layers.NameOf(layers.currentLayer) : QString();
}

void CLayerCommands::ShowAllLayers()
{
    m_layers.ShowAllLayers();
    // The label shows the string table's Base text, not the name stored for slot 0.
    ShowLabel(LoadString(IDS_LAYER_BASE));
    Invalidate();
}

bool CLayerCommands::ToggleLayer(int slot)
{
    // A text entry still open in the view is closed before the layer it belongs to can change.
    if (m_hooks.closeTextEntry)
        m_hooks.closeTextEntry();
    // With no askName hook, toggling a free slot fails and nothing is shown.
    const bool toggled = m_layers.ToggleLayer(slot, m_hooks.askName);
    if (toggled)
        ShowLabel(LayerLabel(m_layers));
    // Even a cancelled toggle may have ghosted a disabled layer again.
    Invalidate();
    return toggled;
}

void CLayerCommands::RenameSelected()
{
    if (!m_hooks.askName)
        return;
    // "Selected" means displayed and in use, the Base excluded; one name is asked per such slot in
    // slot order, and a cancel skips only that slot.
    for (int slot = 1; slot < CLayers::SlotCount; ++slot) {
        if (!m_layers.InUse(slot) || !m_layers.Displayed(slot))
            continue;
        QString name = m_layers.NameOf(slot);
        if (m_hooks.askName(name))
            m_layers.SetName(slot, name);
    }
}

void CLayerCommands::DisableAll()
{
    for (int slot = 0; slot < CLayers::SlotCount; ++slot)
        m_layers.SetLayerEnabled(slot, false);
    // The current layer stays usable; only its flag says disabled.
    const int current = m_layers.currentLayer;
    // Same effect as the store's private KeepUsable: objects placed again, flag cleared, so the
    // next ToggleLayer or ShowAllLayers ghosts them.
    if (CLayers::IsSlot(current)) {
        m_layers.SetLayerEnabled(current, true);
        m_layers.enabledFlags[current] = 0;
    }
    Invalidate();
}

void CLayerCommands::EnableAll()
{
    for (int slot = 0; slot < CLayers::SlotCount; ++slot)
        m_layers.SetLayerEnabled(slot, true);
    Invalidate();
}

void CLayerCommands::SetSelectedEnabled(bool enabled)
{
    // Unlike rename and delete this includes the Base; free slots are skipped inside
    // SetLayerEnabled.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (m_layers.Displayed(slot))
            m_layers.SetLayerEnabled(slot, enabled);
    }
    Invalidate();
}

void CLayerCommands::DeleteSelected()
{
    std::array<bool, CLayers::SlotCount> doomed{};
    // The Base is never deleted, even when displayed.
    for (int slot = 1; slot < CLayers::SlotCount; ++slot)
        doomed[slot] = m_layers.InUse(slot) && m_layers.Displayed(slot);
    // The objects go for good only through Undo's copy of the store as it was.
    std::unique_ptr<EditTransaction> edit;
    // An edit is opened only when at least one slot will go, so a delete with nothing displayed
    // above the Base leaves no undo step.
    if (m_hooks.beginEdit && std::find(doomed.begin(), doomed.end(), true) != doomed.end())
        edit = m_hooks.beginEdit();

    // Group members are not in any list but may be referenced (the rotation tool grabs them);
    // they carry their group's layer, so dropping references by layer catches them too.
    m_selection.ForgetIf(
        [&](const CDrawObject *object) { return CLayers::IsSlot(object->layer()) && doomed[object->layer()]; });
    for (int slot = 1; slot < CLayers::SlotCount; ++slot) {
        if (!doomed[slot])
            continue;
        CLinkList &list = *m_layers.lists[slot];
        // Remove takes the object at the cursor; the loop empties the list until no current object
        // is left.
        list.ResetToTail();
        while (list.HasCurrent()) {
            CDrawObject *object = list.Remove();
            m_selection.Forget(object);
            // The store owns its objects, so they are deleted here after the list gives them up.
            delete object;
        }
        // The slot becomes free; bringing it back into use asks for a name again.
        m_layers.lists[slot].reset();
    }
    // Committing after the deletion makes it one undo step and advances the drawing's revision.
    if (edit)
        edit->Commit();

    // The Base list always exists, so no name is asked for here.
    if (m_layers.ToggleLayer(0, m_hooks.askName))
        ShowLabel(LayerLabel(m_layers));
    // The background is erased because deleted objects must vanish from the view.
    Invalidate(true);
}

void CLayerCommands::EditDisplayOrder()
{
    // Whatever the dialog changes is judged by Execute's before-and-after comparison.
    if (m_hooks.editDisplayOrder)
        m_hooks.editDisplayOrder(m_layers);
    Invalidate();
}

void CLayerCommands::Invalidate(bool eraseBackground)
{
    if (m_hooks.invalidate)
        m_hooks.invalidate(eraseBackground);
}

void CLayerCommands::ShowLabel(const QString &text)
{
    if (m_hooks.setLayerLabel)
        m_hooks.setLayerLabel(text);
}
