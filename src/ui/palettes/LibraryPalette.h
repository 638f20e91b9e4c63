#pragma once

#include "ui/palettes/FloatingToolBar.h"

// The library palette: the nine shipped libraries and the user's own, two buttons to a row.
class CLibraryPalette : public CFloatingToolBar
{
public:
    // paletteSize 1 is the small palette, for the mouse; 2 the large one, for touch screens.
    CLibraryPalette(int paletteSize, QWidget *frame);

    static const std::vector<Button> &Buttons();
};
