#pragma once

#include "platform/Path.h"
#include "platform/TextCache.h"

// What an object keeps for painting from one repaint to the next beyond its path (whose Qt form
// the path keeps itself): the glyph outlines of its text and of its length label, and the
// segment a line strokes. Each is checked against what it was made from at every paint, so a
// change of the object can never show a stale picture; an object never painted holds none of it.
struct ObjectPaintCache {
    platform::TextCache text;
    platform::TextCache label;
    platform::Path segment;
};
