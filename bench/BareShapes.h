#pragma once

#include "BenchTiming.h"

#include "document/LLNode.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "objects/DrawObject.h"
#include "platform/QtConvert.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <vector>

// The baseline the repaint benchmarks compare with: every object's outline filled and stroked by
// QPainter directly, in its own colours, converted to Qt paths before the clock starts.
struct BareShape {
    QPainterPath path;
    QColor fill;
    QPen pen;
    bool filled;
};

inline std::vector<BareShape> BareShapes(const CLayers &layers)
{
    std::vector<BareShape> shapes;
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            const CDrawObject *o = node->object;
            const platform::Brush *brush = o->GetBrush();
            const platform::Pen *pen = o->GetPen();
            shapes.push_back(
                {platform::toQt(o->GetPath()), brush ? platform::toQColor(brush->GetColor()) : QColor(Qt::lightGray),
                 pen ? QPen(platform::toQColor(pen->GetColor()), pen->GetWidth()) : QPen(Qt::NoPen), brush != nullptr});
        }
    }
    return shapes;
}

// Seconds QPainter takes to draw the shapes at `zoom` into `target`, cleared to white first.
inline double PaintBare(const std::vector<BareShape> &shapes, float zoom, QImage &target)
{
    const auto start = Clock::now();
    QPainter painter(&target);
    painter.fillRect(target.rect(), Qt::white);
    painter.scale(zoom, zoom);
    for (const BareShape &s : shapes) {
        if (s.filled)
            painter.fillPath(s.path, s.fill);
        painter.strokePath(s.path, s.pen);
    }
    painter.end();
    return secondsSince(start);
}
