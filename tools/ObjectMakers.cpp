/*
 * Makes one finished drawing object of each stored kind inside a given box by replaying the points
 * a mouse gesture would give: AddPoint at the start, AddVertex for any middle clicks, TrackPoint
 * to the end, then FinishCreate. Colours, widths, cap kinds, fonts and words come from the
 * caller's mt19937, so a fixed seed gives the same objects each run. KindMakers pairs each kind
 * code with its maker in a table built once. Makers that go through FinishCreate or Place return
 * null when the object refuses. Both studs makers change the global stud settings only while they
 * draw.
 */
#include "ObjectMakers.h"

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
#include "objects/Polygon.h"
#include "objects/PolygonBlinds.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"
#include "objects/StudSettings.h"
#include "objects/Text.h"
#include "objects/TextVector.h"
#include "objects/Wall.h"

#include <QImage>
#include <QPainter>

namespace
{
using platform::PointF;
using platform::RectF;

// Inks colour pens and text; Fills colour brushes.
constexpr platform::ARGB Inks[] = {0xFF000000, 0xFF203060, 0xFF7A3A10, 0xFF305A30};
constexpr platform::ARGB Fills[] = {0xFFF0E0C0, 0xFFC8DCF0, 0xFFE0F0D0, 0xFFF4D0D0, 0xFFE8E8E8};

// An index is taken as random() modulo the array size, so random() returning 10 gives Inks[10 % 4
// = 2].
platform::Pen pickPen(std::mt19937 &random)
{
    const float widths[] = {1.0f, 1.5f, 2.0f, 3.0f};
    return platform::Pen(Inks[random() % std::size(Inks)], widths[random() % std::size(widths)]);
}

platform::Brush pickBrush(std::mt19937 &random)
{
    return platform::Brush(Fills[random() % std::size(Fills)]);
}

// Maps fractions of the box to a drawing point: with X 50 and Width 130, u 0.3 gives x 89; u and v
// of 0 and 1 are the box's corners.
PointF at(const RectF &box, float u, float v)
{
    return {box.X + box.Width * u, box.Y + box.Height * v};
}

// A refused object is destroyed with its unique_ptr and null is returned; the object must not be
// null.
std::unique_ptr<CDrawObject> finish(std::unique_ptr<CDrawObject> object)
{
    return object->FinishCreate(false) ? std::move(object) : nullptr;
}

// Kinds drawn by dragging from one corner of the box to the other.
template <class Kind> std::unique_ptr<CDrawObject> dragged(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    const platform::Brush brush = pickBrush(random);
    // DragOut receives the addresses of these locals, which live until it returns.
    return DragOut<Kind>(at(box, 0, 0), at(box, 1, 1), &pen, &brush);
}

// Lines with a cap kind at each end (kind 0 is the plain end).
template <class Kind> std::unique_ptr<CDrawObject> line(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    // A fixed brush for the line's text, not drawn from the palette.
    const platform::Brush text(0xFF000000);
    auto object = std::make_unique<Kind>(&pen, &text);
    // Rising lines run from the bottom left corner to the top right one; the others run straight
    // across the middle.
    const bool rising = random() % 2 != 0;
    object->AddPoint(at(box, 0, rising ? 1.0f : 0.5f));
    object->TrackPoint(at(box, 1, rising ? 0.0f : 0.5f));
    // Each end takes a cap kind from 0 to 12.
    object->SetLineCaps(int(random() % 13), int(random() % 13));
    return finish(std::move(object));
}

// Kinds of several clicked vertices: a zig-zag across the box.
template <class Kind> std::unique_ptr<CDrawObject> clicked(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    const platform::Brush brush = pickBrush(random);
    auto object = std::make_unique<Kind>(&pen, &brush);
    // Starts at the bottom left, rises to the top, falls to 80% of the height and ends near the
    // top right.
    object->AddPoint(at(box, 0, 1));
    object->AddVertex(at(box, 0.3f, 0));
    object->AddVertex(at(box, 0.7f, 0.8f));
    object->TrackPoint(at(box, 1, 0.1f));
    return finish(std::move(object));
}

std::unique_ptr<CDrawObject> freehand(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen = pickPen(random);
    // Freehand strokes take a pen and no brush.
    auto object = std::make_unique<CFreehand>(&pen, nullptr);
    object->AddPoint(at(box, 0, 0.5f));
    // Twelve tracked points make a sawtooth: i = 1, 2, 3, 4 give y fractions 0.35, 0.65, 0.95 and
    // 0.05, since (i % 4) - 1.5 runs -0.5, 0.5, 1.5, -1.5.
    for (int i = 1; i <= 12; ++i)
        object->TrackPoint(at(box, i / 12.0f, 0.5f + 0.45f * ((i % 4) - 1.5f) / 1.5f));
    return finish(std::move(object));
}
template <class Kind> std::unique_ptr<CDrawObject> text(const RectF &box, std::mt19937 &random)
{
    static const char *const words[] = {"Kitchen", "Hall", "Bath", "Living room", "Study", "Porch"};
    const platform::Brush ink(Inks[random() % std::size(Inks)]);
    // Sizes are 12, 14 or 16 points.
    const platform::Font font(QStringLiteral("Arial"), 12.0f + float(random() % 3) * 2.0f);
    auto object = std::make_unique<Kind>(nullptr, &ink, &font, int(random() % 3), false);
    object->AddPoint(at(box, 0, 0));
    object->TrackPoint(at(box, 1, 1));
    // Short-circuiting means the word is drawn from random only when FinishCreate succeeds, so a
    // refusal changes how many numbers are taken from the sequence.
    if (!object->FinishCreate(false) ||
        !object->FinishCreateText(QString::fromUtf8(words[random() % std::size(words)])))
        return nullptr;
    return object;
}

// Walls run through the middle of the box; the two wall kinds take a font for their dimension.
template <class Kind> std::unique_ptr<CDrawObject> wall(const RectF &box, std::mt19937 &random)
{
    const platform::Pen pen(Inks[random() % std::size(Inks)], 1.0f);
    const platform::Brush brush = pickBrush(random);
    const platform::Font font(QStringLiteral("Arial"), 9.0f);
    std::unique_ptr<Kind> object;
    // CHollowLine is built from a pen and a brush only; the other wall kinds also take the
    // dimension font, a number from 0 to 3 and a flag.
    if constexpr (std::is_same_v<Kind, CHollowLine>)
        object = std::make_unique<Kind>(&pen, &brush);
    else
        object = std::make_unique<Kind>(&pen, &brush, &font, int(random() % 4), random() % 2 != 0);
    // Walls run either horizontally or vertically through the box's centre.
    const bool across = random() % 2 != 0;
    object->AddPoint(at(box, across ? 0.0f : 0.5f, across ? 0.5f : 0.0f));
    object->TrackPoint(at(box, across ? 1.0f : 0.5f, across ? 0.5f : 1.0f));
    return finish(std::move(object));
}

// Studs take the stud settings of the moment: the box kind in units of the drawing scale, the
// polygon kind in drawing pixels.
template <class Kind> std::unique_ptr<CDrawObject> studs(const RectF &box, std::mt19937 &random)
{
    // The global settings are saved here and restored once the object is made, so later makers and
    // callers see them unchanged.
    const StudSettings kept = studSettings();
    const int design = int(random() % 4);
    if constexpr (std::is_same_v<Kind, CPolygonBlinds>)
        studSettings() = {design, 4, 4, 10};
    else
        studSettings() = {design, 400, 400, 1000};
    std::unique_ptr<CDrawObject> object =
        std::is_same_v<Kind, CPolygonBlinds> ? clicked<Kind>(box, random) : dragged<Kind>(box, random);
    studSettings() = kept;
    return object;
}

// A small picture with a gradient, a frame and a diagonal, shared by every placed copy.
std::shared_ptr<const platform::Image> samplePicture()
{
    // Built on first use only; every later call returns the same shared image.
    static const std::shared_ptr<const platform::Image> picture = [] {
        // Per-pixel values stay within 0 to 255: over the 48 by 32 pixels red rises from 60 to
        // 248, green from 120 to 213 and blue falls from 200 to 106.
        QImage image(48, 32, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(60 + x * 4, 120 + y * 3, 200 - x * 2));
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
        painter.drawLine(0, 0, image.width() - 1, image.height() - 1);
        // Painting is ended before the image is converted.
        painter.end();
        return std::shared_ptr<const platform::Image>(platform::Image::FromQImage(image));
    }();
    return picture;
}

std::unique_ptr<CDrawObject> picture(const RectF &box, std::mt19937 &)
{
    auto object = std::make_unique<CImageLib>();
    // The box sets where the picture is placed; null when Place refuses.
    return object->Place(samplePicture(), box) ? std::move(object) : nullptr;
}

// A table with two chairs: a group of three boxes, one of them itself a group of two.
std::unique_ptr<CDrawObject> group(const RectF &box, std::mt19937 &random)
{
    // For a box of 130 by 80 the table is 65 wide, starts 32.5 in and is 48 high; each chair is 39
    // by 24, with its top 56 down.
    const RectF table(box.X + box.Width * 0.25f, box.Y, box.Width * 0.5f, box.Height * 0.6f);
    const RectF left(box.X, box.Y + box.Height * 0.7f, box.Width * 0.3f, box.Height * 0.3f);
    const RectF right(box.X + box.Width * 0.7f, left.Y, left.Width, left.Height);
    CGroup::MemberList chairs;
    chairs.push_back(dragged<CEllipse>(left, random));
    chairs.push_back(dragged<CEllipse>(right, random));
    auto seats = std::make_unique<CGroup>();
    // The two chairs form the inner group.
    seats->SetMembers(chairs);
    CGroup::MemberList members;
    members.push_back(dragged<CRndRectangle>(table, random));
    members.push_back(std::move(seats));
    auto object = std::make_unique<CGroup>();
    object->SetMembers(members);
    // The group is returned without FinishCreate or a completeness check.
    return object;
}
} // namespace

const std::vector<KindMaker> &KindMakers()
{
    // Table order is the cell order in which the shapes sample lays the kinds out.
    static const std::vector<KindMaker> makers{
        {2, text<CText>},
        {3, text<CTextVector>},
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
        {18, wall<CWall>},
        {19, wall<CHollowLine>},
        {20, studs<CBlinds>},
        {21, studs<CPolygonBlinds>},
        {22, picture},
        {25, group},
        {27, wall<CHollowWall>},
    };
    return makers;
}
