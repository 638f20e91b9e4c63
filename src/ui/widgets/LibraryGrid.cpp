/*
 * Lays out the objects' thumbnails in rows of Columns cells inside a fixed margin and paints one
 * prebuilt picture instead of drawing each cell, then frames the selected cell. SetObjects and
 * Rebuild keep the picture, the minimum height and the selection in step with the object list. The
 * mouse handlers turn presses, moves, releases and double clicks into the onPressed, onDrag and
 * onDoubleClicked callbacks, and each callback is called only when it is set.
 */
#include "ui/widgets/LibraryGrid.h"

#include "interchange/LibrarySheet.h"

#include <QMouseEvent>
#include <QPainter>

using namespace LibrarySheet;

namespace
{
constexpr int Margin = 4;
}

CLibraryGrid::CLibraryGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryGrid"));
    setMinimumWidth(Columns * CellWidth + 2 * Margin);
}

void CLibraryGrid::SetObjects(std::vector<const CGroup *> objects)
{
    m_objects = std::move(objects);
    // Keeps the selection inside the new list; an empty list sets it to -1.
    if (m_selected >= count())
        m_selected = count() - 1;
    Rebuild();
}

void CLibraryGrid::SetSelected(int index)
{
    // An index past the end falls back to the last cell, or to -1 when the grid is empty. A
    // negative index is kept as given.
    m_selected = index < count() ? index : count() - 1;
    update();
}

void CLibraryGrid::Rebuild()
{
    m_picture = m_objects.empty() ? QImage() : Thumbnails(m_objects, devicePixelRatioF());
    // Rows round up, so Columns + 1 objects need two rows. An empty grid still keeps the height of
    // one row.
    const int rows = (count() + Columns - 1) / Columns;
    setMinimumHeight(std::max(1, rows) * CellHeight + 2 * Margin);
    updateGeometry();
    update();
}

QSize CLibraryGrid::sizeHint() const
{
    return QSize(Columns * CellWidth + 2 * Margin, 3 * CellHeight + 2 * Margin);
}

int CLibraryGrid::IndexAt(QPoint point) const
{
    const int x = point.x() - Margin;
    const int y = point.y() - Margin;
    // Points in the left or top margin, or right of the last column, hit no cell. Below the last
    // row the index runs past count() and is refused by the test below.
    if (x < 0 || y < 0 || x >= Columns * CellWidth)
        return -1;
    const int index = x / CellWidth + (y / CellHeight) * Columns;
    return index < count() ? index : -1;
}

QPoint CLibraryGrid::CellCentre(int index) const
{
    // Measured from the cell's corner by half the Square side, so this is the centre of the square
    // whatever the cell's full height is.
    return QPoint(Margin + (index % Columns) * CellWidth + Square / 2, Margin + (index / Columns) * CellHeight + Square / 2);
}

void CLibraryGrid::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another density: the thumbnails are drawn again for it.
    if (!m_objects.empty() && m_picture.devicePixelRatio() != devicePixelRatioF())
        Rebuild();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_picture.isNull())
        painter.drawImage(QPoint(Margin, Margin), m_picture);
    if (m_selected >= 0) {
        const QPoint corner(Margin + (m_selected % Columns) * CellWidth, Margin + (m_selected / Columns) * CellHeight);
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.drawRect(QRect(corner, QSize(Square, Square)).adjusted(-1, -1, 1, 1));
    }
}

void CLibraryGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = IndexAt(event->position().toPoint());
    if (index < 0)
        return;
    m_selected = index;
    update();
    // Set only after a press on a cell, so moves and releases that follow a press on empty space
    // reach no callback.
    m_dragging = true;
    if (onPressed)
        onPressed(index);
}

void CLibraryGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton) && onDrag)
        onDrag(event->globalPosition().toPoint(), false, rect().contains(event->position().toPoint()));
}

void CLibraryGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    // The flag is cleared before the release is reported with release set to true, so a later move
    // sends nothing.
    if (onDrag)
        onDrag(event->globalPosition().toPoint(), true, rect().contains(event->position().toPoint()));
}

void CLibraryGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = IndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && onDoubleClicked)
        onDoubleClicked(index);
}
