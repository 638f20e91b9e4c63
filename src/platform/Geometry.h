/*
 * Packed colour values and float point, size and rectangle types that follow GDI+ rules for edges,
 * emptiness, intersection and union. A rectangle is stored as an origin plus an extent, so its
 * right and bottom edges are sums computed on demand. Intersect and Union first find the four
 * edges and then rebuild the rectangle from them, which is why the result's extent is a float
 * difference of edges.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// Value types shared by the whole drawing layer. Drawing units are single-precision floats, as in
// the stored records, so every rounding that a file sees happens in float.
namespace platform
{

// 32-bit colour, alpha in the high byte.
using ARGB = uint32_t;

// Each channel is shifted into its byte of the 32-bit value; for example MakeARGB(0xFF, 0x12,
// 0x34, 0x56) gives 0xFF123456.
constexpr ARGB MakeARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}
// Each getter shifts its channel down and lets the 8-bit conversion drop the higher bytes, so
// GetRed(0xFF123456) is 0x12.
constexpr uint8_t GetAlpha(ARGB c)
{
    return uint8_t(c >> 24);
}
constexpr uint8_t GetRed(ARGB c)
{
    return uint8_t(c >> 16);
}
constexpr uint8_t GetGreen(ARGB c)
{
    return uint8_t(c >> 8);
}
constexpr uint8_t GetBlue(ARGB c)
{
    return uint8_t(c);
}

struct PointF {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr PointF() = default;
    constexpr PointF(float x, float y) : X(x), Y(y) {}

    constexpr PointF operator+(const PointF &o) const { return {X + o.X, Y + o.Y}; }
    constexpr PointF operator-(const PointF &o) const { return {X - o.X, Y - o.Y}; }
    // Exact float comparison: -0 equals +0, and a point holding NaN equals nothing, not even
    // itself.
    constexpr bool operator==(const PointF &o) const { return X == o.X && Y == o.Y; }
    constexpr bool Equals(const PointF &o) const { return *this == o; }
};

struct SizeF {
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr SizeF() = default;
    constexpr SizeF(float w, float h) : Width(w), Height(h) {}
    constexpr bool operator==(const SizeF &o) const { return Width == o.Width && Height == o.Height; }
};

// Nothing normalises the extent: a negative Width or Height is kept, and GetRight or GetBottom
// then lies before X or Y.
struct RectF {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr RectF() = default;
    constexpr RectF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
    constexpr RectF(const PointF &location, const SizeF &size)
        : X(location.X), Y(location.Y), Width(size.Width), Height(size.Height)
    {
    }

    constexpr float GetLeft() const { return X; }
    constexpr float GetTop() const { return Y; }
    constexpr float GetRight() const { return X + Width; }
    constexpr float GetBottom() const { return Y + Height; }
    constexpr PointF GetLocation() const { return {X, Y}; }
    constexpr SizeF GetSize() const { return {Width, Height}; }
    // The centre of (10, 20, 4, 6) is (12, 23).
    constexpr PointF GetCenter() const { return {X + Width / 2, Y + Height / 2}; }

    // A rectangle without area: GDI+ compares against the float epsilon, not against zero.
    constexpr bool IsEmptyArea() const { return Width <= 1.1920929e-7f || Height <= 1.1920929e-7f; }

    // Left and top edges belong to the rectangle, right and bottom edges do not.
    constexpr bool Contains(float x, float y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    constexpr bool Contains(const PointF &p) const { return Contains(p.X, p.Y); }
    // Unlike the point test, every edge is inclusive here, so a rectangle contains itself and any
    // rectangle sharing its edges from inside.
    constexpr bool Contains(const RectF &r) const
    {
        return X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom();
    }
    // Strict comparisons mean that rectangles which only share an edge do not intersect; (0, 0,
    // 10, 10) and (10, 0, 5, 5) fail because 10 < 10 is false.
    constexpr bool IntersectsWith(const RectF &r) const
    {
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() &&
               GetBottom() > r.GetTop();
    }

    // Each side moves outward by the amounts given, so the extent grows by twice each amount; (0,
    // 0, 10, 10) inflated by (2, 3) becomes (-2, -3, 14, 16). Negative amounts shrink the
    // rectangle.
    constexpr void Inflate(float dx, float dy)
    {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    constexpr void Offset(float dx, float dy)
    {
        X += dx;
        Y += dy;
    }
    constexpr bool Equals(const RectF &r) const
    {
        return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height;
    }
    constexpr bool operator==(const RectF &r) const { return Equals(r); }

    // False when the two do not overlap; *out is then the empty rectangle.
    static constexpr bool Intersect(RectF &out, const RectF &a, const RectF &b)
    {
        // For disjoint rectangles the right edge found lies left of the left edge. For example (0,
        // 0, 5, 5) and (8, 0, 5, 5) give l = 8 and r = 5, so the width is -3, IsEmptyArea holds
        // and the result is reset.
        const float l = std::max(a.GetLeft(), b.GetLeft());
        const float t = std::max(a.GetTop(), b.GetTop());
        const float r = std::min(a.GetRight(), b.GetRight());
        const float bt = std::min(a.GetBottom(), b.GetBottom());
        out = RectF(l, t, r - l, bt - t);
        if (out.IsEmptyArea()) {
            out = RectF();
            return false;
        }
        return true;
    }
    // The bounding box of both rectangles, not their combined area. Unlike Intersect, out keeps
    // the computed box even when false is returned for a box without area, such as two zero-height
    // lines on one row.
    static constexpr bool Union(RectF &out, const RectF &a, const RectF &b)
    {
        const float l = std::min(a.GetLeft(), b.GetLeft());
        const float t = std::min(a.GetTop(), b.GetTop());
        const float r = std::max(a.GetRight(), b.GetRight());
        const float bt = std::max(a.GetBottom(), b.GetBottom());
        out = RectF(l, t, r - l, bt - t);
        return !out.IsEmptyArea();
    }
};

} // namespace platform
