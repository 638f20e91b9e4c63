/*
 * Turns QPainter calls into enhanced-metafile records, appended as little-endian bytes to
 * m_records and counted in m_count. updateState only caches the transform, pen and brush, but
 * writes the clip at once. Each draw call writes its own world transform, then creates and selects
 * a pen, brush or font in fixed slots 1 to 3, writes its geometry and deletes those slots again,
 * so no object outlives one call. Coordinates pass through point(), which stores sixteenths of a
 * pixel, and writeTransform scales them back by 1/16. Paths are tried first as polygon or polyline
 * records, then as open Bezier records, and otherwise go out as a GDI path.
 */
#include "platform/EmfPaintEngine.h"

#include "platform/EmfRecord.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <cstring>

namespace platform
{

namespace
{

constexpr double kSubPixels = 16.0;
// Object slots reused by every draw call; HandleCount reports 4, one more than the highest slot
// used here.
constexpr uint32_t kPenSlot = 1, kBrushSlot = 2, kFontSlot = 3;
// Stock-object handles (high bit set), selected before a slot is deleted so that no deleted object
// stays selected; EmfPlayback reads index 5 as no brush and 8 as no pen.
constexpr uint32_t kNullBrush = 0x80000005, kNullPen = 0x80000008, kSystemFont = 0x8000000D;
// Pen style OR-ed in when the pen has a dash pattern; the dash lengths follow in the EXTCREATEPEN
// record.
constexpr uint32_t kUserStyle = 7;

// GDI COLORREF: red in the low byte, then green, then blue; alpha is dropped, so translucent
// colours come out opaque.
uint32_t colorRef(const QColor &c)
{
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// Bit pattern of v as a 32-bit float, for the float fields of transform and text records;
// precision beyond float is lost.
uint32_t floatWord(double v)
{
    const float f = float(v);
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

// BITMAPINFOHEADER and top-down 32-bit rows of an image, as words.
void appendDib(std::vector<uint32_t> &words, const QImage &image)
{
    // RGB32 rows are 4*w bytes with no padding, which matches the 32-bit DIB row stride, so
    // scanlines copy straight in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const uint32_t w = uint32_t(rgb.width()), h = uint32_t(rgb.height());
    // Header fields: size 40, width, negative height for top-down rows, planes 1 with 32 bits per
    // pixel, no compression, image size w*h*4, then zeros. Example: a 3x2 image gives height -2
    // and size 24.
    const std::vector<uint32_t> header = {40, w, uint32_t(-int32_t(h)), 1u | (32u << 16), 0, w * h * 4, 0, 0, 0, 0};
    words.insert(words.end(), header.begin(), header.end());
    for (int y = 0; y < rgb.height(); ++y) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(rgb.constScanLine(y));
        words.insert(words.end(), row, row + w);
    }
}

} // namespace

EmfPaintEngine::EmfPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

// Nothing is cleared here, so a second begin appends to the drawing already in m_records.
bool EmfPaintEngine::begin(QPaintDevice *)
{
    setActive(true);
    return true;
}

bool EmfPaintEngine::end()
{
    setActive(false);
    return true;
}

// Each record is its type, its total size in bytes (8 plus 4 per word), then the words, all
// little-endian whatever the host order; a record with 2 words is 16 bytes long.
void EmfPaintEngine::record(uint32_t type, const std::vector<uint32_t> &words)
{
    auto put = [this](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_records.push_back(uint8_t(v >> (8 * i)));
    };
    put(type);
    put(uint32_t(8 + 4 * words.size()));
    for (uint32_t w : words)
        put(w);
    ++m_count;
}

// Scales to sixteenths and rounds to nearest, e.g. 10.03 px becomes 160 (160.48 rounded). The
// clamp keeps the double inside int32 so the conversion is defined for huge values; the result is
// the int32's bit pattern.
uint32_t EmfPaintEngine::point(double v) const
{
    const double scaled = std::round(v * kSubPixels);
    return uint32_t(int32_t(std::clamp(scaled, -2147483000.0, 2147483000.0)));
}

// Transform, pen and brush are only cached and written by each draw call; the clip is written at
// once because it stays in force between draws.
void EmfPaintEngine::updateState(const QPaintEngineState &state)
{
    const QPaintEngine::DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform)
        m_transform = state.transform();
    if (dirty & DirtyPen)
        m_pen = state.pen();
    if (dirty & DirtyBrush)
        m_brush = state.brush();
    if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
        QPainter *p = painter();
        // The clip comes from the painter, mapped through the painter's transform into device
        // pixels, so it does not depend on m_transform at later draws.
        m_clipEnabled = p && p->hasClipping();
        m_deviceClip = m_clipEnabled ? p->transform().map(p->clipPath()) : QPainterPath();
        writeClip();
    }
}

void EmfPaintEngine::writeTransform()
{
    // Records hold coordinates times 16, so the world transform first scales by 1/16 and then
    // applies the painter's transform; under an identity m_transform a stored 160 lands on pixel
    // 10.
    const QTransform w = QTransform::fromScale(1 / kSubPixels, 1 / kSubPixels) * m_transform;
    record(EMR_SETWORLDTRANSFORM, {floatWord(w.m11()), floatWord(w.m12()), floatWord(w.m21()), floatWord(w.m22()),
                                   floatWord(w.dx()), floatWord(w.dy())});
}

void EmfPaintEngine::writeClip()
{
    // Mode 5 with an empty region, which EmfPlayback treats as a reset, so each clip change starts
    // over instead of intersecting with the previous clip.
    record(EMR_EXTSELECTCLIPRGN, {0, 5}); // back to no clip
    if (!m_clipEnabled)
        return;
    // The clip path is already in device pixels, so it is written under an identity painter
    // transform; m_transform is restored afterwards, and the next draw writes its own transform
    // again.
    const QTransform saved = m_transform;
    m_transform = QTransform();
    writeTransform();
    writePath(m_deviceClip);
    record(EMR_SELECTCLIPPATH, {5});
    m_transform = saved;
}

void EmfPaintEngine::writePath(const QPainterPath &path)
{
    // Fill mode 2 is winding and 1 odd-even, as EmfPlayback reads them.
    record(EMR_SETPOLYFILLMODE, {path.fillRule() == Qt::WindingFill ? 2u : 1u});
    record(EMR_BEGINPATH, {});
    // Consecutive line or curve points gather into one POLYLINETO or POLYBEZIERTO record; a change
    // of kind or a new figure flushes the batch first.
    std::vector<uint32_t> batch;
    uint32_t batchType = 0;
    auto flush = [&]() {
        if (batch.empty())
            return;
        // Four zero words for the bounds, then the point count (two words per point).
        std::vector<uint32_t> words = {0, 0, 0, 0, uint32_t(batch.size() / 2)};
        words.insert(words.end(), batch.begin(), batch.end());
        record(batchType, words);
        batch.clear();
    };
    QPointF figureStart;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            flush();
            // A figure whose last point equals its start gets CLOSEFIGURE before the next MoveTo
            // opens a new figure; a rectangle from addRect ends back at its first corner and is
            // closed this way.
            if (i > 0 && QPointF(path.elementAt(i - 1)) == figureStart)
                record(EMR_CLOSEFIGURE, {});
            figureStart = QPointF(e);
            record(EMR_MOVETOEX, {point(e.x), point(e.y)});
            continue;
        }
        // Curve control points and curve data both go into POLYBEZIERTO, three points per cubic,
        // in the order QPainterPath stores them.
        const uint32_t type = e.type == QPainterPath::LineToElement ? EMR_POLYLINETO : EMR_POLYBEZIERTO;
        if (type != batchType)
            flush();
        batchType = type;
        batch.push_back(point(e.x));
        batch.push_back(point(e.y));
    }
    flush();
    // The last figure is checked here, since no later MoveTo triggers the check above.
    if (path.elementCount() > 1 && QPointF(path.elementAt(path.elementCount() - 1)) == figureStart)
        record(EMR_CLOSEFIGURE, {});
    record(EMR_ENDPATH, {});
}

void EmfPaintEngine::drawPath(const QPainterPath &path)
{
    const bool fill = m_brush.style() != Qt::NoBrush;
    const bool stroke = m_pen.style() != Qt::NoPen;
    if (path.isEmpty() || (!fill && !stroke))
        return;
    // Written on every call because writeClip and drawTextItem leave an identity-based transform
    // in the metafile.
    writeTransform();
    if (stroke) {
        selectPen();
    } else {
        record(EMR_SELECTOBJECT, {kNullPen});
    }
    if (fill) {
        const QImage texture = m_brush.textureImage();
        if (!texture.isNull()) {
            // Pattern brush: slot, usage 0, header at byte 32 (8-byte record head plus these 6
            // words), a 40-byte header, pixels at byte 72, then the pixel size.
            std::vector<uint32_t> words = {kBrushSlot, 0, 32, 40, 72, uint32_t(texture.width() * texture.height() * 4)};
            appendDib(words, texture);
            record(EMR_CREATEDIBPATTERNBRUSHPT, words);
        } else {
            // Any brush without a texture becomes a solid fill of its colour: style 0, colour,
            // hatch 0.
            record(EMR_CREATEBRUSHINDIRECT, {kBrushSlot, 0, colorRef(m_brush.color()), 0});
        }
        record(EMR_SELECTOBJECT, {kBrushSlot});
    } else {
        record(EMR_SELECTOBJECT, {kNullBrush});
    }
    // writePolygons writes nothing when it returns false, so the path fallback never duplicates
    // output.
    if (!writePolygons(path, fill)) {
        writePath(path);
        record(fill && stroke ? EMR_STROKEANDFILLPATH : fill ? EMR_FILLPATH : EMR_STROKEPATH, {0, 0, 0, 0});
    }
    // Stock objects are selected before the slots are deleted, so the deleted pen and brush are no
    // longer in use.
    record(EMR_SELECTOBJECT, {kNullPen});
    record(EMR_SELECTOBJECT, {kNullBrush});
    if (stroke)
        record(EMR_DELETEOBJECT, {kPenSlot});
    if (fill)
        record(EMR_DELETEOBJECT, {kBrushSlot});
}

void EmfPaintEngine::selectPen()
{
    // Qt's dash patterns count in pen widths; EMF's user styles in logical units.
    const QList<qreal> dashes = m_pen.style() == Qt::SolidLine ? QList<qreal>() : m_pen.dashPattern();
    // A hair line is one pixel of the sheet wide. GDI would draw a cosmetic pen one device pixel
    // wide, but readers that scale the picture take its width as one record unit.
    const bool cosmetic = m_pen.isCosmetic() || m_pen.widthF() <= 0;
    // Linear scale of the painter transform. A cosmetic width of 1/scale becomes one pixel once
    // the world transform scales it back up: at scale 2 the width is 0.5, or 8 record units, which
    // the 2/16 world scale turns into 1 px.
    const double scale = std::sqrt(std::fabs(m_transform.determinant()));
    const double widthF = cosmetic ? (scale > 0 ? 1.0 / scale : 1.0) : m_pen.widthF();
    const double unit = widthF * kSubPixels;
    // Bit 0x10000 marks the pen geometric; caps 0x100 square, 0x200 flat, none round; joins 0x1000
    // bevel, 0x2000 miter, none round. EmfPlayback decodes the same values.
    uint32_t style = (dashes.isEmpty() ? 0u : kUserStyle) | 0x10000u; // geometric
    style |= m_pen.capStyle() == Qt::SquareCap ? 0x100u : m_pen.capStyle() == Qt::FlatCap ? 0x200u : 0u;
    style |= m_pen.joinStyle() == Qt::BevelJoin ? 0x1000u : m_pen.joinStyle() == Qt::RoundJoin ? 0u : 0x2000u;
    // Widths and dash lengths are at least 1 record unit, so a very thin pen never becomes width
    // 0.
    const uint32_t width = uint32_t(std::max(1.0, std::round(unit)));
    // Slot, four zero words for an absent brush bitmap, style, width, brush style 0, colour, hatch
    // 0, then the dash count.
    std::vector<uint32_t> words = {kPenSlot, 0, 0, 0, 0, style, width, 0, colorRef(m_pen.color()), 0,
                                   uint32_t(dashes.size())};
    for (qreal d : dashes)
        words.push_back(uint32_t(std::max(1.0, std::round(d * unit))));
    record(EMR_EXTCREATEPEN, words);
    record(EMR_SELECTOBJECT, {kPenSlot});
}

bool EmfPaintEngine::writePolygons(const QPainterPath &path, bool fill)
{
    // Straight figures go out as polylines and polygons, the records every reader knows; a
    // figure is closed when it ends where it began.
    std::vector<std::vector<uint32_t>> figures;
    bool allClosed = true, allOpen = true;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A curve sends filled shapes to the GDI path; unfilled ones may still go out as open
        // Bezier records.
        if (e.isCurveTo())
            return !fill && writeBeziers(path);
        if (e.isMoveTo()) {
            figures.emplace_back();
        } else if (figures.empty()) {
            return false;
        }
        figures.back().push_back(point(e.x));
        figures.back().push_back(point(e.y));
    }
    for (std::vector<uint32_t> &f : figures) {
        // Closed needs at least three points, the last equal to the first; the repeated end point
        // is dropped because polygon records close themselves.
        const bool closed = f.size() > 4 && f[0] == f[f.size() - 2] && f[1] == f[f.size() - 1];
        allClosed = allClosed && closed;
        allOpen = allOpen && !closed;
        if (closed)
            f.resize(f.size() - 2);
    }
    // Mixed open and closed figures, and filled open ones, need the GDI path; open figures are
    // written here only when stroking.
    if (figures.empty() || !(allClosed || (allOpen && !fill)))
        return false;
    record(EMR_SETPOLYFILLMODE, {path.fillRule() == Qt::WindingFill ? 2u : 1u});
    std::vector<uint32_t> words = {0, 0, 0, 0};
    if (figures.size() == 1) {
        words.push_back(uint32_t(figures[0].size() / 2));
        words.insert(words.end(), figures[0].begin(), figures[0].end());
        record(allClosed ? EMR_POLYGON : EMR_POLYLINE, words);
        return true;
    }
    uint32_t total = 0;
    for (const auto &f : figures)
        total += uint32_t(f.size() / 2);
    // Polypoly layout after the bounds: figure count, total points, each figure's count, then all
    // points in order.
    words.push_back(uint32_t(figures.size()));
    words.push_back(total);
    for (const auto &f : figures)
        words.push_back(uint32_t(f.size() / 2));
    for (const auto &f : figures)
        words.insert(words.end(), f.begin(), f.end());
    record(allClosed ? EMR_POLYPOLYGON : EMR_POLYPOLYLINE, words);
    return true;
}

bool EmfPaintEngine::writeBeziers(const QPainterPath &path)
{
    // Open curved outlines (arcs) as Bezier records, straight pieces as straight Beziers: some
    // readers close every figure of a GDI path, which would draw an arc's chord.
    std::vector<std::vector<uint32_t>> figures;
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            figures.emplace_back();
        } else if (figures.empty()) {
            return false;
        }
        std::vector<uint32_t> &f = figures.back();
        auto add = [&](QPointF p) {
            f.push_back(point(p.x()));
            f.push_back(point(p.y()));
        };
        // A straight segment becomes a cubic with control points at one and two thirds along it,
        // which traces the same line; (0,0) to (3,0) adds (1,0) and (2,0).
        const QPointF p(e.x, e.y);
        if (e.isLineTo()) {
            add(at + (p - at) / 3);
            add(at + (p - at) * 2 / 3);
        }
        at = p;
        add(p);
    }
    // Every check runs before any record is written, so a false return leaves nothing behind.
    for (const std::vector<uint32_t> &f : figures)
        if (f.size() >= 4 && f[0] == f[f.size() - 2] && f[1] == f[f.size() - 1])
            return false; // closed: a path is what closes it properly
    for (const std::vector<uint32_t> &f : figures) {
        // Each figure needs a start point plus a whole number of at least one 3-point cubic: 4, 7,
        // 10 points and so on.
        if (f.size() < 8 || (f.size() / 2 - 1) % 3 != 0)
            return false;
    }
    for (const std::vector<uint32_t> &f : figures) {
        std::vector<uint32_t> words = {0, 0, 0, 0, uint32_t(f.size() / 2)};
        words.insert(words.end(), f.begin(), f.end());
        record(EMR_POLYBEZIER, words);
    }
    return true;
}

void EmfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &item)
{
    const QString text = item.text();
    if (text.isEmpty())
        return;
    const QFont font = item.font();
    // Size in device pixels at 96 dpi when only a point size is set: 12 pt gives 16 px.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    // Text goes out in the sheet's own frame, turned by the escapement, rather than through a
    // world transform of its own: readers then place it, and clip it, like the shapes around it.
    const double scale = std::sqrt(std::fabs(m_transform.determinant()));
    const double toUnits = scale * kSubPixels;
    // Rotation of the painter transform in degrees, negated so that EmfPlayback's
    // rotate(-escapement/10) reproduces it; escapement counts tenths of a degree.
    const double degrees = -std::atan2(m_transform.m12(), m_transform.m11()) * 180.0 / M_PI;
    const int32_t escapement = int32_t(std::lround(degrees * 10.0));
    // The baseline origin is mapped to device pixels here and written under an identity-based
    // transform, so the font height and advances are scaled by toUnits instead.
    const QPointF at = m_transform.map(p);
    const QTransform saved = m_transform;
    m_transform = QTransform();
    writeTransform();
    m_transform = saved;
    // LOGFONTW followed by the empty rest of a LOGFONTPANOSE, the form every reader takes.
    std::vector<uint32_t> words(1 + 80, 0);
    words[0] = kFontSlot;
    // A negative height is the em size: 16 px at scale 1 gives -256.
    words[1] = uint32_t(-int32_t(std::max(1L, std::lround(pixels * toUnits))));
    words[3] = words[4] = uint32_t(escapement);
    words[5] = uint32_t(font.bold() ? 700 : 400);
    words[6] = uint32_t(font.italic() ? 1 : 0) | uint32_t(font.underline() ? 1 : 0) << 8 |
               uint32_t(font.strikeOut() ? 1 : 0) << 16 | 1u << 24; // DEFAULT_CHARSET
    words[7] = 4u << 16; // ANTIALIASED_QUALITY
    // At most 31 UTF-16 units, so the 32-unit face field keeps a terminating zero; two units are
    // packed per word, low half first.
    const QString face = font.family().left(31);
    for (int i = 0; i < face.size(); ++i)
        words[8 + i / 2] |= uint32_t(face[i].unicode()) << (16 * (i % 2));
    record(EMR_EXTCREATEFONTINDIRECTW, words);
    record(EMR_SELECTOBJECT, {kFontSlot});
    record(EMR_SETTEXTCOLOR, {colorRef(m_pen.color())});
    record(EMR_SETBKMODE, {1});      // transparent
    record(EMR_SETTEXTALIGN, {24u}); // TA_BASELINE | TA_LEFT
    // The advance of every character, so that readers space the text as it was laid out.
    const QFontMetricsF metrics(font);
    std::vector<uint32_t> dx;
    double before = 0;
    // Each advance is the width of the prefix ending at that character minus the previous prefix,
    // so kerning within the run is kept; each value is rounded on its own.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const double after = metrics.horizontalAdvance(text.left(i + 1));
        dx.push_back(uint32_t(int32_t(std::lround((after - before) * toUnits))));
        before = after;
    }
    const uint32_t chars = uint32_t(text.size());
    const uint32_t stringWords = (chars + 1) / 2;
    // The fixed part is an 8-byte head plus 17 words, so the string starts at byte 76 and the
    // advances follow it; 3 characters take 2 words, which puts the advances at 84.
    const uint32_t offString = 76, offDx = offString + 4 * stringWords;
    // Bounds, graphics mode 2, scales 1.0, then the text block: reference point, count, string
    // offset, options 0, an empty rectangle (0,0,-1,-1) and the advance offset.
    std::vector<uint32_t> out = {0, 0, 0, 0, 2, floatWord(1), floatWord(1), point(at.x()), point(at.y()), chars,
                                 offString, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, offDx};
    for (uint32_t i = 0; i < stringWords; ++i) {
        uint32_t w = text[2 * i].unicode();
        if (2 * i + 1 < chars)
            w |= uint32_t(text[2 * i + 1].unicode()) << 16;
        out.push_back(w);
    }
    out.insert(out.end(), dx.begin(), dx.end());
    record(EMR_EXTTEXTOUTW, out);
    // The stock font is selected before slot 3 is deleted.
    record(EMR_SELECTOBJECT, {kSystemFont});
    record(EMR_DELETEOBJECT, {kFontSlot});
}

void EmfPaintEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    if (!points || count < 2)
        return;
    QPainterPath path;
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // Polylines are stroked only: the brush is cleared for this one call and restored after it.
    if (mode == PolylineMode) {
        const QBrush saved = m_brush;
        m_brush = QBrush(Qt::NoBrush);
        drawPath(path);
        m_brush = saved;
        return;
    }
    // Closing adds a line back to the first point when needed, so writePolygons sees a closed
    // figure.
    path.closeSubpath();
    drawPath(path);
}

void EmfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr);
}

void EmfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags)
{
    if (image.isNull() || r.isEmpty())
        return;
    writeTransform();
    const uint32_t w = uint32_t(image.width()), h = uint32_t(image.height());
    // STRETCHDIBITS layout: bounds, destination x and y, source rectangle widened to whole pixels,
    // header offset 80 (8 + 18 words), header size 40, pixels at 120, pixel size, usage 0, raster
    // operation, destination size in record units.
    std::vector<uint32_t> words = {0,
                                   0,
                                   0,
                                   0,
                                   point(r.x()),
                                   point(r.y()),
                                   uint32_t(int32_t(std::floor(sr.x()))),
                                   uint32_t(int32_t(std::floor(sr.y()))),
                                   uint32_t(int32_t(std::ceil(sr.width()))),
                                   uint32_t(int32_t(std::ceil(sr.height()))),
                                   80,
                                   40,
                                   120,
                                   w * h * 4,
                                   0,
                                   0x00CC0020,
                                   point(r.width()),
                                   point(r.height())};
    appendDib(words, image);
    record(EMR_STRETCHDIBITS, words);
}

} // namespace platform
