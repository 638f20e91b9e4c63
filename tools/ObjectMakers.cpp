#include "ObjectMakers.h"

#include "objects/AngleLine.h"
#include "objects/Arc.h"
#include "objects/ArcPie.h"
#include "objects/ArcTangent.h"
#include "objects/ClosedCurve.h"
#include "objects/Ellipse.h"
#include "objects/Freehand.h"
#include "objects/GeoPolygon.h"
#include "objects/Line.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"

namespace
{
using platform::PointF;
using platform::RectF;

constexpr platform::ARGB Inks[] = {0xFF000000, 0xFF203060, 0xFF7A3A10, 0xFF305A30};
constexpr platform::ARGB Fills[] = {0xFFF0E0C0, 0xFFC8DCF0, 0xFFE0F0D0, 0xFFF4D0D0, 0xFFE8E8E8};

platform::Pen pickPen(std::mt19937 &random)
{
    const float widths[] = {1.0f, 1.5f, 2.0f, 3.0f};
    return platform::Pen(Inks[random() % std::size(Inks)], widths[random() % std::size(widths)]);
}

platform::Brush pickBrush(std::mt19937 &random)
{
    return platform::Brush(Fills[random() % std::size(Fills)]);
}

PointF at(const RectF &box, float u, float v)
{
    return {box.X + box.Width * u, box.Y + box.Height * v};
}

std::unique_ptr<CDrawObject> finish(std::unique_ptr<CDrawObject> object)
{
    return object->FinishCreate(false) ? std::move(object) : nullptr;
}

// Kinds drawn by dragging from one corner of the box to the other.
template <class Kind> std::unique_ptr<CDrawObject> dragged(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    const platform::Brush brush = pickBrush(random);
    auto object = std::make_unique<Kind>(&pen, &brush);
    object->AddPoint(at(box, 0, 0));
    object->TrackPoint(at(box, 1, 1));
    return finish(std::move(object));
}

// Lines with a cap kind at each end (kind 0 is the plain end).
template <class Kind> std::unique_ptr<CDrawObject> line(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    const platform::Brush text(0xFF000000);
    auto object = std::make_unique<Kind>(&pen, &text);
    const bool rising = random() % 2 != 0;
    object->AddPoint(at(box, 0, rising ? 1.0f : 0.5f));
    object->TrackPoint(at(box, 1, rising ? 0.0f : 0.5f));
    object->SetLineCaps(int(random() % 13), int(random() % 13));
    return finish(std::move(object));
}

// Kinds of several clicked vertices: a zig-zag across the box.
template <class Kind> std::unique_ptr<CDrawObject> clicked(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    const platform::Brush brush = pickBrush(random);
    auto object = std::make_unique<Kind>(&pen, &brush);
    object->AddPoint(at(box, 0, 1));
    object->AddVertex(at(box, 0.3f, 0));
    object->AddVertex(at(box, 0.7f, 0.8f));
    object->TrackPoint(at(box, 1, 0.1f));
    return finish(std::move(object));
}

std::unique_ptr<CDrawObject> freehand(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    auto object = std::make_unique<CFreehand>(&pen, nullptr);
    object->AddPoint(at(box, 0, 0.5f));
    for (int i = 1; i <= 12; ++i)
        object->TrackPoint(at(box, i / 12.0f, 0.5f + 0.45f * ((i % 4) - 1.5f) / 1.5f));
    return finish(std::move(object));
}
} // namespace

const std::vector<KindMaker> &KindMakers()
{
    static const std::vector<KindMaker> makers{
        {4, line<CLine>},
        {5, line<CAngleLine>},
        {6, line<CSpecialLine>},
        {7, line<CSpecialAngleLine>},
        {8, freehand},
        {9, dragged<CRectangle>},
        {10, dragged<CEllipse>},
        {11, dragged<CRndRectangle>},
        {12, clicked<CPolygon>},
        {13, dragged<CGeoPolygon>},
        {14, clicked<CClosedCurve>},
        {15, dragged<CArc>},
        {16, dragged<CArcTangent>},
        {17, dragged<CArcPie>},
    };
    return makers;
}
