#pragma once

#include "document/TarnDoc.h"

#include <QSize>

class CLayers;

// Document hooks under which a new drawing gets an A4 page with the usual margins, whatever
// printer this machine has, so that generated drawings are the same everywhere.
CTarnDoc::Hooks A4PageHooks();

// Fills the store with `count` objects that cycle through every stored kind, each in its own cell
// of a square grid, spread over the first three layers (all displayed and enabled). The same seed
// gives the same drawing. Returns the sheet size the grid needs, in drawing pixels.
QSize GenerateDrawing(CLayers &layers, int count, unsigned seed = 1);
