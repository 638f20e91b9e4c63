#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// The defining points of a drawing object: the clicks and drags of its creation, and the two
// ends of the kinds that keep them. It offers the part of a vector's surface the objects use, and
// holds no memory of its own while it has no points or only the two points at the origin every
// object starts with, so that the many finished objects of a drawing that keep no points pay
// for none.
class PointList
{
public:
    using PointF = platform::PointF;

    // Two points at the origin.
    PointList();
    PointList(const PointList &other);
    PointList(PointList &&other) noexcept;
    PointList &operator=(const PointList &other);
    PointList &operator=(PointList &&other) noexcept;
    ~PointList();

    size_t size() const { return m_block->size; }
    bool empty() const { return m_block->size == 0; }
    const PointF *data() const { return m_block->points(); }
    // Gives the list memory of its own first: the points may be written through it.
    PointF *data();
    const PointF &operator[](size_t index) const { return data()[index]; }
    PointF &operator[](size_t index) { return data()[index]; }
    const PointF *begin() const { return data(); }
    const PointF *end() const { return data() + size(); }
    operator std::span<const PointF>() const { return {data(), size()}; }

    // New points are at the origin.
    void resize(size_t count);
    // Releases the memory as well.
    void clear();
    void shrink_to_fit();
    void assign(const PointF *first, const PointF *last);
    template <class Iterator> void assign(Iterator first, Iterator last)
    {
        assign(static_cast<const PointF *>(std::to_address(first)), static_cast<const PointF *>(std::to_address(last)));
    }

private:
    // A count and a room, followed by the points. A block without room is one of the two shared
    // constant blocks: never written, never released.
    struct Block {
        uint32_t size;
        uint32_t capacity;
        PointF *points() { return reinterpret_cast<PointF *>(this + 1); }
        const PointF *points() const { return reinterpret_cast<const PointF *>(this + 1); }
    };
    static Block *EmptyBlock();
    static Block *OriginsBlock();
    bool owned() const { return m_block->capacity != 0; }
    void release();
    // Copies the points into memory of its own with room for `capacity` (at least their count).
    void reallocate(size_t capacity);

    Block *m_block;
};
