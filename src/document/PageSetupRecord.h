#pragma once

#include <cstdint>

// The page setup as drawings store it: the 84-byte Win32 page-setup record in its 32-bit
// layout. Handles and hooks have no meaning here and stay 0; paper size and margins are in
// hundredths of millimetres or thousandths of inches, as `flags` says.
struct PageSetupRecord {
    static constexpr std::uint32_t RecordSize = 84;

    static constexpr std::uint32_t FlagMargins = 0x2;
    static constexpr std::uint32_t FlagThousandthsOfInches = 0x4;
    static constexpr std::uint32_t FlagHundredthsOfMillimeters = 0x8;
    static constexpr std::uint32_t FlagNoPagePainting = 0x80000;
    // What is set before every page-setup query, by the unit system's measure.
    static constexpr std::uint32_t MetricQueryFlags = FlagNoPagePainting | FlagHundredthsOfMillimeters | FlagMargins;
    static constexpr std::uint32_t InchQueryFlags = FlagNoPagePainting | FlagThousandthsOfInches | FlagMargins;

    struct Margins {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        bool operator==(const Margins &) const = default;
    };

    std::uint32_t structSize = RecordSize;
    std::uint32_t owner = 0;
    std::uint32_t devMode = 0;
    std::uint32_t devNames = 0;
    std::uint32_t flags = 0;
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    Margins minMargins;
    Margins margins;
    std::uint32_t instance = 0;
    std::uint32_t customData = 0;
    std::uint32_t setupHook = 0;
    std::uint32_t paintHook = 0;
    std::uint32_t templateName = 0;
    std::uint32_t templateHandle = 0;

    bool operator==(const PageSetupRecord &) const = default;

    bool InThousandthsOfInches() const { return (flags & FlagThousandthsOfInches) != 0; }

    // Prepares the record for a default query in the measure of the current unit system.
    void PrepareQuery();

    // A length in the record's measure as whole drawing pixels (rounded half up).
    int ToDrawingPixels(std::int32_t measure) const;
    // The same through the rule of the unit system `unit`, as the page setup converts what it
    // chose: centimetres and metres through their own single-precision factors, the pixel system
    // as millimetres. A measure the unit system does not use converts by its own rule.
    int ToDrawingPixels(std::int32_t measure, int unit) const;
    // Whole drawing pixels in the record's measure (rounded to nearest).
    std::int32_t FromDrawingPixels(int pixels) const;
};

static_assert(sizeof(PageSetupRecord) == PageSetupRecord::RecordSize, "the record is stored byte for byte");
