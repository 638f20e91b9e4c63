#pragma once

#include <QToolBar>

#include <functional>

class QAbstractButton;
class QLabel;

// The main palette bar docked along the top of the frame: the buttons that show and hide the
// floating palettes, the layer buttons with the current layer's name, and on the large bar the
// key-assist buttons. Every button sends the command of its number; the frame sets their check
// marks and enabled states. This is the large bar; CSMainBar is the small one.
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

protected:
    CMainBar(bool large, QWidget *parent);

private:
    // Palette and key buttons are push-like check buttons (the Delete key a plain push button);
    // the layer buttons are radio buttons.
    enum ButtonKind { Push, Check, Radio };
    QAbstractButton *addButton(QWidget *host, int command, const QString &text, ButtonKind kind);

    bool m_large;
    QLabel *m_layerLabel = nullptr;
    std::vector<QAbstractButton *> m_buttons;
};
