#pragma once

#include "platform/Brush.h"
#include "platform/Enums.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Matrix.h"
#include "platform/Path.h"
#include "platform/Pen.h"
#include "platform/Region.h"
#include "platform/StringFormat.h"
#include "platform/TextCache.h"

#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QImage;

namespace platform
{

class QtShape;
struct QtCaps;

using GraphicsState = unsigned int;
using GraphicsContainer = unsigned int;

// A drawing surface with GDI+'s semantics over a QPainter: world transform composed in GDI+ order,
// saved states and containers, pens with GDI+ dashes, alignment and custom caps.
class Graphics
{
public:
    // Paints on the device (a QImage, a QPrinter, a widget during its paint event).
    explicit Graphics(QPaintDevice *device);
    // Paints through a painter the caller has begun and keeps; its transform at this point becomes
    // the device space of this surface.
    explicit Graphics(QPainter *painter);
    ~Graphics();
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    bool IsValid() const;

    // Page space sits between world and device space, as in GDI+: display units are pixels on
    // images and screens and hundredths of an inch on printers.
    void SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return m_pageUnit; }
    void SetPageScale(float scale);
    float GetPageScale() const { return m_pageScale; }
    QPainter *Painter() const { return m_painter; }

    // World transform (within the current container).
    void SetTransform(const Matrix &m);
    Matrix GetTransform() const;
    void ResetTransform();
    void TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    void ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    void RotateTransform(float degrees, MatrixOrder order = MatrixOrderPrepend);
    void MultiplyTransform(const Matrix &m, MatrixOrder order = MatrixOrderPrepend);

    GraphicsState Save();
    // Restores the state and drops every state saved after it. False for an unknown state.
    bool Restore(GraphicsState state);
    // Inside a container the world transform starts as identity and composes with the outer one.
    GraphicsContainer BeginContainer();
    bool EndContainer(GraphicsContainer container);

    void SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const;
    void SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const;
    void SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const;
    // On screen only (the view sets it; printing and export never do): a path, line end or text
    // whose every figure (each glyph's outline, each arrowhead) is smaller than a device pixel
    // both ways is drawn as a dot per figure, of its colour, instead of being filled or outlined,
    // so a whole-drawing view of a large plan stays quick.
    void SetScreenDetail(bool on) { m_screenDetail = on; }
    bool ScreenDetail() const { return m_screenDetail; }

    // Clip, in world coordinates at the time of the call.
    void SetClip(const RectF &rect);
    void SetClip(const Path &path);
    void SetClip(const Region &region);
    void IntersectClip(const RectF &rect);
    void IntersectClip(const Region &region);
    void ExcludeClip(const RectF &rect);
    void ResetClip();
    bool IsClipEmpty() const;
    // The clip's bounds in world coordinates (a huge rectangle when unclipped).
    RectF GetClipBounds() const;

    void Clear(ARGB color);

    void DrawPath(const Pen &pen, const Path &path);
    void FillPath(const Brush &brush, const Path &path);
    void FillRegion(const Brush &brush, const Region &region);
    void DrawLine(const Pen &pen, const PointF &a, const PointF &b);
    void DrawLine(const Pen &pen, float x1, float y1, float x2, float y2);
    void DrawLines(const Pen &pen, const PointF *points, int count);
    void DrawRectangle(const Pen &pen, const RectF &rect);
    void DrawRectangle(const Pen &pen, float x, float y, float w, float h) { DrawRectangle(pen, RectF(x, y, w, h)); }
    void DrawRectangles(const Pen &pen, const RectF *rects, int count);
    void FillRectangle(const Brush &brush, const RectF &rect);
    void FillRectangle(const Brush &brush, float x, float y, float w, float h)
    {
        FillRectangle(brush, RectF(x, y, w, h));
    }
    void FillRectangles(const Brush &brush, const RectF *rects, int count);
    void DrawEllipse(const Pen &pen, const RectF &rect);
    void FillEllipse(const Brush &brush, const RectF &rect);
    void DrawArc(const Pen &pen, const RectF &rect, float startAngle, float sweepAngle);
    void DrawPie(const Pen &pen, const RectF &rect, float startAngle, float sweepAngle);
    void FillPie(const Brush &brush, const RectF &rect, float startAngle, float sweepAngle);
    void DrawPolygon(const Pen &pen, const PointF *points, int count);
    void FillPolygon(const Brush &brush, const PointF *points, int count, FillMode mode = FillModeAlternate);
    void DrawCurve(const Pen &pen, const PointF *points, int count, float tension = 0.5f);
    void DrawClosedCurve(const Pen &pen, const PointF *points, int count, float tension = 0.5f);
    void FillClosedCurve(const Brush &brush, const PointF *points, int count, FillMode mode = FillModeAlternate,
                         float tension = 0.5f);

    // Whether the device keeps shapes and text rather than pixels (SVG, PDF, printers, the
    // metafiles). There DrawString writes text as text, selectable and searchable, instead of
    // filled glyph outlines (exact to the pixel on pictures and screens; the glyphs land in the
    // same places either way), and an inset pen's band is written as a shape instead of a clip.
    bool WritesVectors() const;
    // Text laid out in the rectangle (width or height 0: unbounded) or from the origin point.
    void DrawString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                    const Brush &brush);
    void DrawString(const QString &text, const Font &font, const PointF &origin, const StringFormat *format,
                    const Brush &brush);
    // The same, keeping the glyph outlines in `cache` for the next paint of the same text in the
    // same place (an object's own text between repaints).
    void DrawString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                    const Brush &brush, TextCache &cache);
    // The box the text occupies when laid out like DrawString; *linesFilled gets the line count.
    RectF MeasureString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                        int *linesFilled = nullptr) const;
    RectF MeasureString(const QString &text, const Font &font, const PointF &origin, const StringFormat *format) const;

    // The whole image stretched into the rectangle.
    void DrawImage(const Image &image, const RectF &dest);
    void DrawImage(const Image &image, float x, float y, float w, float h) { DrawImage(image, RectF(x, y, w, h)); }
    // The source rectangle (pixels) stretched into dest.
    void DrawImage(const Image &image, const RectF &dest, const RectF &source);
    // The image mapped onto the parallelogram of its upper-left, upper-right and lower-left corners.
    void DrawImage(const Image &image, const PointF *destPoints, int count);

private:
    struct State;
    struct Frame;

    State &current();
    const State &current() const;
    QTransform pageTransform() const;
    void applyTransform();
    void applyClip();
    void applyRenderHints();
    void fillQt(const Brush &brush, const QPainterPath &area);
    void fillShape(const Brush &brush, const QtShape &shape);
    void drawString(const QString &text, const Font &font, const RectF &layout, const StringFormat *format,
                    const Brush &brush, TextCache *cache);
    void strokePath(const Pen &pen, const Path &path);
    // With screen detail, whether a shape whose largest figure has this size is too small to see
    // whole at the current transform.
    bool seenAsDots(const QSizeF &largest) const;
    // The form kept in `kept` for painting the path `path` gives (asked for only when one must be
    // made): a dots-only form while it is too small to see, else the whole shape, which also
    // replaces a dots-only form once the path is drawn larger. The second form keeps it with the
    // path.
    const QtShape &keptForm(std::unique_ptr<QtShape> &kept, const std::function<Path()> &path);
    const QtShape &keptForm(const Path &path);
    // Whether the kept form serves the current paint: a whole shape always, a dots-only form while
    // it is still too small to see.
    bool keptFormFits(const std::unique_ptr<QtShape> &kept) const;
    // Makes in `kept` the form of `path` for the current paint (dots-only while too small to see).
    const QtShape &makeForm(std::unique_ptr<QtShape> &kept, const Path &path);
    // With screen detail, a shape whose every figure is smaller than a device pixel both ways is
    // drawn as a dot of `color` for each figure (true), instead of being filled or outlined.
    bool drawsAsDots(const QtShape &shape, const QColor &color);
    // Draws the kept line ends, each as dots when it is that small.
    void drawCaps(const QtCaps &caps, const QPen &outline, const QColor &color);
    // Whether DrawRectangles may outline with the raster engine's hair lines: the same pixels as
    // strokePath gives a pen thinner than a device pixel, on a picture, without shear.
    bool drawsHairRectangles(const Pen &pen) const;

    std::unique_ptr<QPainter> m_owned;
    QPainter *m_painter = nullptr;
    QTransform m_initial;
    Unit m_pageUnit = UnitDisplay;
    float m_pageScale = 1.0f;
    std::vector<std::unique_ptr<Frame>> m_frames;
    unsigned m_nextId = 1;
    bool m_screenDetail = false;
};

} // namespace platform
