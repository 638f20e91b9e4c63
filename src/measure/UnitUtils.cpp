/*
 * Keeps the global unit system, scale and edition, converts between pixels and the current unit,
 * and writes lengths and areas as text. Unit, area and degree names come from the string table
 * into one static table, either when InitUnitNames is called or on first use through ensureNames.
 * FormatLength keeps its texts in a per-thread map keyed by the float's bits, the mode, the unit
 * and the scale; InitUnitNames empties the calling thread's map, since those texts contain unit
 * names. Each conversion reads UnitSetting when called, so a changed unit takes effect at the next
 * call.
 */
#include "measure/UnitUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "core/NumberText.h"
#include "core/StringTable.h"

// Both start from the string table's defaults; text that is not a number reads as 0 under
// QString::toInt, which for the unit is pixels.
int UnitSetting = LoadString(IDS_DEFAULT_UNIT).toInt();
int ScaleSetting = LoadString(IDS_DEFAULT_SCALE).toInt();
// Checked only by FormatArea, for metre areas.
int EditionFlag = EditionStandard;

namespace
{
// The names live in fixed buffers of 8 and 256 wide characters in files of other programs'
// making, so longer texts are cut to what those hold.
constexpr int UnitNameLength = 7;
constexpr int AreaNameLength = 255;

// names is indexed by unit system and then by 0 main, 1 larger, 2 smaller; an empty entry means
// that system has no such name.
struct UnitNames {
    QString names[UnitSystemCount][3];
    QString areaNames[UnitSystemCount];
    QString degree;
};

// A function-local static, so the table is built on first call rather than during static
// initialisation alongside the globals above.
UnitNames &unitNames()
{
    static UnitNames table;
    return table;
}

bool namesFilled = false;

void ensureNames()
{
    if (!namesFilled)
        InitUnitNames();
}

bool validUnit()
{
    return UnitSetting >= 0 && UnitSetting < UnitSystemCount;
}

float scale()
{
    return static_cast<float>(ScaleSetting);
}
} // namespace

// Example: 8 or -1 become UnitPixel, 5 stays 5.
int RepairedUnit(int unit)
{
    return unit >= 0 && unit < UnitSystemCount ? unit : UnitPixel;
}

// Example: 0 or -3 become the string table's default scale, 3 stays 3.
int RepairedScale(int scale)
{
    return scale >= 1 ? scale : LoadString(IDS_DEFAULT_SCALE).toInt();
}

namespace
{
// The texts FormatLength gave, for the lengths of the labels a repaint writes again and again:
// keyed by everything the text depends on, forgotten when the unit names are made again or when
// it has grown large.
struct LengthTextKey {
    // The float's bit pattern, so lookups are exact: 0.0f and -0.0f are separate keys, and so are
    // two values one float step apart.
    std::uint32_t pixels;
    int mode;
    int unit;
    int scale;
    bool operator==(const LengthTextKey &o) const
    {
        return pixels == o.pixels && mode == o.mode && unit == o.unit && scale == o.scale;
    }
};
struct LengthTextHash {
    std::size_t operator()(const LengthTextKey &k) const
    {
        // The pixel bits fill the high half and the other fields mix into the low half; it uses
        // only fields operator== compares, so equal keys hash equally.
        return std::hash<std::uint64_t>()((std::uint64_t(k.pixels) << 32) ^ std::uint64_t(k.mode * 65599 + k.unit * 31 + k.scale));
    }
};
using LengthTexts = std::unordered_map<LengthTextKey, QString, LengthTextHash>;
LengthTexts &lengthTexts()
{
    // thread_local: each thread has its own map and needs no lock.
    thread_local LengthTexts texts;
    return texts;
}
// On reaching 65536 entries the whole map is cleared rather than trimmed.
constexpr std::size_t KeptLengthTexts = 1 << 16;

// Declared here because FormatLength, defined first, calls it.
QString formatLength(float pixels, int mode);
} // namespace

void InitUnitNames()
{
    // Cleared first because cached texts end in unit names that are about to be reloaded.
    lengthTexts().clear();
    struct Row {
        int names[3]; // 0: no name
        int area;
    };
    // Rows follow UnitSystem order; the metre row has no larger name and centimetre as its smaller
    // one.
    static constexpr Row rows[UnitSystemCount] = {
        {{IDS_UNIT_PIXEL, 0, 0}, IDS_AREA_PIXELS},
        {{IDS_UNIT_MILLIMETRE, IDS_UNIT_METRE, 0}, IDS_AREA_SQUARE_CENTIMETRES},
        {{IDS_UNIT_CENTIMETRE, IDS_UNIT_METRE, 0}, IDS_AREA_SQUARE_METRES_CM},
        {{IDS_UNIT_INCH, IDS_UNIT_FOOT, 0}, IDS_AREA_SQUARE_INCHES},
        {{IDS_UNIT_METRE, 0, IDS_UNIT_CENTIMETRE}, IDS_AREA_SQUARE_METRES},
        {{IDS_UNIT_INCH, IDS_UNIT_FOOT, 0}, IDS_AREA_SQUARE_FEET},
        {{IDS_UNIT_INCH, IDS_UNIT_FOOT, 0}, IDS_AREA_SQUARE_INCHES},
        {{IDS_UNIT_INCH, IDS_UNIT_FOOT, 0}, IDS_AREA_SQUARE_FEET},
    };
    UnitNames &table = unitNames();
    for (int unit = 0; unit < UnitSystemCount; ++unit) {
        // A zero id gives an empty name, which UnitName replaces with the main name.
        for (int i = 0; i < 3; ++i)
            table.names[unit][i] =
                rows[unit].names[i] ? LoadString(rows[unit].names[i]).left(UnitNameLength) : QString();
        table.areaNames[unit] = LoadString(rows[unit].area).left(AreaNameLength);
    }
    table.degree = LoadString(IDS_DEGREE).left(UnitNameLength);
    namesFilled = true;
}

float PixelsToUnits(float x)
{
    // The default branch covers the inch-based systems and any other value: 96 px is 1 inch, and
    // 25.4 in millimetres.
    const float inches = x / static_cast<float>(PixelsPerInch);
    switch (UnitSetting) {
    case UnitPixel:
        return x;
    case UnitMillimeter:
        return inches * 25.4f;
    case UnitCentimeter:
        return inches * 2.54f;
    case UnitMeter:
        return inches * 0.0254f;
    default:
        return inches;
    }
}

float UnitsToPixels(float x)
{
    switch (UnitSetting) {
    case UnitPixel:
        return x;
    case UnitMillimeter:
        // The factors are inches per millimetre, centimetre and metre, computed in double and then
        // narrowed; 25.4 mm gives about 96 px.
        return static_cast<float>(x * 0.03937008 * PixelsPerInch);
    case UnitCentimeter:
        return static_cast<float>(x * 0.39370078 * PixelsPerInch);
    case UnitMeter:
        return static_cast<float>(x * 39.37008 * PixelsPerInch);
    default:
        return x * static_cast<float>(PixelsPerInch);
    }
}

float UnitsToInches(float x)
{
    switch (UnitSetting) {
    case UnitPixel:
        return x / static_cast<float>(PixelsPerInch);
    case UnitMillimeter:
        return static_cast<float>(x * 0.03937008);
    case UnitCentimeter:
        return static_cast<float>(x * 0.39370078);
    case UnitMeter:
        return static_cast<float>(x * 39.37008);
    default:
        return x;
    }
}

float PixelAreaToUnits(float squarePixels)
{
    // Example: a signed area of -400 square pixels has a side of 20 px, which is about 5.29 mm, so
    // about 28.0 mm².
    const float side = PixelsToUnits(std::sqrt(std::fabs(squarePixels)));
    return side * side;
}


QString FormatLength(float pixels, int mode)
{
    LengthTexts &texts = lengthTexts();
    const LengthTextKey key{std::bit_cast<std::uint32_t>(pixels), mode, UnitSetting, ScaleSetting};
    if (const auto found = texts.find(key); found != texts.end())
        return found->second;
    // Cleared before inserting, so the new entry survives.
    if (texts.size() >= KeptLengthTexts)
        texts.clear();
    return texts.emplace(key, formatLength(pixels, mode)).first->second;
}

namespace
{
QString formatLength(float pixels, int mode)
{
    // The scale is applied before conversion: 100 px at scale 10 in millimetres is 1000 px, about
    // 264.58 mm.
    const float n = scale();
    const float v = PixelsToUnits(pixels * n);
    switch (UnitSetting) {
    case UnitPixel:
        return NumberText::format("%d", NumberText::truncate(v)) + QLatin1Char(' ') + UnitName(0);
    case UnitMillimeter:
    case UnitCentimeter:
        // Adding 0.5 and then truncating rounds positive values to the nearest whole number:
        // 264.58 becomes "265 mm".
        return NumberText::format("%d", NumberText::truncate(static_cast<double>(v) + 0.5)) + QLatin1Char(' ') +
               UnitName(0);
    case UnitMeter:
        return FormatLengthValue(v, 2, true, LengthModeLabel) + QLatin1Char(' ') + UnitName(0);
    case UnitInch:
    case UnitFeetInches:
    case UnitFractionalInches:
    case UnitFractionalFeetInches: {
        // Small scales draw short real lengths, where whole inches would say too little.
        const int precision = (mode == LengthModeLabel && n < 25.0f) || mode == LengthModeDrawingSize ? 2 : 0;
        return FormatLengthValue(v, precision, false, mode);
    }
    default:
        return QStringLiteral("???");
    }
}
} // namespace

QString FormatArea(float area)
{
    const float n = scale();
    // Areas grow with the square of the scale: 100 at scale 2 becomes 400.
    const float a = area * n * n;
    QString number;
    QString after;
    switch (UnitSetting) {
    case UnitPixel:
        number = NumberText::format("%.0f  ", a);
        break;
    case UnitMillimeter:
        // Each divisor matches the area name in the rows table: square centimetres for mm², square
        // metres for cm² (by 10000), square feet for square inches (by 144).
        number = NumberText::format("%.0f  ", a / 100);
        break;
    case UnitCentimeter:
        number = NumberText::format("%.1f  ", a / 10000);
        break;
    case UnitInch:
    case UnitFractionalInches:
        number = NumberText::format("%.2f ", a);
        break;
    case UnitMeter:
        number = NumberText::format("%.2f  ", a);
        if (EditionFlag == EditionJapanese)
            after = NumberText::format(" %.2f  ", a / 3.306f) + QStringLiteral(u"坪");
        else
            after = QStringLiteral(" ");
        break;
    case UnitFeetInches:
    case UnitFractionalFeetInches:
        number = NumberText::format("%.1f ", a / 144);
        break;
    default:
        return QStringLiteral("???");
    }
    ensureNames();
    // The switch has already returned for every value outside 0..7, so this index is in range.
    return number + unitNames().areaNames[UnitSetting] + after;
}

QString FormatUnitValue(float pixels)
{
    // Not cached, and the scale is applied after conversion rather than before.
    return NumberText::format("%.2f ", PixelsToUnits(pixels) * scale()) + UnitName(0);
}

QString UnitName(int index)
{
    // Checked before ensureNames, so a bad index or unit returns empty without loading the names.
    if (!validUnit() || index < 0 || index > 2)
        return {};
    ensureNames();
    int row = UnitSetting;
    if (row == UnitFractionalInches)
        row = UnitInch;
    else if (row == UnitFractionalFeetInches)
        row = UnitFeetInches;
    const QString &name = unitNames().names[row][index];
    // Example: UnitName(1) under pixels has no larger name and returns the pixel name.
    return name.isEmpty() ? unitNames().names[row][0] : name;
}

QString DegreeName()
{
    ensureNames();
    return unitNames().degree;
}
