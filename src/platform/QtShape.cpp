#include "platform/QtShape.h"

#include "platform/Path.h"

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

// The hints QPainter gives the engine for a path built element by element, read off the element
// kinds already copied: the fill rule, lines alone when the path only alternates moves and lines,
// curves when it holds any.
uint hintsOf(const QPainterPath::ElementType *kinds, int count, Qt::FillRule rule)
{
    uint hints = rule == Qt::WindingFill ? QVectorPath::WindingFill : QVectorPath::OddEvenFill;
    bool lines = true;
    for (int i = 0; i < count; ++i) {
        if (kinds[i] == QPainterPath::CurveToElement)
            hints |= QVectorPath::CurvedShapeMask;
        lines = lines && kinds[i] == QPainterPath::ElementType(i % 2);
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
      m_vector(m_data.get(), m_count, reinterpret_cast<const QPainterPath::ElementType *>(m_data.get() + 2 * m_count),
               hintsOf(reinterpret_cast<const QPainterPath::ElementType *>(m_data.get() + 2 * m_count), m_count,
                       path.fillRule()))
{
    forEachFigure([this](const QRectF &box) {
        ++m_figures;
        m_largest[0] = std::max(m_largest[0], float(box.width()));
        m_largest[1] = std::max(m_largest[1], float(box.height()));
    });
}

QtShape::QtShape() : m_count(-1), m_vector(nullptr, 0) {}

namespace
{
// Calls `visit` with the box and the first point of every figure of `path` (a start and the
// points up to the next).
template <class Visit> void forEachFigureOf(const Path &path, Visit visit)
{
    const std::span<const PointF> points = path.Points();
    const std::span<const uint8_t> types = path.Types();
    size_t i = 0;
    while (i < points.size()) {
        const QPointF first(points[i].X, points[i].Y);
        float left = points[i].X, right = left, top = points[i].Y, bottom = top;
        for (++i; i < points.size() && (types[i] & PathPointTypePathTypeMask) != PathPointTypeStart; ++i) {
            left = std::min(left, points[i].X);
            right = std::max(right, points[i].X);
            top = std::min(top, points[i].Y);
            bottom = std::max(bottom, points[i].Y);
        }
        visit(QRectF(left, top, qreal(right) - left, qreal(bottom) - top), first);
    }
}
} // namespace

QSizeF QtShape::LargestFigureOf(const Path &path)
{
    QSizeF largest(0.0, 0.0);
    forEachFigureOf(path, [&](const QRectF &box, const QPointF &) {
        largest = QSizeF(std::max(largest.width(), box.width()), std::max(largest.height(), box.height()));
    });
    return largest;
}

std::unique_ptr<QtShape> QtShape::DotsOf(const Path &path)
{
    std::unique_ptr<QtShape> dots(new QtShape());
    std::vector<std::pair<QRectF, QPointF>> figures;
    forEachFigureOf(path, [&](const QRectF &box, const QPointF &first) { figures.emplace_back(box, first); });
    dots->m_figures = int(figures.size());
    dots->m_data.reset(new qreal[2 * figures.size()]);
    for (size_t i = 0; i < figures.size(); ++i) {
        const QRectF &box = figures[i].first;
        // As a whole shape gives them: the first point of each figure, the centre of a lone one.
        const QPointF at = figures.size() == 1 ? box.center() : figures[i].second;
        dots->m_data[2 * i] = at.x();
        dots->m_data[2 * i + 1] = at.y();
        dots->m_largest[0] = std::max(dots->m_largest[0], float(box.width()));
        dots->m_largest[1] = std::max(dots->m_largest[1], float(box.height()));
    }
    return dots;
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
    if (IsDotsOnly()) {
        for (int i = 0; i < m_figures; ++i)
            starts.emplace_back(m_data[size_t(2 * i)], m_data[size_t(2 * i + 1)]);
        return;
    }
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
