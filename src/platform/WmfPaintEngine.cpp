/*
 * Turns Qt painting into Windows Metafile records, kept as 16-bit words for WmfPaintDevice to wrap
 * in headers. updateState only remembers the transform, pen and brush. Each draw maps its points
 * through the transform into file units (pixels times m_units), creates and selects the pen, brush
 * or font it needs, records the drawing and then deletes those objects, so the object table is
 * empty between draws. Paths are flattened to polygons. Text stays text only when it fits
 * Windows-1252; otherwise the base QPaintEngine drawing takes it. Images become 24-bit bitmaps
 * stretched into place.
 */
#include "platform/WmfPaintEngine.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{

// Record functions, from the public Windows Metafile format.
enum WmfFunction : uint16_t {
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETTEXTCOLOR = 0x0209,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_POLYPOLYGON = 0x0538,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

constexpr uint16_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
constexpr uint16_t BS_SOLID = 0, BS_NULL = 1;
constexpr uint16_t TA_BASELINE = 24, TRANSPARENT = 1, OPAQUE = 2, MM_ANISOTROPIC = 8;
constexpr uint16_t ALTERNATE = 1, WINDING = 2;

// Red goes in the low byte and green in the high byte of the first word, and blue in the low byte
// of the second word.
void putColor(std::vector<uint16_t> &words, const QColor &c)
{
    words.push_back(uint16_t(c.red() | c.green() << 8));
    words.push_back(uint16_t(c.blue()));
}

// Bytes packed two to a word, low byte first, padded to a whole word.
void putBytes(std::vector<uint16_t> &words, const QByteArray &bytes)
{
    // An odd byte count leaves the last word's high byte zero: "abc" becomes 'a' | 'b' << 8, then
    // 'c'.
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        words.push_back(uint16_t(uint8_t(bytes[i]) | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0)));
}

// The low word comes first.
void putDword(std::vector<uint16_t> &words, uint32_t v)
{
    words.push_back(uint16_t(v));
    words.push_back(uint16_t(v >> 16));
}

// The text in the Windows-1252 code page; empty when a character is not in it.
QByteArray toWindows1252(const QString &text)
{
    // 0x80..0x9F, where the code page differs from Latin-1 (0 where it has no character).
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // ASCII and U+00A0..U+00FF keep their values; each of the others gets a single byte, so the
    // output has as many bytes as the text has characters.
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // The table position gives the byte: U+20AC is at 0, so it becomes 0x80; U+2122 is at 25,
        // so it becomes 0x99.
        const char16_t *found = std::find(std::begin(high), std::end(high), u);
        if (u == 0 || found == std::end(high))
            return {};
        out.append(char(0x80 + (found - high)));
    }
    return out;
}

// The stock style nearest a dash pattern of GDI+'s: dash 3-1, dot 1-1, dash-dot, dash-dot-dot.
uint16_t dashStyle(const QPen &pen)
{
    // The number of dash-pattern entries tells the shapes apart. With two entries, a dash more
    // than 1.5 times its gap counts as a dash: 3-1 gives PS_DASH, while 1-1 gives PS_DOT.
    if (pen.style() == Qt::SolidLine)
        return PS_SOLID;
    const QList<qreal> d = pen.dashPattern();
    if (d.size() >= 6)
        return PS_DASHDOTDOT;
    if (d.size() >= 4)
        return PS_DASHDOT;
    if (d.size() >= 2)
        return d[0] > 1.5 * d[1] ? PS_DASH : PS_DOT;
    return PS_SOLID;
}

} // namespace

// Record parameters are written y before x. A 1000 by 500 device at 16 units gets a window extent
// of {8000, 16000}. The records written here precede everything drawn.
WmfPaintEngine::WmfPaintEngine(int width, int height, int unitsPerPixel)
    : QPaintEngine(QPaintEngine::AllFeatures), m_units(unitsPerPixel)
{
    // The window is the picture in the file's units; the placeable header maps it to inches.
    record(META_SETMAPMODE, {MM_ANISOTROPIC});
    record(META_SETWINDOWORG, {0, 0});
    record(META_SETWINDOWEXT, {coord(height), coord(width)});
    record(META_SETTEXTALIGN, {TA_BASELINE});
}

bool WmfPaintEngine::begin(QPaintDevice *)
{
    setActive(true);
    return true;
}

bool WmfPaintEngine::end()
{
    setActive(false);
    return true;
}

// A record's size counts its own three header words (the size dword and the function). m_largest
// keeps the longest record for the metafile header.
void WmfPaintEngine::record(uint16_t function, const std::vector<uint16_t> &params)
{
    const uint32_t size = uint32_t(3 + params.size());
    putDword(m_words, size);
    m_words.push_back(function);
    m_words.insert(m_words.end(), params.begin(), params.end());
    m_largest = std::max(m_largest, size);
}

// Each draw creates the objects it needs and deletes them once drawn. A new object takes the
// lowest free entry of the object table, so they are entries 0, 1, ... in the order made.
void WmfPaintEngine::createAndSelect(uint16_t function, const std::vector<uint16_t> &params)
{
    record(function, params);
    record(META_SELECTOBJECT, {m_created++});
}

void WmfPaintEngine::release()
{
    while (m_created > 0)
        record(META_DELETEOBJECT, {--m_created});
}

// Rounds to units and clamps to the int16 range before keeping the bit pattern: 10.3 pixels at 16
// units gives 164.8, rounded to 165, and -1 becomes 0xFFFF.
uint16_t WmfPaintEngine::coord(double v) const
{
    return uint16_t(int16_t(std::clamp(std::round(v * m_units), -32768.0, 32767.0)));
}

std::vector<uint16_t> WmfPaintEngine::points(const QPolygonF &polygon) const
{
    std::vector<uint16_t> out;
    out.reserve(size_t(polygon.size()) * 2);
    for (const QPointF &p : polygon) {
        out.push_back(coord(p.x()));
        out.push_back(coord(p.y()));
    }
    return out;
}

void WmfPaintEngine::updateState(const QPaintEngineState &state)
{
    const QPaintEngine::DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform)
        m_transform = state.transform();
    if (dirty & DirtyPen)
        m_pen = state.pen();
    if (dirty & DirtyBrush)
        m_brush = state.brush();
}

// Gaps of dashes and the box behind text stay clear only with a transparent background; fills are
// written with an opaque one all the same, as some readers make fills half transparent otherwise.
void WmfPaintEngine::setBackground(bool transparent)
{
    // A mode record is written only when the mode changes.
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    record(META_SETBKMODE, {transparent ? TRANSPARENT : OPAQUE});
}

void WmfPaintEngine::selectPen()
{
    std::vector<uint16_t> params;
    if (m_pen.style() == Qt::NoPen) {
        params = {PS_NULL, 0, 0};
    } else {
        // The square root of the determinant's magnitude is the transform's mean scale: a uniform
        // scale of 2 gives det 4 and scale 2. A 1.5-wide pen at 16 units then becomes 48.
        const double scale = std::sqrt(std::fabs(m_transform.determinant()));
        const bool cosmetic = m_pen.isCosmetic() || m_pen.widthF() <= 0;
        // A hair line is one pixel of the sheet wide.
        const double width = cosmetic ? m_units : m_pen.widthF() * scale * m_units;
        uint16_t style = dashStyle(m_pen);
        // Cap and join styles are or-ed into the style word. A round cap or a round join adds
        // nothing, and any join other than bevel or round takes 0x2000.
        style |= m_pen.capStyle() == Qt::SquareCap ? 0x100u : m_pen.capStyle() == Qt::FlatCap ? 0x200u : 0u;
        style |= m_pen.joinStyle() == Qt::BevelJoin ? 0x1000u : m_pen.joinStyle() == Qt::RoundJoin ? 0u : 0x2000u;
        // The width is kept within 1..32767, so even a thin pen stays visible.
        params = {style, uint16_t(std::clamp(std::lround(width), 1L, 32767L)), 0};
    }
    putColor(params, m_pen.color());
    createAndSelect(META_CREATEPENINDIRECT, params);
}

void WmfPaintEngine::selectBrush(bool fill)
{
    // A stroke selects a null brush, so a closed figure stroked with POLYGON is not filled.
    std::vector<uint16_t> params = {fill ? BS_SOLID : BS_NULL};
    QColor colour = m_brush.color();
    const QImage texture = m_brush.textureImage();
    // A pattern stands as its mean colour: the format's pattern brushes are 8 by 8 at most.
    if (!texture.isNull())
        colour = texture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    putColor(params, colour);
    params.push_back(0);
    createAndSelect(META_CREATEBRUSHINDIRECT, params);
}

void WmfPaintEngine::drawPath(const QPainterPath &path)
{
    // Fill and stroke are written as separate passes, each with its own pen and brush.
    const bool fill = m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    if (path.isEmpty() || (!fill && !stroke))
        return;
    // Device coordinates, curves flattened; a figure is closed when it ends where it began.
    QList<QPolygonF> figures = path.toSubpathPolygons(m_transform);
    // A figure under two points draws nothing and could not form a record.
    figures.removeIf([](const QPolygonF &f) { return f.size() < 2; });
    if (figures.isEmpty())
        return;
    record(META_SETPOLYFILLMODE, {path.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE});
    if (fill) {
        setBackground(false);
        // The fill takes a null pen so its outline is not drawn here; the real pen is restored for
        // the stroke pass.
        const QPen pen = m_pen;
        m_pen = QPen(Qt::NoPen);
        selectPen();
        m_pen = pen;
        selectBrush(true);
        if (figures.size() == 1) {
            std::vector<uint16_t> params = {uint16_t(figures[0].size())};
            const std::vector<uint16_t> p = points(figures[0]);
            params.insert(params.end(), p.begin(), p.end());
            record(META_POLYGON, params);
        } else {
            // POLYPOLYGON holds the figure count, then every figure's point count, then all the
            // points in order.
            std::vector<uint16_t> params = {uint16_t(figures.size())};
            for (const QPolygonF &f : figures)
                params.push_back(uint16_t(f.size()));
            for (const QPolygonF &f : figures) {
                const std::vector<uint16_t> p = points(f);
                params.insert(params.end(), p.begin(), p.end());
            }
            record(META_POLYPOLYGON, params);
        }
        // Deleting the fill's pen and brush frees entries 0 and 1 again, so the stroke's objects
        // reuse them.
        release();
    }
    if (stroke) {
        setBackground(true);
        selectPen();
        selectBrush(false);
        for (QPolygonF f : figures) {
            // POLYGON closes a figure by itself, so the repeated end point is dropped: a square of
            // five points, whose last equals its first, is written with four. Requiring more than
            // two points keeps a two-point figure from shrinking to one.
            const bool closed = f.size() > 2 && f.first() == f.last();
            if (closed)
                f.removeLast();
            std::vector<uint16_t> params = {uint16_t(f.size())};
            const std::vector<uint16_t> p = points(f);
            params.insert(params.end(), p.begin(), p.end());
            record(closed ? META_POLYGON : META_POLYLINE, params);
        }
        release();
    }
}

void WmfPaintEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    if (!points || count < 2)
        return;
    QPainterPath path;
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // A polyline must not fill, so the brush is off only while drawing it. All other modes close
    // the figure.
    if (mode == PolylineMode) {
        const QBrush saved = m_brush;
        m_brush = QBrush(Qt::NoBrush);
        drawPath(path);
        m_brush = saved;
        return;
    }
    path.closeSubpath();
    drawPath(path);
}

void WmfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &item)
{
    const QString text = item.text();
    const QByteArray bytes = toWindows1252(text);
    // A character outside Windows-1252 (or empty text) sends the item to the base implementation
    // instead.
    if (bytes.isEmpty()) {
        QPaintEngine::drawTextItem(p, item);
        return;
    }
    setBackground(true);
    const QFont font = item.font();
    // Point sizes are taken at 96 per inch: 12 pt gives 16 pixels.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    const double scale = std::sqrt(std::fabs(m_transform.determinant()));
    const double toUnits = scale * m_units;
    // GDI turns text counter-clockwise, in tenths of a degree; the sheet's y axis points down.
    const double degrees = -std::atan2(m_transform.m12(), m_transform.m11()) * 180.0 / M_PI;
    const uint16_t escapement = uint16_t(int16_t(std::lround(degrees * 10.0)));
    // A negative height asks for the character height rather than the cell height, matching the
    // font's pixel size.
    std::vector<uint16_t> params = {uint16_t(int16_t(-std::clamp(std::lround(pixels * toUnits), 1L, 32767L))),
                                    0,
                                    escapement,
                                    escapement,
                                    uint16_t(font.bold() ? 700 : 400),
                                    uint16_t((font.italic() ? 1 : 0) | (font.underline() ? 1 : 0) << 8),
                                    uint16_t(font.strikeOut() ? 1 : 0), // ANSI_CHARSET
                                    0,
                                    uint16_t(4)}; // ANTIALIASED_QUALITY, default pitch
    // The face name is cut to 31 bytes and padded with zeros to 32, always 16 words.
    QByteArray face = toWindows1252(font.family()).left(31);
    face.resize(32, '\0');
    putBytes(params, face);
    createAndSelect(META_CREATEFONTINDIRECT, params);
    std::vector<uint16_t> colour;
    putColor(colour, m_pen.color());
    // Text takes the pen's colour.
    record(META_SETTEXTCOLOR, colour);

    const QPointF at = m_transform.map(p);
    // Y comes before x, then the byte count and the options word 0, then the bytes and one advance
    // per character.
    std::vector<uint16_t> out = {coord(at.y()), coord(at.x()), uint16_t(bytes.size()), 0};
    putBytes(out, bytes);
    // The advance of every character, so that readers space the text as it was laid out.
    const QFontMetricsF metrics(font);
    double before = 0;
    // Each advance is the difference between cumulative widths, so kerning is kept: "A" 8 wide and
    // "AV" 15 wide give advances of 8 and 7, times toUnits.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const double after = metrics.horizontalAdvance(text.left(i + 1));
        out.push_back(uint16_t(int16_t(std::lround((after - before) * toUnits))));
        before = after;
    }
    record(META_EXTTEXTOUT, out);
    // Deletes the font made for this text.
    release();
}

void WmfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr);
}

void WmfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags)
{
    if (image.isNull() || r.isEmpty())
        return;
    // The source rectangle is cut out and converted to three bytes per pixel.
    const QImage rgb = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return;
    // mapRect yields the bounding box, so a rotated image is drawn upright and fills that box.
    const QRectF dest = m_transform.mapRect(r);
    const uint32_t w = uint32_t(rgb.width()), h = uint32_t(rgb.height());
    // Rows are padded to four bytes: a width of 5 takes 15 bytes, padded to 16.
    const uint32_t rowBytes = (w * 3 + 3) & ~3u;
    std::vector<uint16_t> params;
    putDword(params, 0x00CC0020); // SRCCOPY
    params.push_back(0);          // DIB_RGB_COLORS
    // Parameters run in reverse: the source height and width, the source origin 0,0, then the
    // destination height, width, y and x.
    params.insert(params.end(), {uint16_t(h), uint16_t(w), 0, 0, uint16_t(coord(dest.height())),
                                 uint16_t(coord(dest.width())), coord(dest.y()), coord(dest.x())});
    // The bitmap header follows: its size of 40, the width, and the height (positive, so rows run
    // bottom-up), then 1 plane, 24 bits, no compression, the image size and four zeros.
    for (uint32_t v : {40u, w, h})
        putDword(params, v);
    params.insert(params.end(), {1, 24});
    for (uint32_t v : {0u, rowBytes * h, 0u, 0u, 0u, 0u})
        putDword(params, v);
    QByteArray rows;
    rows.reserve(qsizetype(rowBytes * h));
    // The last scanline is written first, and each pixel's red and blue swap places.
    for (int y = int(h) - 1; y >= 0; --y) { // bottom-up, blue first
        const uchar *line = rgb.constScanLine(y);
        QByteArray row(qsizetype(rowBytes), '\0');
        for (uint32_t x = 0; x < w; ++x) {
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        rows.append(row);
    }
    putBytes(params, rows);
    record(META_STRETCHDIB, params);
}

} // namespace platform
