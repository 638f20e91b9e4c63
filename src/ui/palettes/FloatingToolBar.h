#pragma once

#include "ui/palettes/FloatingPalette.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;

// A floating palette of picture buttons in rows, each sending the command of its number, with the
// command's tool tip and status-bar prompt. The buttons form one group: at most one is shown
// pressed, the one whose command reports itself checked (the current tool, the current line
// width ...). The frame decides enabled and checked states through updateButtons().
class CFloatingToolBar : public CFloatingPalette
{
public:
    struct Button {
        int command;
        QString picture; // an SVG file or resource
        QByteArray svg;  // or an SVG document the program drew itself
    };
    struct Metrics {
        int columns;
        int buttonSide; // logical pixels
        int iconSide;
    };

    CFloatingToolBar(const QString &title, const std::vector<Button> &buttons, Metrics metrics, QWidget *frame);

    // Called with the command number of every button pressed.
    std::function<void(int command)> onCommand;

    // The button of a command number, or null when this palette has none.
    QAbstractButton *button(int command) const;
    // The command numbers of the buttons, in order.
    std::vector<int> commands() const;
    // Enables each button by its command and presses the first whose command is checked (every
    // one whose command is checked when the buttons are not one group).
    void updateButtons(const std::function<bool(int)> &enabled, const std::function<bool(int)> &checked);
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    // Gives the button at `index` another command and picture.
    void setButton(int index, const Button &button);

private:
    void ShowButton(QAbstractButton *button, const Button &b);

    std::vector<QAbstractButton *> m_buttons;
    bool m_exclusive = true;
};
