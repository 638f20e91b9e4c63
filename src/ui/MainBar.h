#pragma once

#include <QToolBar>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSpacerItem;
class QToolButton;

// The main palette bar docked along the top of the frame: the buttons that show and hide the
// floating palettes, the layer buttons with the current layer's name, and on the large bar the
// key-assist buttons. Every button sends the command of its number and takes its tips from the
// command table; the frame sets their check marks and enabled states. In a narrow window the bar
// first closes up its spacing, then moves the controls that do not fit, from the right, into an
// overflow menu. This is the large bar; CSMainBar is the small one.
class CMainBar : public QToolBar
{
public:
    explicit CMainBar(QWidget *parent = nullptr) : CMainBar(true, parent) {}

    // Called with the command number of every button pressed.
    std::function<void(int command)> onCommand;

    // The button of a command number, or null when this bar has none.
    QAbstractButton *button(int command) const;
    // Every command number this bar carries.
    std::vector<int> commands() const;
    void setLayerLabel(const QString &text);
    QString layerLabel() const;

    // The commands moved into the overflow menu, left to right; empty when everything fits.
    std::vector<int> overflowCommands() const;
    // The button that opens the overflow menu; hidden while everything fits.
    QToolButton *overflowButton() const { return m_overflow; }
    bool isCompact() const { return m_compact; }

protected:
    CMainBar(bool large, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Palette and key buttons are push-like check buttons (the Delete key a plain push button);
    // the layer buttons are radio buttons.
    QAbstractButton *addButton(QWidget *host, int command, const QString &text);
    // One control of the row in order, with the extra gap in front of it.
    struct Slot {
        QWidget *widget;
        QSpacerItem *gap; // null when none
        int normalGap;
    };
    void addSlot(QWidget *widget, int gap = 0);
    int slotWidth(const Slot &slot) const;
    // Lays the row out for the controls' width: full spacing, closed-up spacing, or overflow.
    void fit();
    void fillOverflowMenu();

    bool m_large;
    QWidget *m_controls = nullptr;
    QHBoxLayout *m_row = nullptr;
    QLabel *m_layerLabel = nullptr;
    QToolButton *m_overflow = nullptr;
    QMenu *m_overflowMenu = nullptr;
    std::vector<QAbstractButton *> m_buttons;
    std::vector<Slot> m_slots;
    int m_shown = 0; // slots shown, from the left
    bool m_compact = false;
    bool m_fitting = false;
    // The width the controls were last fitted to: showing or hiding controls can make the layout
    // send another resize of the same width, which must not start the fitting over.
    int m_fittedWidth = -1;
};
