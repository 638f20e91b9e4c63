#pragma once

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace platform
{

// Records what a QPainter draws as standard enhanced-metafile records (no EMF+), so that every
// reader shows it: straight figures become polylines and polygons, curved shapes GDI paths (lines
// and Beziers), each filled and stroked with the pen and brush of the moment (dashes as user
// pen styles); text becomes EXTTEXTOUTW with its font; images become DIB blits. Coordinates are kept in sixteenths of a pixel so that the
// integer points of the format lose no visible precision. GDI has no transparency: colours are
// written opaque.
class EmfPaintEngine : public QPaintEngine
{
public:
    EmfPaintEngine();

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF &p, const QTextItem &item) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    Type type() const override { return QPaintEngine::User; }

    // The records written so far (no header, no end record).
    const std::vector<uint8_t> &Records() const { return m_records; }
    uint32_t RecordCount() const { return m_count; }
    uint32_t HandleCount() const { return 4; }

private:
    void record(uint32_t type, const std::vector<uint32_t> &words);
    void writeTransform();
    void writeClip();
    void writePath(const QPainterPath &path);
    void selectPen();
    // Writes the path as polygon or polyline records; false when it has curves or mixes open and
    // closed figures (or fills an open one), which need a GDI path.
    bool writePolygons(const QPainterPath &path, bool fill);
    bool writeBeziers(const QPainterPath &path);
    uint32_t point(double v) const;

    std::vector<uint8_t> m_records;
    uint32_t m_count = 0;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    bool m_clipEnabled = false;
    QPainterPath m_deviceClip;
};

} // namespace platform
