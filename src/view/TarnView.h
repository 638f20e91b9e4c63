#pragma once

#include "view/PinchGesture.h"
#include "view/TouchInput.h"

#include "core/CommandId.h"
#include "platform/Geometry.h"
#include "view/GestureState.h"
#include "view/PaintIndex.h"
#include "view/RulerImages.h"
#include "view/ViewInput.h"
#include "view/Viewport.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>

#include <functional>

class CDrawObject;
class CTarnDoc;
namespace platform
{
class Graphics;
}
class QPainter;
class QTabletEvent;
class QTouchEvent;

// The drawing view: the sheet at a zoom factor inside a scrolling window, with rulers, the dot
// grid, ruler lines and page breaks. It paints the ten layers of the current store and keeps the
// zoom in viewState() and the grid spacings in drawingState(). It owns the interaction state of
// the gestures; its input handlers only convert events and hand them to the ViewInput installed
// (the tool manager).
class CTarnView : public QAbstractScrollArea, public Viewport
{
public:
    static constexpr int RulerWidth = RulerImages::RulerWidth;
    static constexpr float MinZoom = 0.125f;
    static constexpr float MaxZoom = 8.0f;

    // Shows `doc`'s drawing; the document outlives the view.
    explicit CTarnView(CTarnDoc &doc, QWidget *parent = nullptr);
    ~CTarnView() override;

    // Runs a view command; false when `command` is not one of the view's.
    bool OnCommand(int command);
    bool IsChecked(int command) const;

    void OnZoom();
    void OnUnzoom();
    void OnWholeDrawing();
    void OnRestore();
    // One zoom step in or out, keeping the drawing point at `windowPoint` (viewport pixels) in place.
    void ZoomAbout(QPointF windowPoint, bool in);

    // Told of every pointer move over the sheet, with the drawing point under it.
    std::function<void(platform::PointF drawingPoint)> onPointerMoved;
    // Told after every change of the zoom factor.
    std::function<void()> onZoomChanged;

    // Window pixels of the viewport to drawing units: the inverse of DrawingToWindow.
    platform::PointF WindowToDrawing(QPointF p) const;
    int Origin() const;

    void UpdateScrollSizes();
    void DiscardRulerImages();
    void DiscardGridImage();
    // Drops every cached picture and the off-screen buffer (a new drawing, a new sheet).
    void DiscardBuffers();

    bool IsSnapToGrid() const { return m_snapToGrid; }
    // The key assists: pen and touch input acts as if Shift, or Ctrl, were held.
    bool ShiftAssist() const { return m_shiftAssist; }
    bool CtrlAssist() const { return m_ctrlAssist; }

    GestureState &gesture() { return m_gesture; }
    const GestureState &gesture() const { return m_gesture; }
    // Input goes to `input` from now on (nullptr: nowhere). The view does not own it.
    void SetInput(ViewInput *input) { m_input = input; }
    // The Edit menu for a right click outside any gesture; set by the frame.
    std::function<void(QPoint global)> onContextMenu;

    // Viewport
    platform::PointF ToDrawingPoint(QPoint window, bool snap) const override;
    platform::PointF DrawingToWindow(platform::PointF p) const override;
    bool SnapToGrid() const override { return m_snapToGrid; }
    void InvalidateDrawing(const platform::RectF &area) override;
    void InvalidateAll() override;
    void SetCursor(CursorRole role) override;
    QSize ClientSize() const override;
    QPoint ScrollPosition() const override;
    void ScrollTo(QPoint position) override;
    float Zoom() const override;
    bool ZoomOnPoint(float zoom, QPoint window) override;
    void ShowContextMenu(QPoint global) override;
    QWidget *EditorParent() override { return viewport(); }
    // The cursor the input handler asks for, given the keys held now.
    void UpdateCursor(Qt::KeyboardModifiers modifiers);

    QPoint lastMousePoint() const { return m_lastMousePoint; }
    bool hasGridImage() const { return !m_gridImage.isNull(); }
    bool hasRulerImages() const { return !m_rulers.isNull(); }
    bool hasBackBuffer() const { return !m_backBuffer.isNull(); }
    // Identities of the cached pictures, so a rebuild can be told from a reuse.
    qint64 rulerImageKey() const { return m_rulers.horizontal.cacheKey(); }
    qint64 gridImageKey() const { return m_gridImage.cacheKey(); }

    // Paints the client area into `painter`, which is positioned at the viewport's corner.
    // `update` is the area that needs painting, in viewport pixels.
    void Paint(QPainter &painter, const QRect &update);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Fingers and pens on the viewport.
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // One finger runs the tools as the mouse does; two move and zoom the view.
    void TouchEvent(QTouchEvent &event);
    // A pen's tip runs the tools as one finger does; true when the event was used.
    bool PenEvent(QTabletEvent &event);
    // The pointer of a finger or pen is at `window`: the ruler marks follow it.
    void PointerAt(QPoint window);
    // The common tail of Zoom, Unzoom, Whole Drawing and Restore.
    void SetZoom(float zoom, bool updateScrollSizes);
    void ToggleSetting(bool &value);
    void EnsureGridImage();
    void EnsureRulerImages();
    void PaintSheetLines(platform::Graphics &g, const platform::RectF &area) const;
    void PaintRulers(QPainter &painter) const;
    void PaintOutside(QPainter &painter) const;
    void SetScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight);
    int ScrollX() const;
    int ScrollY() const;

    bool m_snapToGrid = false;
    std::unique_ptr<CTouchInput> m_touch;
    CPinchGesture m_pinch;
    // A finger or the pen went down on the view and has not been lifted.
    bool m_pointerDown = false;
    bool m_shiftAssist = false;
    bool m_ctrlAssist = false;
    QImage m_gridImage;
    RulerImages m_rulers;
    QImage m_backBuffer;
    QPoint m_lastMousePoint;
    CTarnDoc &m_doc;
    int m_storeListener = 0;
    // Wheel turns below one notch, kept until they add up to a zoom step.
    int m_wheelZoomDelta = 0;
    CPaintIndex m_paintIndex;
    GestureState m_gesture;
    ViewInput *m_input = nullptr;
};
