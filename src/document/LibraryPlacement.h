#pragma once

#include "platform/Geometry.h"

#include <memory>

class CDrawObject;
class CGroup;

// How library objects become objects of a drawing, of a thumbnail or of a contact sheet.
namespace LibraryPlacement
{
// A copy of `object` with its name, its members on `layer`, moved so that its bounds start at
// `target`'s corner and, unless `originalSize`, stretched so that they fill `target`.
std::unique_ptr<CDrawObject> CopyInto(const CGroup &object, const platform::RectF &target, bool originalSize,
                                      int layer = 0);
// The largest box of `bounds`' shape inside `square`, centred in it; `square` itself for bounds
// without area.
platform::RectF FitCentred(const platform::RectF &bounds, const platform::RectF &square);
} // namespace LibraryPlacement
