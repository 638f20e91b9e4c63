#pragma once

#include "core/ViewState.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "platform/Graphics.h"
#include "view/PaintIndex.h"

#include <QImage>
#include <QPainter>

#include <string>

// What the view adds around a repainted area for anti-aliased edges, in window pixels.
inline constexpr float RepaintFringe = 2.0f;

// Repaints the window rectangle `window` of the drawing at `zoom` into `target` (the whole
// sheet), as the view repaints part of its window: the rectangle cleared to white, then the
// objects that reach it, either all walked (index null) or taken from the index. Only the
// rectangle is meant to be looked at. The target is always the same size because Qt rounds the
// ends of clipped hair lines differently on devices of other sizes.
inline QImage repaint(QImage &target, CTarnDoc &doc, float zoom, const QRect &window, CPaintIndex *index,
                      CPaintIndex::Detail detail = CPaintIndex::Detail::Full)
{
    viewState().ZoomFactor = zoom;
    {
        QPainter clear(&target);
        clear.fillRect(window, Qt::white);
    }
    platform::Graphics g(&target);
    g.ScaleTransform(zoom, zoom);
    const float f = RepaintFringe / zoom;
    const platform::RectF area(window.x() / zoom - f, window.y() / zoom - f, window.width() / zoom + 2 * f,
                               window.height() / zoom + 2 * f);
    if (index)
        index->Paint(g, doc, area, false, detail, 1.0f / zoom);
    else
        PaintLayers(g, *doc.store(), &area);
    return target.copy(window);
}

// The first pixel where the two pictures differ, as text; empty when they agree.
inline std::string firstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// The whole store painted at `zoom` onto a white picture of `size` pixels.
inline QImage wholePaint(const CLayers &layers, float zoom, QSize size)
{
    viewState().ZoomFactor = zoom;
    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    platform::Graphics g(&whole);
    g.ScaleTransform(zoom, zoom);
    PaintLayers(g, layers);
    return whole;
}

// Repaints `doc` tile by tile (squares of `tile` pixels) from `index` and compares each tile with
// the same part of `whole`: the first difference, with the tile it is in, or empty.
inline std::string tileDifference(CTarnDoc &doc, CPaintIndex &index, float zoom, const QImage &whole, int tile)
{
    const QRect sheet = whole.rect();
    QImage target(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sheet.height(); y += tile) {
        for (int x = 0; x < sheet.width(); x += tile) {
            const QRect window = QRect(x, y, tile, tile).intersected(sheet);
            const std::string diff = firstDifference(repaint(target, doc, zoom, window, &index), whole.copy(window));
            if (!diff.empty())
                return diff + " of the tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return {};
}
