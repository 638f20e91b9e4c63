#include "ui/MainMenus.h"

#include "document/LayerCommands.h"
#include "view/TarnView.h"

namespace MainMenus
{
namespace
{
Entry item(int command, const QString &text, const QString &prompt = {})
{
    return Entry{Entry::Item, command, text, prompt, {}};
}

Entry separator()
{
    return Entry{Entry::Separator, 0, {}, {}, {}};
}

Entry submenu(const QString &text, std::vector<Entry> children)
{
    return Entry{Entry::Submenu, 0, text, {}, std::move(children)};
}

std::vector<Entry> layerEntries()
{
    using namespace LayerCommand;
    std::vector<Entry> layers{item(Base, QStringLiteral("Base"))};
    for (int n = 1; n <= 9; ++n)
        layers.push_back(item(Layer1 + n - 1, QStringLiteral("Layer %1").arg(n)));
    layers.push_back(separator());
    layers.push_back(item(RenameSelected, QStringLiteral("Rename Selected")));
    layers.push_back(item(DisableAll, QStringLiteral("Disable All")));
    layers.push_back(item(EnableAll, QStringLiteral("Enable All")));
    layers.push_back(item(DisableSelected, QStringLiteral("Disable Selected")));
    layers.push_back(item(EnableSelected, QStringLiteral("Enable Selected")));
    layers.push_back(item(DeleteSelected, QStringLiteral("Delete Selected")));
    layers.push_back(separator());
    layers.push_back(item(DisplayOrder, QStringLiteral("Layer display order...")));
    return layers;
}

std::vector<Menu> buildMenuBar()
{
    using namespace Command;
    using namespace ViewCommand;
    std::vector<Menu> bar;
    bar.push_back(
        {QStringLiteral("&File"),
         {item(FileNew, QStringLiteral("&New\tCtrl+N")), item(FileOpen, QStringLiteral("&Open...\tCtrl+O")),
          item(FileSave, QStringLiteral("&Save\tCtrl+S")), item(FileSaveAs, QStringLiteral("Save &As...")), separator(),
          item(217, QStringLiteral("&Import...")), item(32771, QStringLiteral("&Export...")), separator(),
          item(238, QStringLiteral("Page Set&up")), item(FilePrint, QStringLiteral("&Print...\tCtrl+P")), separator(),
          Entry{Entry::RecentFiles, RecentFirst, {}, {}, {}}, separator(), item(AppExit, QStringLiteral("E&xit"))}});
    bar.push_back(
        {QStringLiteral("&Edit"),
         {item(Undo, QStringLiteral("&Undo\tCtrl+Z")), item(Redo, QStringLiteral("&Redo \tCtrl+Shift+Z")),
          item(FlushUndo, QStringLiteral("&Flush Undo")), separator(), item(57635, QStringLiteral("Cu&t\tCtrl+X")),
          item(57634, QStringLiteral("&Copy\tCtrl+C")), item(57637, QStringLiteral("&Paste\tCtrl+V")),
          item(230, QStringLiteral("Clear Clipboard"),
               QStringLiteral("Use this item to clear the clipboard before copying from another application.")),
          separator(), item(32774, QStringLiteral("&Delete\tDel")), item(57642, QStringLiteral("Select &All\tCtrl+A")),
          item(57645, QStringLiteral("D&eselect All\tCtrl+T")),
          item(57646, QStringLiteral("&Inverse Selection\tCtrl+Shift+I")), separator(),
          item(32775, QStringLiteral("D&uplicate...")), item(57647, QStringLiteral("Repeat Duplicate\tCtrl+D")),
          separator(), item(40087, QStringLiteral("Show only selected objects")),
          item(40089, QStringLiteral("Show all objects"))}});
    bar.push_back(
        {QStringLiteral("&View"),
         {item(ShowRulers, QStringLiteral("Show &Rulers")), item(ShowGrid, QStringLiteral("Show Grid\tCtrl+Num *")),
          item(SnapToGrid, QStringLiteral("Snap to Grid")), item(ShowRulerLines, QStringLiteral("Show Ruler Lines")),
          item(ShowPageBreaks, QStringLiteral("Show Page Breaks")), separator(),
          item(Zoom, QStringLiteral("&Zoom In\tCtrl+Num +")), item(Unzoom, QStringLiteral("Zoom &Out\tCtrl+Num -")),
          item(WholeDrawing, QStringLiteral("&Whole Drawing\tCtrl+W")),
          item(Restore, QStringLiteral("R&estore\tCtrl+E")), item(Refresh, QStringLiteral("Re&fresh\tF5")), separator(),
          item(ToolPalette, QStringLiteral("Tool Palette")), item(ColorPalette, QStringLiteral("Color Palette")),
          item(PatternPalette, QStringLiteral("Pattern Palette")), item(LinesPalette, QStringLiteral("Lines Palette")),
          item(LibraryPalette, QStringLiteral("Library Palette"))}});
    bar.push_back(
        {QStringLiteral("&Layout"),
         {item(32808, QStringLiteral("Drawing &Scale...")), item(32815, QStringLiteral("Gr&id Spacing...")),
          item(32807, QStringLiteral("&Drawing Size...")), item(DrawingUnits, QStringLiteral("Drawing &Units...")),
          separator(), submenu(QStringLiteral("&Layers"), layerEntries())}});
    bar.push_back({QStringLiteral("&Arrange"),
                   {item(32778, QStringLiteral("&Bring To Front\tCtrl+F")),
                    item(32779, QStringLiteral("&Send To Back\tCtrl+B")),
                    separator(),
                    item(32780, QStringLiteral("Rotate 90 Degrees &Left\tCtrl+L")),
                    item(32781, QStringLiteral("Rotate 90 Degrees &Right\tCtrl+R")),
                    item(7146, QStringLiteral("Rotate 1 Degree Left\tCtrl+2")),
                    item(7144, QStringLiteral("Rotate 1 Degree Right\tCtrl+1")),
                    separator(),
                    item(32782, QStringLiteral("Flip &Horizontal\tCtrl+H")),
                    item(32783, QStringLiteral("Flip &Vertical\tCtrl+I")),
                    separator(),
                    item(40090, QStringLiteral("Align Left")),
                    item(40091, QStringLiteral("Align Right")),
                    item(40092, QStringLiteral("Align Top")),
                    item(40093, QStringLiteral("Align Bottom")),
                    separator(),
                    item(32784, QStringLiteral("&Group\tCtrl+G")),
                    item(32785, QStringLiteral("&Ungroup\tCtrl+U")),
                    item(32786, QStringLiteral("Loc&k\tCtrl+K")),
                    item(32787, QStringLiteral("Unloc&k\tCtrl+J"))}});
    bar.push_back(
        {QStringLiteral("&Tools"),
         {item(32841, QStringLiteral("Mouse Pointer")),
          item(32897, QStringLiteral("Rotation")),
          item(32826, QStringLiteral("Text")),
          item(32941, QStringLiteral("Vector Text")),
          item(32827, QStringLiteral("Line")),
          item(32828, QStringLiteral("Angle Line")),
          item(32829, QStringLiteral("Rectangle")),
          item(32830, QStringLiteral("Round Rectangle")),
          item(32835, QStringLiteral("Ellipse")),
          item(32836, QStringLiteral("Arc")),
          item(32944, QStringLiteral("Arc Tangent")),
          item(32945, QStringLiteral("Arc Pie")),
          item(32831, QStringLiteral("Polygon")),
          item(32943, QStringLiteral("Regular Polygon")),
          item(32898, QStringLiteral("Closed Curve")),
          item(32832, QStringLiteral("Free-hand Drawing")),
          item(32842, QStringLiteral("Wall")),
          item(40014, QStringLiteral("Hollow Wall")),
          item(40020, QStringLiteral("Continuous Solid Wall")),
          item(40022, QStringLiteral("Continuous Hollow Wall")),
          item(32874, QStringLiteral("Hollow Line")),
          item(40031, QStringLiteral("Door")),
          item(32843, QStringLiteral("Scale")),
          item(32837, QStringLiteral("Magnifier")),
          item(32876, QStringLiteral("Library/Image")),
          item(40016, QStringLiteral("Stamp")),
          item(40030, QStringLiteral("Eyedropper")),
          item(32875, QStringLiteral("Duplicate")),
          separator(),
          submenu(QStringLiteral("Line &Width"),
                  {item(32936, QStringLiteral("Width 0")), item(32940, QStringLiteral("Width 0.1")),
                   item(32845, QStringLiteral("Width 1")), item(32939, QStringLiteral("Width 1.5")),
                   item(32846, QStringLiteral("Width 2")), item(32847, QStringLiteral("Width 3")),
                   item(32848, QStringLiteral("Width 4")), separator(), item(32849, QStringLiteral("Dashed")),
                   item(32852, QStringLiteral("Dotted")), item(32850, QStringLiteral("Dash Dot")),
                   item(32851, QStringLiteral("Dash Dot Dot")), separator(),
                   item(32902, QStringLiteral("Set Line Width"))}),
          submenu(QStringLiteral("Te&xt"),
                  {item(32788, QStringLiteral("&Font...")), item(32794, QStringLiteral("Align &Left")),
                   item(32795, QStringLiteral("Align &Center")), item(32796, QStringLiteral("Align &Right"))})}});
    bar.push_back({QStringLiteral("Li&brary"),
                   {item(225, QStringLiteral("Manage Library...")), item(231, QStringLiteral("Create New Library...")),
                    item(224, QStringLiteral("Add Object to Library...")), item(40017, QStringLiteral("Preview")),
                    separator(), item(40001, QStringLiteral("Doors")), item(40002, QStringLiteral("Windows")),
                    item(40003, QStringLiteral("Kitchen")), item(40004, QStringLiteral("Bathroom")),
                    item(40005, QStringLiteral("Bedroom")), item(40006, QStringLiteral("Furniture")),
                    item(40007, QStringLiteral("Stairs")), item(40008, QStringLiteral("Cars")),
                    item(40009, QStringLiteral("Trees")), item(40010, QStringLiteral("Other Libraries"))}});
    bar.push_back(
        {QStringLiteral("&Options"),
         {item(Preferences, QStringLiteral("&Preferences...")), item(32800, QStringLiteral("Reports...")),
          item(ObjectProperties, QStringLiteral("Object Properties...")), separator(),
          item(32820, QStringLiteral("S&ave Color Palette")), item(32821, QStringLiteral("&Load Color Palette")),
          item(32797, QStringLiteral("Edit Color...")), separator(), item(207, QStringLiteral("Save Pattern Palette")),
          item(208, QStringLiteral("Load Pattern Palette")),
          item(40018, QStringLiteral("Set current palette as default")),
          item(7155, QStringLiteral("Edit Pattern..."))}});
    bar.push_back({QStringLiteral("&Key Assist"),
                   {item(ShiftAssist, QStringLiteral("Shift")), item(CtrlAssist, QStringLiteral("Contrl")),
                    item(DeleteAssist, QStringLiteral("Delete"))}});
    bar.push_back(
        {QStringLiteral("&Help"), {item(Manual, QStringLiteral("&Manual")), item(About, QStringLiteral("&About..."))}});
    return bar;
}

// The platform's help, next pane and previous pane commands, and the two keys the table binds to
// commands that nothing handles.
constexpr int PlatformHelp = 57670;
constexpr int NextPane = 57680;
constexpr int PreviousPane = 57681;
constexpr int UnhandledAltF4 = 32823;
constexpr int UnhandledContextHelp = 57666;

std::vector<Accelerator> buildAccelerators()
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const auto key = [](Qt::KeyboardModifiers mods, Qt::Key k, int command) {
        return Accelerator{QKeyCombination(mods, k), command};
    };
    return {
        key(Qt::NoModifier, Qt::Key_Delete, 32774),
        key(ctrl, Qt::Key_Delete, 32774),
        key(Qt::NoModifier, Qt::Key_F5, ViewCommand::Refresh),
        key(ctrl, Qt::Key_F, 32778),
        key(ctrl, Qt::Key_B, 32779),
        key(ctrl, Qt::Key_L, 32780),
        key(ctrl, Qt::Key_R, 32781),
        key(ctrl, Qt::Key_2, 7146),
        key(ctrl, Qt::Key_1, 7144),
        key(ctrl, Qt::Key_H, 32782),
        key(ctrl, Qt::Key_I, 32783),
        key(ctrl, Qt::Key_G, 32784),
        key(ctrl, Qt::Key_U, 32785),
        key(ctrl, Qt::Key_K, 32786),
        key(ctrl, Qt::Key_J, 32787),
        key(ctrl | keypad, Qt::Key_Asterisk, ViewCommand::ShowGrid),
        key(ctrl | keypad, Qt::Key_Plus, ViewCommand::Zoom),
        key(ctrl | keypad, Qt::Key_Minus, ViewCommand::Unzoom),
        key(ctrl, Qt::Key_W, ViewCommand::WholeDrawing),
        key(ctrl, Qt::Key_E, ViewCommand::Restore),
        key(ctrl, Qt::Key_N, Command::FileNew),
        key(ctrl, Qt::Key_O, Command::FileOpen),
        key(ctrl, Qt::Key_S, Command::FileSave),
        key(ctrl, Qt::Key_P, Command::FilePrint),
        key(ctrl, Qt::Key_C, 57634),
        key(ctrl, Qt::Key_Insert, 57634),
        key(ctrl, Qt::Key_X, 57635),
        key(shift, Qt::Key_Delete, 57635),
        key(ctrl, Qt::Key_V, 57637),
        key(shift, Qt::Key_Insert, 57637),
        key(ctrl, Qt::Key_A, 57642),
        key(ctrl, Qt::Key_T, 57645),
        key(ctrl | shift, Qt::Key_I, 57646),
        key(ctrl, Qt::Key_Z, Command::Undo),
        key(alt, Qt::Key_Backspace, Command::Undo),
        key(ctrl | shift, Qt::Key_Z, Command::Redo),
        key(alt | shift, Qt::Key_Backspace, Command::Redo),
        key(ctrl, Qt::Key_D, 57647),
        key(Qt::NoModifier, Qt::Key_F1, PlatformHelp),
        key(Qt::NoModifier, Qt::Key_F6, NextPane),
        key(shift, Qt::Key_F6, PreviousPane),
        key(alt, Qt::Key_F4, UnhandledAltF4),
        key(shift, Qt::Key_F1, UnhandledContextHelp),
    };
}

void collect(const std::vector<Entry> &entries, std::vector<int> &out)
{
    for (const Entry &e : entries) {
        if (e.kind == Entry::Item)
            out.push_back(e.command);
        else if (e.kind == Entry::Submenu)
            collect(e.children, out);
        else if (e.kind == Entry::RecentFiles)
            for (int i = 0; i < Command::RecentCount; ++i)
                out.push_back(Command::RecentFirst + i);
    }
}
} // namespace

const std::vector<Menu> &MenuBar()
{
    static const std::vector<Menu> bar = buildMenuBar();
    return bar;
}

const std::vector<Accelerator> &Accelerators()
{
    static const std::vector<Accelerator> table = buildAccelerators();
    return table;
}

std::vector<int> MenuCommands()
{
    std::vector<int> commands;
    for (const Menu &menu : MenuBar())
        collect(menu.entries, commands);
    return commands;
}

} // namespace MainMenus
