#pragma once

#include <memory>

class CDrawObject;
struct DrawingAttributes;

// The object a creating tool starts at its press, made from copies of the drawing attributes
// (with the line tools' caps, and dimension lines when the dimension caps are chosen). Null for a
// code that creates nothing.
std::unique_ptr<CDrawObject> CreateShape(int code, DrawingAttributes &attributes, float zoom);
