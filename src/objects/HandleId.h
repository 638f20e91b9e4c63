#pragma once

// The handle a drag holds (CDrawObject::SetHandle, GetCurrentHandle). The corner squares are
// numbered anticlockwise on screen from the top-left, and a line's two ends are corners 1 and 3. In
// reshape mode point i of the path is handle (i + 1) * 16, so corners and points never share a
// number.
namespace HandleId
{
inline constexpr int None = 0;
inline constexpr int TopLeft = 1;
inline constexpr int BottomLeft = 2;
inline constexpr int BottomRight = 3;
inline constexpr int TopRight = 4;
inline constexpr int LineStart = TopLeft;
inline constexpr int LineEnd = BottomRight;
inline constexpr int PointStep = 16;

constexpr bool IsCorner(int handle)
{
    return handle >= TopLeft && handle <= TopRight;
}
constexpr bool IsPoint(int handle)
{
    return handle >= PointStep;
}
constexpr int ForPoint(int index)
{
    return (index + 1) * PointStep;
}
constexpr int PointIndex(int handle)
{
    return handle / PointStep - 1;
}
} // namespace HandleId
