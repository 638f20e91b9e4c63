/*
 * Builds the default colour palette, keeps the shared palette list, and draws a list as one strip
 * of cells. DefaultColors appends 16 named colours, thirteen ramps of 16 and 32 greys, which is 16
 * + 208 + 32 = 256. Of the ramps, seven brighten single hues from black and six walk the hue
 * circle.
 */
#include "styling/PaletteColors.h"


namespace styling
{
using platform::ARGB;
using platform::MakeARGB;

std::vector<ARGB> DefaultColors()
{
    std::vector<ARGB> c;
    c.reserve(256);
    const auto rgb = [&](int r, int g, int b) { c.push_back(MakeARGB(255, uint8_t(r), uint8_t(g), uint8_t(b))); };
    const int named[16][3] = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {128, 0, 0},
                              {0, 0, 255},   {0, 0, 128},     {0, 255, 0},   {0, 128, 0},
                              {255, 0, 255}, {128, 0, 128},   {255, 255, 0}, {128, 128, 0},
                              {0, 255, 255}, {0, 128, 128},   {192, 192, 192}, {128, 128, 128}};
    for (const auto &n : named)
        rgb(n[0], n[1], n[2]);
    // Sixteen steps each; `up` climbs 15, 31 ... 255 and `down` falls 240, 224 ... 0.
    const auto ramp = [&](auto colourAt) {
        for (int k = 1; k <= 16; ++k)
            colourAt(16 * k - 1, (256 - 16 * k) % 256);
    };
    ramp([&](int up, int) { rgb(up, 0, 0); });
    ramp([&](int up, int) { rgb(0, up, 0); });
    ramp([&](int up, int) { rgb(0, 0, up); });
    ramp([&](int up, int) { rgb(up, up, up); });
    ramp([&](int up, int) { rgb(up, 0, up); });
    ramp([&](int up, int) { rgb(up, up, 0); });
    ramp([&](int up, int) { rgb(0, up, up); });
    // The six hue ramps run red to yellow, yellow to green, green to cyan, cyan to blue, blue to
    // magenta and magenta to red, each changing one component.
    ramp([&](int up, int) { rgb(255, up, 0); });
    ramp([&](int, int down) { rgb(down, 255, 0); });
    ramp([&](int up, int) { rgb(0, 255, up); });
    ramp([&](int, int down) { rgb(0, down, 255); });
    ramp([&](int up, int) { rgb(up, 0, 255); });
    ramp([&](int, int down) { rgb(255, 0, down); });
    // The steps go 7, 15, 23 ... 255.
    for (int k = 1; k <= 32; ++k)
        rgb(8 * k - 1, 8 * k - 1, 8 * k - 1);
    return c;
}

std::vector<ARGB> &paletteColors()
{
    // Made on the first call and then returned as the same vector for the rest of the run.
    static std::vector<ARGB> colors = DefaultColors();
    return colors;
}

QImage ColorStrip(const std::vector<ARGB> &colors, int cellWidth, int cellHeight)
{
    const int count = int(colors.size());
    // The height is cellHeight - 1, so the separator row is never stored. An empty list or tiny
    // cells still give a 1 by 1 black image. The 256 defaults give 4096 by 15.
    QImage strip(std::max(1, count * cellWidth), std::max(1, cellHeight - 1), QImage::Format_ARGB32);
    strip.fill(QColor(0, 0, 0));
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < cellHeight - 1; ++y)
            for (int x = 0; x < cellWidth - 1; ++x)
                strip.setPixel(i * cellWidth + x, y, colors[size_t(i)]);
    return strip;
}
} // namespace styling
