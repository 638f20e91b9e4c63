#pragma once

#include "document/LayerCommands.h"

class QWidget;

// Hooks that run the real "Enter Layer Name" and "Layer Display Order" dialogs over `parent`;
// the caller adds repainting, the label and the text entry box.
CLayerCommands::Hooks LayerCommandDialogs(QWidget *parent);
