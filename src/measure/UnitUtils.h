#pragma once
#include <QString>

// Unit systems, in the order of the Unit System dialog's list; the value is the list index and
// what drawings and the settings store.
enum UnitSystem : int {
    UnitPixel = 0,
    UnitMillimeter = 1,
    UnitCentimeter = 2,
    UnitInch = 3,
    UnitMeter = 4,
    UnitFeetInches = 5,
    UnitFractionalInches = 6,
    UnitFractionalFeetInches = 7,
};
constexpr int UnitSystemCount = 8;

// The systems that count in inches (and feet): their rulers, fractions and paper margins follow.
constexpr bool IsInchBased(int unit)
{
    return unit == UnitInch || unit == UnitFeetInches || unit == UnitFractionalInches ||
           unit == UnitFractionalFeetInches;
}

// Where a formatted length is shown; the inch-based systems choose their precision from it.
constexpr int LengthModeLabel = 16;       // read-outs drawn on the drawing and the measuring tool
constexpr int LengthModeProperties = 32;  // size fields of the Object Properties dialog
constexpr int LengthModeDrawingSize = 64; // the Drawing Size dialog

constexpr int EditionJapanese = 1;
constexpr int EditionStandard = 2;

constexpr int PixelsPerInch = 96;

// The current unit system (a UnitSystem value; others format as "???").
extern int UnitSetting;
// The drawing scale N: one unit on the drawing stands for N units. At least 1.
extern int ScaleSetting;
// The edition of the build; the Japanese edition adds tsubo to metre areas.
extern int EditionFlag;

// A unit system and a scale as a drawing file or the settings hold them, made usable: a unit
// outside the table reads as pixels, and a scale below 1 (every length is divided by it) as the
// default scale.
int RepairedUnit(int unit);
int RepairedScale(int scale);

// Fills the unit-name and area-name tables from the string table. The view calls it when it is
// created; every function below fills the tables on first use too, so calling it is optional.
void InitUnitNames();

// Pixels to the current unit and back, without the scale. The inch-based systems work in inches.
float PixelsToUnits(float x);
float UnitsToPixels(float x);
float UnitsToInches(float x);
// An area in square pixels to the current unit squared, without the scale: the square of the
// length conversion of its square root, so that lengths and areas follow one rule. Signed
// (shoelace) areas are taken by magnitude.
float PixelAreaToUnits(float squarePixels);

// A length in drawing pixels as text in the current unit system, scaled, with its unit where the
// system shows one ("250 pix", "13 mm", "1.2 m", "8' 4\"", "5 ' 6 1/2 \"").
QString FormatLength(float pixels, int mode);
// A value already in the current unit (scale applied), without a unit suffix. Precision outside
// 0..5 counts as 0; showZero writes the zero part of feet-and-inches values ("5'" against
// "5' 0\"").
QString FormatLengthValue(float value, int precision, bool showZero, int mode);
// A magnitude as a whole number and a fraction in halves to sixteenths ("3/4", "12 7/16", "3").
// A negative value gives its magnitude's text behind a "-".
QString FormatFraction(float value);
// An area in the current unit squared, without the scale (applied here), with its area name.
QString FormatArea(float area);
// "%.2f %s" of the scaled length in the current unit and the main unit name.
QString FormatUnitValue(float pixels);

// 0 the main unit, 1 the larger unit, 2 the smaller one; an empty larger or smaller name falls
// back to the main one. Empty for an index outside 0..2 or a unit system outside the table.
QString UnitName(int index);
QString DegreeName();

// Typed lengths read back; text without a number reads as 0, and so do missing parts.
double ParseFeetInches(const QString &text);           // feet, from "5' 6.5\"" or "66\""
double ParseFractionalInches(const QString &text);     // inches, from "3 1/2 \"" or "3/4 \""
double ParseFractionalFeetInches(const QString &text); // feet, from "5 ' 6 1/2 \""

// A length typed into a field, in drawing pixels with the scale divided out. A bare number is in
// the current unit (inches in the feet systems, as FormatUnitValue shows them); a number may carry
// any unit's name ("2 ft", "10 cm", "250 pix", "3.5 in", "1.2 m"), and feet and inches read as
// in the feet systems ("1'6\"", "5' 6 1/2\"", "3/4\"", "1 1/2"). False, leaving `pixels` alone,
// for text that holds anything else.
bool ParseLength(const QString &text, double &pixels);
