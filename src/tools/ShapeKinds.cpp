/*
 * Maps a tool code to a new object that is not yet placed, built from the current attributes. The
 * helpers share the work: plain passes the current pen and fill, dimension swaps the fill for a
 * brush of the pen's colour and adds the text font, and withCaps applies the chosen start and end
 * caps. Only the measuring scale changes the attributes, by resizing their measuring pen, which is
 * why they are taken as non-const.
 */
#include "tools/ShapeKinds.h"

#include "document/DrawingAttributes.h"
#include "objects/AngleLine.h"
#include "objects/Arc.h"
#include "objects/ArcPie.h"
#include "objects/ArcTangent.h"
#include "objects/ClosedCurve.h"
#include "objects/Ellipse.h"
#include "objects/Freehand.h"
#include "objects/GeoPolygon.h"
#include "objects/HollowLine.h"
#include "objects/ImageLib.h"
#include "objects/Line.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "objects/Scale.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"
#include "tools/ToolCode.h"

namespace
{
template <class Kind> std::unique_ptr<CDrawObject> plain(const DrawingAttributes &a)
{
    return std::make_unique<Kind>(&a.CurrentPen, &a.CurrentFill);
}

// Dimension lines fill their arrow heads and label with the pen's colour.
template <class Kind> std::unique_ptr<CDrawObject> dimension(const DrawingAttributes &a)
{
    const platform::Brush penColour(a.CurrentPen.GetColor());
    return std::make_unique<Kind>(&a.CurrentPen, &penColour, &a.TextFont);
}

std::unique_ptr<CDrawObject> withCaps(std::unique_ptr<CDrawObject> object, const DrawingAttributes &a)
{
    // Line, angle line, free-hand and the three arcs pass through here; the closed shapes get no
    // caps.
    object->SetLineCaps(a.StartCapKind, a.EndCapKind);
    return object;
}
} // namespace

std::unique_ptr<CDrawObject> CreateShape(int code, DrawingAttributes &a, float zoom)
{
    using namespace ToolCode;
    switch (code) {
    case Line:
        // With DimensionCaps set, a line becomes its dimension kind, which also takes the text
        // font for its label.
        return withCaps(a.DimensionCaps ? dimension<CSpecialLine>(a) : plain<CLine>(a), a);
    case AngleLine:
        return withCaps(a.DimensionCaps ? dimension<CSpecialAngleLine>(a) : plain<CAngleLine>(a), a);
    case Freehand:
        return withCaps(plain<CFreehand>(a), a);
    case Arc:
        return withCaps(plain<CArc>(a), a);
    case ArcTangent:
        return withCaps(plain<CArcTangent>(a), a);
    case ArcPie:
        return withCaps(plain<CArcPie>(a), a);
    case RoundRectangle:
        return plain<CRndRectangle>(a);
    case Ellipse:
        return plain<CEllipse>(a);
    case RegularPolygon:
        return plain<CGeoPolygon>(a);
    case HollowLine:
        return plain<CHollowLine>(a);
    case LibraryImage:
        return plain<CImageLib>(a);
    case Polygon:
        return plain<CPolygon>(a);
    case ClosedCurve:
        return plain<CClosedCurve>(a);
    case Scale:
        // The measurement is drawn one screen pixel wide at any zoom.
        a.MeasuringPen.SetWidth(1.0f / zoom);
        return std::make_unique<CScale>(&a.MeasuringPen);
    case Rectangle:
        return plain<CRectangle>(a);
    default:
        // Any other code answers null, which StartAt reads as nothing to draw.
        return nullptr;
    }
}
