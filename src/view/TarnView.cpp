#include "view/TarnView.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/LayerPainter.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "platform/Graphics.h"
#include "platform/Pen.h"
#include "view/GridImage.h"
#include "view/ToolCursors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>

using platform::PointF;
using platform::RectF;

namespace
{
constexpr platform::ARGB SheetLineColor = 0xFFC0C0C0;
constexpr float HairLineWidth = 0.0001f;
constexpr float PageBreakWidth = 3.0f;
const QColor OutsideColor(0x80, 0x80, 0x80);
// Anti-aliased edges and one-pixel hair lines reach this far, in window pixels, beyond the
// geometry an object reports; partial repaints widen their area by it.
constexpr float RasterFringe = 2.0f;

// While a picture is being built the user sees the wait cursor.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

ViewPointerEvent pointerEvent(const QMouseEvent &event)
{
    return {event.position().toPoint(), event.globalPosition().toPoint(), event.button(), event.buttons(),
            event.modifiers()};
}
} // namespace

CTarnView::CTarnView(CTarnDoc &doc, QWidget *parent)
    : QAbstractScrollArea(parent),
      m_pinch({.scrollBy =
                   [this](QPoint delta) {
                       horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
                       verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
                   },
               .zoomStep =
                   [this](QPointF centre, bool in) {
                       const float before = viewState().ZoomFactor;
                       ZoomAbout(centre, in);
                       return viewState().ZoomFactor != before;
                   }}),
      m_doc(doc)
{
    m_touch = std::make_unique<CTouchInput>(CTouchInput::Hooks{
        .input = [this] { return m_input; },
        .shiftAssist = [this] { return m_shiftAssist; },
        .ctrlAssist = [this] { return m_ctrlAssist; },
        .captured = [this] { return m_gesture.ButtonDown; },
        .endButtonGesture =
            [this] {
                if (drawingAttributes().CurrentTool == 0)
                    m_gesture.ButtonDown = false;
            },
    });
    // The index points into the store; a replaced store must never be painted from it.
    m_storeListener = m_doc.AddStoreListener([this] {
        m_paintIndex.Discard();
        viewport()->update();
    });
    setObjectName(QStringLiteral("TarnView"));
    // Every paint covers its whole area with white first; an erase would only flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setMouseTracking(true);
    // Fingers and pens reach the view as touch events rather than as a mouse. Two fingers scroll
    // and zoom through the view's own handling, which replaces the scroll area's pan gesture (both
    // would scroll the same fingers' way).
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->ungrabGesture(Qt::PanGesture);
    setFrameShape(QFrame::NoFrame);
    UpdateScrollSizes();
}

CTarnView::~CTarnView()
{
    m_doc.RemoveStoreListener(m_storeListener);
}

bool CTarnView::OnCommand(int command)
{
    using namespace CommandId;
    AppSettings &s = settings();
    switch (command) {
    case ShowRulers:
        ToggleSetting(s.ShowScale);
        DiscardRulerImages();
        // The scroll range makes room for the rulers so the whole sheet stays reachable.
        UpdateScrollSizes();
        return true;
    case ShowGrid:
        ToggleSetting(s.ShowGrid);
        DiscardGridImage();
        return true;
    case CommandId::SnapToGrid:
        ToggleSetting(m_snapToGrid);
        return true;
    case CommandId::ShiftAssist:
    case ShiftKey:
        m_shiftAssist = !m_shiftAssist;
        return true;
    case CommandId::CtrlAssist:
    case CtrlKey:
        m_ctrlAssist = !m_ctrlAssist;
        return true;
    case ShowRulerLines:
        ToggleSetting(s.ShowScaleLines);
        return true;
    case ShowPageBreaks:
        ToggleSetting(s.ShowPageBreaks);
        return true;
    case CommandId::Zoom:
        OnZoom();
        return true;
    case Unzoom:
        OnUnzoom();
        return true;
    case WholeDrawing:
        OnWholeDrawing();
        return true;
    case Restore:
        OnRestore();
        return true;
    case Refresh:
        viewport()->update();
        return true;
    default:
        return false;
    }
}

bool CTarnView::IsChecked(int command) const
{
    using namespace CommandId;
    const AppSettings &s = settings();
    switch (command) {
    case ShowRulers:
        return s.ShowScale;
    case ShowGrid:
        return s.ShowGrid;
    case CommandId::SnapToGrid:
        return m_snapToGrid;
    case CommandId::ShiftAssist:
    case ShiftKey:
        return m_shiftAssist;
    case CommandId::CtrlAssist:
    case CtrlKey:
        return m_ctrlAssist;
    case ShowRulerLines:
        return s.ShowScaleLines;
    case ShowPageBreaks:
        return s.ShowPageBreaks;
    default:
        return false;
    }
}

void CTarnView::ToggleSetting(bool &value)
{
    value = !value;
    viewport()->update();
}

void CTarnView::OnZoom()
{
    const float zoom = viewState().ZoomFactor;
    if (zoom == MaxZoom)
        return;
    SetZoom(std::min(zoom * 2, MaxZoom), true);
}

void CTarnView::OnUnzoom()
{
    const float zoom = viewState().ZoomFactor;
    if (zoom == MinZoom)
        return;
    SetZoom(std::max(zoom / 2, MinZoom), true);
}

void CTarnView::OnWholeDrawing()
{
    const DrawingState &state = drawingState();
    if (state.drawingWidth <= 0 || state.drawingHeight <= 0)
        return;
    // The rulers take their strip off both sides of the room the sheet has.
    const QSize client = viewport()->size() - QSize(Origin(), Origin());
    const float zoom = std::min(float(client.width()) / float(state.drawingWidth),
                                float(client.height()) / float(state.drawingHeight));
    if (!(zoom > 0.0f))
        return;
    SetZoom(zoom, false);
    const float w = float(state.drawingWidth) * zoom;
    const float h = float(state.drawingHeight) * zoom;
    SetScrollSizes(int(w), int(h), int(w / float(std::max(1, state.pagesAcross))),
                   int(h / float(std::max(1, state.pagesDown))));
}

void CTarnView::ZoomAbout(QPointF windowPoint, bool in)
{
    // The drawing point under the pointer stays under it, unless the scroll range runs out.
    const PointF fixed = WindowToDrawing(windowPoint);
    const float before = viewState().ZoomFactor;
    if (in)
        OnZoom();
    else
        OnUnzoom();
    const float zoom = viewState().ZoomFactor;
    if (zoom == before)
        return;
    const float r = float(Origin());
    horizontalScrollBar()->setValue(int(std::lround(fixed.X * zoom + r - float(windowPoint.x()))));
    verticalScrollBar()->setValue(int(std::lround(fixed.Y * zoom + r - float(windowPoint.y()))));
}

void CTarnView::OnRestore()
{
    SetZoom(1.0f, true);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CTarnView::SetZoom(float zoom, bool updateScrollSizes)
{
    DrawingState &state = drawingState();
    float &factor = viewState().ZoomFactor;
    state.HGridSpacing = state.HGridSpacing / factor * zoom;
    state.VGridSpacing = state.VGridSpacing / factor * zoom;
    factor = zoom;
    if (onZoomChanged)
        onZoomChanged();
    if (updateScrollSizes)
        UpdateScrollSizes();
    if (settings().ShowScale)
        DiscardRulerImages();
    if (settings().ShowGrid)
        DiscardGridImage();
    viewport()->update();
}

int CTarnView::Origin() const
{
    return settings().ShowScale ? RulerWidth : 0;
}

int CTarnView::ScrollX() const
{
    return horizontalScrollBar()->value();
}

int CTarnView::ScrollY() const
{
    return verticalScrollBar()->value();
}

PointF CTarnView::DrawingToWindow(PointF p) const
{
    const float zoom = viewState().ZoomFactor;
    const float r = float(Origin());
    return PointF(p.X * zoom + r - float(ScrollX()), p.Y * zoom + r - float(ScrollY()));
}

PointF CTarnView::WindowToDrawing(QPointF p) const
{
    const float zoom = viewState().ZoomFactor;
    const float r = float(Origin());
    return PointF((float(p.x()) - r + float(ScrollX())) / zoom, (float(p.y()) - r + float(ScrollY())) / zoom);
}

void CTarnView::UpdateScrollSizes()
{
    const DrawingState &state = drawingState();
    const float zoom = viewState().ZoomFactor;
    SetScrollSizes(int(std::floor(float(state.drawingWidth) * zoom)),
                   int(std::floor(float(state.drawingHeight) * zoom)), int(std::floor(float(state.pageWidth) * zoom)),
                   int(std::floor(float(state.pageHeight) * zoom)));
}

void CTarnView::SetScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight)
{
    const int rulers = Origin();
    const QSize client = viewport()->size();
    const auto apply = [](QScrollBar *bar, int total, int page, int visible) {
        bar->setRange(0, std::max(0, total - visible));
        bar->setPageStep(std::max(1, std::min(page, visible)));
        // One line is a tenth of a page: an arrow click moves the drawing by a readable step at any zoom.
        bar->setSingleStep(std::max(1, bar->pageStep() / 10));
    };
    apply(horizontalScrollBar(), totalWidth + rulers, pageWidth, client.width());
    apply(verticalScrollBar(), totalHeight + rulers, pageHeight, client.height());
}

void CTarnView::DiscardRulerImages()
{
    m_rulers = RulerImages();
    viewport()->update();
}

void CTarnView::DiscardGridImage()
{
    m_gridImage = QImage();
    viewport()->update();
}

void CTarnView::DiscardBuffers()
{
    m_backBuffer = QImage();
    m_paintIndex.Discard();
    DiscardRulerImages();
    DiscardGridImage();
}

void CTarnView::EnsureGridImage()
{
    // A window moved to a screen of another pixel density needs its dots drawn again.
    if (!m_gridImage.isNull() && m_gridImage.devicePixelRatio() == viewport()->devicePixelRatioF())
        return;
    const DrawingState &state = drawingState();
    const float zoom = viewState().ZoomFactor;
    const float dx = GridImage::DisplayedSpacing(state.HGridSpacing);
    const float dy = GridImage::DisplayedSpacing(state.VGridSpacing);
    const QSize client = viewport()->size();
    const WaitCursor wait;
    m_gridImage = GridImage::Build(std::min(float(client.width()), float(state.drawingWidth) * zoom),
                                   std::min(float(client.height()), float(state.drawingHeight) * zoom), dx, dy,
                                   viewport()->devicePixelRatioF());
}

void CTarnView::EnsureRulerImages()
{
    if (!m_rulers.isNull() && m_rulers.corner.devicePixelRatio() == viewport()->devicePixelRatioF())
        return;
    const DrawingState &state = drawingState();
    const WaitCursor wait;
    m_rulers = RulerImages::Build(state.drawingWidth, state.drawingHeight, viewState().ZoomFactor,
                                  viewport()->devicePixelRatioF());
}

void CTarnView::paintEvent(QPaintEvent *event)
{
    QPainter window(viewport());
    // The parts of the update one by one: the two ruler strips a mouse move asks for are not
    // the whole window their bounding rectangle would be.
    const QRegion &update = event->region();
    if (!settings().FlickerFree) {
        m_backBuffer = QImage();
        for (const QRect &part : update)
            Paint(window, part);
        return;
    }
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    if (m_backBuffer.size() != pixels || m_backBuffer.devicePixelRatio() != ratio) {
        m_backBuffer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (m_backBuffer.isNull())
            return;
        m_backBuffer.setDevicePixelRatio(ratio);
    }
    {
        QPainter buffer(&m_backBuffer);
        for (const QRect &part : update)
            Paint(buffer, part);
    }
    for (const QRect &part : update)
        window.drawImage(part, m_backBuffer, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}

void CTarnView::Paint(QPainter &painter, const QRect &update)
{
    const AppSettings &s = settings();
    const DrawingState &state = drawingState();
    const float zoom = viewState().ZoomFactor;
    painter.save();
    painter.setClipRect(update);
    painter.fillRect(QRect(QPoint(0, 0), viewport()->size()), Qt::white);
    const int r = Origin();
    if (s.ShowScale)
        EnsureRulerImages();

    if (s.ShowGrid) {
        EnsureGridImage();
        const float dx = GridImage::DisplayedSpacing(state.HGridSpacing);
        const float dy = GridImage::DisplayedSpacing(state.VGridSpacing);
        if (!m_gridImage.isNull() && dx > 0 && dy > 0) {
            const float gx = std::round(dx - std::fmod(float(ScrollX()), dx));
            const float gy = std::round(dy - std::fmod(float(ScrollY()), dy));
            painter.drawImage(QPointF(r + gx, r + gy), m_gridImage);
        }
    }

    painter.save();
    painter.translate(r - ScrollX(), r - ScrollY());
    {
        platform::Graphics g(&painter);
        // The off-screen picture is drawn without smoothing: pictures stretch pixel by pixel.
        if (s.FlickerFree)
            g.SetInterpolationMode(platform::InterpolationModeNearestNeighbor);
        g.ScaleTransform(zoom, zoom);
        const float fringe = RasterFringe / zoom;
        const RectF area((float(update.x() - r + ScrollX())) / zoom - fringe,
                         (float(update.y() - r + ScrollY())) / zoom - fringe, float(update.width()) / zoom + 2 * fringe,
                         float(update.height()) / zoom + 2 * fringe);
        PaintSheetLines(g, area);
        // A shape being created is in no list, so the objects of the store stay as the index has
        // them while its undo bracket is open.
        // Objects smaller than a device pixel are dots on screen, never in print or export.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
        m_paintIndex.Paint(g, m_doc, area, m_gesture.Creating != nullptr, CPaintIndex::Detail::Screen,
                           float(1.0 / (double(zoom) * ratio)));
        // What is being created or placed is in no list yet; its walls join the drawing's.
        if (m_input) {
            std::optional<StoreJoinScope> joins;
            if (const CLayers *layers = m_doc.store())
                joins.emplace(*layers);
            m_input->PaintOverlay(g);
        }
    }
    painter.restore();

    if (s.ShowScale)
        PaintRulers(painter);
    PaintOutside(painter);
    painter.restore();
}

void CTarnView::PaintSheetLines(platform::Graphics &g, const RectF &area) const
{
    const AppSettings &s = settings();
    if (!s.ShowScaleLines && !s.ShowPageBreaks)
        return;
    const DrawingState &state = drawingState();
    const float zoom = viewState().ZoomFactor;
    const float w = float(state.drawingWidth);
    const float h = float(state.drawingHeight);
    // Only the lines that reach into the repainted area; each is drawn whole, so a dotted line
    // keeps the phase of its dots.
    const auto lines = [&](const platform::Pen &pen, float stepX, float stepY) {
        const float reach = pen.GetWidth();
        const auto each = [&](float step, float from, float to, float end, const auto &draw) {
            if (!(step > 0))
                return;
            for (long k = std::max(1L, long(std::ceil((from - reach) / step)));
                 k * step < end && k * step <= to + reach; ++k)
                draw(float(k) * step);
        };
        each(stepX, area.X, area.GetRight(), w, [&](float x) { g.DrawLine(pen, x, 0, x, h - 1); });
        each(stepY, area.Y, area.GetBottom(), h, [&](float y) { g.DrawLine(pen, 0, y, w - 1, y); });
    };
    if (s.ShowScaleLines) {
        const platform::Pen hair(SheetLineColor, HairLineWidth);
        lines(hair, GridImage::DisplayedSpacing(state.HGridSpacing) / zoom,
              GridImage::DisplayedSpacing(state.VGridSpacing) / zoom);
    }
    if (s.ShowPageBreaks) {
        platform::Pen dotted(SheetLineColor, PageBreakWidth);
        dotted.SetDashStyle(platform::DashStyleDot);
        lines(dotted, float(state.pageWidth), float(state.pageHeight));
    }
}

void CTarnView::PaintRulers(QPainter &painter) const
{
    if (!m_rulers.horizontal.isNull())
        painter.drawImage(QPoint(RulerWidth - ScrollX(), 0), m_rulers.horizontal);
    if (!m_rulers.vertical.isNull())
        painter.drawImage(QPoint(0, RulerWidth - ScrollY()), m_rulers.vertical);
    if (!m_rulers.corner.isNull())
        painter.drawImage(QPoint(0, 0), m_rulers.corner);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(m_lastMousePoint.x(), 0, m_lastMousePoint.x(), RulerWidth - 2);
    painter.drawLine(0, m_lastMousePoint.y(), RulerWidth - 2, m_lastMousePoint.y());
}

void CTarnView::PaintOutside(QPainter &painter) const
{
    const DrawingState &state = drawingState();
    const float zoom = viewState().ZoomFactor;
    const QSize client = viewport()->size();
    const int sheetWidth = int(std::floor(float(state.drawingWidth) * zoom));
    const int sheetHeight = int(std::floor(float(state.drawingHeight) * zoom));
    // The bands and the frame move with the sheet when it is scrolled.
    int right, bottom, frameX, frameY;
    if (settings().ShowScale) {
        right = int(float(state.drawingWidth) * zoom) + RulerWidth;
        bottom = int(float(state.drawingHeight) * zoom) + RulerWidth;
        frameX = frameY = RulerWidth - 1;
    } else {
        right = int(float(state.drawingWidth + 1) * zoom);
        bottom = int(float(state.drawingHeight + 1) * zoom);
        frameX = frameY = -1;
    }
    right -= ScrollX();
    bottom -= ScrollY();
    frameX -= ScrollX();
    frameY -= ScrollY();
    if (right < client.width())
        painter.fillRect(QRect(right, 0, client.width() - right, client.height()), OutsideColor);
    if (bottom < client.height())
        painter.fillRect(QRect(0, bottom, client.width(), client.height() - bottom), OutsideColor);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frameX, frameY, sheetWidth + 1, sheetHeight + 1);
}

void CTarnView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_backBuffer = QImage();
    // The grid tile covers the client area it was built for; a larger window needs a larger one.
    m_gridImage = QImage();
    UpdateScrollSizes();
}

void CTarnView::scrollContentsBy(int, int)
{
    // Rulers, grid phase and sheet all move; a full repaint redraws only the objects in view.
    viewport()->update();
}

void CTarnView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Ctrl turns the wheel into the zoom steps; a fine-grained wheel zooms once per notch's worth.
    m_wheelZoomDelta += event->angleDelta().y();
    while (std::abs(m_wheelZoomDelta) >= QWheelEvent::DefaultDeltasPerStep) {
        const bool in = m_wheelZoomDelta > 0;
        m_wheelZoomDelta += in ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
        ZoomAbout(event->position(), in);
    }
    event->accept();
}

void CTarnView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (m_input && event->button() == Qt::LeftButton)
        m_input->Press(pointerEvent(*event));
    event->accept();
}

void CTarnView::mouseMoveEvent(QMouseEvent *event)
{
    const bool gesture = m_gesture.ButtonDown;
    m_lastMousePoint = event->position().toPoint();
    if (onPointerMoved)
        onPointerMoved(WindowToDrawing(event->position()));
    if (settings().ShowScale && !gesture) {
        // Only the red marks in the rulers follow the mouse; the sheet itself is unchanged.
        const QSize client = viewport()->size();
        viewport()->update(QRect(0, 0, client.width(), RulerWidth));
        viewport()->update(QRect(0, 0, RulerWidth, client.height()));
    }
    if (m_input)
        m_input->Move(pointerEvent(*event));
    UpdateCursor(event->modifiers());
    event->accept();
}

void CTarnView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_input) {
        if (event->button() == Qt::LeftButton)
            m_input->Release(pointerEvent(*event));
        else if (event->button() == Qt::RightButton)
            m_input->RightRelease(pointerEvent(*event));
    }
    UpdateCursor(event->modifiers());
    event->accept();
}

bool CTarnView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        TouchEvent(*static_cast<QTouchEvent *>(event));
        return true;
    case QEvent::TouchCancel:
        // The platform took the fingers back (a system gesture): nothing they began is finished.
        m_pinch.End();
        if (m_pointerDown) {
            m_pointerDown = false;
            m_touch->Cancel();
            if (m_input)
                m_input->CancelGesture();
            viewport()->update();
        }
        event->accept();
        return true;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        if (PenEvent(*static_cast<QTabletEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CTarnView::TouchEvent(QTouchEvent &touch)
{
    touch.accept();
    const QList<QEventPoint> &points = touch.points();
    if (points.size() >= 2 && !m_pinch.Active() && m_pointerDown) {
        // A second finger takes the view: whatever the first one began in the drawing is dropped.
        m_pointerDown = false;
        m_touch->Cancel();
        if (m_input)
            m_input->CancelGesture();
        viewport()->update();
    }
    if (points.size() >= 2) {
        m_pinch.Update(points[0].id(), points[0].position(), points[1].id(), points[1].position());
    }
    if (m_pinch.Active()) {
        // Until the last finger is lifted, the one left behind does not start drawing.
        if (touch.type() == QEvent::TouchEnd)
            m_pinch.End();
        return;
    }
    if (points.isEmpty())
        return;
    const QEventPoint &p = points.front();
    const QPoint window = p.position().toPoint();
    const QPoint global = p.globalPosition().toPoint();
    PointerAt(window);
    if (touch.type() == QEvent::TouchBegin) {
        setFocus(Qt::OtherFocusReason);
        m_pointerDown = true;
        m_touch->Down(window, global);
    } else if (touch.type() == QEvent::TouchUpdate) {
        m_touch->Update(window, global);
    } else {
        m_pointerDown = false;
        m_touch->Up(window, global);
    }
}

bool CTarnView::PenEvent(QTabletEvent &pen)
{
    // The barrel button and a hovering pen come as the mouse does (Qt makes mouse events of what
    // is left unused); only the tip is a finger.
    const QEvent::Type type = pen.type();
    if (type == QEvent::TabletPress && pen.button() != Qt::LeftButton)
        return false;
    if (type == QEvent::TabletRelease && (pen.button() != Qt::LeftButton || !m_pointerDown))
        return false;
    if (type == QEvent::TabletMove && !m_pointerDown)
        return false;
    pen.accept();
    const QPoint window = pen.position().toPoint();
    const QPoint global = pen.globalPosition().toPoint();
    PointerAt(window);
    if (type == QEvent::TabletPress) {
        setFocus(Qt::OtherFocusReason);
        m_pointerDown = true;
        m_touch->Down(window, global);
    } else if (type == QEvent::TabletMove) {
        m_touch->Update(window, global);
    } else {
        m_pointerDown = false;
        m_touch->Up(window, global);
    }
    return true;
}

void CTarnView::PointerAt(QPoint window)
{
    // The rulers' marks follow the finger or the pen as they follow the mouse.
    m_lastMousePoint = window;
    if (onPointerMoved)
        onPointerMoved(WindowToDrawing(window));
    if (settings().ShowScale)
        viewport()->update();
}

void CTarnView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double click in place of the second press; the tools see the press as well.
    if (m_input && event->button() == Qt::LeftButton) {
        m_input->Press(pointerEvent(*event));
        m_input->DoubleClick(pointerEvent(*event));
    }
    event->accept();
}

void CTarnView::keyPressEvent(QKeyEvent *event)
{
    if (m_input && m_input->Key(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    UpdateCursor(event->modifiers());
    QAbstractScrollArea::keyPressEvent(event);
}

void CTarnView::keyReleaseEvent(QKeyEvent *event)
{
    UpdateCursor(event->modifiers());
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CTarnView::UpdateCursor(Qt::KeyboardModifiers modifiers)
{
    SetCursor(m_input ? m_input->Cursor(modifiers) : CursorRole::Arrow);
}

PointF CTarnView::ToDrawingPoint(QPoint window, bool snap) const
{
    const DrawingState &state = drawingState();
    float x = float(window.x() + ScrollX() - Origin());
    float y = float(window.y() + ScrollY() - Origin());
    if (snap && m_snapToGrid) {
        const float gx = state.HGridSpacing;
        const float gy = state.VGridSpacing;
        if (gx > 0)
            x = std::floor((x + gx / 2) / gx) * gx;
        if (gy > 0)
            y = std::floor((y + gy / 2) / gy) * gy;
    }
    const float zoom = viewState().ZoomFactor;
    x = std::clamp(x / zoom, 0.0f, float(std::max(0, state.drawingWidth)));
    y = std::clamp(y / zoom, 0.0f, float(std::max(0, state.drawingHeight)));
    return PointF(x, y);
}

void CTarnView::InvalidateDrawing(const RectF &area)
{
    const float zoom = viewState().ZoomFactor;
    const PointF corner = DrawingToWindow(PointF(area.X, area.Y));
    const float fringe = RasterFringe + 1;
    const QRectF window(corner.X - fringe, corner.Y - fringe, area.Width * zoom + 2 * fringe,
                        area.Height * zoom + 2 * fringe);
    viewport()->update(window.toAlignedRect());
}

void CTarnView::InvalidateAll()
{
    viewport()->update();
}

void CTarnView::SetCursor(CursorRole role)
{
    viewport()->setCursor(toolCursor(role));
}

QSize CTarnView::ClientSize() const
{
    return viewport()->size();
}

QPoint CTarnView::ScrollPosition() const
{
    return QPoint(ScrollX(), ScrollY());
}

void CTarnView::ScrollTo(QPoint position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

float CTarnView::Zoom() const
{
    return viewState().ZoomFactor;
}

bool CTarnView::ZoomOnPoint(float zoom, QPoint window)
{
    const float old = viewState().ZoomFactor;
    if (!(zoom >= MinZoom && zoom <= MaxZoom) || zoom == old)
        return false;
    // The clicked drawing point goes to the centre of the window.
    const float r = float(Origin());
    const QSize client = viewport()->size();
    const PointF clicked = WindowToDrawing(QPointF(window));
    SetZoom(zoom, true);
    const auto centred = [](float position, int half) {
        const float s = position - float(half);
        return s < 1 ? 0 : int(std::lround(s));
    };
    ScrollTo(QPoint(centred(clicked.X * zoom + r, client.width() / 2), centred(clicked.Y * zoom + r, client.height() / 2)));
    return true;
}

void CTarnView::ShowContextMenu(QPoint global)
{
    if (onContextMenu)
        onContextMenu(global);
}
