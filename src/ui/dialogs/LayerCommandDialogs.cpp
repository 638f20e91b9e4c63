/*
 * Fills the layer-command hooks with functions that run the layer-name and display-order dialogs
 * modally over the given parent.
 */
#include "ui/dialogs/LayerCommandDialogs.h"

#include "ui/dialogs/LayerNameDialog.h"
#include "ui/dialogs/LayoutDisplayOrderDialog.h"

CLayerCommands::Hooks LayerCommandDialogs(QWidget *parent)
{
    CLayerCommands::Hooks hooks;
    hooks.askName = [parent](QString &name) { return CLayerNameDialog::Ask(name, parent); };
    hooks.editDisplayOrder = [parent](CLayers &layers) { LayoutDisplayOrderDialog::Edit(layers, parent); };
    return hooks;
}
