/*
 * Keeps the entries in one raw block that holds m_capacity points followed by m_capacity type
 * bytes, so the type bytes start at block + capacity and move whenever the capacity changes.
 * Copies and assign allocate exactly the entry count, push_back doubles the room, and append grows
 * it to at least double. Sizes and capacities are kept as 32-bit counts.
 */
#include "platform/PathPoints.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace platform
{

namespace
{

// Each entry costs one point plus one type byte.
constexpr size_t EntryBytes = sizeof(PointF) + sizeof(uint8_t);

PointF *allocateBlock(size_t capacity)
{
    // A zero capacity gives a null block, so an empty list owns no memory.
    if (capacity == 0)
        return nullptr;
    // The capacity is stored in 32 bits, so larger requests throw.
    if (capacity > std::numeric_limits<uint32_t>::max())
        throw std::length_error("path too long");
    return static_cast<PointF *>(::operator new(EntryBytes *capacity));
}

} // namespace

PathPoints::PathPoints(const PointF *points, const uint8_t *types, size_t count)
{
    assign(points, types, count);
}

PathPoints::PathPoints(const PathPoints &other)
{
    assign(other.m_block, other.types().data(), other.m_size);
}

PathPoints::PathPoints(PathPoints &&other) noexcept
    : m_block(std::exchange(other.m_block, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

PathPoints &PathPoints::operator=(const PathPoints &other)
{
    if (this != &other)
        assign(other.m_block, other.types().data(), other.m_size);
    return *this;
}

PathPoints &PathPoints::operator=(PathPoints &&other) noexcept
{
    if (this != &other) {
        ::operator delete(m_block);
        m_block = std::exchange(other.m_block, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

PathPoints::~PathPoints()
{
    ::operator delete(m_block);
}

void PathPoints::reallocate(size_t capacity)
{
    PointF *block = allocateBlock(capacity);
    if (m_size > 0) {
        // The type bytes are copied on their own, since their offset is the capacity, which
        // differs between the old block and the new. Callers pass a capacity no smaller than the
        // size.
        std::memcpy(static_cast<void *>(block), m_block, m_size * sizeof(PointF));
        std::memcpy(typesOf(block, capacity), typesOf(m_block, m_capacity), m_size);
    }
    ::operator delete(m_block);
    m_block = block;
    m_capacity = uint32_t(capacity);
}

void PathPoints::reserve(size_t count)
{
    if (count > m_capacity)
        reallocate(count);
}

void PathPoints::push_back(const PointF &point, uint8_t type)
{
    if (m_size == m_capacity)
        reallocate(std::max<size_t>(1, size_t(m_capacity) * 2));
    m_block[m_size] = point;
    typesOf(m_block, m_capacity)[m_size] = type;
    ++m_size;
}

void PathPoints::append(const PathPoints &other)
{
    const size_t added = other.m_size;
    if (added == 0)
        return;
    const size_t first = m_size;
    if (first + added > m_capacity)
        reallocate(std::max(first + added, size_t(m_capacity) * 2));
    // Read `other` only now: when it is this list, the block may just have moved.
    std::memcpy(static_cast<void *>(m_block + first), other.m_block, added * sizeof(PointF));
    std::memcpy(typesOf(m_block, m_capacity) + first, typesOf(other.m_block, other.m_capacity), added);
    m_size = uint32_t(first + added);
}

void PathPoints::assign(const PointF *points, const uint8_t *types, size_t count)
{
    // When the count equals the room, the entries are moved in place with memmove, which allows a
    // source inside this same block. Otherwise a new block of exactly the count is filled before
    // the old one is freed.
    if (count != m_capacity) {
        // The entries may come from this very block: copy them before it goes.
        PointF *block = allocateBlock(count);
        if (count > 0) {
            std::memcpy(static_cast<void *>(block), points, count * sizeof(PointF));
            std::memcpy(typesOf(block, count), types, count);
        }
        ::operator delete(m_block);
        m_block = block;
        m_capacity = uint32_t(count);
    } else if (count > 0) {
        std::memmove(static_cast<void *>(m_block), points, count * sizeof(PointF));
        std::memmove(typesOf(m_block, m_capacity), types, count);
    }
    m_size = uint32_t(count);
}

void PathPoints::truncate(size_t count)
{
    // The room and the block are kept, so later additions reuse them.
    m_size = uint32_t(std::min(count, size_t(m_size)));
}

bool PathPoints::operator==(const PathPoints &other) const
{
    // Only the first size() entries are compared; spare room plays no part.
    return std::ranges::equal(points(), other.points()) && std::ranges::equal(types(), other.types());
}

} // namespace platform
