#pragma once

#include "platform/Enums.h"
#include "platform/Geometry.h"
#include "platform/Matrix.h"
#include "platform/PathPoints.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QPainterPath;

namespace platform
{

class Font;
class Pen;
class StringFormat;
struct QtCaps;
class QtShape;

// A graphics path as GDI+ stores it: points plus one PathPointType byte each. This is the geometry
// that drawing records keep, so the points and types produced by every Add* call follow GDI+.
class Path
{
public:
    explicit Path(FillMode fillMode = FillModeAlternate) : m_fillMode(fillMode) {}
    Path(const PointF *points, const uint8_t *types, int count, FillMode fillMode = FillModeAlternate);
    Path(std::vector<PointF> points, std::vector<uint8_t> types, FillMode fillMode = FillModeAlternate);

    std::unique_ptr<Path> Clone() const { return std::make_unique<Path>(*this); }

    int GetPointCount() const { return int(m_entries.size()); }
    // Copies min(count, GetPointCount()) entries; false when count is smaller than the path.
    bool GetPathPoints(PointF *points, int count) const;
    bool GetPathTypes(uint8_t *types, int count) const;
    std::span<const PointF> Points() const { return m_entries.points(); }
    std::span<const uint8_t> Types() const { return m_entries.types(); }
    // False on an empty path.
    bool GetLastPoint(PointF *point) const;

    FillMode GetFillMode() const { return m_fillMode; }
    void SetFillMode(FillMode mode)
    {
        m_fillMode = mode;
        changed();
    }

    void Reset();
    // Room for `points` more points, for a caller about to add many.
    void Reserve(size_t points) { m_entries.reserve(m_entries.size() + points); }
    void StartFigure() { m_startNew = true; }
    void CloseFigure();
    void CloseAllFigures();

    void AddLine(const PointF &a, const PointF &b);
    void AddLine(float x1, float y1, float x2, float y2) { AddLine(PointF(x1, y1), PointF(x2, y2)); }
    void AddLines(const PointF *points, int count);
    void AddLines(const std::vector<PointF> &points) { AddLines(points.data(), int(points.size())); }
    void AddBezier(const PointF &p1, const PointF &p2, const PointF &p3, const PointF &p4);
    // 1 + 3n points.
    void AddBeziers(const PointF *points, int count);
    // Angles in degrees, clockwise from the x axis (y down), measured on the ellipse as on the
    // circle it is stretched from.
    void AddArc(const RectF &rect, float startAngle, float sweepAngle);
    void AddArc(float x, float y, float w, float h, float startAngle, float sweepAngle)
    {
        AddArc(RectF(x, y, w, h), startAngle, sweepAngle);
    }
    void AddCurve(const PointF *points, int count, float tension = 0.5f);
    void AddCurve(const std::vector<PointF> &points, float tension = 0.5f)
    {
        AddCurve(points.data(), int(points.size()), tension);
    }
    void AddClosedCurve(const PointF *points, int count, float tension = 0.5f);
    void AddClosedCurve(const std::vector<PointF> &points, float tension = 0.5f)
    {
        AddClosedCurve(points.data(), int(points.size()), tension);
    }
    void AddRectangle(const RectF &rect);
    void AddRectangles(const RectF *rects, int count);
    void AddEllipse(const RectF &rect);
    void AddEllipse(float x, float y, float w, float h) { AddEllipse(RectF(x, y, w, h)); }
    void AddPie(const RectF &rect, float startAngle, float sweepAngle);
    void AddPie(float x, float y, float w, float h, float startAngle, float sweepAngle)
    {
        AddPie(RectF(x, y, w, h), startAngle, sweepAngle);
    }
    void AddPolygon(const PointF *points, int count);
    void AddPolygon(const std::vector<PointF> &points) { AddPolygon(points.data(), int(points.size())); }
    // connect: the first figure of `other` continues the current open figure.
    void AddPath(const Path &other, bool connect);
    // Glyph outlines of text in the family and style at emSize world units, laid out in `layout`
    // (width or height 0: unbounded in that direction) with the format (null: default format).
    void AddString(const QString &text, const QString &family, int style, float emSize, const RectF &layout,
                   const StringFormat *format);
    void AddString(const QString &text, const QString &family, int style, float emSize, const PointF &origin,
                   const StringFormat *format);

    void Transform(const Matrix &matrix);
    // Replaces every curve by line segments no further than `flatness` from it.
    void Flatten(const Matrix *matrix = nullptr, float flatness = 0.25f);
    // Replaces the path by the outline of its stroke with the pen (caps, joins, dashes and custom
    // caps included): a flattened path to be filled with the winding rule.
    bool Widen(const Pen &pen, const Matrix *matrix = nullptr, float flatness = 0.25f);
    void Reverse();

    // Bounds of the points (control points included, as GDI+), after the matrix; with a pen, the
    // bounds of everything the pen paints.
    RectF GetBounds(const Matrix *matrix = nullptr, const Pen *pen = nullptr) const;
    bool GetBounds(RectF *bounds, const Matrix *matrix, const Pen *pen) const;

    // Inside the filled interior under the path's fill mode.
    bool IsVisible(const PointF &p) const;
    bool IsVisible(float x, float y) const { return IsVisible(PointF(x, y)); }
    // On the stroke the pen paints, with its width and alignment.
    bool IsOutlineVisible(const PointF &p, const Pen &pen) const;
    bool IsOutlineVisible(float x, float y, const Pen &pen) const { return IsOutlineVisible(PointF(x, y), pen); }

    // Asks the memory for the form a paint reads, ahead of painting the path.
    void PrefetchPaintForm() const
    {
        if (m_qt.shape)
            __builtin_prefetch(m_qt.shape.get());
    }

    bool operator==(const Path &o) const { return m_fillMode == o.m_fillMode && m_entries == o.m_entries; }

private:
    friend std::unique_ptr<QtShape> &keptShape(const Path &path);
    friend QtCaps &capsFor(const Path &path, const Pen &pen, bool thin);

    // Qt's form of the path (and the line ends a pen lays at its open ends), made at its first
    // paint and kept until the path changes, so that a repaint does not convert every outline
    // or place every arrowhead afresh. Every method that changes the points, the
    // types or the fill mode drops it (changed()). A copy of the path starts without it: undo
    // snapshots and pasted copies are never painted as they are, and must not hold on to it.
    struct QtCache {
        QtCache() noexcept;
        QtCache(const QtCache &) noexcept;
        QtCache(QtCache &&) noexcept;
        QtCache &operator=(const QtCache &) noexcept;
        QtCache &operator=(QtCache &&) noexcept;
        ~QtCache();
        std::unique_ptr<QtShape> shape;
        // The line ends a pen lays at the open ends of the path.
        std::unique_ptr<QtCaps> caps;
    };
    void changed();

    // Index where the current figure starts, or -1 when a new figure must start.
    bool figureOpen() const;
    void appendPoint(const PointF &p, uint8_t type);
    // First point of a new segment: starts a figure or continues the open one.
    void beginSegment(const PointF &p);
    void addArcBeziers(const RectF &rect, float startAngle, float sweepAngle, bool continueFigure);

    PathPoints m_entries;
    FillMode m_fillMode;
    bool m_startNew = true;
    mutable QtCache m_qt;
};

} // namespace platform
