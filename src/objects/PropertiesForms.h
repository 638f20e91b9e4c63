#pragma once
#include <QString>

#include <functional>

#include "platform/Geometry.h"
#include "platform/Path.h"

class CDrawObject;

// The names the forms show for layers come from whoever shows the properties: the document opens
// one of these over its store around ShowProperties. Without one the layer field stays empty.
class LayerNameScope
{
public:
    using Lookup = std::function<QString(int layer)>;
    explicit LayerNameScope(Lookup lookup);
    ~LayerNameScope();
    LayerNameScope(const LayerNameScope &) = delete;
    LayerNameScope &operator=(const LayerNameScope &) = delete;

    QString Name(int layer) const;

private:
    Lookup m_lookup;
    const LayerNameScope *m_outer;
};

// The two forms in which drawing objects show and apply the Object Properties dialog. Both take
// the name back on OK and apply measures and rotation only when the dialog reports that they
// were changed, through SetHandle, MoveHandle and Rotate, so that locked objects keep their
// geometry.

// Area of the polygon through the path's points as stored (curve control points included, no
// flattening), closed back to the first point, in square drawing pixels.
double PathArea(const platform::Path &path);

// Direction of the line from `from` to `to` in degrees, 0 up to (not including) 180: atan of
// dy/dx, plus 180 when negative. A line without length points along 0.
double LineDirection(platform::PointF from, platform::PointF to);

// Box-like objects: area, horizontal and vertical size of the bounds. A new size scales the shape
// about its top-left corner. allowTexture offers the "Texture" button when the object has a fill;
// a chosen texture becomes its brush, aligned to its bounds.
void ShowBoxProperties(CDrawObject &obj, const QString &typeText, bool allowTexture);

// How a line-like kind takes a new length in drawing pixels. The default is ApplyLineLength.
using LineLengthApplier = std::function<void(CDrawObject &obj, float lengthPixels)>;

// Line-like objects: direction and length of the line from the first to the last defining point.
void ShowLineProperties(CDrawObject &obj, const QString &typeText, const LineLengthApplier &applyLength = {});

// Moves the far end of a two-point line along the line's current direction (handle 3) so that
// the line gets the length; a line drawn right to left keeps its end on the left of its start.
void ApplyLineLength(CDrawObject &obj, float lengthPixels);
