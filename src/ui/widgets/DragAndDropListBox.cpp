/*
 * Turns mouse presses, moves and releases into item reordering, with Qt's own drag and drop left
 * off. The press records the row, each move marks a drag and starts or stops the auto-scroll
 * timer, whose ticks scroll one item, and the release moves the item and emits ItemMoved. StopDrag
 * resets this shared state at every press and release.
 */
#include "ui/widgets/DragAndDropListBox.h"

#include <QMouseEvent>
#include <QScrollBar>

CDragAndDropListBox::CDragAndDropListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setDragEnabled(false);
    m_scrollTimer.setObjectName(QStringLiteral("autoScroll"));
    connect(&m_scrollTimer, &QTimer::timeout, this, &CDragAndDropListBox::ScrollTick);
}

int CDragAndDropListBox::AutoScrollInterval(int distance, int itemHeight)
{
    if (itemHeight <= 0)
        itemHeight = 1;
    if (distance < 0)
        distance = 0;
    // Each full item height of distance adds one to the divisor: with 20-pixel items, 40 pixels
    // past the edge gives 250 / 3 = 83 ms. Negative distances and heights of zero or less are
    // clamped first, so the divisor is at least 1.
    return BaseScrollInterval / (distance / itemHeight + 1);
}

void CDragAndDropListBox::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // Clears any drag left over; a left press on empty space records row -1, so later moves go to
    // the base class.
    StopDrag();
    if (event->button() == Qt::LeftButton)
        m_dragRow = indexAt(event->position().toPoint()).row();
}

void CDragAndDropListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragRow < 0 || !(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    // The base class would drag the selection along with the pointer; during a drag the
    // selection stays on the dragged item.
    m_dragging = true;
    UpdateAutoScroll(event->position().toPoint());
    event->accept();
}

void CDragAndDropListBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool dropping = m_dragging && event->button() == Qt::LeftButton;
    const int from = m_dragRow;
    // The dragged row and the drop target are read before StopDrag resets the drag state.
    const int before = dropping ? DropRow(event->position().toPoint()) : -1;
    StopDrag();
    QListWidget::mouseReleaseEvent(event);

    // Dropping onto the item itself or onto the gap right after it changes nothing.
    if (before < 0 || from < 0 || from >= count() || before == from || before == from + 1)
        return;
    // Taking the item out shifts later rows up by one: moving row 2 before row 5 puts it at row 4.
    const int to = before > from ? before - 1 : before;
    QListWidgetItem *moved = takeItem(from);
    insertItem(to, moved);
    setCurrentRow(to);
    Q_EMIT ItemMoved(from, to);
}

void CDragAndDropListBox::UpdateAutoScroll(const QPoint &viewportPos)
{
    const int height = viewport()->height();
    int distance = 0;
    if (viewportPos.y() < 0) {
        m_scrollDirection = -1;
        distance = -viewportPos.y();
    } else if (viewportPos.y() >= height) {
        m_scrollDirection = 1;
        distance = viewportPos.y() - height + 1;
    } else {
        m_scrollDirection = 0;
        m_scrollTimer.stop();
        return;
    }
    // Restarting the timer on every move would keep it from ever firing while the mouse moves.
    const int interval = AutoScrollInterval(distance, ItemHeight());
    if (m_scrollTimer.interval() != interval)
        m_scrollTimer.setInterval(interval);
    if (!m_scrollTimer.isActive())
        m_scrollTimer.start();
}

void CDragAndDropListBox::StopDrag()
{
    m_scrollTimer.stop();
    m_scrollDirection = 0;
    m_dragging = false;
    m_dragRow = -1;
}

void CDragAndDropListBox::ScrollTick()
{
    if (m_scrollDirection < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_scrollDirection > 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

int CDragAndDropListBox::ItemHeight() const
{
    const int hint = count() > 0 ? sizeHintForRow(0) : -1;
    // Row 0's size hint stands for every row; an empty list or a hint of zero falls back to the
    // font's line height.
    return hint > 0 ? hint : fontMetrics().height();
}

int CDragAndDropListBox::DropRow(const QPoint &viewportPos) const
{
    if (!viewport()->rect().contains(viewportPos))
        return -1;
    const QModelIndex index = indexAt(viewportPos);
    // A point inside the viewport but below the last item drops at the end.
    return index.isValid() ? index.row() : count();
}
