/*
 * Keeps a pattern editor's state: a copy of the pattern palette, a selection index into it, the 8
 * by 8 pattern being painted and an opaque painting colour. Clicks toggle cells of the painted
 * pattern. Save, AddNew, Load and Delete move it to and from the palette copy, and Delete keeps
 * the strip's start within the shortened list.
 */
#include "styling/PatternEditing.h"

#include <algorithm>

namespace styling
{
namespace
{
constexpr platform::ARGB White = 0xFFFFFFFF;
}

PatternEditing::PatternEditing(std::vector<Pattern> patterns, int selected) : m_patterns(std::move(patterns))
{
    // The painted pattern starts all white, including when no valid index is given.
    m_edited.fill(White);
    if (selected >= 0 && size_t(selected) < m_patterns.size()) {
        m_selected = selected;
        Load();
    }
}

void PatternEditing::setFirstVisible(int index)
{
    m_firstVisible = std::clamp(index, 0, std::max(0, int(m_patterns.size()) - 1));
}

void PatternEditing::ToggleCell(int x, int y)
{
    if (x < 0 || y < 0 || x >= PatternSide || y >= PatternSide)
        return;
    platform::ARGB &cell = m_edited[size_t(y * PatternSide + x)];
    // With white as the drawing colour, a white cell stays white.
    cell = cell == White ? m_drawColor : White;
}

void PatternEditing::SelectStripCell(int cell)
{
    const int index = m_firstVisible + cell;
    // Unlike the colour editor, cells past the strip's 26 are ignored too.
    if (cell >= 0 && cell < StripCells && size_t(index) < m_patterns.size())
        m_selected = index;
}

void PatternEditing::SetDrawColor(platform::ARGB color)
{
    // Alpha is forced to 0xFF: 0x00123456 becomes 0xFF123456.
    m_drawColor = color | 0xFF000000;
}

void PatternEditing::Clear()
{
    m_edited.fill(White);
}

void PatternEditing::Save()
{
    // With nothing selected, Save stores the pattern at the front as AddNew does.
    if (m_selected < 0) {
        AddNew();
        return;
    }
    m_patterns[size_t(m_selected)] = m_edited;
}

void PatternEditing::AddNew()
{
    m_patterns.insert(m_patterns.begin(), m_edited);
    // The painted pattern is blanked after the insert, while index 0 holds the copy; Load brings
    // it back.
    Clear();
    m_selected = 0;
}

void PatternEditing::Load()
{
    if (m_selected >= 0)
        m_edited = m_patterns[size_t(m_selected)];
}

void PatternEditing::Delete()
{
    if (m_selected < 0)
        return;
    m_patterns.erase(m_patterns.begin() + m_selected);
    // Nothing stays selected, and the strip does not start past the end.
    m_selected = -1;
    // Clamping the start to the shortened list, for example 0 once the list is empty.
    setFirstVisible(m_firstVisible);
}
} // namespace styling
