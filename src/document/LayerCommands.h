#pragma once

#include "core/CommandId.h"
#include "document/Layers.h"

#include <QString>

#include <functional>
#include <memory>

class EditTransaction;
struct Selection;

// The layer commands as the view routes them. Everything that needs a window (the name and
// display-order dialogs, repainting, the palette bar's layer label, closing the text entry box)
// comes in through the hooks, so the commands run the same with real dialogs or in tests.
class CLayerCommands
{
public:
    struct Hooks {
        CLayers::NameRequest askName;                    // "Enter Layer Name"
        std::function<void(CLayers &)> editDisplayOrder; // "Layer Display Order"
        std::function<void()> closeTextEntry;            // before a layer is toggled
        std::function<void(bool eraseBackground)> invalidate;
        std::function<void(const QString &text)> setLayerLabel;
        // Opens the undo step of a change that is complete at once (the document's
        // EditStart(true)), before "Delete Selected" deletes anything.
        std::function<std::unique_ptr<EditTransaction>()> beginEdit;
    };

    CLayerCommands(CLayers &layers, Selection &selection, Hooks hooks);

    static bool Handles(int command);
    // Runs a layer command; false when `command` is not one. A command that changes the names,
    // flags, order or slots in use of the layers marks the drawing modified; "Delete Selected"
    // is an undo step of its own when it deletes anything.
    bool Execute(int command);

    // Check marks of the menu items and the layer buttons.
    static bool IsChecked(int command, const CLayers &layers);
    // The palette bar's label: the current layer's name, empty while none is current.
    static QString LayerLabel(const CLayers &layers);

    void ShowAllLayers();
    bool ToggleLayer(int slot);
    void RenameSelected();
    void DisableAll();
    void EnableAll();
    void SetSelectedEnabled(bool enabled);
    void DeleteSelected();
    void EditDisplayOrder();

private:
    void Run(int command);
    void Invalidate(bool eraseBackground = false);
    void ShowLabel(const QString &text);

    CLayers &m_layers;
    Selection &m_selection;
    Hooks m_hooks;
};
