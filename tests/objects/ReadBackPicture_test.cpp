/*
 * Checks that an object written as a record and read back into a new object paints the same pixels
 * as before. Each case makes a finished object from the seeded generators, a simulated drag or
 * direct click calls, and several give it a 4-pixel pen. pictureOf paints the object on an 80 by
 * 80 white canvas, readBack round-trips it through CObjectFactory in memory, and differingPixels
 * counts the pixels that changed. A picture with nothing painted fails its case, since it would
 * match trivially.
 */
#include "ObjectMakers.h"
#include "TestBox.h"

#include "objects/Ellipse.h"
#include "objects/ObjectFactory.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "support/Canvas.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace
{

constexpr QRgb Paper = 0xFFFFFFFF;
constexpr ARGB Ink = 0xFF203060;
constexpr ARGB Fill = 0xFFF0E0C0;
const RectF Box(12, 14, 50, 40);

// The generated drawings' maker of the kind with type code `code`.
std::unique_ptr<CDrawObject> generated(int code, unsigned seed)
{
    // Finds the maker by code and seeds a fresh mt19937 each time, so the same code and seed give
    // the same object. An unknown code yields null, which the test's first assertion catches.
    for (const KindMaker &maker : KindMakers()) {
        if (maker.code == code) {
            std::mt19937 random(seed);
            return maker.make(Box, random);
        }
    }
    return nullptr;
}

template <class Kind> std::unique_ptr<CDrawObject> dragged(const Pen *pen, const Brush *brush)
{
    // Drags from Box's top-left corner to its bottom-right one.
    return DragOut<Kind>({Box.X, Box.Y}, {Box.GetRight(), Box.GetBottom()}, pen, brush);
}

// What a drawing file holds of the object (its framed record), read back into a new object.
std::unique_ptr<CDrawObject> readBack(const CDrawObject &object)
{
    QByteArray bytes;
    {
        // The writer lives in its own scope, so it is gone before the reader opens the same bytes.
        CFile out(&bytes);
        EXPECT_TRUE(CObjectFactory::WriteRecord(out, object));
    }
    const QByteArray &stored = bytes;
    CFile in(&stored);
    std::unique_ptr<CDrawObject> back;
    // back starts empty; the caller asserts that a record actually came back.
    EXPECT_TRUE(CObjectFactory::ReadRecord(in, back, false));
    return back;
}

QImage pictureOf(CDrawObject &object)
{
    QImage canvas = blankCanvas(80, 80, Paper);
    paintOnto(canvas, object);
    return canvas;
}

int differingPixels(const QImage &a, const QImage &b)
{
    // Walks a's size, so both pictures must share it, as the 80 by 80 canvases here do.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

class ReadBackPictureTest : public ::testing::Test
{
protected:
    ReadBackPictureTest()
    {
        // Dimension labels off and zoom 1, so each picture depends only on the object.
        settings().ShowDimensions = false;
        viewState().ZoomFactor = 1.0f;
    }

    ProcessState processState;
};

TEST_F(ReadBackPictureTest, ObjectsPaintAfterTheirRecordIsReadBackAsTheyDidBefore)
{
    // Thick pens of the default alignment, as the drawing attributes and the generators hand them
    // over: a closed outline would move from centred to inset if the object kept them so.
    const Pen thick(Ink, 4.0f);
    const Brush fill(Fill);
    struct Case {
        const char *label;
        std::function<std::unique_ptr<CDrawObject>()> make;
    };
    const Case cases[] = {
        {"generated polygon", [] { return generated(12, 3); }},
        {"generated closed curve", [] { return generated(14, 3); }},
        {"generated regular polygon", [] { return generated(13, 3); }},
        {"generated polygon studs", [] { return generated(21, 3); }},
        {"generated group of shapes", [] { return generated(25, 3); }},
        {"polygon finished at its first click: a segment",
         [&] {
             return DragOut<CPolygon>({Box.X, Box.Y}, {Box.GetRight(), Box.GetBottom()}, &thick, &fill);
         }},
        {"polygon clicked along one line",
         [&] {
             auto polygon = std::make_unique<CPolygon>(&thick, &fill);
             polygon->AddPoint({Box.X, Box.Y});
             polygon->AddVertex({Box.X + 20, Box.Y + 16});
             polygon->TrackPoint({Box.GetRight(), Box.GetBottom()});
             EXPECT_TRUE(polygon->FinishCreate(false));
             return polygon;
         }},
        {"ellipse drawn with the pen", [&] { return dragged<CEllipse>(&thick, &fill); }},
        {"box given the pen through SetPen",
         [&] {
             std::unique_ptr<CDrawObject> box = dragged<CRectangle>(nullptr, &fill);
             box->SetPen(&thick);
             return box;
         }},
        {"box without a pen given the line style",
         [&] {
             std::unique_ptr<CDrawObject> box = dragged<CRectangle>(nullptr, &fill);
             box->SetPenStyle(&thick);
             return box;
         }},
        {"polygon without a pen given a colour",
         [&] {
             auto polygon = std::make_unique<CPolygon>(nullptr, &fill);
             polygon->AddPoint({Box.X, Box.GetBottom()});
             polygon->AddVertex({Box.X + 20, Box.Y});
             polygon->TrackPoint({Box.GetRight(), Box.GetBottom()});
             EXPECT_TRUE(polygon->FinishCreate(false));
             polygon->SetPenColor(&thick, 0xFF7A3A10);
             return polygon;
         }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CDrawObject> object = c.make();
        ASSERT_TRUE(object && object->IsComplete()) << c.label;
        const QImage before = pictureOf(*object);
        // A blank picture would match any read-back one, so it counts as a failure rather than a
        // pass.
        if (before == blankCanvas(80, 80, Paper)) {
            ADD_FAILURE() << c.label << ": the object paints nothing";
            continue;
        }
        std::unique_ptr<CDrawObject> back = readBack(*object);
        ASSERT_TRUE(back) << c.label;
        // Zero differing pixels means the read-back object paints exactly as the original did.
        EXPECT_EQ(differingPixels(before, pictureOf(*back)), 0) << c.label;
    }
}

} // namespace
