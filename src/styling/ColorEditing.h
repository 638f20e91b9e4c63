#pragma once

#include "platform/Geometry.h"

#include <QImage>

#include <vector>

namespace styling
{
// What the Color Palette Editor works on: a copy of the palette, the selected colour, the old and
// the new colour, and the seven numbers its edits show. The dialog shows it and hands it the
// user's clicks and typing; OK hands the copy back.
class ColorEditing
{
public:
    // How many palette colours the editor's strip shows at once.
    static constexpr int StripCells = 26;

    // `selected` is preselected and loaded as the old and new colour; -1 for none.
    explicit ColorEditing(std::vector<platform::ARGB> colors, int selected = -1);

    // The hue-saturation field: 240 by 256, six hue gradients of 40 columns across, fading to a
    // mid grey downwards.
    static const QImage &HueSaturationField();

    const std::vector<platform::ARGB> &colors() const { return m_colors; }
    int selected() const { return m_selected; }
    platform::ARGB oldColor() const { return m_old; }
    platform::ARGB newColor() const { return m_new; }
    int firstVisible() const { return m_firstVisible; }
    void setFirstVisible(int index);

    // The numbers of the edits.
    int hue = 0;
    int sat = 0;
    int lum = 128;
    int red = 128;
    int green = 128;
    int blue = 128;
    int alpha = 255;

    // A click on the field at (x, y) in field pixels: old and new colour.
    void PickField(int x, int y);
    // A click on the luminance bar picked `color`: the new colour.
    void PickColor(platform::ARGB color);
    // A click on cell `cell` of the strip selects the colour shown there (nothing past the end).
    void SelectStripCell(int cell);

    // The edits, each value clamped to its range first.
    void SetRed(int value);
    void SetGreen(int value);
    void SetBlue(int value);
    void SetAlpha(int value);
    void SetHue(int value);
    void SetSat(int value);
    void SetLum(int value);

    // The buttons.
    void Save();
    void AddNew();
    void Load();
    void Delete();

private:
    void FromComponents();
    void ShowNewColor();

    std::vector<platform::ARGB> m_colors;
    int m_selected = -1;
    platform::ARGB m_old = 0xFF808080;
    platform::ARGB m_new = 0xFF808080;
    int m_firstVisible = 0;
};
} // namespace styling
