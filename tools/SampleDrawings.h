#pragma once

#include <QString>

// The sample drawings shipped in samples/, written from code so that they always hold what the
// current kinds save. Each writes one drawing file and answers whether it was written.
namespace SampleDrawings
{
// One object of every stored kind, each in its own cell of a grid on an A4 sheet.
bool WriteShapes(const QString &path);
// A small floor plan: hollow outside walls joined at the corners with a door opening, solid inside
// walls with a doorway, dimension lines, room labels, a furniture group, a stud deck and a placed
// picture.
bool WriteHouse(const QString &path);
} // namespace SampleDrawings
