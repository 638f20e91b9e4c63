#pragma once

#include <QListWidget>
#include <QTimer>

// A list box whose items the user reorders by dragging: a press selects an item, moving with
// the button held drags it, and releasing over the box drops it just before the item under the
// pointer (or at the end, below the last item). While the pointer is above or below the box the
// list scrolls one item per tick, faster the further away the pointer is.
class CDragAndDropListBox : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int BaseScrollInterval = 250; // ms per item at the edge

    explicit CDragAndDropListBox(QWidget *parent = nullptr);

    // Timer interval while the pointer is `distance` pixels beyond the edge, items `itemHeight`
    // pixels high: each full item height of distance shortens the interval.
    static int AutoScrollInterval(int distance, int itemHeight);

    bool IsDragging() const { return m_dragging; }
    const QTimer &AutoScrollTimer() const { return m_scrollTimer; }

Q_SIGNALS:
    // The item at row `from` now stands at row `to` (rows after the move).
    void ItemMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void UpdateAutoScroll(const QPoint &viewportPos);
    void StopDrag();
    void ScrollTick();
    int ItemHeight() const;
    // Row before which a drop at `viewportPos` inserts; -1 when the drop lands nowhere.
    int DropRow(const QPoint &viewportPos) const;

    int m_dragRow = -1;
    bool m_dragging = false;
    int m_scrollDirection = 0; // -1 up, +1 down, 0 still
    QTimer m_scrollTimer;
};
