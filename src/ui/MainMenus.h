#pragma once

#include <QString>

#include <vector>

// The layout of the main window's menu bar: which commands each menu holds, in what order, with
// separators and pop-ups. Texts, keys and behaviour come from the command table.
namespace MainMenus
{

struct Entry {
    enum Kind { Item, Separator, Submenu, RecentFiles };
    Kind kind = Item;
    int command = 0;
    QString title;               // Submenu only
    std::vector<Entry> children; // Submenu only
};

struct Menu {
    QString title;
    std::vector<Entry> entries;
};

// The menus from left to right.
const std::vector<Menu> &MenuBar();

// Every command number that appears in the menus, in menu order (submenus included).
std::vector<int> MenuCommands();

} // namespace MainMenus
