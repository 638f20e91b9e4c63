/*
 * Replays enhanced-metafile records onto a QPainter, one record at a time through play(). The
 * graphics state that GDI keeps in its device context lives in m_dc, created pens, brushes and
 * fonts in the m_objects slot table, and SAVEDC copies of m_dc on m_saved, each paired with a
 * painter save. State records only change these. Drawing records build a QPainterPath and pass it
 * to drawShape, which appends it to m_path while a BEGINPATH is open and otherwise fills and
 * strokes it after useLogical(). Text and region clips are placed in device space instead.
 * Handlers return false for a record whose counts or offsets do not fit inside it.
 */
#include "platform/EmfPlayback.h"

#include "platform/DibDecoder.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace platform
{

namespace
{

// COLORREF to an opaque QColor: red in the low byte, then green, then blue; the top byte is
// ignored.
QColor colorRef(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QImage decodeDib(const EmfRecord &r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits)
{
    // Both the header and the pixel range must lie inside the record; otherwise a null image is
    // returned, which callers treat as nothing to draw.
    if (!r.has(offBmi, cbBmi) || !r.has(offBits, cbBits))
        return QImage();
    return DibDecoder::Decode(r.bytes(offBmi), cbBmi, r.bytes(offBits), cbBits);
}

} // namespace

QTransform EmfPlayback::pageTransform() const
{
    // Fixed mapping modes measure in physical units with y growing upwards.
    double unitMm = 0;
    switch (m_dc.mapMode) {
    case 2:
        unitMm = 0.1;
        break; // MM_LOMETRIC
    case 3:
        unitMm = 0.01;
        break; // MM_HIMETRIC
    case 4:
        unitMm = 0.254;
        break; // MM_LOENGLISH
    case 5:
        unitMm = 0.0254;
        break; // MM_HIENGLISH
    case 6:
        unitMm = 25.4 / 1440.0;
        break; // MM_TWIPS
    default:
        break;
    }
    double sx = 1, sy = 1;
    // Fixed units: pixels per unit is the unit in millimetres times pixels per millimetre, with y
    // negated. MM_HIMETRIC at 3.78 px/mm gives sx 0.0378 and sy -0.0378.
    if (unitMm > 0) {
        sx = unitMm * m_pxPerMmX;
        sy = -unitMm * m_pxPerMmY;
    } else if (m_dc.mapMode == 7 || m_dc.mapMode == 8) {
        // A zero window extent counts as 1 so the ratio stays finite.
        const double wx = m_dc.windowExt.width() ? m_dc.windowExt.width() : 1;
        const double wy = m_dc.windowExt.height() ? m_dc.windowExt.height() : 1;
        sx = m_dc.viewportExt.width() / wx;
        sy = m_dc.viewportExt.height() / wy;
        // Isotropic mode uses the smaller magnitude on both axes but keeps each sign: window
        // 100x200 and viewport 400x400 give sx 4 and sy 2, then both 2.
        if (m_dc.mapMode == 7) {
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            sx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
    }
    const QPointF wo = m_dc.windowOrg, vo = m_dc.viewportOrg;
    // Maps the window origin onto the viewport origin: device = viewportOrg + (logical -
    // windowOrg) * scale. Any other mode, such as 1, keeps scale 1.
    return QTransform(sx, 0, 0, sy, vo.x() - wo.x() * sx, vo.y() - wo.y() * sy);
}

void EmfPlayback::drawShape(const QPainterPath &path, bool fill, bool stroke)
{
    // Inside BEGINPATH..ENDPATH shapes only join the pending path; a later FILLPATH, STROKEPATH or
    // STROKEANDFILLPATH draws them.
    if (m_inPath) {
        m_path.addPath(path);
        return;
    }
    useLogical();
    QPainterPath p = path;
    p.setFillRule(m_dc.fillRule);
    // Fill comes before stroke so the outline lies on top; the fill rule is the one set by the
    // last SETPOLYFILLMODE.
    if (fill && m_dc.brush.style() != Qt::NoBrush)
        m_painter.fillPath(p, m_dc.brush);
    if (stroke && m_dc.pen.style() != Qt::NoPen)
        m_painter.strokePath(p, m_dc.pen);
}

QPainterPath EmfPlayback::arcPath(const QRectF &rect, QPointF start, QPointF end, int kind) const
{
    // kind 0 arc, 1 chord, 2 pie. Radial points give the angles; the arc runs counter-clockwise in
    // logical space unless the arc direction says otherwise.
    const QPointF c = rect.center();
    // A zero radius counts as 1 to keep the divisions finite.
    const double rx = rect.width() / 2 ? rect.width() / 2 : 1, ry = rect.height() / 2 ? rect.height() / 2 : 1;
    // Angles of the radial points on the ellipse scaled to a unit circle, with y negated because
    // Qt's arc angles grow counter-clockwise on screen.
    const double a0 = std::atan2(-(start.y() - c.y()) / ry, (start.x() - c.x()) / rx) * 180 / M_PI;
    const double a1 = std::atan2(-(end.y() - c.y()) / ry, (end.x() - c.x()) / rx) * 180 / M_PI;
    double sweep = a1 - a0;
    // The sweep ends in [-360, 0) clockwise or in (0, 360] counter-clockwise, so equal start and
    // end points give a full ellipse. Example: a0 90 and a1 0 counter-clockwise start at -90 and
    // end at 270.
    if (m_dc.clockwise) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    QPainterPath p;
    // A pie starts at the centre, so closing draws both radii; a chord closes with a straight line
    // between the arc ends.
    if (kind == 2)
        p.moveTo(c);
    else
        p.arcMoveTo(rect, a0);
    p.arcTo(rect, a0, sweep);
    if (kind != 0)
        p.closeSubpath();
    return p;
}

bool EmfPlayback::polyRecord(const EmfRecord &r, uint32_t type)
{
    // Relies on the 16-bit poly record types numbering after EMR_POLYBEZIER16, each at the same
    // distance from its 32-bit counterpart; they carry 2-byte coordinates.
    const bool small = type >= EMR_POLYBEZIER16;
    const uint32_t count = r.u32(24);
    const size_t pointSize = small ? 4 : 8;
    // Bounds take bytes 8 to 23, the count is at 24 and the points start at 28. The size is
    // computed in size_t so a huge count cannot wrap.
    if (!r.has(28, size_t(count) * pointSize))
        return false;
    std::vector<QPointF> pts(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 28 + i * pointSize;
        pts[i] = small ? QPointF(r.i16(at), r.i16(at + 2)) : QPointF(r.i32(at), r.i32(at + 4));
    }
    // An empty record is valid and draws nothing.
    if (count == 0)
        return true;
    const uint32_t base = small ? type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : type;
    QPainterPath p;
    const bool continues = base == EMR_POLYBEZIERTO || base == EMR_POLYLINETO;
    size_t i = 0;
    // The TO variants start at the current position and treat every point as new; the others take
    // their first point as the start.
    if (continues) {
        p.moveTo(m_dc.position);
    } else {
        p.moveTo(pts[0]);
        i = 1;
    }
    if (base == EMR_POLYBEZIER || base == EMR_POLYBEZIERTO) {
        // Points come in threes per cubic and a short tail is ignored: POLYBEZIER with 7 or 8
        // points draws two curves.
        for (; i + 2 < pts.size(); i += 3)
            p.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    } else {
        for (; i < pts.size(); ++i)
            p.lineTo(pts[i]);
    }
    // Only the TO variants move the current position, to the last point used.
    if (continues)
        m_dc.position = p.currentPosition();
    if (base == EMR_POLYGON) {
        p.closeSubpath();
        drawShape(p, true, true);
    } else if (m_inPath && continues) {
        // Continuing the open figure of the path being built.
        if (m_path.elementCount() == 0)
            m_path.moveTo(m_dc.position);
        // Copies the elements after the leading MoveTo into the open path, so the figure goes on
        // instead of starting a new subpath; each CurveTo is followed by its two data points.
        for (int k = 1; k < p.elementCount(); ++k) {
            const auto e = p.elementAt(k);
            if (e.type == QPainterPath::CurveToElement && k + 2 < p.elementCount()) {
                m_path.cubicTo(QPointF(e), QPointF(p.elementAt(k + 1)), QPointF(p.elementAt(k + 2)));
                k += 2;
            } else {
                m_path.lineTo(QPointF(e));
            }
        }
    } else {
        // Polylines and Beziers are stroked only.
        drawShape(p, false, true);
    }
    return true;
}

bool EmfPlayback::polyPolyRecord(const EmfRecord &r, bool small, bool closed)
{
    // Layout: polygon count at 24, total points at 28, per-polygon counts from 32, then the
    // points.
    const uint32_t polys = r.u32(24), total = r.u32(28);
    const size_t pointSize = small ? 4 : 8;
    if (!r.has(32, size_t(polys) * 4) || !r.has(32 + size_t(polys) * 4, size_t(total) * pointSize))
        return false;
    QPainterPath p;
    size_t at = 32 + size_t(polys) * 4;
    uint64_t used = 0;
    for (uint32_t k = 0; k < polys; ++k) {
        const uint32_t n = r.u32(32 + 4 * k);
        // The counts must not sum past total, the size checked above; used is 64-bit so the sum
        // cannot wrap.
        if (used + n > total)
            return false;
        for (uint32_t i = 0; i < n; ++i, at += pointSize) {
            const QPointF q = small ? QPointF(r.i16(at), r.i16(at + 2)) : QPointF(r.i32(at), r.i32(at + 4));
            if (i == 0)
                p.moveTo(q);
            else
                p.lineTo(q);
        }
        if (closed && n > 0)
            p.closeSubpath();
        used += n;
    }
    // All figures go into one path, so the fill rule decides holes where polygons overlap;
    // polylines are stroked only.
    drawShape(p, closed, true);
    return true;
}

bool EmfPlayback::textRecord(const EmfRecord &r)
{
    // EMREXTTEXTOUTW: bounds, graphics mode, scales, then the EMRTEXT at offset 36.
    const QPointF ref(r.i32(36), r.i32(40));
    // Reference point at 36, count at 44, string offset 48, options 52, clip rectangle from 56 and
    // advance offset at 72, the layout EmfPaintEngine::drawTextItem writes.
    const uint32_t chars = r.u32(44), offString = r.u32(48), options = r.u32(52), offDx = r.u32(72);
    const QRectF clipBox = box(r, 56);
    if (chars == 0)
        return true;
    if (!r.has(offString, size_t(chars) * 2))
        return false;
    QString text(qsizetype(chars), Qt::Uninitialized);
    for (uint32_t i = 0; i < chars; ++i)
        text[i] = QChar(uint16_t(r.i16(offString + 2 * i)));
    std::vector<double> dx;
    // Advances are optional; without them each glyph moves by the font's own advance.
    if (offDx != 0 && r.has(offDx, size_t(chars) * 4)) {
        for (uint32_t i = 0; i < chars; ++i)
            dx.push_back(r.i32(offDx + 4 * i));
    }

    // Glyphs are laid out in device space so that mapping modes with y upwards keep them upright.
    const QTransform toDevice = logicalToDevice();
    // With TA_UPDATECP (bit 1) the text starts at the current position instead of the reference
    // point.
    const QPointF origin = (m_dc.textAlign & 1) ? toDevice.map(m_dc.position) : toDevice.map(ref);
    // scaleY is the length of the mapped y unit vector and scaleX that of the x unit vector; a
    // singular transform sets scaleY to 1.
    const double scaleY = std::sqrt(std::fabs(toDevice.determinant())) ? std::hypot(toDevice.m21(), toDevice.m22()) : 1;
    const double scaleX = std::hypot(toDevice.m11(), toDevice.m12());
    const FontObject &f = m_dc.font;
    // Glyph outlines are made at a fixed 256-pixel size and scaled by s to the wanted em, so
    // fractional and very small sizes are reached by scaling.
    const double reference = 256.0;
    QFont font(f.face);
    font.setPixelSize(int(reference));
    font.setBold(f.weight >= 600);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    font.setKerning(false);
    const QFontMetricsF fm(font);
    // A negative height is the em size; a positive one the cell height (ascent + descent).
    double em = std::fabs(double(f.height)) * scaleY;
    // A positive cell height is turned into an em size through the 256-pixel font's ascent plus
    // descent.
    if (f.height > 0)
        em *= reference / (fm.ascent() + fm.descent());
    // A height of zero falls back to a 12-pixel em.
    if (f.height == 0)
        em = 12;
    // Example: height -20 under scaleY 0.5 gives em 10 and s = 10/256.
    const double s = em / reference;

    QPainterPath glyphs;
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Positions are divided by s because the whole glyph path is scaled by s later.
        glyphs.addText(QPointF(x / s, 0), font, QString(text[i]));
        x += dx.empty() ? fm.horizontalAdvance(text[i]) * s : dx[size_t(i)] * scaleX;
    }
    const double width = x;
    // Horizontal bits: 6 centre, 2 right, 0 left. Vertical bits: 24 baseline, 8 bottom, and 0 top,
    // which shifts the text down by the ascent.
    const uint32_t h = m_dc.textAlign & 6, v = m_dc.textAlign & 24;
    const double shiftX = h == 6 ? -width / 2 : h == 2 ? -width : 0;
    const double shiftY = v == 24 ? 0 : v == 8 ? -fm.descent() * s : fm.ascent() * s;
    if (m_dc.textAlign & 1)
        m_dc.position = toDevice.inverted().map(origin + QPointF(width, 0));

    // Applied to the glyphs in reverse order: scale to size, shift for alignment, rotate by the
    // escapement, then move to the origin.
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.rotate(-f.escapement / 10.0);
    place.translate(shiftX, shiftY);
    place.scale(s, s);

    // save and restore keep the text clip and transform from leaking into later records.
    m_painter.save();
    if (options & 0x4) { // ETO_CLIPPED
        useLogical();
        m_painter.setClipRect(clipBox, Qt::IntersectClip);
    }
    if ((options & 0x2) && !clipBox.isEmpty()) { // ETO_OPAQUE
        useLogical();
        m_painter.fillRect(clipBox, m_dc.bkColor);
    }
    // The glyphs are already in device units, so only the device-to-painter mapping applies.
    m_painter.setTransform(m_deviceToPainter * m_painterBase);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.fillPath(place.map(glyphs), m_dc.textColor);
    m_painter.restore();
    return true;
}

bool EmfPlayback::bitmapRecord(const EmfRecord &r, uint32_t type)
{
    QRectF dest, source;
    uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0, rop = 0xCC0020;
    switch (type) {
    case EMR_STRETCHDIBITS:
        // STRETCHDIBITS: destination x and y at 24, source rectangle at 32, header and pixel
        // offsets and sizes at 48 to 60, raster operation at 68, destination size at 72.
        dest = QRectF(r.i32(24), r.i32(28), r.i32(72), r.i32(76));
        source = QRectF(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
        offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60), rop = r.u32(68);
        break;
    case EMR_SETDIBITSTODEVICE:
        // SETDIBITSTODEVICE has no stretch, so the source size serves as the destination size.
        dest = QRectF(r.i32(24), r.i32(28), r.i32(40), r.i32(44));
        source = QRectF(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
        offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
        break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
        dest = QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
        rop = r.u32(40);
        offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
        // BITBLT copies at the same size, so the source rectangle takes the destination's extent.
        source = QRectF(r.i32(44), r.i32(48), type == EMR_STRETCHBLT ? r.i32(100) : dest.width(),
                        type == EMR_STRETCHBLT ? r.i32(104) : dest.height());
        break;
    default:
        return true;
    }
    if (!r.ok())
        return false;
    useLogical();
    if (cbBmi == 0) {
        // No source: a fill of the destination by the raster operation.
        QPainterPath p;
        p.addRect(dest.normalized());
        // Two raster codes become black and white fills; any other code without a bitmap fills
        // with the current brush.
        if (rop == 0x00000042)
            m_painter.fillPath(p, Qt::black);
        else if (rop == 0x00FF0062)
            m_painter.fillPath(p, Qt::white);
        else if (m_dc.brush.style() != Qt::NoBrush)
            m_painter.fillPath(p, m_dc.brush);
        return true;
    }
    const QImage image = decodeDib(r, offBmi, cbBmi, offBits, cbBits);
    // A zero source extent would divide by zero in the mapping below.
    if (image.isNull() || source.width() == 0 || source.height() == 0)
        return true;
    // Source rectangle onto destination rectangle; negative extents mirror.
    const QTransform map = QTransform::fromTranslate(-source.x(), -source.y()) *
                           QTransform::fromScale(dest.width() / source.width(), dest.height() / source.height()) *
                           QTransform::fromTranslate(dest.x(), dest.y());
    m_painter.save();
    m_painter.setTransform(map, true);
    m_painter.drawImage(source.normalized(), image, source.normalized());
    m_painter.restore();
    return true;
}

void EmfPlayback::resetClip()
{
    // Returns to the clip the painter had before playback, under its original transform, rather
    // than to no clip at all.
    if (m_baseClipped) {
        m_painter.setTransform(m_baseTransform);
        m_painter.setClipPath(m_baseClip);
    } else {
        m_painter.setClipping(false);
    }
}

bool EmfPlayback::play(uint32_t type, const EmfRecord &r)
{
    switch (type) {
    case EMR_SETMAPMODE:
        m_dc.mapMode = int(r.u32(8));
        break;
    case EMR_SETWINDOWEXTEX:
        m_dc.windowExt = QSizeF(r.i32(8), r.i32(12));
        break;
    case EMR_SETWINDOWORGEX:
        m_dc.windowOrg = QPointF(r.i32(8), r.i32(12));
        break;
    case EMR_SETVIEWPORTEXTEX:
        m_dc.viewportExt = QSizeF(r.i32(8), r.i32(12));
        break;
    case EMR_SETVIEWPORTORGEX:
        m_dc.viewportOrg = QPointF(r.i32(8), r.i32(12));
        break;
    case EMR_SETWORLDTRANSFORM:
        m_dc.world = QTransform(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
        break;
    case EMR_MODIFYWORLDTRANSFORM: {
        const QTransform x(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
        // Mode 1 resets the world transform, 2 applies x before it, 3 applies x after it, 4
        // replaces it. Qt multiplies row vectors, so x * world applies x first.
        switch (r.u32(32)) {
        case 1:
            m_dc.world = QTransform();
            break;
        case 2:
            m_dc.world = x * m_dc.world;
            break;
        case 3:
            m_dc.world = m_dc.world * x;
            break;
        case 4:
            m_dc.world = x;
            break;
        default:
            break;
        }
        break;
    }
    case EMR_SETBKMODE:
        m_dc.opaqueBackground = r.u32(8) == 2;
        break;
    case EMR_SETPOLYFILLMODE:
        m_dc.fillRule = r.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case EMR_SETTEXTALIGN:
        m_dc.textAlign = r.u32(8);
        break;
    case EMR_SETTEXTCOLOR:
        m_dc.textColor = colorRef(r.u32(8));
        break;
    case EMR_SETBKCOLOR:
        m_dc.bkColor = colorRef(r.u32(8));
        break;
    case EMR_SETARCDIRECTION:
        m_dc.clockwise = r.u32(8) == 2;
        break;
    case EMR_MOVETOEX:
        m_dc.position = QPointF(r.i32(8), r.i32(12));
        // Inside a path, a move starts a new figure at that point.
        if (m_inPath)
            m_path.moveTo(m_dc.position);
        break;
    case EMR_LINETO: {
        const QPointF to(r.i32(8), r.i32(12));
        if (m_inPath) {
            // A path opened without a move starts from the current position.
            if (m_path.elementCount() == 0)
                m_path.moveTo(m_dc.position);
            m_path.lineTo(to);
        } else {
            QPainterPath p(m_dc.position);
            p.lineTo(to);
            drawShape(p, false, true);
        }
        m_dc.position = to;
        break;
    }
    case EMR_SAVEDC:
        // Saving stops at 1024 levels, and further SAVEDC records are ignored. The painter is
        // saved alongside, so clips come back with the state.
        if (m_saved.size() < 1024) {
            m_saved.push_back(m_dc);
            m_painter.save();
        }
        break;
    case EMR_RESTOREDC: {
        const int32_t n = r.i32(8);
        // A negative n pops that many levels; a positive n names an absolute level and pops size -
        // n + 1. With 3 saved, n = 1 pops all 3 and n = -1 pops 1. Out-of-range values change
        // nothing.
        const int64_t levels = n < 0 ? -int64_t(n) : int64_t(m_saved.size()) - n + 1;
        if (levels >= 1 && levels <= int64_t(m_saved.size())) {
            for (int64_t i = 0; i < levels; ++i) {
                m_dc = m_saved.back();
                m_saved.pop_back();
                m_painter.restore();
            }
        }
        break;
    }
    case EMR_CREATEPEN: {
        const uint32_t slot = r.u32(8), style = r.u32(12);
        const int32_t width = r.i32(16);
        QPen pen(colorRef(r.u32(24)), width);
        // A width of zero or less draws one device pixel wide; CREATEPEN pens get round caps and
        // joins.
        pen.setCosmetic(width <= 0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // Style index 5 is no pen; 6 and anything past the table draw solid.
        static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
        pen.setStyle((style & 0xF) <= 6 ? styles[style & 0xF] : Qt::SolidLine);
        if (slot < m_objects.size())
            m_objects[slot] = PenObject{pen};
        break;
    }
    case EMR_EXTCREATEPEN: {
        // Layout: slot, four bitmap words at 12 to 27, style at 28, width at 32, brush style at
        // 36, colour at 40.
        const uint32_t slot = r.u32(8), style = r.u32(28), width = r.u32(32);
        QPen pen(colorRef(r.u32(40)), double(width));
        // The pen is cosmetic unless the geometric bit is set, and always when the width is 0.
        pen.setCosmetic((style & 0x00010000) == 0 || width == 0); // PS_GEOMETRIC
        static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
        pen.setStyle((style & 0xF) <= 6 ? styles[style & 0xF] : Qt::SolidLine);
        const uint32_t cap = style & 0xF00, join = style & 0xF000;
        pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
        // A hollow brush style turns the pen off whatever its line style.
        if (r.u32(36) == 1) // BS_NULL
            pen.setStyle(Qt::NoPen);
        if (slot < m_objects.size())
            m_objects[slot] = PenObject{pen};
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        const uint32_t slot = r.u32(8), style = r.u32(12), hatch = r.u32(20);
        const QColor c = colorRef(r.u32(16));
        QBrush brush(c);
        // Style 1 is hollow and 2 hatched with one of six patterns (an out-of-range hatch fills
        // solid); any other style is solid.
        if (style == 1)
            brush = QBrush(Qt::NoBrush);
        else if (style == 2) {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            brush = QBrush(c, hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
        }
        if (slot < m_objects.size())
            m_objects[slot] = BrushObject{brush};
        break;
    }
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        const uint32_t slot = r.u32(8);
        const QImage pattern = decodeDib(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28));
        // A bitmap that fails to decode leaves the slot as it was.
        if (slot < m_objects.size() && !pattern.isNull())
            m_objects[slot] = BrushObject{QBrush(pattern)};
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        const uint32_t slot = r.u32(8);
        // LOGFONTW is 92 bytes from offset 12; its face name at 40 holds up to 32 UTF-16 units and
        // ends at the first zero.
        if (!r.has(12, 92))
            return false;
        FontObject f;
        f.height = r.i32(12);
        f.escapement = r.i32(20);
        f.weight = r.i32(28);
        f.italic = r.bytes(32)[0] != 0;
        f.underline = r.bytes(33)[0] != 0;
        f.strikeout = r.bytes(34)[0] != 0;
        QString face;
        for (int i = 0; i < 32; ++i) {
            const uint16_t u = uint16_t(r.i16(40 + 2 * i));
            if (u == 0)
                break;
            face.append(QChar(u));
        }
        // An empty name keeps FontObject's default face.
        if (!face.isEmpty())
            f.face = face;
        if (slot < m_objects.size())
            m_objects[slot] = f;
        break;
    }
    case EMR_SELECTOBJECT: {
        const uint32_t h = r.u32(8);
        // Stock objects carry the high bit: 0 to 4 are solid brushes from white to black, 5 no
        // brush, 6 and 7 white and black pens of width 0, 8 no pen. Other indices are ignored.
        if (h & 0x80000000u) {
            switch (h & 0x7FFFFFFFu) {
            case 0:
                m_dc.brush = QBrush(Qt::white);
                break;
            case 1:
                m_dc.brush = QBrush(QColor(192, 192, 192));
                break;
            case 2:
                m_dc.brush = QBrush(QColor(128, 128, 128));
                break;
            case 3:
                m_dc.brush = QBrush(QColor(64, 64, 64));
                break;
            case 4:
                m_dc.brush = QBrush(Qt::black);
                break;
            case 5:
                m_dc.brush = QBrush(Qt::NoBrush);
                break;
            case 6:
                m_dc.pen = QPen(Qt::white, 0);
                break;
            case 7:
                m_dc.pen = QPen(Qt::black, 0);
                break;
            case 8:
                m_dc.pen = QPen(Qt::NoPen);
                break;
            default:
                break;
            }
        } else if (h < m_objects.size() && m_objects[h]) {
            if (const auto *p = std::get_if<PenObject>(&*m_objects[h]))
                m_dc.pen = p->pen;
            else if (const auto *b = std::get_if<BrushObject>(&*m_objects[h]))
                m_dc.brush = b->brush;
            else if (const auto *f = std::get_if<FontObject>(&*m_objects[h]))
                m_dc.font = *f;
        }
        break;
    }
    case EMR_DELETEOBJECT: {
        const uint32_t h = r.u32(8);
        if (h < m_objects.size())
            m_objects[h].reset();
        break;
    }
    case EMR_RECTANGLE: {
        QPainterPath p;
        p.addRect(box(r, 8));
        drawShape(p, true, true);
        break;
    }
    case EMR_ELLIPSE: {
        QPainterPath p;
        p.addEllipse(box(r, 8));
        drawShape(p, true, true);
        break;
    }
    case EMR_ROUNDRECT: {
        QPainterPath p;
        // The corner size at 24 and 28 is the width and height of the corner ellipse, halved into
        // radii.
        p.addRoundedRect(box(r, 8), r.i32(24) / 2.0, r.i32(28) / 2.0);
        drawShape(p, true, true);
        break;
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: {
        const int kind = type == EMR_PIE ? 2 : type == EMR_CHORD ? 1 : 0;
        const QPainterPath p = arcPath(box(r, 8), QPointF(r.i32(24), r.i32(28)), QPointF(r.i32(32), r.i32(36)), kind);
        // ARCTO draws a line from the current position to the arc's start, then the arc, and
        // leaves the position at the arc's end.
        if (type == EMR_ARCTO) {
            QPainterPath joined(m_dc.position);
            joined.lineTo(p.elementAt(0));
            joined.connectPath(p);
            m_dc.position = p.currentPosition();
            drawShape(joined, false, true);
        } else {
            drawShape(p, kind != 0, true);
        }
        break;
    }
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        return polyRecord(r, type);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return polyPolyRecord(r, type >= EMR_POLYPOLYLINE16, type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16);
    case EMR_BEGINPATH:
        m_inPath = true;
        // A new path discards any earlier one that was never used.
        m_path = QPainterPath();
        break;
    case EMR_ENDPATH:
        m_inPath = false;
        break;
    case EMR_ABORTPATH:
        m_inPath = false;
        m_path = QPainterPath();
        break;
    case EMR_CLOSEFIGURE:
        if (m_inPath)
            m_path.closeSubpath();
        break;
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH: {
        // The path is used up by drawing, so a second FILLPATH without a new path draws nothing.
        const QPainterPath p = m_path;
        m_path = QPainterPath();
        m_inPath = false;
        drawShape(p, type != EMR_STROKEPATH, type != EMR_FILLPATH);
        break;
    }
    case EMR_SELECTCLIPPATH: {
        useLogical();
        QPainterPath p = m_path;
        p.setFillRule(m_dc.fillRule);
        // Mode 5, or no clip yet, replaces the clip; any other mode intersects with it.
        m_painter.setClipPath(p, r.u32(8) == 5 || !m_painter.hasClipping() ? Qt::ReplaceClip : Qt::IntersectClip);
        m_path = QPainterPath();
        break;
    }
    case EMR_INTERSECTCLIPRECT:
        useLogical();
        m_painter.setClipRect(box(r, 8), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        break;
    case EMR_EXCLUDECLIPRECT: {
        useLogical();
        QPainterPath keep;
        if (m_painter.hasClipping())
            keep = m_painter.clipPath();
        else
            keep.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
        QPainterPath hole;
        hole.addRect(box(r, 8));
        m_painter.setClipPath(keep.subtracted(hole));
        break;
    }
    case EMR_EXTSELECTCLIPRGN: {
        const uint32_t cb = r.u32(8), mode = r.u32(12);
        // An empty region with mode 5 returns to the base clip; with any other mode nothing
        // changes.
        if (cb == 0 || !r.has(16, cb)) {
            if (mode == 5)
                resetClip();
            break;
        }
        // RGNDATA: 32-byte header, then rectangles in device units.
        const uint32_t count = r.u32(16 + 8);
        // Rejects a count whose rectangles would run past cb.
        if (cb < 32 || (cb - 32) / 16 < count)
            return false;
        QPainterPath region;
        for (uint32_t i = 0; i < count; ++i)
            region.addRect(box(r, 48 + 16 * size_t(i)));
        // Region rectangles are in device units, so only the device-to-painter mapping applies.
        m_painter.setTransform(m_deviceToPainter * m_painterBase);
        m_painter.setClipPath(region, mode == 5 || !m_painter.hasClipping() ? Qt::ReplaceClip : Qt::IntersectClip);
        break;
    }
    case EMR_EXTTEXTOUTW:
        return textRecord(r);
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
        return bitmapRecord(r, type);
    default:
        break; // records without effect on the picture
    }
    return r.ok();
}

} // namespace platform
