/*
 * Turns page setup choices into the drawing's page and sheet sizes, and splits the sheet into
 * printed pages. ApplyPageSetup fills the DrawingState fields that PagesToPrint and PageClip then
 * read. PositionOf maps a page number to its column and row.
 */
#include "document/PageGeometry.h"

#include "document/DrawingState.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace PageGeometry
{
bool ApplyPageSetup(DrawingState &state, const PageSetupRecord &chosen, bool landscape, int unit)
{
    const PageSetupRecord::Margins &m = chosen.margins;
    const int pageWidth = chosen.ToDrawingPixels(chosen.paperWidth - m.left - m.right, unit);
    const int pageHeight = chosen.ToDrawingPixels(chosen.paperHeight - m.top - m.bottom, unit);
    // The sheet of the most pages must stay countable in drawing pixels.
    constexpr int MaxPagePixels = std::numeric_limits<std::int32_t>::max() / MaxPagesPerSide;
    if (pageWidth <= 0 || pageHeight <= 0 || pageWidth > MaxPagePixels || pageHeight > MaxPagePixels)
        return false;
    // Kept for the comparison at the end; nothing has been written yet, so the false return above
    // leaves `state` untouched.
    const DrawingState before = state;
    const int orientation = landscape ? 1 : 0;
    if (orientation != state.orientation &&
        pageWidth + pageHeight >= state.pageWidth + state.pageHeight) {
        std::swap(state.drawingWidth, state.drawingHeight);
        std::swap(state.pagesAcross, state.pagesDown);
    }
    state.orientation = orientation;
    state.pageSetup = chosen;
    state.pageWidth = pageWidth;
    state.pageHeight = pageHeight;
    state.pageLeftOffset = chosen.ToDrawingPixels(m.left, unit);
    state.pageTopOffset = chosen.ToDrawingPixels(m.top, unit);
    // A count a file brought in outside the Drawing Size dialog's range would make no sheet or a
    // sheet of thousands of pages.
    state.pagesAcross = std::clamp(state.pagesAcross, 1, MaxPagesPerSide);
    state.pagesDown = std::clamp(state.pagesDown, 1, MaxPagesPerSide);
    state.drawingWidth = pageWidth * state.pagesAcross;
    state.drawingHeight = pageHeight * state.pagesDown;

    DrawingState after = state;
    // The flag is left out of the comparison, so only a real change sets it, and a drawing already
    // modified stays modified.
    after.modified = before.modified;
    const bool changed = !(after == before);
    if (changed)
        state.modified = true;
    return true;
}

PageCount PagesToPrint(const DrawingState &state)
{
    if (state.pageWidth <= 0 || state.pageHeight <= 0 || state.drawingWidth <= 0 || state.drawingHeight <= 0)
        return {};
    // Done in 64 bits so that a + b - 1 cannot overflow. Example: a 2500-pixel sheet in 1000-pixel
    // pages needs 3.
    const auto ceilDiv = [](std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); };
    return {ceilDiv(state.drawingWidth, state.pageWidth), ceilDiv(state.drawingHeight, state.pageHeight)};
}

PagePosition PositionOf(int page, int across)
{
    if (page < 1 || across < 1)
        return {};
    // Example: page 5 with 2 across is column 0, row 2; invalid input gives the first page's
    // position.
    return {(page - 1) % across, (page - 1) / across};
}

platform::RectF PageClip(const DrawingState &state, int page, int across)
{
    const PagePosition at = PositionOf(page, across);
    // Example: page 2 with 2 across and 1000 x 800 pages clips to (999, -1, 1002, 802).
    return platform::RectF(float(state.pageWidth) * float(at.column) - 1.0f,
                           float(state.pageHeight) * float(at.row) - 1.0f, float(state.pageWidth) + 2.0f,
                           float(state.pageHeight) + 2.0f);
}
} // namespace PageGeometry
