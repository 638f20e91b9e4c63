#pragma once

// The second argument of CDrawObject::Draw. The views paint Full; WithoutLabels leaves out the
// length labels of placed dimension lines, and every other kind paints the same in both.
namespace DrawMode
{
inline constexpr int WithoutLabels = 0;
inline constexpr int Full = 1;
} // namespace DrawMode
