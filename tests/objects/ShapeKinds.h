#pragma once

#include "ShapeTestSupport.h"

#include "objects/Arc.h"
#include "objects/ArcPie.h"
#include "objects/ArcTangent.h"
#include "objects/ClosedCurve.h"
#include "objects/Ellipse.h"
#include "objects/Freehand.h"
#include "objects/GeoPolygon.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"

#include <functional>
#include <ostream>

// Every kind of the box, arc and multi-point families, with a way to make an empty one and to
// create a finished one in the 100 x 60 box at (20, 30) without asking the user.
struct ShapeKind {
    const char *name;
    int type;
    bool fill;
    std::function<std::unique_ptr<CDrawObject>(const platform::Pen *, const platform::Brush *)> make;
};

inline void PrintTo(const ShapeKind &kind, std::ostream *os)
{
    *os << kind.name;
}

template <class Kind> std::unique_ptr<CDrawObject> makeKind(const platform::Pen *pen, const platform::Brush *brush)
{
    return std::make_unique<Kind>(pen, brush);
}

inline const std::vector<ShapeKind> &shapeKinds()
{
    static const std::vector<ShapeKind> kinds{
        {"Freehand", 8, false, makeKind<CFreehand>},       {"Rectangle", 9, true, makeKind<CRectangle>},
        {"Ellipse", 10, true, makeKind<CEllipse>},         {"RndRectangle", 11, true, makeKind<CRndRectangle>},
        {"Polygon", 12, true, makeKind<CPolygon>},         {"GeoPolygon", 13, true, makeKind<CGeoPolygon>},
        {"ClosedCurve", 14, true, makeKind<CClosedCurve>}, {"Arc", 15, false, makeKind<CArc>},
        {"ArcTangent", 16, true, makeKind<CArcTangent>},   {"ArcPie", 17, true, makeKind<CArcPie>},
    };
    return kinds;
}

// The kind's own creation gesture over the box (20, 30, 100, 60).
inline bool createInBox(CDrawObject &object)
{
    switch (object.GetType()) {
    case 8:
        object.AddPoint({20, 30});
        object.TrackPoint({70, 90});
        object.TrackPoint({120, 30});
        break;
    case 12:
    case 14:
        object.AddPoint({20, 90});
        object.AddVertex({70, 30});
        object.TrackPoint({120, 90});
        break;
    default:
        object.AddPoint({20, 30});
        object.TrackPoint({120, 90});
        break;
    }
    return object.FinishCreate(false);
}
