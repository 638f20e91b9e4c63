/*
 * Converts between DXF $INSUNITS codes and drawing pixels. InchesPerUnit looks a code up in a
 * table of inches per unit. PixelsPerUnit multiplies that by the drawing's pixels per inch and
 * divides by the scale, and CodeFor maps the drawing's unit system onto one of four codes.
 */
#include "interchange/DxfUnits.h"

#include "measure/UnitUtils.h"

#include <algorithm>
#include <array>

namespace
{
// About 39.37 inches in a metre.
constexpr double InchesPerMetre = 1.0 / 0.0254;
// The $INSUNITS codes that CodeFor can answer.
constexpr int Inches = 1;
constexpr int Millimetres = 4;
constexpr int Centimetres = 5;
constexpr int Metres = 6;
} // namespace

namespace DxfUnits
{
double InchesPerUnit(int insunits)
{
    // Indexed by the $INSUNITS code, 0 (unitless) to 21 (US survey feet).
    static constexpr std::array<double, 22> table = {
        1.0,                                   // unitless
        1.0,                                   // inches
        12.0,                                  // feet
        63360.0,                               // miles
        InchesPerMetre / 1000.0,               // millimetres
        InchesPerMetre / 100.0,                // centimetres
        InchesPerMetre,                        // metres
        InchesPerMetre * 1000.0,               // kilometres
        1e-6,                                  // microinches
        1e-3,                                  // mils
        36.0,                                  // yards
        InchesPerMetre * 1e-10,                // angstroms
        InchesPerMetre * 1e-9,                 // nanometres
        InchesPerMetre * 1e-6,                 // microns
        InchesPerMetre / 10.0,                 // decimetres
        InchesPerMetre * 10.0,                 // decametres
        InchesPerMetre * 100.0,                // hectometres
        InchesPerMetre * 1e9,                  // gigametres
        InchesPerMetre * 1.495978707e11,       // astronomical units
        InchesPerMetre * 9.4607304725808e15,   // light years
        InchesPerMetre * 3.0856775814913673e16, // parsecs
        InchesPerMetre * 1200.0 / 3937.0,      // US survey feet
    };
    // Negative codes and codes past the table count as inches.
    return insunits >= 0 && insunits < int(table.size()) ? table[std::size_t(insunits)] : 1.0;
}

double PixelsPerUnit(int insunits, int scale)
{
    // A scale below 1 counts as 1, so zero never divides. For example, metres at 1:100 give 39.37
    // × 96 / 100, about 37.8 pixels per metre.
    return InchesPerUnit(insunits) * PixelsPerInch / std::max(1, scale);
}

int CodeFor(int unitSystem)
{
    switch (unitSystem) {
    case UnitMillimeter:
        return Millimetres;
    case UnitCentimeter:
        return Centimetres;
    case UnitMeter:
        return Metres;
    default:
        return Inches;
    }
}
} // namespace DxfUnits
