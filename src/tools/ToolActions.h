#pragma once

#include "platform/Geometry.h"

#include <memory>

class CDrawObject;
struct ToolContext;

// Steps the tools share.
namespace ToolActions
{
// Repaints the area an object covers now (its bounds, widened by its pen).
void Invalidate(ToolContext &context, const CDrawObject &object);
// The object being created: owned by the gesture and the selection's active object until it is
// finished or dropped.
void StartCreating(ToolContext &context, std::unique_ptr<CDrawObject> object);
// Deletes the object being created, if any, and repaints where it was.
void DropCreating(ToolContext &context);
// Appends `object` to the current layer's list and gives it the layer's number. Null, with the
// object deleted, when no layer is current.
CDrawObject *AddToCurrentLayer(ToolContext &context, std::unique_ptr<CDrawObject> object);
// Moves the finished object being created into the current layer; null when there is none.
CDrawObject *CommitCreating(ToolContext &context);
// `point` rounded to the grid, in drawing units (halves round up).
platform::PointF SnapToGrid(const ToolContext &context, platform::PointF point);
// Deselects every object and forgets the active one.
void DeselectAll(ToolContext &context);
} // namespace ToolActions
