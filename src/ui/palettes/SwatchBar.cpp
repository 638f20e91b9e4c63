#include "ui/palettes/SwatchBar.h"

#include "platform/Graphics.h"
#include "platform/Pen.h"
#include "styling/PaletteBrushes.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
constexpr int PerRow = 4;
constexpr int Gap = 2;
constexpr int Left = 3;
constexpr int Top = 5;

struct BarMetrics {
    QSize window;
    int side;
};

BarMetrics metricsOf(int paletteSize)
{
    return paletteSize == 1 ? BarMetrics{{110, 300}, 20} : BarMetrics{{192, 440}, 40};
}

class SwatchButton : public QWidget
{
public:
    SwatchButton(CSwatchBar::Swatch swatch, int index, CSwatchBar &bar, QWidget *parent)
        : QWidget(parent), m_swatch(std::move(swatch)), m_index(index), m_bar(bar)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool event(QEvent *event) override
    {
        // Qt may tell a swatch of a hidden bar that the pointer entered it (the bar was laid out
        // under the pointer); only a swatch that is seen may put its prompt into the status bar.
        if (event->type() == QEvent::Enter && !isVisible())
            return true;
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        const float w = float(width());
        const float h = float(height());
        platform::Graphics g(this);
        if (m_swatch.noFill) {
            g.FillRectangle(platform::Brush(platform::ARGB(0xFFFFFFFF)), 0, 0, w, h);
            const QRect bar = styling::NoPatternBar(rect());
            g.FillRectangle(platform::Brush(platform::ARGB(0xFF000000)), float(bar.x()), float(bar.y()),
                            float(bar.width()), float(bar.height()));
        } else {
            g.FillRectangle(m_swatch.brush, 0, 0, w, h);
        }
        g.DrawRectangle(platform::Pen(0xFF808080, 1.0f), 0, 0, w - 1, h - 1);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the swatch is the user changing their mind.
        if (rect().contains(event->position().toPoint()) && m_bar.onClick)
            m_bar.onClick(m_index, event->button());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_bar.onDoubleClick)
            m_bar.onDoubleClick(m_index);
    }

private:
    CSwatchBar::Swatch m_swatch;
    int m_index;
    CSwatchBar &m_bar;
};
} // namespace

CSwatchBar::CSwatchBar(const QString &title, int firstCommand, const QString &tip, QWidget *frame)
    : CFloatingPalette(frame), m_firstCommand(firstCommand), m_tip(tip), m_scroll(new QScrollArea(body()))
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
}

void CSwatchBar::Rebuild(const std::vector<Swatch> &swatches, int paletteSize)
{
    const BarMetrics m = metricsOf(paletteSize);
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto *content = new QWidget;
    m_swatches.clear();
    const int count = std::min(int(swatches.size()), MaxSwatches);
    int bottom = Top;
    for (int i = 0; i < count; ++i) {
        auto *button = new SwatchButton(swatches[size_t(i)], i, *this, content);
        button->setObjectName(QString::number(m_firstCommand + i));
        button->setToolTip(m_tip);
        // The status bar shows the instruction, the part before the tip's line break.
        button->setStatusTip(m_tip.section(QLatin1Char('\n'), 0, 0).trimmed());
        button->setGeometry(Left + (i % PerRow) * (m.side + Gap), Top + (i / PerRow) * (m.side + Gap), m.side, m.side);
        bottom = button->geometry().bottom() + 1;
        m_swatches.push_back(button);
    }
    content->setFixedSize(Left + PerRow * (m.side + Gap), bottom + Top);
    m_scroll->setWidget(content); // deletes the previous swatches
    body()->setFixedSize(m.window);
    fitToBody();
    // A page is a third of what the swatches reach past the window.
    QScrollBar *bar = m_scroll->verticalScrollBar();
    bar->setPageStep(std::max(1, (content->height() - m.window.height()) / 3));
    bar->setValue(scrolled);
}
