#include "platform/RectGrid.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// A rectangle that would fill more cells than this is handed out by every query instead.
constexpr long MaxCellsPerRect = 64;
// Changed rectangles handed out by every query before the grid is better built again.
constexpr std::size_t MaxMoved = 256;
// Rectangles beyond this size or distance (damaged geometry, "paints anywhere") stay out of cells.
constexpr float Far = 1e15f;

bool gridable(const RectF &r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height) &&
           std::fabs(r.X) < Far && std::fabs(r.Y) < Far && r.Width < Far && r.Height < Far;
}
} // namespace

void RectGrid::Build(const std::vector<RectF> &rects)
{
    *this = RectGrid();
    m_count = std::uint32_t(rects.size());
    m_seen.assign(rects.size(), 0);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::vector<float> sizes;
    sizes.reserve(rects.size());
    for (const RectF &r : rects) {
        if (!gridable(r))
            continue;
        if (sizes.empty()) {
            minX = r.X, minY = r.Y, maxX = r.GetRight(), maxY = r.GetBottom();
        } else {
            minX = std::min(minX, double(r.X)), minY = std::min(minY, double(r.Y));
            maxX = std::max(maxX, double(r.GetRight())), maxY = std::max(maxY, double(r.GetBottom()));
        }
        sizes.push_back(std::max(r.Width, r.Height));
    }
    if (sizes.empty()) {
        for (std::uint32_t i = 0; i < m_count; ++i)
            m_spanning.push_back(i);
        return;
    }
    // Cells about the size of a typical rectangle (the median keeps a few long ones from making
    // every cell hold everything), and not more cells than a few per rectangle.
    std::nth_element(sizes.begin(), sizes.begin() + std::ptrdiff_t(sizes.size() / 2), sizes.end());
    const double width = std::max(maxX - minX, 1.0);
    const double height = std::max(maxY - minY, 1.0);
    double cell = std::max({double(sizes[sizes.size() / 2]), std::sqrt(width * height / double(sizes.size())), 1.0});
    const double maxCells = 4.0 * double(sizes.size()) + 64.0;
    while (std::ceil(width / cell) * std::ceil(height / cell) > maxCells)
        cell *= 1.5;
    m_originX = minX;
    m_originY = minY;
    m_cell = cell;
    m_columns = int(std::ceil(width / cell)) + 1;
    m_rows = int(std::ceil(height / cell)) + 1;
    const size_t cells = size_t(m_columns) * size_t(m_rows);

    // Two passes: count each cell's rectangles, then place them, so all cells share one array.
    std::vector<std::uint8_t> inCells(m_count, 0);
    m_cellStart.assign(cells + 1, 0);
    for (std::uint32_t i = 0; i < m_count; ++i) {
        int x0, y0, x1, y1;
        if (!gridable(rects[i]) || !CellRange(rects[i], x0, y0, x1, y1) ||
            long(x1 - x0 + 1) * long(y1 - y0 + 1) > MaxCellsPerRect) {
            m_spanning.push_back(i);
            continue;
        }
        inCells[i] = 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                ++m_cellStart[size_t(y) * size_t(m_columns) + size_t(x) + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_cellEntries.resize(m_cellStart[cells]);
    std::vector<std::uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::uint32_t i = 0; i < m_count; ++i) {
        if (!inCells[i])
            continue;
        int x0, y0, x1, y1;
        CellRange(rects[i], x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m_cellEntries[fill[size_t(y) * size_t(m_columns) + size_t(x)]++] = i;
    }
}

bool RectGrid::CellRange(const RectF &r, int &x0, int &y0, int &x1, int &y1) const
{
    const double fx0 = std::floor((double(r.X) - m_originX) / m_cell);
    const double fy0 = std::floor((double(r.Y) - m_originY) / m_cell);
    const double fx1 = std::floor((double(r.GetRight()) - m_originX) / m_cell);
    const double fy1 = std::floor((double(r.GetBottom()) - m_originY) / m_cell);
    if (!std::isfinite(fx0) || !std::isfinite(fy0) || !std::isfinite(fx1) || !std::isfinite(fy1))
        return false;
    // Clamped before the conversion: an area far off the grid must not overflow an int.
    x0 = int(std::clamp(fx0, 0.0, double(m_columns)));
    y0 = int(std::clamp(fy0, 0.0, double(m_rows)));
    x1 = int(std::clamp(fx1, -1.0, double(m_columns - 1)));
    y1 = int(std::clamp(fy1, -1.0, double(m_rows - 1)));
    return true;
}

void RectGrid::Candidates(const RectF &area, std::vector<std::uint32_t> &out) const
{
    out.clear();
    if (m_count == 0)
        return;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    const bool ranged = m_columns > 0 && CellRange(area, x0, y0, x1, y1);
    const double cellsAsked = x1 < x0 || y1 < y0 ? 0.0 : double(x1 - x0 + 1) * double(y1 - y0 + 1);
    if (!ranged || cellsAsked * 4 > double(m_count)) {
        out.resize(m_count);
        for (std::uint32_t i = 0; i < m_count; ++i)
            out[i] = i;
        return;
    }
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const auto take = [&](std::uint32_t i) {
        if (m_seen[i] != m_stamp) {
            m_seen[i] = m_stamp;
            out.push_back(i);
        }
    };
    for (int y = y0; y <= y1; ++y) {
        const size_t row = size_t(y) * size_t(m_columns);
        for (std::uint32_t k = m_cellStart[row + size_t(x0)]; k < m_cellStart[row + size_t(x1) + 1]; ++k)
            take(m_cellEntries[k]);
    }
    for (std::uint32_t i : m_spanning)
        take(i);
    for (std::uint32_t i : m_moved)
        take(i);
    std::sort(out.begin(), out.end());
}
bool RectGrid::Moved(std::uint32_t i)
{
    if (i >= m_count)
        return false;
    if (std::find(m_moved.begin(), m_moved.end(), i) != m_moved.end())
        return true;
    if (m_moved.size() >= MaxMoved)
        return false;
    m_moved.push_back(i);
    return true;
}
} // namespace platform
