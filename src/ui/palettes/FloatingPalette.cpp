#include "ui/palettes/FloatingPalette.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

CFloatingPalette::CFloatingPalette(QWidget *frame) : QDockWidget(frame), m_body(new QWidget(this))
{
    // Movable and floatable but never closable: no close box, docked or floating.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setWidget(m_body);
    // The palette is as large as its buttons, docked or floating; a dock area does not stretch it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // A click on a palette must leave the keyboard with the drawing: the frame's accelerators
    // and the view's keys keep working while the user picks tools.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_body->setFocusPolicy(Qt::NoFocus);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (!floating) {
            m_place = m_floatedAt;
            return;
        }
        // Dragged off an edge, the palette stays under the pointer; floated by its button (or by
        // the program) it goes back to where it floated before it was docked.
        if (!m_titlePressed)
            move(fitted(m_place));
        KeepFocusAway();
    });
}

QPoint CFloatingPalette::place() const
{
    return isFloating() ? pos() : m_place;
}

void CFloatingPalette::setPlace(QPoint topLeft)
{
    m_place = topLeft;
    m_floatedAt = topLeft;
    if (isFloating())
        move(topLeft);
}

void CFloatingPalette::fitToBody()
{
    QLayout *inner = m_body->layout();
    if (inner)
        inner->activate();
    layout()->activate();
    // A hidden body gets no resize event to lay its controls out by; they are placed now.
    if (inner)
        inner->setGeometry(m_body->rect());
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
    const bool floating = isFloating();
    if (visible) {
        // A window never shown has not taken its layout's size yet; the fitting needs it.
        fitToBody();
        if (floating)
            move(fitted(pos()));
    }
    QDockWidget::setVisible(visible);
    // Only a shown window knows the size of its frame; fit once more with it.
    if (visible && floating) {
        if (const QPoint place = fitted(pos()); place != pos())
            move(place);
    }
    if (changed && onVisibilityChanged)
        onVisibilityChanged();
}

void CFloatingPalette::KeepFocusAway()
{
    // Set on the platform window, which the dock widget's own window flags do not reach; it is
    // set again whenever the palette is shown or floats anew, as that may make a new window.
    if (QWindow *window = windowHandle(); window && isFloating())
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
}

void CFloatingPalette::moveEvent(QMoveEvent *event)
{
    QDockWidget::moveEvent(event);
    if (isFloating())
        m_floatedAt = pos();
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
    case QEvent::Show:
        KeepFocusAway();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // A press on the palette itself (not on a button of it) is on its title bar: the start of
        // a drag that may take it off the edge it is docked at.
        m_titlePressed =
            event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        break;
    default:
        break;
    }
    return QDockWidget::event(event);
}
