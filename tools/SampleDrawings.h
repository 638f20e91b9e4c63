#pragma once

#include <QString>

// The sample drawings shipped in samples/, written from code so that they always hold what the
// current kinds save. Each writes one drawing file and answers whether it was written.
namespace SampleDrawings
{
// One object of every stored kind, each in its own cell of a grid on an A4 sheet.
bool WriteShapes(const QString &path);
// A small house: hollow outside walls and solid inside walls with doors cut into them, windows
// and furniture from the shipped library files in the folder `libraries` (furniture on a layer of
// its own), dimension lines and room labels, on an A4 sheet at 1:96 in feet and inches.
bool WriteHouse(const QString &libraries, const QString &path);
// A larger plan in the same manner: an apartment of several rooms on a landscape A4 sheet.
bool WriteApartment(const QString &libraries, const QString &path);
} // namespace SampleDrawings
