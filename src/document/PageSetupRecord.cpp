#include "document/PageSetupRecord.h"

#include "measure/UnitUtils.h"

#include <cmath>

namespace
{
// Converts with the unit system's own single-precision rule for millimetres or inches, so the
// numbers match what the rest of the program computes for the same lengths.
class ScopedUnit
{
public:
    explicit ScopedUnit(int unit) : m_saved(UnitSetting) { UnitSetting = unit; }
    ~ScopedUnit() { UnitSetting = m_saved; }
    ScopedUnit(const ScopedUnit &) = delete;
    ScopedUnit &operator=(const ScopedUnit &) = delete;

private:
    int m_saved;
};
} // namespace

void PageSetupRecord::PrepareQuery()
{
    *this = PageSetupRecord{};
    flags = IsInchBased(UnitSetting) ? InchQueryFlags : MetricQueryFlags;
}

int PageSetupRecord::ToDrawingPixels(std::int32_t measure) const
{
    // The record's measure decides, not the unit system: reading hundredths of millimetres as
    // centimetres or metres would make the page ten or a thousand times too large.
    float pixels;
    if (InThousandthsOfInches()) {
        ScopedUnit unit(UnitInch);
        pixels = UnitsToPixels(static_cast<float>(measure) / 1000.0f);
    } else {
        ScopedUnit unit(UnitMillimeter);
        pixels = UnitsToPixels(static_cast<float>(measure) / 100.0f);
    }
    return static_cast<int>(pixels + 0.5f);
}

int PageSetupRecord::ToDrawingPixels(std::int32_t measure, int unit) const
{
    if (InThousandthsOfInches() || (unit != UnitCentimeter && unit != UnitMeter))
        return ToDrawingPixels(measure);
    ScopedUnit scoped(unit);
    const float divisor = unit == UnitCentimeter ? 1000.0f : 100000.0f;
    return static_cast<int>(UnitsToPixels(static_cast<float>(measure) / divisor) + 0.5f);
}

std::int32_t PageSetupRecord::FromDrawingPixels(int pixels) const
{
    const double inches = static_cast<double>(pixels) / PixelsPerInch;
    const double measure = InThousandthsOfInches() ? inches * 1000.0 : inches * 2540.0;
    return static_cast<std::int32_t>(std::lround(measure));
}
