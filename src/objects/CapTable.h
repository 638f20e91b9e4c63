#pragma once

#include <memory>

namespace platform
{
class CustomLineCap;
class Pen;
} // namespace platform

// The shared line-end shapes. A cap kind is an index into one process-wide table of thirteen
// stroke-path caps (0 = no cap), built on first use and shared by every pen that carries one.
namespace CapTable
{

constexpr int KindCount = 13;

enum Kind : int {
    NoCap = 0,
    Triangle = 1,
    LargeTriangle = 2,
    Arrow = 3,
    LargeArrow = 4,
    Cross = 5,
    Line = 6,
    ForwardSlash = 7,
    BackwardSlash = 8,
    Circle = 9,
    SolidTriangle = 10,
    SolidLargeTriangle = 11,
    SolidCircle = 12,
};

// The cap of a kind, or null for kind 0 and for kinds outside the table.
std::shared_ptr<const platform::CustomLineCap> Cap(int kind);

// The kind a line shows under the arrow-head setting: outlined (true) turns the solid triangles
// and circle into their outlines, solid (false) the other way round; other kinds stay.
int KindForOutlineSetting(int kind, bool outlined);

} // namespace CapTable

// Gives the pen the line-end shapes of the two cap kinds. Kind 0, and a kind outside the table
// (which a damaged file may hold), leave that end flat; the kinds themselves stay with the object.
void ApplyCapKinds(platform::Pen &pen, int startKind, int endKind);
