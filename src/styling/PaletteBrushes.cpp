/*
 * Builds the pattern palette and the images drawn from it. DefaultPatterns turns each hatch
 * style's bit rows into an 8 by 8 black-on-white ARGB picture after one solid black pattern.
 * palettePatterns holds one changeable list, made from those patterns on first use. PatternImage
 * and PatternBrush turn a pattern into an image or a recoloured texture brush, and PatternStrip
 * lays a whole list out as the cells the bar and editor show.
 */
#include "styling/PaletteBrushes.h"

#include "platform/Image.h"

#include <functional>


namespace styling
{
using platform::ARGB;

std::vector<Pattern> DefaultPatterns()
{
    constexpr ARGB Black = 0xFF000000;
    constexpr ARGB White = 0xFFFFFFFF;
    std::vector<Pattern> patterns;
    patterns.reserve(HatchStyleCount + 1);
    Pattern solid;
    solid.fill(Black);
    patterns.push_back(solid);
    // Bit 0x80 >> x is column x, so a row of 0x81 makes columns 0 and 7 black.
    for (int style = 0; style < HatchStyleCount; ++style) {
        const std::array<uint8_t, 8> rows = HatchBits(style);
        Pattern p;
        for (int y = 0; y < PatternSide; ++y)
            for (int x = 0; x < PatternSide; ++x)
                p[size_t(y * PatternSide + x)] = (rows[size_t(y)] & (0x80 >> x)) ? Black : White;
        patterns.push_back(p);
    }
    return patterns;
}

std::vector<Pattern> &palettePatterns()
{
    // Made on the first call and then returned as the same vector, so changes to it last for the
    // whole run.
    static std::vector<Pattern> patterns = DefaultPatterns();
    return patterns;
}

QImage PatternImage(const Pattern &pattern)
{
    QImage image(PatternSide, PatternSide, QImage::Format_ARGB32);
    for (int y = 0; y < PatternSide; ++y)
        for (int x = 0; x < PatternSide; ++x)
            image.setPixel(x, y, pattern[size_t(y * PatternSide + x)]);
    return image;
}

platform::Brush PatternBrush(const Pattern &pattern, ARGB foreground, ARGB background)
{
    // Only pure black and pure white are mapped; every other colour stays as painted.
    Pattern mapped = pattern;
    for (ARGB &pixel : mapped) {
        // Only exact matches are recoloured: 0xFE000000 or a half-transparent black keep their own
        // value.
        if (pixel == 0xFF000000)
            pixel = foreground;
        else if (pixel == 0xFFFFFFFF)
            pixel = background;
    }
    return platform::Brush(*platform::Image::FromQImage(PatternImage(mapped)));
}

QRect NoPatternBar(const QRect &area)
{
    const int w = area.width();
    const int h = area.height();
    // For a 15 by 15 cell this is the rectangle at (3, 7), 9 wide and 2 high, by integer division.
    return QRect(area.x() + 3 * w / 15, area.y() + 7 * h / 15, 9 * w / 15, 2 * h / 15);
}

namespace
{
void fill(QImage &image, const QRect &area, const std::function<ARGB(int x, int y)> &colourAt)
{
    // Areas reaching past the image are drawn only where they overlap it; QRect's right and bottom
    // are inclusive.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            image.setPixel(x, y, colourAt(x, y));
}
} // namespace

QImage PatternStrip(const std::vector<Pattern> &patterns)
{
    const int cells = int(patterns.size()) + 1;
    // Each cell is 16 columns wide but filled over 15, so column 15 of every cell stays black as a
    // separator.
    QImage strip(cells * 16, 15, QImage::Format_ARGB32);
    strip.fill(QColor(0, 0, 0));
    fill(strip, QRect(0, 0, 15, 15), [](int, int) { return 0xFFFFFFFF; });
    fill(strip, NoPatternBar(QRect(0, 0, 15, 15)), [](int, int) { return 0xFF000000; });
    // Each cell tiled from the strip's origin, as a texture brush would fill it.
    for (int m = 1; m < cells; ++m) {
        const Pattern &p = patterns[size_t(m - 1)];
        // Each cell starts at 16 * m, a multiple of 8, so it shows pattern columns 0..7 then 0..6.
        fill(strip, QRect(16 * m, 0, 15, 15), [&](int x, int y) { return p[size_t((y % 8) * 8 + x % 8)]; });
    }
    return strip;
}
} // namespace styling
