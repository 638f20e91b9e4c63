#include "ui/palettes/FloatingPalette.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

CFloatingPalette::CFloatingPalette(QWidget *frame)
    : QWidget(frame, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus)
{
    // A click on a palette must leave the keyboard with the drawing: the frame's accelerators
    // and the view's keys keep working while the user picks tools.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

QPoint CFloatingPalette::fitted(QPoint topLeft) const
{
    // Until it is first shown the window has no frame yet; its own size stands in.
    const QSize extent = frameGeometry().size().expandedTo(size());
    const QScreen *screen = QGuiApplication::screenAt(topLeft + QPoint(extent.width() / 2, 0));
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    const QRect work = screen->availableGeometry();
    QPoint p(std::clamp(topLeft.x(), work.left(), std::max(work.left(), work.right() + 1 - extent.width())),
             std::clamp(topLeft.y(), work.top(), std::max(work.top(), work.bottom() + 1 - extent.height())));
    const QRect avoid = keepClear ? keepClear() : QRect();
    // Covering the menu is worse than reaching past the bottom of the screen.
    if (!avoid.isEmpty() && QRect(p, extent).intersects(avoid))
        p.setY(avoid.bottom() + 1);
    return p;
}

void CFloatingPalette::setVisible(bool visible)
{
    const bool changed = visible != isVisible();
    if (visible) {
        // A window never shown has not taken its layout's size yet; the fitting needs it.
        if (layout())
            layout()->activate();
        move(fitted(pos()));
    }
    QWidget::setVisible(visible);
    // Only a shown window knows the size of its frame; fit once more with it.
    if (visible) {
        if (const QPoint place = fitted(pos()); place != pos())
            move(place);
    }
    if (changed && onVisibilityChanged)
        onVisibilityChanged();
}

bool CFloatingPalette::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Status tips travel up to the window only; the prompts of a palette's buttons belong in
        // the frame's status bar.
        if (parentWidget())
            return QCoreApplication::sendEvent(parentWidget(), event);
        break;
    case QEvent::Close:
        // The window manager may still offer to close a tool window; palettes go only through
        // their buttons.
        if (event->spontaneous()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
