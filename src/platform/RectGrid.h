#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

namespace platform
{
// Many rectangles sorted into a uniform grid of cells, so that the few that may meet an area are
// found without looking at all of them. Cells are about the size of a typical rectangle; one that
// would cover too many cells, or lies far off or is not finite, is handed out by every query.
class RectGrid
{
public:
    // Indexes `rects`; a rectangle's number is its position there.
    void Build(const std::vector<RectF> &rects);

    // The numbers of the rectangles that may meet `area` (touching counts), ascending and each
    // once: a superset of the answer, for the caller's exact test. A query over a large part of
    // the grid answers every number, which is quicker than gathering and sorting what the cells
    // hold.
    void Candidates(const RectF &area, std::vector<std::uint32_t> &out) const;

    // Rectangle `i` has changed: every query hands it out from now on, while the cells still list
    // it where it was, so the candidates stay a superset. False, changing nothing, when so many
    // have changed that the caller had better build the grid again.
    bool Moved(std::uint32_t i);

private:
    bool CellRange(const RectF &r, int &x0, int &y0, int &x1, int &y1) const;

    std::uint32_t m_count = 0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_cell = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    // For each cell c, the rectangles reaching into it: m_cellEntries[m_cellStart[c]] up to
    // m_cellStart[c + 1].
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_cellEntries;
    std::vector<std::uint32_t> m_spanning;
    std::vector<std::uint32_t> m_moved;
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};
} // namespace platform
