#pragma once

#include "ui/palettes/FloatingToolBar.h"

// The lines palette: the plain line, the four buttons of one cap family, the seven widths, the
// four dashes and the line width dialog, in one column. A double click anywhere on it moves on to
// the next cap family (Triangle, Large Triangle, Arrow, Large Arrow, Cross, Line, Forward Slash,
// Backward Slash, Circle, then Triangle again).
class CCapToolBar : public CFloatingToolBar
{
public:
    // paletteSize 1 is the small palette, for the mouse; 2 the large one, for touch screens.
    CCapToolBar(int paletteSize, QWidget *frame);

    // The family shown: 0 Triangle .. 8 Circle.
    int family() const { return m_family; }
    // Shows the next family; answers its cap kind.
    int NextFamily();

    // Told after a double click moved the palette on, with the new family's cap kind.
    std::function<void(int kind)> onFamilyChanged;

    // The buttons while `family` is shown.
    static std::vector<Button> ButtonsOf(int family);
    // Where the family's buttons are.
    static constexpr int FirstCapButton = 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DoubleClicked();

    int m_family = 0;
};
