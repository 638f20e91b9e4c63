/*
 * Keeps the points in a single block that starts with a size and a capacity, followed directly by
 * the points. Two static blocks with capacity 0, one empty and one holding two origin points, are
 * shared by every list in those states. owned() tells them apart from allocated blocks, and
 * release() frees only allocated ones and always falls back to the empty block. Every path that
 * writes points first obtains a private block through reallocate.
 */
#include "objects/PointList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

using platform::PointF;

namespace
{

// The two shared blocks: their points follow their header as they do in an allocated block.
struct ConstantBlock {
    uint32_t size;
    uint32_t capacity;
    PointF points[2];
};
// Capacity 0 marks both constant blocks as not owned, so they are never freed or written.
ConstantBlock g_empty = {0, 0, {}};
ConstantBlock g_origins = {2, 0, {PointF(), PointF()}};

// Whether the points are exactly (bit for bit) the two the list starts with.
bool AreOrigins(const PointF *points, size_t count)
{
    // memcmp compares bits, so a point at (-0.0, 0) does not count as an origin and gets memory of
    // its own.
    return count == 2 && std::memcmp(points, g_origins.points, sizeof g_origins.points) == 0;
}

} // namespace

PointList::Block *PointList::EmptyBlock()
{
    // Ensures that Block::points(), which reads just past the header, finds the constant points at
    // the same offset.
    static_assert(offsetof(ConstantBlock, points) == sizeof(Block));
    return reinterpret_cast<Block *>(&g_empty);
}

PointList::Block *PointList::OriginsBlock()
{
    return reinterpret_cast<Block *>(&g_origins);
}

PointList::PointList() : m_block(OriginsBlock()) {}

// Starts from the empty block so assign has nothing to free; a copy of two origins shares the
// constant block again.
PointList::PointList(const PointList &other) : m_block(EmptyBlock())
{
    assign(other.begin(), other.end());
}

// The source is left empty, not at the default two origins.
PointList::PointList(PointList &&other) noexcept : m_block(std::exchange(other.m_block, EmptyBlock())) {}

PointList &PointList::operator=(const PointList &other)
{
    if (this != &other)
        assign(other.begin(), other.end());
    return *this;
}

PointList &PointList::operator=(PointList &&other) noexcept
{
    if (this != &other) {
        release();
        m_block = std::exchange(other.m_block, EmptyBlock());
    }
    return *this;
}

PointList::~PointList()
{
    release();
}

void PointList::release()
{
    if (owned())
        ::operator delete(m_block);
    m_block = EmptyBlock();
}

void PointList::reallocate(size_t capacity)
{
    // Sizes and capacities are 32-bit in the block, so larger requests throw std::length_error
    // before anything is allocated.
    if (capacity > std::numeric_limits<uint32_t>::max())
        throw std::length_error("too many points");
    auto *block = static_cast<Block *>(::operator new(sizeof(Block) + capacity * sizeof(PointF)));
    block->size = m_block->size;
    block->capacity = uint32_t(capacity);
    // Copies the current size's worth of points, so capacity must be at least the size; the old
    // block is freed only after the copy.
    std::memcpy(static_cast<void *>(block->points()), m_block->points(), m_block->size * sizeof(PointF));
    release();
    m_block = block;
}

PointF *PointList::data()
{
    // A shared origins block is copied out before the caller can write through the pointer; the
    // empty block is returned as it is, since it has no points to write.
    if (!owned() && !empty())
        reallocate(size());
    return m_block->points();
}

void PointList::resize(size_t count)
{
    const size_t had = size();
    if (count == had)
        return;
    if (count == 0) {
        release();
        return;
    }
    if (!owned() || count > m_block->capacity)
        reallocate(std::max(count, owned() ? 2 * size_t(m_block->capacity) : count));
    for (size_t i = had; i < count; ++i)
        m_block->points()[i] = PointF();
    m_block->size = uint32_t(count);
}

void PointList::clear()
{
    release();
}

void PointList::shrink_to_fit()
{
    if (!owned())
        return;
    // An owned empty list gives its memory back; otherwise the block is cut down to exactly its
    // size.
    if (empty())
        release();
    else if (m_block->capacity > m_block->size)
        reallocate(m_block->size);
}

void PointList::assign(const PointF *first, const PointF *last)
{
    const size_t count = size_t(last - first);
    if (count == 0) {
        release();
        return;
    }
    // Two exact origins go back to the shared block, freeing any owned memory.
    if (AreOrigins(first, count)) {
        release();
        m_block = OriginsBlock();
        return;
    }
    // The points may come from this very list: copy them before its memory goes.
    PointList fresh;
    // The default constructor points at the origins block; switching to the empty block means
    // reallocate copies no points before the new ones are written.
    fresh.m_block = EmptyBlock();
    fresh.reallocate(count);
    std::memcpy(static_cast<void *>(fresh.m_block->points()), first, count * sizeof(PointF));
    fresh.m_block->size = uint32_t(count);
    *this = std::move(fresh);
}
