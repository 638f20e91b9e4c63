/*
 * Fills the object factory's constructor table by pairing each kind with a type code. The code
 * must be the one the kind's GetType returns (22 for CImageLib, 4 for CLine), or Create discards
 * the object it makes. Codes 23, 24 and 26 get no entry, so readers refuse them.
 */
#include "objects/ObjectKinds.h"

#include "objects/AngleLine.h"
#include "objects/Arc.h"
#include "objects/ArcPie.h"
#include "objects/ArcTangent.h"
#include "objects/Blinds.h"
#include "objects/ClosedCurve.h"
#include "objects/Ellipse.h"
#include "objects/Freehand.h"
#include "objects/GeoPolygon.h"
#include "objects/Group.h"
#include "objects/HollowLine.h"
#include "objects/HollowWall.h"
#include "objects/ImageLib.h"
#include "objects/Line.h"
#include "objects/ObjectFactory.h"
#include "objects/Polygon.h"
#include "objects/PolygonBlinds.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"
#include "objects/Text.h"
#include "objects/TextVector.h"
#include "objects/Wall.h"

namespace
{
template <typename Kind> void add(int code)
{
    // Register's result is ignored: a code Classify does not accept as an object kind simply stays
    // unregistered. Each call makes a default-constructed object, which the reader then fills
    // through Load.
    CObjectFactory::Register(code, [] { return std::make_unique<Kind>(); });
}
} // namespace

void RegisterObjectKinds()
{
    // A kind that is not listed here is refused by the readers like a code that belongs to no
    // kind, rather than misread.
    add<CText>(2);
    add<CTextVector>(3);
    add<CLine>(4);
    add<CAngleLine>(5);
    add<CSpecialLine>(6);
    add<CSpecialAngleLine>(7);
    add<CFreehand>(8);
    add<CRectangle>(9);
    add<CEllipse>(10);
    add<CRndRectangle>(11);
    add<CPolygon>(12);
    add<CGeoPolygon>(13);
    add<CClosedCurve>(14);
    add<CArc>(15);
    add<CArcTangent>(16);
    add<CArcPie>(17);
    add<CWall>(18);
    add<CHollowLine>(19);
    add<CBlinds>(20);
    add<CPolygonBlinds>(21);
    add<CImageLib>(22);
    add<CGroup>(25);
    add<CHollowWall>(27);
}
