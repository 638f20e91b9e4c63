#pragma once

#include <QKeyCombination>
#include <QString>

#include <vector>

// The menu bar and the keyboard accelerators of the main window as data: the frame builds its
// menus from these tables and routes every entry by its command number.
namespace MainMenus
{

// Command numbers the frame and the document answer.
namespace Command
{
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrint = 57607;
constexpr int RecentFirst = 57616; // twelve entries, RecentFirst + 0 .. RecentFirst + 11
constexpr int RecentCount = 12;
constexpr int AppExit = 57665;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int FlushUndo = 32772;
constexpr int ColorPalette = 40041;
constexpr int PatternPalette = 40042;
constexpr int ToolPalette = 59392;
constexpr int LinesPalette = 40032;
constexpr int LibraryPalette = 40034;
constexpr int About = 32806;
constexpr int Manual = 32805;
constexpr int Preferences = 32798;
constexpr int DrawingUnits = 7191;
constexpr int ObjectProperties = 7187;
constexpr int ShiftKey = 9877;
constexpr int CtrlKey = 9878;
constexpr int DeleteKey = 9879;
constexpr int ShiftAssist = 40084;
constexpr int CtrlAssist = 40085;
constexpr int DeleteAssist = 40086;
} // namespace Command

struct Entry {
    enum Kind { Item, Separator, Submenu, RecentFiles };
    Kind kind = Item;
    int command = 0;
    // Menu text; what follows a tab is the accelerator shown beside it.
    QString text;
    // Shown in the status bar while the item is highlighted; empty for none.
    QString prompt;
    std::vector<Entry> children; // Submenu only
};

struct Menu {
    QString title;
    std::vector<Entry> entries;
};

// The menus from left to right.
const std::vector<Menu> &MenuBar();

struct Accelerator {
    QKeyCombination keys;
    int command;
};

// Every key of the frame's accelerator table with the command it sends.
const std::vector<Accelerator> &Accelerators();

// Every command number that appears in the menus, in menu order (submenus included).
std::vector<int> MenuCommands();

} // namespace MainMenus
