/*
 * Builds the menu bar's layout once as a tree of entries and flattens it into a list of command
 * numbers. Small helpers make item, separator and submenu entries, and items() turns a list of
 * command numbers into entries, reading 0 as a separator. buildMenuBar assembles the menus from
 * left to right. MenuBar keeps that result in a function-local static, so every caller shares one
 * vector. MenuCommands walks the tree depth first, descending into submenus and expanding the
 * recent-files placeholder into its run of command numbers.
 */
#include "ui/MainMenus.h"

#include "core/CommandId.h"

namespace MainMenus
{
namespace
{
using namespace CommandId;

Entry item(int command)
{
    // An Item carries only its command; its title and children stay empty.
    return Entry{Entry::Item, command, {}, {}};
}

Entry separator()
{
    // A separator's command stays 0, the same value items() reads as a separator.
    return Entry{Entry::Separator, 0, {}, {}};
}

Entry submenu(const QString &title, std::vector<Entry> children)
{
    return Entry{Entry::Submenu, 0, title, std::move(children)};
}

// Any zero in the list becomes a separator, so {FileSave, Sep, FilePrint} gives three entries:
// item, separator, item.
std::vector<Entry> items(std::initializer_list<int> commands)
{
    std::vector<Entry> entries;
    for (const int command : commands)
        entries.push_back(command ? item(command) : separator());
    return entries;
}

// 0 stands for a separator in the lists below.
constexpr int Sep = 0;

std::vector<Menu> buildMenuBar()
{
    std::vector<Entry> file = items({FileNew, FileOpen, FileSave, FileSaveAs, Sep, FileImport, FileExport, Sep,
                                     PageSetup, FilePrint, Sep});
    // One placeholder entry stands for the whole recent-file run; collect expands it into
    // RecentCount consecutive numbers starting at RecentFirst.
    file.push_back(Entry{Entry::RecentFiles, RecentFirst, {}, {}});
    file.push_back(separator());
    file.push_back(item(AppExit));

    std::vector<Entry> layers = items({LayerBase});
    // Nine layer items follow the base layer, numbered by arithmetic: n = 1 gives Layer1 and n = 9
    // gives Layer1 + 8.
    for (int n = 1; n <= 9; ++n)
        layers.push_back(item(Layer1 + n - 1));
    // The layer actions come after the nine layers, behind a separator.
    for (const Entry &e : items({Sep, LayerRenameSelected, LayerDisableAll, LayerEnableAll, LayerDisableSelected,
                                 LayerEnableSelected, LayerDeleteSelected, Sep, LayerDisplayOrder}))
        layers.push_back(e);
    std::vector<Entry> layout = items({DrawingScale, GridSpacing, DrawingSize, DrawingUnits, Sep});
    layout.push_back(submenu(QStringLiteral("&Layers"), std::move(layers)));

    std::vector<Entry> tools =
        items({ToolPointer,        ToolRotation,    ToolText,       ToolVectorText,     ToolLine,
               ToolAngleLine,      ToolRectangle,   ToolRoundRectangle, ToolEllipse,    ToolArc,
               ToolArcTangent,     ToolArcPie,      ToolPolygon,    ToolRegularPolygon, ToolClosedCurve,
               ToolFreehand,       ToolWall,        ToolHollowWall, ToolContinuousWall, ToolContinuousHollowWall,
               ToolHollowLine,     ToolDoor,        ToolScale,      ToolMagnifier,      ToolLibraryImage,
               ToolStamp,          ToolEyedropper,  ToolDuplicate,  Sep});
    tools.push_back(submenu(QStringLiteral("Line &Width"),
                            items({LineWidth0, LineWidth01, LineWidth1, LineWidth15, LineWidth2, LineWidth3,
                                   LineWidth4, Sep, LineDashed, LineDotted, LineDashDot, LineDashDotDot, Sep,
                                   SetLineWidth})));
    tools.push_back(
        submenu(QStringLiteral("Te&xt"), items({TextFont, TextAlignLeft, TextAlignCenter, TextAlignRight})));

    std::vector<Entry> library = items({ManageLibrary, CreateLibrary, AddToLibrary, LibraryPreview, Sep});
    // Every number from LibraryDoors to LibraryOther inclusive becomes an item, so any command
    // added inside that range gets a menu entry.
    for (int id = LibraryDoors; id <= LibraryOther; ++id)
        library.push_back(item(id));

    // The order of this list is the left-to-right order of the menu bar.
    return {
        {QStringLiteral("&File"), std::move(file)},
        {QStringLiteral("&Edit"),
         items({Undo, Redo, FlushUndo, Sep, Cut, Copy, Paste, ClearClipboard, Sep, Delete, SelectAll, DeselectAll,
                InverseSelection, Sep, Duplicate, RepeatDuplicate, Sep, ShowOnlySelected, ShowAllObjects})},
        {QStringLiteral("&View"),
         items({ShowRulers, ShowGrid, SnapToGrid, ShowRulerLines, ShowPageBreaks, Sep, Zoom, Unzoom, WholeDrawing,
                Restore, Refresh, Sep, ToolPalette, ColorPalette, PatternPalette, LinesPalette, LibraryPalette})},
        {QStringLiteral("&Layout"), std::move(layout)},
        {QStringLiteral("&Arrange"),
         items({BringToFront, SendToBack, Sep, Rotate90Left, Rotate90Right, Rotate1Left, Rotate1Right, Sep,
                FlipHorizontal, FlipVertical, Sep, AlignLeft, AlignRight, AlignTop, AlignBottom, Sep, Group, Ungroup,
                Lock, Unlock})},
        {QStringLiteral("&Tools"), std::move(tools)},
        {QStringLiteral("Li&brary"), std::move(library)},
        {QStringLiteral("&Options"),
         items({Preferences, Reports, ObjectProperties, Sep, SaveColorPalette, LoadColorPalette, EditColor, Sep,
                SavePatternPalette, LoadPatternPalette, SetDefaultPalette, EditPattern})},
        {QStringLiteral("&Key Assist"), items({ShiftAssist, CtrlAssist, DeleteAssist})},
        {QStringLiteral("&Help"), items({Manual, About})},
    };
}

// Depth first: a submenu's children are appended where the submenu stands, so the output follows
// the reading order of the menus. Separators add nothing. A RecentFiles entry adds RecentFirst to
// RecentFirst + RecentCount - 1, whatever its own command field holds.
void collect(const std::vector<Entry> &entries, std::vector<int> &out)
{
    for (const Entry &e : entries) {
        if (e.kind == Entry::Item)
            out.push_back(e.command);
        else if (e.kind == Entry::Submenu)
            collect(e.children, out);
        else if (e.kind == Entry::RecentFiles)
            for (int i = 0; i < RecentCount; ++i)
                out.push_back(RecentFirst + i);
    }
}
} // namespace

const std::vector<Menu> &MenuBar()
{
    // A function-local static is initialised once, on the first call and thread-safely since
    // C++11; later calls return the same vector.
    static const std::vector<Menu> bar = buildMenuBar();
    return bar;
}

// A new vector is built on each call; a command that appears in two menus appears twice.
std::vector<int> MenuCommands()
{
    std::vector<int> commands;
    for (const Menu &menu : MenuBar())
        collect(menu.entries, commands);
    return commands;
}

} // namespace MainMenus
