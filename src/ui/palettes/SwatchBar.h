#pragma once

#include "platform/Brush.h"
#include "ui/palettes/FloatingPalette.h"

#include <functional>
#include <vector>

class QScrollArea;

// A floating palette of square swatches, four to a row, that scrolls up and down: the colour bar
// and the pattern bar. A swatch shows a brush, or the no-fill sign; a release of the left or the
// right button on it and a double click are handed on with its index.
class CSwatchBar : public CFloatingPalette
{
public:
    struct Swatch {
        platform::Brush brush;
        bool noFill = false; // shows the no-fill sign instead of the brush
    };

    // `firstCommand` numbers the swatches (the swatch's object name); `tip` is every swatch's tool
    // tip.
    CSwatchBar(const QString &title, int firstCommand, const QString &tip, QWidget *frame);

    // Lays the swatches out anew for the palette size (1 small, 2 large), keeping the scroll place.
    void Rebuild(const std::vector<Swatch> &swatches, int paletteSize);

    std::function<void(int index, Qt::MouseButton button)> onClick;
    std::function<void(int index)> onDoubleClick;

    // The swatch widgets in order, and the scroll area that holds them.
    const std::vector<QWidget *> &swatches() const { return m_swatches; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // At most this many swatches are shown.
    static constexpr int MaxSwatches = 256;

private:
    int m_firstCommand;
    QString m_tip;
    QScrollArea *m_scroll;
    std::vector<QWidget *> m_swatches;
};
