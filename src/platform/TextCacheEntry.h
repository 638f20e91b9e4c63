#pragma once

#include "platform/Geometry.h"
#include "platform/StringFormat.h"
#include "platform/QtShape.h"
#include "platform/TextCache.h"

#include <QPainterPath>
#include <QString>

namespace platform
{

// What a TextCache keeps: the inputs of the layout and the outlines it gave.
struct TextCache::Entry {
    QString text;
    QString family;
    int style = 0;
    float emSize = 0.0f;
    RectF layout;
    StringFormat format;
    std::unique_ptr<QtShape> outline;

    bool Matches(const QString &t, const QString &f, int s, float size, const RectF &l, const StringFormat &fmt) const;
};

} // namespace platform
