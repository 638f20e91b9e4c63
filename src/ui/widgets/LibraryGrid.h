#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class CGroup;

// The library manager's thumbnails: nine cells to a row, each a white square with the object
// fitted into it and its name below, the selected one framed. A press selects a cell and starts a
// placement drag that the owner follows outside the grid; a double click adds the object. The
// picture is drawn at the screen's pixel density, so it stays crisp on high-density screens.
class CLibraryGrid : public QWidget
{
public:
    explicit CLibraryGrid(QWidget *parent = nullptr);

    // The objects shown (owned by the caller, alive until the next call) and rebuilds the picture.
    void SetObjects(std::vector<const CGroup *> objects);
    int count() const { return int(m_objects.size()); }
    int selected() const { return m_selected; }
    void SetSelected(int index);
    // The cell under a point of the widget, or -1.
    int IndexAt(QPoint point) const;
    // The centre of a cell's square, in widget coordinates.
    QPoint CellCentre(int index) const;
    const QImage &picture() const { return m_picture; }

    std::function<void(int index)> onPressed;
    std::function<void(int index)> onDoubleClicked;
    // While the button is held after a press on a cell: the pointer in global coordinates, and
    // whether this is the release.
    std::function<void(QPoint global, bool release, bool overGrid)> onDrag;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Rebuild();

    std::vector<const CGroup *> m_objects;
    QImage m_picture;
    int m_selected = -1;
    bool m_dragging = false;
};
