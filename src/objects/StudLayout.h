#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace platform
{
class Path;
}

// Where studs go inside an outline of any shape: the outline is painted into a bitmap of its
// bounds and rows or columns of the bitmap are scanned for runs of inside pixels, so the studs
// stay axis-aligned and clipped to the shape whatever it was turned or bent into.
namespace StudLayout
{

enum class Pattern {
    BarsAcross,  // bars of the stud height, running left to right
    BarsDown,    // bars of the stud width, running top to bottom
    StudsInRows, // one stud per row, at the first inside column
    StudsInColumns,
};

// Sizes in whole drawing pixels.
struct Sizes {
    int width = 0;
    int height = 0;
    int spacing = 0;
};

enum class Spans {
    FirstOnly, // each row or column gets a bar in its first inside run only
    Every,     // every inside run gets its bar
};

enum class Bitmap {
    Argb32,
    Rgb565,
};

// The studs of a pattern inside the outline, whose bounds are `bounds`. Rows start one pixel inside
// the bounds at (int)x + 1, (int)y + 1, and step by size plus spacing while a whole stud still fits
// above the bottom (or before the right). No studs for bounds that are not finite or too large to
// paint into one bitmap, and none when a step would not move on (size plus spacing below 1).
std::vector<platform::RectF> Lay(const platform::Path &outline, const platform::RectF &bounds, Pattern pattern,
                                 Sizes sizes, Spans spans, Bitmap bitmap);

// The studs of a box as it is dragged out: whole bars or studs from its top-left corner, as long
// as one more fits. Designs are those of the stud settings; none for an unknown design or a step
// below 1.
std::vector<platform::RectF> InBox(const platform::RectF &box, int design, Sizes sizes);

} // namespace StudLayout
