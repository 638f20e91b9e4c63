#pragma once

#include "styling/PaletteBrushes.h"

#include <vector>

namespace styling
{
// What the Pattern Editor works on: a copy of the pattern palette, the selected pattern, the
// pattern being painted and the colour cells are painted in. The dialog shows it and hands it the
// user's clicks; OK hands the copy back.
class PatternEditing
{
public:
    // How many patterns the editor's strip shows at once.
    static constexpr int StripCells = 26;

    // `selected`, when a palette index, is preselected and loaded into the painted pattern.
    explicit PatternEditing(std::vector<Pattern> patterns, int selected = -1);

    const std::vector<Pattern> &patterns() const { return m_patterns; }
    int selected() const { return m_selected; }
    const Pattern &edited() const { return m_edited; }
    platform::ARGB drawColor() const { return m_drawColor; }
    int firstVisible() const { return m_firstVisible; }
    void setFirstVisible(int index);

    // A click on cell (x, y), 0..7 each: a white cell takes the drawing colour, any other turns white.
    void ToggleCell(int x, int y);
    // A click on cell `cell` of the strip selects the pattern shown there (nothing past the end).
    void SelectStripCell(int cell);
    // The colour chosen for painting; it is always made opaque.
    void SetDrawColor(platform::ARGB color);

    // The buttons.
    void Clear();
    void Save();
    void AddNew();
    void Load();
    void Delete();

private:
    std::vector<Pattern> m_patterns;
    int m_selected = -1;
    Pattern m_edited;
    platform::ARGB m_drawColor = 0xFF000000;
    int m_firstVisible = 0;
};
} // namespace styling
