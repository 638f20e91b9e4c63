#pragma once

// The units of a DXF file ($INSUNITS) against the drawing's: drawing pixels are 96 to the inch
// on the drawing, and one unit on the drawing stands for N real units at scale 1:N.
namespace DxfUnits
{
// Inches in one DXF unit of the $INSUNITS code; unitless files and codes outside the table count
// in inches.
double InchesPerUnit(int insunits);
// Drawing pixels for one DXF unit at the drawing scale 1:`scale`.
double PixelsPerUnit(int insunits, int scale);
// The $INSUNITS code a drawing in `unitSystem` is written in: millimetres, centimetres and metres
// as themselves, every other system in inches.
int CodeFor(int unitSystem);
} // namespace DxfUnits
