#include "platform/QtShape.h"

#include <QPaintEngine>
#include <QPainter>

#include <private/qpaintengineex_p.h>

#include <algorithm>

namespace platform
{

namespace
{
// Room for the coordinates and, behind them, the element kinds of `count` elements, in qreals.
qsizetype dataLength(int count)
{
    const qsizetype kinds = qsizetype(count) * qsizetype(sizeof(QPainterPath::ElementType));
    return qsizetype(count) * 2 + (kinds + qsizetype(sizeof(qreal)) - 1) / qsizetype(sizeof(qreal));
}

std::unique_ptr<qreal[]> elementData(const QPainterPath &path)
{
    const int count = path.elementCount();
    std::unique_ptr<qreal[]> data(new qreal[size_t(dataLength(count))]);
    auto *kinds = reinterpret_cast<QPainterPath::ElementType *>(data.get() + 2 * count);
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        data[size_t(2 * i)] = e.x;
        data[size_t(2 * i + 1)] = e.y;
        kinds[i] = e.type;
    }
    return data;
}

// The hints QPainter gives the engine for a path built element by element: the fill rule, lines
// alone when the path only alternates moves and lines, curves when it holds any.
uint hintsOf(const QPainterPath &path)
{
    uint hints = path.fillRule() == Qt::WindingFill ? QVectorPath::WindingFill : QVectorPath::OddEvenFill;
    bool lines = true;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::ElementType type = path.elementAt(i).type;
        if (type == QPainterPath::CurveToElement)
            hints |= QVectorPath::CurvedShapeMask;
        lines = lines && type == QPainterPath::ElementType(i % 2);
    }
    hints |= lines ? uint(QVectorPath::LinesShapeMask)
                   : uint(QVectorPath::AreaShapeMask | QVectorPath::NonConvexShapeMask);
    return hints;
}

// The raster engine, when the painter draws with it; QPainter hands it the same shape for solid
// brushes and pens (it emulates only gradients spread over a device or an object, and opaque
// backgrounds, which the editor never sets).
QPaintEngineEx *rasterEngine(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->isExtended())
        return nullptr;
    return static_cast<QPaintEngineEx *>(engine);
}
} // namespace

QtShape::QtShape(const QPainterPath &path)
    : m_count(path.elementCount()), m_data(elementData(path)),
      m_vector(m_data.get(), m_count,
               reinterpret_cast<const QPainterPath::ElementType *>(m_data.get() + 2 * m_count), hintsOf(path))
{
    forEachFigure([this](const QRectF &box) {
        ++m_figures;
        m_largest[0] = std::max(m_largest[0], float(box.width()));
        m_largest[1] = std::max(m_largest[1], float(box.height()));
    });
}

template <class Visit> void QtShape::forEachFigure(Visit visit) const
{
    const qreal *p = m_data.get();
    const QPainterPath::ElementType *kinds = m_vector.elements();
    int i = 0;
    while (i < m_count) {
        qreal left = p[2 * i], right = left, top = p[2 * i + 1], bottom = top;
        for (++i; i < m_count && kinds[i] != QPainterPath::MoveToElement; ++i) {
            left = std::min(left, p[2 * i]);
            right = std::max(right, p[2 * i]);
            top = std::min(top, p[2 * i + 1]);
            bottom = std::max(bottom, p[2 * i + 1]);
        }
        visit(QRectF(left, top, right - left, bottom - top));
    }
}

void QtShape::FigureStarts(std::vector<QPointF> &starts) const
{
    starts.clear();
    if (m_figures == 1) {
        // Qt keeps the box inside the shape once measured: no need to read the points again.
        starts.push_back(Bounds().center());
        return;
    }
    const qreal *p = m_data.get();
    const QPainterPath::ElementType *kinds = m_vector.elements();
    for (int i = 0; i < m_count; ++i) {
        if (kinds[i] == QPainterPath::MoveToElement)
            starts.emplace_back(p[2 * i], p[2 * i + 1]);
    }
}

QPainterPath QtShape::ToPainterPath() const
{
    QPainterPath out;
    out.setFillRule(m_vector.hasWindingFill() ? Qt::WindingFill : Qt::OddEvenFill);
    out.reserve(m_count);
    const qreal *p = m_data.get();
    const QPainterPath::ElementType *kinds = m_vector.elements();
    for (int i = 0; i < m_count; ++i) {
        switch (kinds[i]) {
        case QPainterPath::MoveToElement:
            out.moveTo(p[2 * i], p[2 * i + 1]);
            break;
        case QPainterPath::LineToElement:
            out.lineTo(p[2 * i], p[2 * i + 1]);
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < m_count) {
                out.cubicTo(p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3], p[2 * i + 4], p[2 * i + 5]);
                i += 2;
            }
            break;
        default:
            break;
        }
    }
    return out;
}

void QtShape::Fill(QPainter &painter, const QBrush &brush) const
{
    if (IsEmpty())
        return;
    QPaintEngineEx *engine = brush.style() == Qt::SolidPattern ? rasterEngine(painter) : nullptr;
    if (engine)
        engine->fill(m_vector, brush);
    else
        painter.fillPath(ToPainterPath(), brush);
}

void QtShape::Stroke(QPainter &painter, const QPen &pen) const
{
    if (IsEmpty())
        return;
    QPaintEngineEx *engine = pen.brush().style() == Qt::SolidPattern ? rasterEngine(painter) : nullptr;
    if (engine)
        engine->stroke(m_vector, pen);
    else
        painter.strokePath(ToPainterPath(), pen);
}

} // namespace platform
