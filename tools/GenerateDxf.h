#pragma once

#include <QByteArray>

// A DXF file of `count` entities for the import benchmark: lines, arcs, circles and light-weight
// polylines (closed ones with bulged corners, open ones straight) in turn, each in its own cell of
// a square grid, spread over four layers. The same seed gives the same file.
QByteArray GenerateDxf(int count, unsigned seed = 1);
