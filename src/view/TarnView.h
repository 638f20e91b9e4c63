#pragma once

#include "core/CommandId.h"
#include "platform/Geometry.h"
#include "view/PaintIndex.h"
#include "view/RulerImages.h"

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

// The drawing view: the sheet at a zoom factor inside a scrolling window, with rulers, the dot
// grid, ruler lines and page breaks. It paints the ten layers of the current store and keeps the
// zoom in viewState() and the grid spacings in drawingState().
class CTarnView : public QAbstractScrollArea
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

    // Drawing units to window pixels of the viewport, with the rulers and the scroll position.
    platform::PointF DrawingToWindow(platform::PointF p) const;
    // Window pixels of the viewport to drawing units: the inverse of DrawingToWindow.
    platform::PointF WindowToDrawing(QPointF p) const;
    int Origin() const;

    void UpdateScrollSizes();
    void DiscardRulerImages();
    void DiscardGridImage();
    // Drops every cached picture and the off-screen buffer (a new drawing, a new sheet).
    void DiscardBuffers();

    bool IsSnapToGrid() const { return m_snapToGrid; }
    // Set while a shape being created has moved: the paint then draws the active object, which is
    // in no list yet.
    bool TrackMoved = false;
    // A library object being placed; drawn on top of everything, owned elsewhere.
    CDrawObject *PlacingObject = nullptr;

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
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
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
    QImage m_gridImage;
    RulerImages m_rulers;
    QImage m_backBuffer;
    QPoint m_lastMousePoint;
    CTarnDoc &m_doc;
    int m_storeListener = 0;
    // Wheel turns below one notch, kept until they add up to a zoom step.
    int m_wheelZoomDelta = 0;
    CPaintIndex m_paintIndex;
};
