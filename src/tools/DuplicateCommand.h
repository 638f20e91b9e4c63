#pragma once

#include "platform/Geometry.h"

struct ToolContext;

// Duplicate: rounds of copies of the selection, each round one offset further from the objects it
// copies. The count and the offsets persist in the settings between runs; the offsets are kept in
// real-world inches so that they keep their size on the paper when the drawing scale changes.
namespace DuplicateCommand
{
inline constexpr int MinimumCount = 1;
inline constexpr int MaximumCount = 64;

struct Copies {
    int count = MinimumCount;
    platform::PointF offset; // drawing units, from each copy to the next
};

// The stored settings in drawing units at the current scale, the count held to its range (the
// store may hold any number).
Copies FromSettings();
// Keeps `copies` in the settings (offsets back in real-world inches); not yet written to the store.
void ToSettings(const Copies &copies);

// Real-world inches to drawing units at the current scale, and back.
float InchesToDrawing(float inches);
float DrawingToInches(float units);

// For k = 1 ... count, a copy of every selected object k offsets away on the current layer, with
// no handle current, so that it is moved rather than stretched. The copies of the last round
// become the selection; their sources and the earlier rounds stay unselected. One undo step when
// something was copied; false, with the drawing unchanged, for an empty selection or no current
// layer.
bool Duplicate(ToolContext &context, const Copies &copies);
} // namespace DuplicateCommand
