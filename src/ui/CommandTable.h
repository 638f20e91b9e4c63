#pragma once

#include "core/CommandId.h"

#include <QKeyCombination>
#include <QString>

#include <functional>
#include <vector>

class CMainFrame;

// One command of the main window: everything the menus, the palette bars, the accelerators and
// the status bar show of it, and what it does.
struct CommandRecord {
    int id = 0;
    // Menu text; empty for a command that no menu shows.
    QString text;
    // The keys the menu shows after the text (after a tab).
    QString shortcut;
    // Status-bar prompt while the item or button is hovered; a palette button's tool tip follows
    // after "\n".
    QString prompt;
    // Accelerators that send the command (the shown shortcut among them).
    std::vector<QKeyCombination> keys;
    bool checkable = false;
    // Whether running it may change objects, so that the paint index and the views learn of it.
    bool changesObjects = true;
    // Null: always enabled once it can run.
    std::function<bool(const CMainFrame &)> enabled;
    // Null: never checked.
    std::function<bool(const CMainFrame &)> checked;
    // Null: the subsystem has not landed, and the command is shown disabled.
    std::function<bool(CMainFrame &)> run;

    QString menuText() const { return shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut; }
    // The prompt up to its tool tip.
    QString statusText() const { return prompt.section(QLatin1Char('\n'), 0, 0).trimmed(); }
    // The palette tool tip after the prompt; empty when it has none.
    QString toolTip() const { return prompt.section(QLatin1Char('\n'), 1).trimmed(); }
};

// Every command of the main window, each declared once. Adding a command is adding one record
// in CommandTable.cpp.
class CCommandTable
{
public:
    static const std::vector<CommandRecord> &all();
    // The record of a command number, or null when there is none.
    static const CommandRecord *find(int id);

    struct Accelerator {
        QKeyCombination keys;
        int command;
    };
    // Every key of every record, in table order.
    static std::vector<Accelerator> accelerators();

private:
    static std::vector<CommandRecord> build();
};
