#pragma once

#include <QPainterPath>

#include <private/qvectorpath_p.h>

#include <memory>
#include <vector>

class QBrush;
class QPainter;
class QPen;

namespace platform
{

class Path;

// A path kept in the form Qt's raster engine reads (double coordinates with Qt's element kinds),
// made once and handed to the engine at every repaint without being converted again. QPainter
// converts a QPainterPath into this form at every fill and stroke and keeps that copy inside the
// path (about 3 KB even for a rectangle); a shape holds exactly its elements and nothing else.
// Other paint engines (PDF, SVG, printers, the metafile recorders), and brushes and pens that
// QPainter emulates, take the QPainterPath it gives back.
class QtShape
{
public:
    explicit QtShape(const QPainterPath &path);
    QtShape(const QtShape &) = delete;
    QtShape &operator=(const QtShape &) = delete;

    // A form of `path` that can only be drawn as dots: the size of its largest figure and a point
    // of each figure, without the elements. A path too small to see on screen needs no more; it
    // is made whole when it is drawn larger.
    static std::unique_ptr<QtShape> DotsOf(const Path &path);
    // What LargestFigure() gives for the shape of `path`, measured on the path itself.
    static QSizeF LargestFigureOf(const Path &path);
    bool IsDotsOnly() const { return m_count < 0; }

    bool IsEmpty() const { return m_vector.elementCount() < 2; }
    // The box of the points, control points included (Qt keeps it once measured).
    QRectF Bounds() const { return m_vector.controlPointRect(); }
    // The width and the height of the largest figure's box (each the largest of any figure).
    QSizeF LargestFigure() const { return {m_largest[0], m_largest[1]}; }
    // A point of every figure, in order: the first point of each, or the centre of the box of a
    // shape of one figure.
    void FigureStarts(std::vector<QPointF> &starts) const;
    QPainterPath ToPainterPath() const;

    void Fill(QPainter &painter, const QBrush &brush) const;
    void Stroke(QPainter &painter, const QPen &pen) const;

private:
    QtShape();
    // Calls `visit` with the box of every figure (a move and the elements up to the next), in order.
    template <class Visit> void forEachFigure(Visit visit) const;

    // The number of elements; -1 in a dots-only form.
    int m_count;
    int m_figures = 0;
    float m_largest[2] = {0.0f, 0.0f};
    // The coordinates (x, y of every element), then the element kinds; in a dots-only form the
    // point of each figure.
    std::unique_ptr<qreal[]> m_data;
    QVectorPath m_vector;
};

} // namespace platform
