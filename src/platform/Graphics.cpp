/*
 * Draws on a QPainter the way GDI+ draws on its graphics object. A stack of frames holds the saved
 * states, and the top frame is always the working state. After every change, applyTransform,
 * applyClip and applyRenderHints push that working state's world and container matrices, clip and
 * render modes into the painter. The painter transform is composed as world, then container, then
 * the page-unit scale, then the transform the painter had at construction. Drawing calls build a
 * Path and pass it through strokePath or FillPath. These reuse a kept Qt form of the path, and on
 * screens a shape smaller than a device pixel is painted as single pixels. Vector devices get
 * filled geometry and real text that does not rely on clips.
 */
#include "platform/Graphics.h"

#include "platform/EmfPlayer.h"
#include "platform/PathStroker.h"
#include "platform/QtConvert.h"
#include "platform/QtShape.h"
#include "platform/TextCacheEntry.h"
#include "platform/TextLayout.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPrinter>

#include <algorithm>
#include <functional>
#include <climits>
#include <cmath>

namespace platform
{

// One drawing state, copied whole into a frame on Save and copied back on Restore.
struct Graphics::State {
    Matrix world;     // the world transform inside the current container
    Matrix container; // maps container space to device space
    bool clipped = false;
    QPainterPath clip; // device space
    SmoothingMode smoothing = SmoothingModeNone;
    InterpolationMode interpolation = InterpolationModeBilinear;
    CompositingMode compositing = CompositingModeSourceOver;

    // The world transform acts first and the container transform after it. With a world
    // translation of (5, 0) and a container scale of 2, the origin maps to (10, 0).
    Matrix toDevice() const
    {
        Matrix m = world;
        m.Multiply(container, MatrixOrderAppend);
        return m;
    }
};

// The working frame on top has id 0; each saved frame carries the id that Save returned for it.
struct Graphics::Frame {
    unsigned id = 0;
    State state;
};

namespace
{

// The area an even-odd path covers, as flattened figures turned so that the non-zero rule gives
// the same area: a figure inside an odd number of others turns the other way. Not every reader of
// a file honours its fill rule.
QPainterPath windingRing(const QPainterPath &path)
{
    // Each figure's depth is the number of other figures that contain its first point. The
    // shoelace sum gives the figure's turning: figures at even depth are made to turn the positive
    // way and figures at odd depth the negative way. For a ring, the outer figure at depth 0 is
    // kept and a positively turning hole at depth 1 is reversed, so their winding numbers cancel
    // inside the hole.
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < figures.size(); ++i) {
        QPolygonF f = figures[i];
        // A figure of fewer than three points encloses no area and is dropped.
        if (f.size() < 3)
            continue;
        int depth = 0;
        for (qsizetype j = 0; j < figures.size(); ++j)
            depth += j != i && figures[j].containsPoint(f.first(), Qt::OddEvenFill);
        double area = 0;
        for (qsizetype k = 0; k < f.size(); ++k) {
            const QPointF &a = f[k], &b = f[(k + 1) % f.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
        if ((area < 0) != (depth % 2 == 1))
            std::reverse(f.begin(), f.end());
        out.addPolygon(f);
        out.closeSubpath();
    }
    return out;
}

// A path without figures counts as not closed, so an inset pen on it falls back to an ordinary
// centred stroke.
bool allFiguresClosed(const Path &path)
{
    const auto figures = PathStroker::Figures(path);
    for (const auto &f : figures)
        if (!f.closed)
            return false;
    return !figures.empty();
}

} // namespace

// The painter opened on the device is owned and ended in the destructor; IsValid tells whether it
// became active. The transform it starts with is kept as m_initial so that page and world
// transforms are layered on top of it.
Graphics::Graphics(QPaintDevice *device)
{
    if (device) {
        m_owned = std::make_unique<QPainter>(device);
        m_painter = m_owned.get();
    }
    m_frames.push_back(std::make_unique<Frame>());
    if (m_painter)
        m_initial = m_painter->transform();
    applyRenderHints();
    applyTransform();
}

// A borrowed painter is used only if it is already active. Its state is saved here and restored in
// the destructor, so the transforms, clips and hints set through this object do not outlive it.
Graphics::Graphics(QPainter *painter) : m_painter(painter && painter->isActive() ? painter : nullptr)
{
    m_frames.push_back(std::make_unique<Frame>());
    if (m_painter) {
        m_painter->save();
        m_initial = m_painter->transform();
    }
    applyRenderHints();
    applyTransform();
}

// Ending the owned painter finishes drawing on the device; a borrowed painter gets back the state
// saved in the constructor.
Graphics::~Graphics()
{
    if (m_owned)
        m_owned->end();
    else if (m_painter)
        m_painter->restore();
}

bool Graphics::IsValid() const
{
    return m_painter && m_painter->isActive();
}

Graphics::State &Graphics::current()
{
    return m_frames.back()->state;
}
const Graphics::State &Graphics::current() const
{
    return m_frames.back()->state;
}

void Graphics::applyTransform()
{
    // QTransform products apply left to right. At 96 dpi with the page unit in inches and an
    // identity world, the point (1, 1) becomes (96, 96) before the initial transform applies.
    if (m_painter)
        m_painter->setTransform(toQt(current().toDevice()) * pageTransform() * m_initial);
}

// The clip path is kept in the space reached after world and container, before the page scale. It
// is therefore set under the page and initial transforms only, and the full transform is then put
// back for drawing. This is also why a page change must re-apply the clip.
void Graphics::applyClip()
{
    if (!m_painter)
        return;
    const State &s = current();
    if (!s.clipped) {
        m_painter->setClipping(false);
        return;
    }
    m_painter->setTransform(pageTransform() * m_initial);
    m_painter->setClipPath(s.clip);
    applyTransform();
}

void Graphics::applyRenderHints()
{
    if (!m_painter)
        return;
    const State &s = current();
    // High quality counts as antialiasing. Every interpolation mode except nearest neighbour
    // smooths pixmaps, and only source copy replaces pixels; every other compositing mode blends.
    const bool aa = s.smoothing == SmoothingModeAntiAlias || s.smoothing == SmoothingModeHighQuality;
    m_painter->setRenderHint(QPainter::Antialiasing, aa);
    const bool smooth = s.interpolation != InterpolationModeNearestNeighbor;
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    m_painter->setCompositionMode(s.compositing == CompositingModeSourceCopy ? QPainter::CompositionMode_Source
                                                                             : QPainter::CompositionMode_SourceOver);
}

QTransform Graphics::pageTransform() const
{
    QPaintDevice *dev = m_painter ? m_painter->device() : nullptr;
    const double dpiX = dev ? dev->logicalDpiX() : 96.0, dpiY = dev ? dev->logicalDpiY() : 96.0;
    const bool printer = dev && dev->devType() == QInternal::Printer;
    double ux = 1.0, uy = 1.0;
    // Units scale by device dots per unit; at 96 dpi a millimetre is 96 / 25.4, about 3.78 device
    // pixels, before the page scale multiplies in. Pixels and any other unit map one to one.
    switch (m_pageUnit) {
    case UnitDisplay:
        // Display units are pixels on screens and bitmaps, hundredths of an inch on printers.
        if (printer) {
            ux = dpiX / 100.0;
            uy = dpiY / 100.0;
        }
        break;
    case UnitPoint:
        ux = dpiX / 72.0;
        uy = dpiY / 72.0;
        break;
    case UnitInch:
        ux = dpiX;
        uy = dpiY;
        break;
    case UnitDocument:
        ux = dpiX / 300.0;
        uy = dpiY / 300.0;
        break;
    case UnitMillimeter:
        ux = dpiX / 25.4;
        uy = dpiY / 25.4;
        break;
    default:
        break;
    }
    return QTransform::fromScale(ux * m_pageScale, uy * m_pageScale);
}

void Graphics::SetPageUnit(Unit unit)
{
    m_pageUnit = unit;
    applyTransform();
    applyClip();
}

void Graphics::SetPageScale(float scale)
{
    // A zero or negative scale is ignored and the previous scale stays.
    if (scale <= 0)
        return;
    m_pageScale = scale;
    applyTransform();
    applyClip();
}

void Graphics::SetTransform(const Matrix &m)
{
    current().world = m;
    applyTransform();
}

Matrix Graphics::GetTransform() const
{
    return current().world;
}

void Graphics::ResetTransform()
{
    SetTransform(Matrix());
}

void Graphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    current().world.Translate(dx, dy, order);
    applyTransform();
}

void Graphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    current().world.Scale(sx, sy, order);
    applyTransform();
}

void Graphics::RotateTransform(float degrees, MatrixOrder order)
{
    current().world.Rotate(degrees, order);
    applyTransform();
}

void Graphics::MultiplyTransform(const Matrix &m, MatrixOrder order)
{
    current().world.Multiply(m, order);
    applyTransform();
}

// The working state is copied into a new frame that goes just below the top, so the working frame
// keeps id 0 and its contents. For example, frames [W] become [S1, W], and a second Save gives
// [S1, S2, W].
GraphicsState Graphics::Save()
{
    auto frame = std::make_unique<Frame>();
    frame->id = m_nextId++;
    frame->state = current();
    const unsigned id = frame->id;
    // The saved copy goes below the working state, which stays on top.
    m_frames.insert(m_frames.end() - 1, std::move(frame));
    return id;
}

bool Graphics::Restore(GraphicsState state)
{
    // The search starts just below the working frame and goes down. The found frame's successors
    // are dropped, including the working frame, and the found frame becomes the new working frame
    // with id 0. For example, restoring S1 from [S1, S2, W] leaves a single frame, and a later
    // Restore of S2 returns false. An unknown id changes nothing.
    for (size_t i = m_frames.size() - 1; i-- > 0;) {
        if (m_frames[i]->id == state) {
            State restored = m_frames[i]->state;
            m_frames.resize(i + 1);
            m_frames[i]->id = 0;
            m_frames[i]->state = restored;
            applyRenderHints();
            applyTransform();
            applyClip();
            return true;
        }
    }
    return false;
}

// The full transform so far becomes the container transform, and the world restarts at identity,
// so transforms set inside the container are relative to it. The clip and modes carry over
// unchanged. Ending the container restores the frame saved here.
GraphicsContainer Graphics::BeginContainer()
{
    const GraphicsContainer id = Save();
    State &s = current();
    s.container = s.toDevice();
    s.world.Reset();
    applyTransform();
    return id;
}

bool Graphics::EndContainer(GraphicsContainer container)
{
    return Restore(container);
}

void Graphics::SetSmoothingMode(SmoothingMode mode)
{
    // Default is stored as None, so GetSmoothingMode never reports Default.
    current().smoothing = mode == SmoothingModeDefault ? SmoothingModeNone : mode;
    applyRenderHints();
}

SmoothingMode Graphics::GetSmoothingMode() const
{
    return current().smoothing;
}

void Graphics::SetInterpolationMode(InterpolationMode mode)
{
    current().interpolation = mode;
    applyRenderHints();
}

InterpolationMode Graphics::GetInterpolationMode() const
{
    return current().interpolation;
}

void Graphics::SetCompositingMode(CompositingMode mode)
{
    current().compositing = mode;
    applyRenderHints();
}

CompositingMode Graphics::GetCompositingMode() const
{
    return current().compositing;
}

void Graphics::SetClip(const RectF &rect)
{
    Path p;
    p.AddRectangle(rect);
    SetClip(p);
}

void Graphics::SetClip(const Path &path)
{
    State &s = current();
    s.clipped = true;
    // The path is mapped through the transform current at this call, so later transform changes do
    // not move the clip.
    s.clip = toQt(s.toDevice()).map(toQt(path));
    applyClip();
}

void Graphics::SetClip(const Region &region)
{
    State &s = current();
    // An infinite region means no clip at all.
    if (region.IsInfinite()) {
        ResetClip();
        return;
    }
    s.clipped = true;
    s.clip = toQt(s.toDevice()).map(region.Area());
    applyClip();
}

void Graphics::IntersectClip(const RectF &rect)
{
    IntersectClip(Region(rect));
}

void Graphics::IntersectClip(const Region &region)
{
    // Intersecting with an infinite region leaves the clip as it is. When there is no clip yet,
    // the mapped region simply becomes the clip.
    if (region.IsInfinite())
        return;
    State &s = current();
    const QPainterPath area = toQt(s.toDevice()).map(region.Area());
    s.clip = s.clipped ? s.clip.intersected(area) : area;
    s.clipped = true;
    applyClip();
}

void Graphics::ExcludeClip(const RectF &rect)
{
    State &s = current();
    QPainterPath area;
    area.addRect(toQt(rect));
    area = toQt(s.toDevice()).map(area);
    // With no clip yet, a square from -4194304 to 4194304 on each axis stands for everything, so
    // that the rectangle can be cut out of it.
    if (!s.clipped) {
        s.clip = QPainterPath();
        s.clip.addRect(QRectF(-4194304.0, -4194304.0, 8388608.0, 8388608.0));
        s.clipped = true;
    }
    s.clip = s.clip.subtracted(area);
    applyClip();
}

void Graphics::ResetClip()
{
    current().clipped = false;
    current().clip = QPainterPath();
    applyClip();
}

bool Graphics::IsClipEmpty() const
{
    const State &s = current();
    // Without a clip nothing is excluded, so this is false.
    return s.clipped && (s.clip.isEmpty() || s.clip.boundingRect().isEmpty());
}

RectF Graphics::GetClipBounds() const
{
    const State &s = current();
    // Without a clip, the same large square that stands for everything is reported.
    if (!s.clipped)
        return RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);
    // The clip is taken back through the inverse of world and container into drawing coordinates.
    // A transform that cannot be inverted yields the empty rectangle.
    Matrix inverse = s.toDevice();
    if (!inverse.Invert())
        return RectF();
    return fromQt(toQt(inverse).map(s.clip).boundingRect());
}

void Graphics::Clear(ARGB color)
{
    if (!m_painter)
        return;
    // Only the initial transform applies, so world and page transforms do not shrink the cleared
    // area. Source mode replaces pixels, alpha included. The painter's clip still limits the fill,
    // because changing the transform does not move a QPainter clip.
    m_painter->save();
    m_painter->setTransform(m_initial);
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    QPaintDevice *dev = m_painter->device();
    // The device rectangle is mapped back through the inverse initial transform, so the fill
    // covers every device pixel. Without a device, the large square is used.
    const QRectF all = dev ? m_initial.inverted().mapRect(QRectF(0, 0, dev->width(), dev->height()))
                           : QRectF(-4194304.0, -4194304.0, 8388608.0, 8388608.0);
    m_painter->fillRect(all, toQColor(color));
    m_painter->restore();
}

namespace
{
// Calls `fill` with the Qt brush that paints as `brush` does; not at all for kinds that fill
// nothing.
template <class Fill> void withQtBrush(const Brush &brush, Fill fill)
{
    switch (brush.GetType()) {
    case BrushTypeSolidColor: {
        // One brush for every solid fill: a brush made from a colour for each would allocate.
        static QBrush solid(Qt::SolidPattern);
        solid.setColor(toQColor(brush.GetColor()));
        fill(solid);
        break;
    }
    case BrushTypeTextureFill: {
        const Image *image = brush.GetImage();
        // A texture brush without an image, or whose image gives no QImage, paints nothing.
        if (!image)
            return;
        const QImage texture = image->ToQImage();
        if (texture.isNull())
            return;
        QBrush qb(texture);
        qb.setTransform(toQt(brush.GetTransform()));
        fill(qb);
        break;
    }
    // Every other brush type paints nothing here.
    default:
        break;
    }
}
} // namespace

void Graphics::fillQt(const Brush &brush, const QPainterPath &area)
{
    if (m_painter)
        withQtBrush(brush, [&](const QBrush &qb) { m_painter->fillPath(area, qb); });
}

void Graphics::fillShape(const Brush &brush, const QtShape &shape)
{
    if (!m_painter)
        return;
    // A solid fill of a shape smaller than a device pixel is painted as dots, and the full fill is
    // skipped. Other brushes always fill the whole shape.
    if (brush.GetType() == BrushTypeSolidColor && drawsAsDots(shape, toQColor(brush.GetColor())))
        return;
    withQtBrush(brush, [&](const QBrush &qb) { shape.Fill(*m_painter, qb); });
}

void Graphics::strokePath(const Pen &pen, const Path &path)
{
    if (!m_painter || path.GetPointCount() == 0)
        return;
    const QtShape &shape = keptForm(path);
    const QColor color = toQColor(pen.GetColor());
    const QTransform device = m_painter->transform();
    // The square root of the determinant is the transform's mean scale. A 0.5-wide pen under a
    // scale of 4 is 2 device pixels wide and strokes normally; under a scale of 1 it is 0.5 wide
    // and becomes a hair line.
    const double deviceWidth = pen.GetWidth() * std::sqrt(std::fabs(device.determinant()));
    if (pen.GetWidth() <= 0 || deviceWidth < 1.0) {
        // A zero-width pen, and any pen thinner than a device pixel, draws one pixel wide, so hair
        // lines and handle outlines stay visible at every zoom.
        QPen cosmetic(color, 0);
        cosmetic.setCosmetic(true);
        const auto lengths = pen.DashLengths();
        if (pen.GetDashStyle() != DashStyleSolid && !lengths.empty())
            cosmetic.setDashPattern(QList<qreal>(lengths.begin(), lengths.end()));
        if (!drawsAsDots(shape, color))
            shape.Stroke(*m_painter, cosmetic);
        if (pen.GetWidth() > 0 && (pen.GetCustomStartCap() || pen.GetCustomEndCap())) {
            // Arrowheads of thin lines shrink with the line but stay drawn, in hair lines.
            QtCaps &caps = capsFor(path, pen, true);
            // Ends kept only as dots are laid again once they are drawn larger.
            const auto outgrown = [&](const std::unique_ptr<QtShape> &part) { return !keptFormFits(part); };
            // Cap parts kept as dots are rebuilt once zooming in makes them larger than a device
            // pixel.
            if (std::any_of(caps.strokes.begin(), caps.strokes.end(), outgrown) ||
                std::any_of(caps.fills.begin(), caps.fills.end(), outgrown)) {
                caps.strokes.clear();
                caps.fills.clear();
                caps.made = false;
            }
            if (!caps.made) {
                Path flat = path;
                // Caps are placed on a copy of the path flattened to within 0.1 unit, so they sit
                // on straight segments.
                flat.Flatten(nullptr, 0.1f);
                std::vector<Path> strokes, fills;
                PathStroker(pen).PlaceCustomCaps(flat, pen.GetWidth(), strokes, fills);
                for (const Path &p : strokes)
                    makeForm(caps.strokes.emplace_back(), p);
                for (const Path &p : fills)
                    makeForm(caps.fills.emplace_back(), p);
                caps.made = true;
            }
            // Cap outlines are drawn solid even when the line itself is dashed.
            cosmetic.setStyle(Qt::SolidLine);
            drawCaps(caps, cosmetic, color);
        }
        return;
    }
    PathStroker stroker(pen);
    QPen qpen(color, pen.GetWidth());
    qpen.setJoinStyle(qtJoin(pen.GetLineJoin()));
    qpen.setMiterLimit(pen.GetMiterLimit());
    const auto dashes = pen.DashLengths();
    // Dashes get round ends only for a round dash cap; every other dash cap gets flat ends.
    if (pen.GetDashStyle() != DashStyleSolid && !dashes.empty()) {
        qpen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        qpen.setDashOffset(pen.GetDashOffset());
        qpen.setCapStyle(pen.GetDashCap() == DashCapRound ? Qt::RoundCap : Qt::FlatCap);
    } else if (stroker.CapsInBody()) {
        qpen.setCapStyle(qtCap(pen.GetStartCap()));
    } else {
        qpen.setCapStyle(Qt::FlatCap);
    }
    // The inset form applies only when every figure is closed; an open figure anywhere makes the
    // whole path stroke centred.
    if (pen.GetAlignment() == PenAlignmentInset && allFiguresClosed(path)) {
        const QPainterPath qpath = toQt(path);
        // Inside closed shapes an inset pen paints the inner half of a stroke twice as wide.
        if (WritesVectors()) {
            // Files keep the band itself: not every reader of them honours a clip.
            QPainterPathStroker band(qpen);
            // A band twice the pen width, intersected with the shape, keeps only its inner half,
            // which is exactly one pen width inside. For example, a 4-wide pen makes an 8-wide
            // band, and 4 of it remains.
            band.setWidth(2.0 * pen.GetWidth());
            // windingRing makes the intersected area paint the same under the non-zero rule, for
            // readers that ignore the fill rule.
            m_painter->fillPath(windingRing(band.createStroke(qpath).intersected(qpath)), color);
            return;
        }
        m_painter->save();
        // The clip to the shape is intersected with any clip already set, so the doubled stroke
        // cannot escape an outer clip.
        m_painter->setClipPath(qpath, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        qpen.setWidthF(2.0 * pen.GetWidth());
        m_painter->strokePath(qpath, qpen);
        m_painter->restore();
        return;
    }
    shape.Stroke(*m_painter, qpen);
    if (!stroker.CapsInBody()) {
        // These separate caps are filled shapes with no outline.
        QtCaps &caps = capsFor(path, pen, false);
        if (!caps.made) {
            Path flat = path;
            flat.Flatten(nullptr, 0.1f);
            for (const QPainterPath &cap : stroker.EndCaps(flat, pen.GetWidth()))
                caps.fills.push_back(std::make_unique<QtShape>(cap));
            caps.made = true;
        }
        drawCaps(caps, QPen(Qt::NoPen), color);
    }
}

bool Graphics::seenAsDots(const QSizeF &largest) const
{
    // Dots apply only with screen detail on, and only under transforms that do no more than scale
    // and translate.
    if (!m_screenDetail || !m_painter)
        return false;
    const QTransform &device = m_painter->transform();
    if (device.type() > QTransform::TxScale)
        return false;
    const qreal sx = std::fabs(device.m11()), sy = std::fabs(device.m22());
    // A figure is a dot when its largest extent is under one device pixel on both axes. For
    // example, a 0.3 by 0.2 figure at a scale of 2 is 0.6 by 0.4 device pixels.
    return sx > 0.0 && sy > 0.0 && largest.width() * sx < 1.0 && largest.height() * sy < 1.0;
}

bool Graphics::keptFormFits(const std::unique_ptr<QtShape> &kept) const
{
    // A full form stays valid at any scale. A form kept only as dots stays valid only while its
    // figures are still below a device pixel.
    return kept && (!kept->IsDotsOnly() || seenAsDots(kept->LargestFigure()));
}

const QtShape &Graphics::makeForm(std::unique_ptr<QtShape> &kept, const Path &path)
{
    // The form is chosen for the current scale, either dots or the full Qt path, and replaces
    // whatever was kept before.
    if (seenAsDots(QtShape::LargestFigureOf(path)))
        kept = QtShape::DotsOf(path);
    else
        kept = std::make_unique<QtShape>(toQt(path));
    return *kept;
}

const QtShape &Graphics::keptForm(std::unique_ptr<QtShape> &kept, const std::function<Path()> &path)
{
    // The path is built only when a new form is needed, so a kept text outline skips its layout.
    return keptFormFits(kept) ? *kept : makeForm(kept, path());
}

const QtShape &Graphics::keptForm(const Path &path)
{
    std::unique_ptr<QtShape> &kept = keptShape(path);
    return keptFormFits(kept) ? *kept : makeForm(kept, path);
}

bool Graphics::drawsAsDots(const QtShape &shape, const QColor &color)
{
    // False leaves the caller to draw the shape normally.
    if (!seenAsDots(shape.LargestFigure()))
        return false;
    const QTransform &device = m_painter->transform();
    const qreal sx = std::fabs(device.m11()), sy = std::fabs(device.m22());
    // Each figure is the device pixel of its point (FigureStarts), once for figures that share one.
    thread_local std::vector<QPointF> starts;
    shape.FigureStarts(starts);
    const QSizeF pixel(1.0 / sx, 1.0 / sy);
    QPoint last(INT_MIN, INT_MIN);
    for (const QPointF &start : starts) {
        const QPointF onDevice = device.map(start);
        // Far off the device (only a damaged drawing puts a figure there) there is nothing to see.
        if (!(std::fabs(onDevice.x()) < 1e9 && std::fabs(onDevice.y()) < 1e9))
            continue;
        const QPoint at(int(std::floor(onDevice.x())), int(std::floor(onDevice.y())));
        // Only a start landing in the same device pixel as the start before it is skipped.
        if (at == last)
            continue;
        last = at;
        // The device pixel's centre is mapped back through the scale and translation into painter
        // coordinates, and a rectangle one device pixel in size is filled there. With m11 = 2 and
        // dx = 0, device pixel 3 has centre 3.5, which maps to 1.75, and the rectangle spans 1.5
        // to 2.0.
        const QPointF centre((at.x() + 0.5 - device.dx()) / device.m11(), (at.y() + 0.5 - device.dy()) / device.m22());
        m_painter->fillRect(QRectF(centre.x() - pixel.width() / 2, centre.y() - pixel.height() / 2, pixel.width(),
                                   pixel.height()),
                            color);
    }
    return true;
}

void Graphics::drawCaps(const QtCaps &caps, const QPen &outline, const QColor &color)
{
    // Stroked parts use the outline pen given, and filled parts use a solid brush of the colour;
    // any part small enough is painted as dots instead.
    for (const auto &part : caps.strokes) {
        if (!drawsAsDots(*part, color))
            part->Stroke(*m_painter, outline);
    }
    const QBrush fill(color);
    for (const auto &part : caps.fills) {
        if (!drawsAsDots(*part, color))
            part->Fill(*m_painter, fill);
    }
}

void Graphics::DrawPath(const Pen &pen, const Path &path)
{
    strokePath(pen, path);
}

void Graphics::FillPath(const Brush &brush, const Path &path)
{
    if (path.GetPointCount() > 0)
        fillShape(brush, keptForm(path));
}

void Graphics::FillRegion(const Brush &brush, const Region &region)
{
    // An infinite region fills the large square that stands for everything, and an empty region
    // fills nothing. Regions bypass the kept forms and the dot painting.
    if (region.IsInfinite()) {
        QPainterPath all;
        all.addRect(QRectF(-4194304.0, -4194304.0, 8388608.0, 8388608.0));
        fillQt(brush, all);
    } else if (!region.IsEmpty()) {
        fillQt(brush, region.Area());
    }
}

void Graphics::DrawLine(const Pen &pen, const PointF &a, const PointF &b)
{
    Path p;
    p.AddLine(a, b);
    strokePath(pen, p);
}

void Graphics::DrawLine(const Pen &pen, float x1, float y1, float x2, float y2)
{
    DrawLine(pen, PointF(x1, y1), PointF(x2, y2));
}

void Graphics::DrawLines(const Pen &pen, const PointF *points, int count)
{
    Path p;
    p.AddLines(points, count);
    strokePath(pen, p);
}

void Graphics::DrawRectangle(const Pen &pen, const RectF &rect)
{
    Path p;
    p.AddRectangle(rect);
    strokePath(pen, p);
}

void Graphics::DrawRectangles(const Pen &pen, const RectF *rects, int count)
{
    // The fast path needs a raster engine, a transform of only scale and translation, a solid pen
    // without custom caps, and a width thinner than a device pixel.
    if (rects && count > 0 && drawsHairRectangles(pen)) {
        // The raster engine's own outline of rectangles in one call: a selection's handles are
        // hundreds of thousands of squares in a large drawing, and a path for each costs far more.
        std::vector<QRectF> outlines(static_cast<size_t>(count));
        // Normalising lets rectangles with negative extents draw as their mirrored boxes.
        for (int i = 0; i < count; ++i)
            outlines[size_t(i)] = toQt(rects[i]).normalized();
        QPen hair(toQColor(pen.GetColor()), 0);
        hair.setCosmetic(true);
        const QPen oldPen = m_painter->pen();
        const QBrush oldBrush = m_painter->brush();
        m_painter->setPen(hair);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawRects(outlines.data(), count);
        // The painter's pen and brush are put back, because later fills rely on the painter's own
        // state.
        m_painter->setPen(oldPen);
        m_painter->setBrush(oldBrush);
        return;
    }
    for (int i = 0; rects && i < count; ++i)
        DrawRectangle(pen, rects[i]);
}

bool Graphics::drawsHairRectangles(const Pen &pen) const
{
    if (!m_painter || !m_painter->paintEngine() || m_painter->paintEngine()->type() != QPaintEngine::Raster ||
        m_painter->transform().type() > QTransform::TxScale)
        return false;
    if (pen.GetDashStyle() != DashStyleSolid || pen.GetCustomStartCap() || pen.GetCustomEndCap())
        return false;
    // Thinner than a device pixel: strokePath draws it as a one-pixel hair line too.
    const double deviceWidth = pen.GetWidth() * std::sqrt(std::fabs(m_painter->transform().determinant()));
    return pen.GetWidth() <= 0 || deviceWidth < 1.0;
}

void Graphics::FillRectangle(const Brush &brush, const RectF &rect)
{
    // On a picture, a solid rectangle without shear has the raster engine's own fill, many times
    // faster than a path's: a selection's handles are hundreds of thousands of squares in a large
    // drawing. Other devices (a PDF, an SVG, a metafile) keep receiving a path.
    if (m_painter && brush.GetType() == BrushTypeSolidColor && m_painter->paintEngine() &&
        m_painter->paintEngine()->type() == QPaintEngine::Raster &&
        m_painter->transform().type() <= QTransform::TxScale) {
        // Normalised so that a negative extent still fills the box it spans.
        m_painter->fillRect(toQt(rect).normalized(), toQColor(brush.GetColor()));
        return;
    }
    QPainterPath p;
    p.addRect(toQt(rect));
    fillQt(brush, p);
}

void Graphics::FillRectangles(const Brush &brush, const RectF *rects, int count)
{
    // Each rectangle takes FillRectangle's own path choice.
    for (int i = 0; rects && i < count; ++i)
        FillRectangle(brush, rects[i]);
}

void Graphics::DrawEllipse(const Pen &pen, const RectF &rect)
{
    Path p;
    p.AddEllipse(rect);
    strokePath(pen, p);
}

void Graphics::FillEllipse(const Brush &brush, const RectF &rect)
{
    Path p;
    p.AddEllipse(rect);
    FillPath(brush, p);
}

void Graphics::DrawArc(const Pen &pen, const RectF &rect, float startAngle, float sweepAngle)
{
    Path p;
    p.AddArc(rect, startAngle, sweepAngle);
    strokePath(pen, p);
}

void Graphics::DrawPie(const Pen &pen, const RectF &rect, float startAngle, float sweepAngle)
{
    Path p;
    p.AddPie(rect, startAngle, sweepAngle);
    strokePath(pen, p);
}

void Graphics::FillPie(const Brush &brush, const RectF &rect, float startAngle, float sweepAngle)
{
    Path p;
    p.AddPie(rect, startAngle, sweepAngle);
    FillPath(brush, p);
}

void Graphics::DrawPolygon(const Pen &pen, const PointF *points, int count)
{
    Path p;
    p.AddPolygon(points, count);
    strokePath(pen, p);
}

void Graphics::FillPolygon(const Brush &brush, const PointF *points, int count, FillMode mode)
{
    // The fill mode lives in the path, so it decides how self-overlapping polygons fill.
    Path p(mode);
    p.AddPolygon(points, count);
    FillPath(brush, p);
}

void Graphics::DrawCurve(const Pen &pen, const PointF *points, int count, float tension)
{
    Path p;
    p.AddCurve(points, count, tension);
    strokePath(pen, p);
}

void Graphics::DrawClosedCurve(const Pen &pen, const PointF *points, int count, float tension)
{
    Path p;
    p.AddClosedCurve(points, count, tension);
    strokePath(pen, p);
}

void Graphics::FillClosedCurve(const Brush &brush, const PointF *points, int count, FillMode mode, float tension)
{
    Path p(mode);
    p.AddClosedCurve(points, count, tension);
    FillPath(brush, p);
}

bool Graphics::WritesVectors() const
{
    if (!m_painter || !m_painter->paintEngine())
        return false;
    // SVG and PDF files and printers (which print through PDF); the user engines are our
    // metafile recorders.
    switch (m_painter->paintEngine()->type()) {
    case QPaintEngine::SVG:
    case QPaintEngine::Pdf:
    // User engines count as vector output and so also get the vector handling of inset pens and
    // text.
    case QPaintEngine::User:
        return true;
    default:
        return false;
    }
}

void Graphics::DrawString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                          const Brush &brush)
{
    drawString(text, font, layout, format, brush, nullptr);
}

void Graphics::DrawString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                          const Brush &brush, TextCache &cache)
{
    drawString(text, font, layout, format, brush, &cache);
}

void Graphics::drawString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                          const Brush &brush, TextCache *cache)
{
    if (!m_painter || text.isEmpty())
        return;
    const StringFormat f = format ? *format : StringFormat();
    // The em size is taken at the default 96 dpi, whatever the device or page unit.
    const float emSize = font.GetSizeInPixels();
    // Text is clipped to the layout box only when both extents are positive and no-clip is not
    // set, so drawing at a point (a zero-size box) is never clipped.
    const bool clipped = layout.Width > 0 && layout.Height > 0 && !f.IsNoClip();
    // On vector devices a solid brush draws real text, so files keep text. Any other brush, and
    // every raster device, fills the glyph outlines instead.
    const bool asText = WritesVectors() && brush.GetType() == BrushTypeSolidColor;
    // Text is always smoothed, whatever the smoothing mode, as GDI+'s default text rendering is.
    // Filling the outlines changes nothing else of the painter, so without a clip only the hint
    // is put back (saving the whole state costs more than the fill of a small label).
    const bool smoothed = m_painter->testRenderHint(QPainter::Antialiasing);
    if (clipped || asText)
        m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    if (clipped)
        m_painter->setClipRect(toQt(layout), m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (asText) {
        m_painter->setPen(QPen(toQColor(brush.GetColor())));
        TextLayout(text, font.GetFamily(), font.GetStyle(), emSize, &f).DrawText(*m_painter, layout);
    } else if (cache) {
        // The cache holds one entry. A change in text, family, style, size, box or format replaces
        // that entry, and its kept outline goes with it.
        std::unique_ptr<TextCache::Entry> &entry = cache->m_entry;
        if (!entry || !entry->Matches(text, font.GetFamily(), font.GetStyle(), emSize, layout, f))
            entry = std::make_unique<TextCache::Entry>(
                TextCache::Entry{text, font.GetFamily(), font.GetStyle(), emSize, layout, f, nullptr});
        fillShape(brush, keptForm(entry->outline, [&] {
                      return TextLayout(text, font.GetFamily(), font.GetStyle(), emSize, &f).Outline(layout);
                  }));
    } else {
        // Without a cache the outline is laid out again on every call.
        fillShape(brush, QtShape(toQt(TextLayout(text, font.GetFamily(), font.GetStyle(), emSize, &f).Outline(layout))));
    }
    if (clipped || asText)
        m_painter->restore();
    else
        m_painter->setRenderHint(QPainter::Antialiasing, smoothed);
}

void Graphics::DrawString(const QString &text, const Font &font, const PointF &origin, const StringFormat *format,
                          const Brush &brush)
{
    // A point becomes a zero-size layout box, which leaves the text unclipped.
    DrawString(text, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

RectF Graphics::MeasureString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                              int *linesFilled) const
{
    // Measuring uses the same 96-dpi em size as drawing, so it does not depend on the painter.
    return TextLayout(text, font.GetFamily(), font.GetStyle(), font.GetSizeInPixels(), format)
        .Measure(layout, linesFilled);
}

RectF Graphics::MeasureString(const QString &text, const Font &font, const PointF &origin,
                              const StringFormat *format) const
{
    return MeasureString(text, font, RectF(origin.X, origin.Y, 0, 0), format);
}

void Graphics::DrawImage(const Image &image, const RectF &dest)
{
    DrawImage(image, dest, RectF(0, 0, float(image.GetWidth()), float(image.GetHeight())));
}

void Graphics::DrawImage(const Image &image, const RectF &dest, const RectF &source)
{
    if (!m_painter)
        return;
    // A metafile is played into the destination box; the source rectangle is not used for it. The
    // painter's state is saved around playback so that the recording cannot change it.
    if (image.IsMetafile()) {
        const EmfPlayer player(image.EmfBits());
        if (player.IsValid()) {
            m_painter->save();
            player.Play(*m_painter, toQt(dest));
            m_painter->restore();
            return;
        }
        // A metafile whose header cannot be played: its frame, crossed.
        QPen pen(QColor(0x80, 0x80, 0x80), 0);
        m_painter->save();
        m_painter->setPen(pen);
        m_painter->setBrush(QColor(0xF0, 0xF0, 0xF0));
        m_painter->drawRect(toQt(dest));
        m_painter->drawLine(toQt(dest).topLeft(), toQt(dest).bottomRight());
        m_painter->drawLine(toQt(dest).topRight(), toQt(dest).bottomLeft());
        m_painter->restore();
        return;
    }
    // A raster image draws its source rectangle into the destination box; an image that gives no
    // QImage draws nothing.
    const QImage q = image.ToQImage();
    if (!q.isNull())
        m_painter->drawImage(toQt(dest), q, toQt(source));
}

void Graphics::DrawImage(const Image &image, const PointF *destPoints, int count)
{
    if (!m_painter || !destPoints || count < 3)
        return;
    const RectF unit(0, 0, float(image.GetWidth()), float(image.GetHeight()));
    if (unit.Width <= 0 || unit.Height <= 0)
        return;
    // `place` maps the image's own rectangle onto the given points. Prepending it makes it act
    // before the world transform, and the world is put back afterwards, so the call leaves no
    // transform behind.
    const Matrix place(unit, destPoints);
    const Matrix saved = current().world;
    current().world.Multiply(place, MatrixOrderPrepend);
    applyTransform();
    DrawImage(image, unit);
    current().world = saved;
    applyTransform();
}

} // namespace platform
