#pragma once

#include "document/PageSetupRecord.h"
#include "platform/Geometry.h"

struct DrawingState;

// The arithmetic of the page setup and of printing the sheet page by page.
namespace PageGeometry
{
// The Drawing Size dialog's range of pages in either direction; printing refuses a sheet that
// would need more.
inline constexpr int MaxPagesPerSide = 100;

// Applies what the page setup dialog chose to `state`: the printable page (paper less margins)
// and the margins in drawing pixels by the rule of the unit system `unit`, the record and the
// orientation. When the orientation turned and the new page is at least as large (width plus
// height) as the old one, the sheet's width and height and its page counts are swapped. The sheet
// then becomes a whole number of pages. Anything that changed marks the drawing modified. False,
// changing nothing, when the margins leave no page or the page is too large to count in pixels.
bool ApplyPageSetup(DrawingState &state, const PageSetupRecord &chosen, bool landscape, int unit);

// The pages printing needs to cover the sheet: ceil(sheet / page) in each direction.
struct PageCount {
    int across = 0;
    int down = 0;
    int total() const { return across * down; }
};
PageCount PagesToPrint(const DrawingState &state);

// Where page `page` (1-based, across first) lies in the sheet.
struct PagePosition {
    int column = 0;
    int row = 0;
};
PagePosition PositionOf(int page, int across);

// The part of the sheet page `page` prints, in drawing pixels, widened by one pixel on the left
// and top and two overall, so that lines on a page break print on both pages.
platform::RectF PageClip(const DrawingState &state, int page, int across);
} // namespace PageGeometry
