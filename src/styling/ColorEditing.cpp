/*
 * Keeps a colour editor's state: a copy of the palette, a selection index into it, the old and new
 * colour, and the seven public numbers. An edit to red, green, blue or alpha rebuilds the new
 * colour and then hue, sat and lum through FromComponents. Hue and saturation read the new colour
 * from the shared generated field, and luminance shifts the three components together. Save,
 * AddNew, Load and Delete move colours between the new colour and the palette copy.
 */
#include "styling/ColorEditing.h"

#include <algorithm>
#include <cstdlib>

namespace styling
{
using platform::ARGB;

namespace
{
// Six hue segments of HueSpan columns make the width, and each of the 256 rows is one saturation
// step.
constexpr int FieldWidth = 240;
constexpr int FieldHeight = 256;
constexpr int HueSpan = 40;

// Each column blends two neighbouring corners, and each row then mixes that hue towards grey 128.
QImage makeField()
{
    // Red, yellow, green, cyan, blue, magenta and back to red.
    const int corners[7][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
                               {0, 0, 255}, {255, 0, 255}, {255, 0, 0}};
    QImage field(FieldWidth, FieldHeight, QImage::Format_ARGB32);
    for (int x = 0; x < FieldWidth; ++x) {
        // For x in 0..239 the segment runs 0..5, so segment + 1 never goes past the seventh
        // corner.
        const int segment = x / HueSpan;
        const int step = x % HueSpan;
        int hue[3];
        // Example: x = 60 gives segment 1 and step 20, so red is 255 + (0 - 255) * 20 / 40 = 255 -
        // 127 = 128, green stays 255 and blue stays 0.
        for (int c = 0; c < 3; ++c)
            hue[c] = corners[segment][c] + (corners[segment + 1][c] - corners[segment][c]) * step / HueSpan;
        for (int y = 0; y < FieldHeight; ++y) {
            // The grey lies over the hues, transparent at the top and opaque at the bottom.
            const auto mix = [&](int value) { return (value * (255 - y) + 128 * y + 127) / 255; };
            // Row 0 keeps the hue exactly, since (v * 255 + 127) / 255 = v, and row 255 gives (128
            // * 255 + 127) / 255 = 128 in every channel.
            field.setPixel(x, y, platform::MakeARGB(255, uint8_t(mix(hue[0])), uint8_t(mix(hue[1])), uint8_t(mix(hue[2]))));
        }
    }
    return field;
}

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}
} // namespace

ColorEditing::ColorEditing(std::vector<ARGB> colors, int selected) : m_colors(std::move(colors))
{
    // With no valid index, m_selected stays -1 and the default grey shows as components of 128
    // with alpha 255.
    if (selected >= 0 && size_t(selected) < m_colors.size()) {
        m_selected = selected;
        Load();
    } else {
        ShowNewColor();
    }
}

const QImage &ColorEditing::HueSaturationField()
{
    // Built on the first call only and then shared by every editor; C++ initialises a
    // function-local static once.
    static const QImage field = makeField();
    return field;
}

void ColorEditing::setFirstVisible(int index)
{
    // An empty palette clamps to 0.
    m_firstVisible = std::clamp(index, 0, std::max(0, int(m_colors.size()) - 1));
}

void ColorEditing::ShowNewColor()
{
    // Only the components and lum follow the new colour; hue and sat keep whatever value the
    // caller left.
    red = platform::GetRed(m_new);
    green = platform::GetGreen(m_new);
    blue = platform::GetBlue(m_new);
    alpha = platform::GetAlpha(m_new);
    // A truncated average: (255, 0, 0) gives 85.
    lum = (red + green + blue) / 3;
}

void ColorEditing::PickField(int x, int y)
{
    x = std::clamp(x, 0, FieldWidth - 1);
    y = std::clamp(y, 0, FieldHeight - 1);
    // The old colour follows too. Field pixels are opaque, so alpha returns to 255.
    m_old = m_new = HueSaturationField().pixel(x, y);
    hue = x;
    // Row 0 is the pure hue at sat 255, and the bottom row is grey at sat 0.
    sat = 255 - y;
    ShowNewColor();
}

void ColorEditing::PickColor(ARGB color)
{
    // Only the new colour changes; hue, sat and the old colour stay as they were.
    m_new = color;
    ShowNewColor();
}

void ColorEditing::SelectStripCell(int cell)
{
    // Cells count from the first visible colour; only the palette's end bounds the index.
    const int index = m_firstVisible + cell;
    if (cell >= 0 && index < int(m_colors.size()))
        m_selected = index;
}

void ColorEditing::FromComponents()
{
    m_new = platform::MakeARGB(uint8_t(alpha), uint8_t(red), uint8_t(green), uint8_t(blue));
    // The first column of the field that holds a colour close to this one.
    hue = 0;
    const QImage &field = HueSaturationField();
    bool found = false;
    // The scan goes column by column, top to bottom, and stops at the first pixel within 6 of each
    // component. With no match, hue stays 0. One call reads up to 61,440 pixels.
    for (int x = 0; x < FieldWidth && !found; ++x)
        for (int y = 0; y < FieldHeight && !found; ++y) {
            const QRgb p = field.pixel(x, y);
            if (std::abs(qRed(p) - red) < 7 && std::abs(qGreen(p) - green) < 7 && std::abs(qBlue(p) - blue) < 7) {
                hue = x;
                found = true;
            }
        }
    // Twice the mean distance from 128: (255, 0, 0) gives 2 * (383 / 3) = 254, and (128, 128, 128)
    // gives 0.
    sat = 2 * ((std::abs(red - 128) + std::abs(green - 128) + std::abs(blue - 128)) / 3);
    lum = (red + green + blue) / 3;
}

void ColorEditing::SetRed(int value)
{
    red = clampByte(value);
    FromComponents();
}

void ColorEditing::SetGreen(int value)
{
    green = clampByte(value);
    FromComponents();
}

void ColorEditing::SetBlue(int value)
{
    blue = clampByte(value);
    FromComponents();
}

void ColorEditing::SetAlpha(int value)
{
    alpha = clampByte(value);
    FromComponents();
}

void ColorEditing::SetHue(int value)
{
    hue = std::clamp(value, 0, FieldWidth - 1);
    // Row 255 - sat of the current column gives the colour, and the typed alpha replaces the
    // field's opaque one.
    m_new = (HueSaturationField().pixel(hue, 255 - sat) & 0x00FFFFFF) | (ARGB(alpha) << 24);
    const int keepHue = hue;
    ShowNewColor();
    hue = keepHue;
}

void ColorEditing::SetSat(int value)
{
    sat = clampByte(value);
    // Reading the same column at the new row.
    SetHue(hue);
}

void ColorEditing::SetLum(int value)
{
    // Red, green and blue move by the same amount towards the luminance typed, so the colour keeps
    // the differences between its components. A component that reaches 0 or 255 stops there and
    // the others carry the rest of the move, until (R + G + B) / 3 is the luminance typed.
    const int target = clampByte(value);
    int c[3] = {red, green, blue};
    // Example: (250, 100, 50) to 200. diff 200 over 3 gives step 66 with 2 left over, so red 317
    // clamps to 255, green becomes 167 and blue 116. The next pass skips red and splits 62 as 31
    // each, giving 198 and 147.
    for (int pass = 0; pass < 8; ++pass) {
        const int diff = 3 * target - (c[0] + c[1] + c[2]);
        if (diff == 0)
            break;
        int movable = 0;
        for (int v : c)
            movable += diff > 0 ? v < 255 : v > 0;
        if (movable == 0)
            break;
        // Division truncates toward zero, so left keeps the sign of diff and is handed out one
        // unit at a time.
        const int step = diff / movable;
        int left = diff - step * movable; // the remainder, one unit at a time
        for (int &v : c) {
            if (diff > 0 ? v == 255 : v == 0)
                continue;
            int move = step;
            if (left != 0) {
                move += left > 0 ? 1 : -1;
                left += left > 0 ? -1 : 1;
            }
            // The clamp can swallow part of a move; the following pass hands the shortfall to the
            // components still free.
            v = clampByte(v + move);
        }
    }
    red = c[0];
    green = c[1];
    blue = c[2];
    m_new = platform::MakeARGB(uint8_t(alpha), uint8_t(red), uint8_t(green), uint8_t(blue));
    // Hue and sat are not recomputed here.
    lum = target;
}

void ColorEditing::Save()
{
    // With nothing selected, Save stores the colour at the front as AddNew does.
    if (m_selected < 0) {
        AddNew();
        return;
    }
    m_colors[size_t(m_selected)] = m_new;
}

void ColorEditing::AddNew()
{
    // Every existing index shifts up by one; the strip's first visible colour stays where it was.
    m_colors.insert(m_colors.begin(), m_new);
    m_selected = 0;
}

void ColorEditing::Load()
{
    if (m_selected < 0)
        return;
    m_old = m_new = m_colors[size_t(m_selected)];
    ShowNewColor();
}

void ColorEditing::Delete()
{
    if (m_selected < 0)
        return;
    // The count is taken before the erase. Example: 30 colours shown from 4 leave 29; 4 >= 30 -
    // 26, so the strip starts at 3 and still fills all 26 cells.
    const int count = int(m_colors.size());
    m_colors.erase(m_colors.begin() + m_selected);
    if (m_firstVisible > 0 && m_firstVisible >= count - StripCells)
        --m_firstVisible;
    // The old and new colours stay, so Save now adds them as a new colour.
    m_selected = -1;
}
} // namespace styling
