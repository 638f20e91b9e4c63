#include "styling/PatternEditing.h"

#include <gtest/gtest.h>

using platform::ARGB;
using styling::Pattern;
using styling::PatternEditing;

namespace
{
constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Black = 0xFF000000;

Pattern filled(ARGB color)
{
    Pattern p;
    p.fill(color);
    return p;
}

// Three patterns told apart by their colour: red, green, blue.
std::vector<Pattern> threePatterns()
{
    return {filled(0xFFFF0000), filled(0xFF00FF00), filled(0xFF0000FF)};
}

ARGB cell(const PatternEditing &e, int x, int y)
{
    return e.edited()[size_t(y * styling::PatternSide + x)];
}

// The first colour of each pattern, enough to tell the three apart.
std::vector<ARGB> firsts(const PatternEditing &e)
{
    std::vector<ARGB> out;
    for (const Pattern &p : e.patterns())
        out.push_back(p[0]);
    return out;
}
} // namespace

TEST(PatternEditing, CellsToggleBetweenWhiteAndTheOpaqueDrawingColour)
{
    PatternEditing e(threePatterns());
    EXPECT_EQ(e.edited(), filled(White)) << "nothing preselected: a white pattern";
    e.ToggleCell(2, 5);
    EXPECT_EQ(cell(e, 2, 5), Black);
    e.ToggleCell(2, 5);
    EXPECT_EQ(cell(e, 2, 5), White);
    // A chosen colour is made opaque; a cell of any colour but white turns white.
    e.SetDrawColor(0x40123456);
    EXPECT_EQ(e.drawColor(), 0xFF123456u);
    e.ToggleCell(7, 7);
    EXPECT_EQ(cell(e, 7, 7), 0xFF123456u);
    e.ToggleCell(8, 0); // outside the grid: nothing
    e.ToggleCell(-1, 3);
    e.Clear();
    EXPECT_EQ(e.edited(), filled(White));

    PatternEditing preselected(threePatterns(), 1);
    EXPECT_EQ(preselected.selected(), 1);
    preselected.ToggleCell(0, 0);
    EXPECT_EQ(cell(preselected, 0, 0), White) << "a green cell turns white";
}

TEST(PatternEditing, ButtonsAddReplaceLoadAndDelete)
{
    const struct {
        const char *name;
        int preselected;
        void (PatternEditing::*act)();
        std::vector<ARGB> expected;
        int selectedAfter;
        ARGB editedAfter; // the first cell of the edited pattern
    } cases[] = {
        // Save replaces the selection by the edited pattern (here a copy of the red one).
        {"save over the selection", 0, &PatternEditing::Save, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, 0, 0xFFFF0000},
        // Without a selection Save adds: at the front, the editor cleared, the new one selected.
        {"save without selection", -1, &PatternEditing::Save, {White, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, 0, White},
        {"add new", 2, &PatternEditing::AddNew, {0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, 0, White},
        {"delete", 1, &PatternEditing::Delete, {0xFFFF0000, 0xFF0000FF}, -1, 0xFF00FF00},
        {"delete without selection", -1, &PatternEditing::Delete, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, -1, White},
        {"load without selection", -1, &PatternEditing::Load, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, -1, White},
    };
    for (const auto &c : cases) {
        PatternEditing e(threePatterns(), c.preselected);
        (e.*c.act)();
        EXPECT_EQ(firsts(e), c.expected) << c.name;
        EXPECT_EQ(e.selected(), c.selectedAfter) << c.name;
        EXPECT_EQ(cell(e, 0, 0), c.editedAfter) << c.name;
    }
}

TEST(PatternEditing, StripSelectsFromTheFirstVisiblePatternAndLoadCopiesIt)
{
    std::vector<Pattern> many(40, filled(White));
    many[31] = filled(0xFF00FF00);
    PatternEditing e(many);
    e.setFirstVisible(30);
    e.SelectStripCell(1);
    EXPECT_EQ(e.selected(), 31);
    e.Load();
    EXPECT_EQ(cell(e, 4, 4), 0xFF00FF00u);
    e.SelectStripCell(12); // past the last pattern: the selection stays
    EXPECT_EQ(e.selected(), 31);

    // Deleting from the end never leaves the strip starting past the palette.
    PatternEditing last(threePatterns(), 2);
    last.setFirstVisible(2);
    last.Delete();
    EXPECT_EQ(last.firstVisible(), 1);
    for (int i = 0; i < 2; ++i) {
        last.SelectStripCell(0);
        last.Delete();
    }
    EXPECT_TRUE(last.patterns().empty());
    EXPECT_EQ(last.firstVisible(), 0);
    last.AddNew();
    EXPECT_EQ(last.patterns().size(), 1u);
}
