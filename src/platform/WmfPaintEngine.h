#pragma once

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace platform
{

// Records what a QPainter draws as Windows Metafile records, for the placeable metafile of
// WmfPaintDevice. The format has 16-bit coordinates, no world transform, no Beziers and no user
// dash styles, so the engine maps every point to device units itself (`unitsPerPixel` of them
// per pixel), flattens curves into polygons, and picks the stock dash style nearest a pattern.
// Text is written as text in the Windows-1252 code page with its font, turned by the escapement;
// a text the code page cannot hold is drawn as its glyph outlines. Pictures are written as DIBs
// over their bounds; clips are not kept (the export draws whole sheets). GDI has no transparency:
// colours are written opaque.
class WmfPaintEngine : public QPaintEngine
{
public:
    // A picture of width by height pixels.
    WmfPaintEngine(int width, int height, int unitsPerPixel);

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

    // The records written so far (no headers, no end record), as 16-bit words.
    const std::vector<uint16_t> &Records() const { return m_words; }
    // The longest record, in words.
    uint32_t LargestRecord() const { return m_largest; }
    // Object-table entries the records use.
    uint16_t ObjectCount() const { return 2; }

private:
    void record(uint16_t function, const std::vector<uint16_t> &params);
    void createAndSelect(uint16_t function, const std::vector<uint16_t> &params);
    void setBackground(bool transparent);
    void selectPen();
    void selectBrush(bool fill);
    void release();
    uint16_t coord(double v) const;
    std::vector<uint16_t> points(const QPolygonF &polygon) const;

    int m_units;
    std::vector<uint16_t> m_words;
    uint32_t m_largest = 0;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    uint16_t m_created = 0;
    bool m_transparent = false; // the format's default background mode is opaque
};

} // namespace platform
