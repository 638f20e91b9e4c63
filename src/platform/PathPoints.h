#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform
{

// The points of a path and their type bytes, in one heap block: the points first, then as many
// type bytes. A drawing holds a path per object, most of them a few points long, so one block
// instead of one per array is a good part of what an object costs. Copies are exactly as large
// as their contents; additions grow the block by doubling.
class PathPoints
{
public:
    PathPoints() = default;
    PathPoints(const PointF *points, const uint8_t *types, size_t count);
    PathPoints(const PathPoints &other);
    PathPoints(PathPoints &&other) noexcept;
    PathPoints &operator=(const PathPoints &other);
    PathPoints &operator=(PathPoints &&other) noexcept;
    ~PathPoints();

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::span<PointF> points() { return {m_block, m_size}; }
    std::span<const PointF> points() const { return {m_block, m_size}; }
    std::span<uint8_t> types() { return {typesOf(m_block, m_capacity), m_size}; }
    std::span<const uint8_t> types() const { return {typesOf(m_block, m_capacity), m_size}; }

    // Room for `count` points in all.
    void reserve(size_t count);
    void push_back(const PointF &point, uint8_t type);
    // Adds the entries of `other`, which may be this list itself.
    void append(const PathPoints &other);
    void assign(const PointF *points, const uint8_t *types, size_t count);
    // Keeps the first `count` entries (no more than there are).
    void truncate(size_t count);
    void clear() { m_size = 0; }

    // Equal points (by value) and equal types, whatever the room either has.
    bool operator==(const PathPoints &other) const;

private:
    static uint8_t *typesOf(PointF *block, size_t capacity) { return reinterpret_cast<uint8_t *>(block + capacity); }
    static const uint8_t *typesOf(const PointF *block, size_t capacity)
    {
        return reinterpret_cast<const uint8_t *>(block + capacity);
    }
    // Moves the entries into a block of room `capacity` (at least the size).
    void reallocate(size_t capacity);

    PointF *m_block = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
};

} // namespace platform
