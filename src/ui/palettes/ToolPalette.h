#pragma once

#include "ui/palettes/FloatingToolBar.h"

// The tool palette: a button for every tool of the view, two to a row, in the same order in both
// sizes.
class CToolPalette : public CFloatingToolBar
{
public:
    // paletteSize 1 is the small palette, for the mouse; 2 the large one, for touch screens.
    CToolPalette(int paletteSize, QWidget *frame);

    // The buttons in order: each tool's command and picture.
    static const std::vector<Button> &Buttons();
};
