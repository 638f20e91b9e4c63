/*
 * Tests how CImageLib loads picture files, places them into a dragged box, paints them, and keeps
 * them on their four corners through turns, flips, moves and resizes. The fixture writes pictures
 * and raw files into a temporary folder. It replaces the static file chooser and library opener,
 * so placing answers the file dialog with m_chosen and records any library path instead of opening
 * it. Paints go onto a grey canvas, and the tests check single pixels for red, blue or background.
 * One metafile is built by hand so that its red left half can be found in the box where it is
 * played.
 */
#include "RecordBytes.h"
#include "ShapeTestSupport.h"
#include "support/Listed.h"

#include "core/StringTable.h"
#include "objects/ImageLib.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "support/Canvas.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace platform;

namespace
{

constexpr QRgb Background = 0xFF7F7F7F;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// Pictures on disk and the placing tool's questions answered without a dialog.
class ImageLibTest : public ShapeTest
{
protected:
    ImageLibTest()
    {
        // These hooks are static, so every test in the process shares them. The lambdas capture
        // this and read the fixture's members at call time.
        CImageLib::SetFileChooser([this] { return m_chosen; });
        CImageLib::SetLibraryOpener([this](const QString &path, const platform::RectF &) { m_openedLibrary = path; });
    }
    ~ImageLibTest() override
    {
        // Clearing the hooks stops them from calling into a destroyed fixture after this test
        // ends.
        CImageLib::SetFileChooser({});
        CImageLib::SetLibraryOpener({});
    }

    // A picture split into two colours: left and right halves, or top and bottom halves.
    QString picture(const char *name, int w, int h, bool splitLeftRight = true)
    {
        // Left-and-right split: x < w / 2 is red, so in a 40-wide picture columns 0 to 19 are red
        // and columns 20 to 39 are blue.
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, (splitLeftRight ? x < w / 2 : y < h / 2) ? Red : Blue);
        // The file extension chooses the format that Save writes.
        const QString path = m_dir.filePath(QLatin1String(name));
        // Qt reads GIF but does not write it; the program's own writer does.
        EXPECT_TRUE(Image::FromQImage(image)->Save(path));
        return path;
    }

    // Writes raw bytes, which may be no picture at all, under the given name so the loaders can be
    // fed files they must refuse.
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Drags the box and chooses the file in the tool's dialog.
    bool place(CImageLib &image, const QString &path, RectF box)
    {
        // The chooser lambda returns m_chosen when the drag finishes, so it must be set before the
        // drag.
        m_chosen = path;
        return drag(image, {box.X, box.Y}, {box.X + box.Width, box.Y + box.Height}, true);
    }

    // Every pixel outside the painted object keeps the Background colour, which the checks compare
    // against.
    QImage paint(CDrawObject &object, int w = 500, int h = 200)
    {
        QImage canvas = blankCanvas(w, h, Background);
        paintOnto(canvas, object);
        return canvas;
    }

    QTemporaryDir m_dir;
    QString m_chosen;
    QString m_openedLibrary;
};

TEST_F(ImageLibTest, APictureLoadedWithoutABoxSitsOnItsOwnPixels)
{
    CImageLib image;
    // Loading a file without a box completes the object with no points dragged.
    ASSERT_TRUE(image.LoadPicture(picture("split.png", 20, 10)));
    EXPECT_TRUE(image.IsComplete());
    EXPECT_EQ(image.GetPointCount(), 0);
    const std::span<const PointF> corners = image.GetPath().Points();
    ASSERT_EQ(corners.size(), 4u);
    // The corners sit on the centres of the first and last pixels. A 20 x 10 picture runs from 0
    // to 19 and from 0 to 9, not to 20 and 10.
    expectPoint(corners[0], {0, 0}, 0.0f);
    expectPoint(corners[1], {19, 0}, 0.0f);
    expectPoint(corners[2], {19, 9}, 0.0f);
    expectRect(image.GetBounds(), {0, 0, 19, 9}, 0.0f);

    const QImage canvas = paint(image);
    EXPECT_EQ(canvas.pixel(0, 0), Red);
    EXPECT_EQ(canvas.pixel(19, 9), Blue);
    // (20, 10) is one pixel past the last corner, so nothing is drawn there.
    EXPECT_EQ(canvas.pixel(20, 10), Background);
}

TEST_F(ImageLibTest, FilesThatYieldNoPictureAreRefused)
{
    // Cases: bytes that are not a picture, an empty file, and a path that does not exist.
    const QString cases[] = {
        file("garbage.png", QByteArray("not a picture at all")),
        file("empty.bmp", QByteArray()),
        m_dir.filePath(QStringLiteral("missing.png")),
    };
    for (const QString &path : cases) {
        CImageLib image;
        EXPECT_FALSE(image.LoadPicture(path)) << path.toStdString();
        EXPECT_FALSE(image.IsComplete());
        // The recorder is cleared so that each path must show the invalid-image message for
        // itself.
        recorder.clear();
        EXPECT_EQ(CImageLib::ImportPicture(path), nullptr);
        EXPECT_TRUE(recorder.shown(IDS_INVALID_IMAGE));
    }
    // GIF is checked here because Qt cannot write it; the picture helper saves it with the
    // program's own writer.
    EXPECT_NE(CImageLib::ImportPicture(picture("good.gif", 4, 4)), nullptr);
}

TEST_F(ImageLibTest, APicturePlacedIntoAWiderBoxIsStretched)
{
    // 200 x 100 into 400 x 100: the red half now ends near x = 200.
    CImageLib image;
    // Each source pixel becomes two canvas pixels across. Red columns 0 to 99 cover about 0 to
    // 200, so 190 is red and 215 is blue.
    ASSERT_TRUE(place(image, picture("wide.png", 200, 100), {0, 0, 400, 100}));
    EXPECT_EQ(image.GetPointCount(), 0);
    const QImage canvas = paint(image);
    EXPECT_EQ(canvas.pixel(10, 50), Red);
    EXPECT_EQ(canvas.pixel(190, 50), Red);
    EXPECT_EQ(canvas.pixel(215, 50), Blue);
    EXPECT_EQ(canvas.pixel(395, 50), Blue);
    EXPECT_EQ(canvas.pixel(420, 50), Background);
    EXPECT_EQ(canvas.pixel(200, 110), Background);
}

TEST_F(ImageLibTest, EveryPictureFormatCanBePlaced)
{
    // Every extension is written through Image::Save and then read back by placing it, so both
    // directions are covered for each format.
    const char *names[] = {"p.bmp", "p.gif", "p.jpg", "p.jpeg", "p.tif", "p.tiff", "p.png"};
    for (const char *name : names) {
        CImageLib image;
        ASSERT_TRUE(place(image, picture(name, 40, 20), {10, 10, 80, 40})) << name;
        ASSERT_NE(image.GetImage(), nullptr) << name;
        EXPECT_FALSE(image.GetImage()->IsMetafile()) << name;
        const QImage canvas = paint(image);
        // JPEG is lossy: the halves only need to stay clearly red and clearly blue.
        const QRgb left = canvas.pixel(30, 30);
        const QRgb right = canvas.pixel(70, 30);
        EXPECT_TRUE(qRed(left) > 200 && qBlue(left) < 60) << name;
        EXPECT_TRUE(qBlue(right) > 200 && qRed(right) < 60) << name;
        EXPECT_EQ(canvas.pixel(5, 5), Background) << name;
    }
}

TEST_F(ImageLibTest, TheToolRoutesOrRefusesWhatIsChosen)
{
    struct Case {
        const char *name;
        QString chosen;
        int message; // string id, 0 for none, -1 for a text of its own
        bool library;
    };
    // Each case puts a file name into the dialog. None of them completes the picture. Library
    // names go to the opener, and other files either show a message or nothing.
    const Case cases[] = {
        {"cancelled", QString(), 0, false},
        {"library", file("doors.vlb", QByteArray("x")), 0, true},
        {"legacy library", file("old.IWL", QByteArray("x")), 0, true},
        {"other file", file("notes.txt", QByteArray("x")), 0, false},
        {"unreadable picture", file("broken.png", QByteArray("broken")), IDS_INVALID_IMAGE, false},
        {"metafile of the older kind", file("clip.wmf", QByteArray::fromHex("d7cdc69a000000000000")), -1, false},
    };
    for (const Case &c : cases) {
        recorder.clear();
        m_openedLibrary.clear();
        CImageLib image;
        // Placing always fails here, including when the file went to the library opener.
        EXPECT_FALSE(place(image, c.chosen, {10, 10, 80, 40})) << c.name;
        EXPECT_FALSE(image.IsComplete()) << c.name;
        EXPECT_EQ(image.GetImage(), nullptr) << c.name;
        EXPECT_EQ(m_openedLibrary, c.library ? c.chosen : QString()) << c.name;
        // A positive id must be among the shown messages. Otherwise, -1 expects exactly one
        // message and 0 expects none.
        if (c.message > 0)
            EXPECT_TRUE(recorder.shown(c.message)) << c.name;
        else
            EXPECT_EQ(recorder.messages().size(), c.message < 0 ? 1u : 0u) << c.name;
    }
}

TEST_F(ImageLibTest, AnEmptyBoxAsksForADrag)
{
    CImageLib image;
    m_chosen = picture("any.png", 4, 4);
    // Far enough from the origin that the box's 1e-6 width rounds away.
    EXPECT_FALSE(drag(image, {100, 10}, {100, 50}, true));
    EXPECT_TRUE(recorder.shown(IDS_DRAG_PASTE_SIZE));
    EXPECT_FALSE(image.IsComplete());
}

TEST_F(ImageLibTest, AMetafileIsPlacedAsAMetafile)
{
    const std::vector<uint8_t> emf = minimalEmf();
    CImageLib placed;
    // The metafile is written to a .emf file byte for byte.
    const QByteArray bytes(reinterpret_cast<const char *>(emf.data()), qsizetype(emf.size()));
    ASSERT_TRUE(place(placed, file("logo.emf", bytes), {10, 10, 80, 40}));
    ASSERT_NE(placed.GetImage(), nullptr);
    EXPECT_TRUE(placed.GetImage()->IsMetafile());
    // The placed image must hold the metafile bytes unchanged, not a picture converted from them.
    EXPECT_EQ(placed.GetImage()->EmfBits(), emf);
    paint(placed);
}

// A one-inch metafile whose left half is a red rectangle.
std::vector<uint8_t> redLeftHalfEmf()
{
    RecordBytes records;
    records.u32(39).u32(24).u32(1).u32(0).u32(0x000000FF).u32(0); // solid brush, COLORREF red
    records.u32(37).u32(12).u32(1);                               // select it
    records.u32(37).u32(12).u32(0x80000008);                      // the stock null pen
    records.u32(43).u32(24).i32(0).i32(0).i32(41).i32(82);        // rectangle over the left half
    records.u32(14).u32(20).u32(0).u32(16).u32(20);               // end of file
    // The header's total size must include the 88 header bytes plus all records, so it is computed
    // after the records are built.
    const quint32 total = 88 + quint32(records.data().size());
    RecordBytes b;
    b.u32(1).u32(88).i32(0).i32(0).i32(81).i32(81).i32(0).i32(0).i32(2540).i32(2540);
    b.u32(0x464D4520).u32(0x10000).u32(total).u32(6).u16(2).u16(0).u32(0).u32(0).u32(0);
    b.i32(1024).i32(768).i32(320).i32(240); // 3.2 device pixels per millimetre
    b.bytes(records.data());
    const QByteArray &d = b.data();
    return std::vector<uint8_t>(d.begin(), d.end());
}

TEST_F(ImageLibTest, AMetafileIsPlayedIntoItsBox)
{
    const std::vector<uint8_t> emf = redLeftHalfEmf();
    CImageLib placed;
    ASSERT_TRUE(place(placed,
                      file("half.emf", QByteArray(reinterpret_cast<const char *>(emf.data()), qsizetype(emf.size()))),
                      {0, 0, 200, 100}));
    // The box is 200 x 100 and the red half covers about x 0 to 100, so 40 and 90 are red, 160 is
    // background inside the box, and 250 is outside it.
    const QImage canvas = paint(placed);
    EXPECT_EQ(canvas.pixel(40, 50), Red);
    EXPECT_EQ(canvas.pixel(90, 90), Red);
    EXPECT_EQ(canvas.pixel(160, 50), Background);
    EXPECT_EQ(canvas.pixel(250, 50), Background);

    // Mirrored, the red half is on the right.
    placed.Flip(-1, 1, nullptr);
    const QImage flipped = paint(placed);
    EXPECT_EQ(flipped.pixel(40, 50), Background);
    EXPECT_EQ(flipped.pixel(160, 50), Red);
}

TEST_F(ImageLibTest, APictureWithoutAFileIsFittedIntoItsBox)
{
    // The bitmap comes from memory and not from a file, so Place takes the image and the box
    // directly.
    std::shared_ptr<const Image> bitmap = Image::FromQImage([] {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Red);
        return image;
    }());
    CImageLib image;
    ASSERT_TRUE(image.Place(bitmap, {20, 20, 50, 30}));
    EXPECT_TRUE(image.IsComplete());
    EXPECT_EQ(image.GetImage(), bitmap.get());
    expectRect(image.GetBounds(), {20, 20, 50, 30}, 0.0f);
    EXPECT_EQ(paint(image).pixel(60, 40), Red);

    CImageLib none;
    // A null image fails, and so does a box with zero width. Neither call completes the object.
    EXPECT_FALSE(none.Place(nullptr, {20, 20, 50, 30}));
    EXPECT_FALSE(none.Place(bitmap, {200, 20, 0, 30}));
    EXPECT_FALSE(none.IsComplete());
}

// One change applied to a freshly placed picture, with a point where each colour must show
// afterwards.
struct TurnCase {
    const char *name;
    std::function<void(CImageLib &)> apply;
    QPoint red;  // where the red half of the picture ends up
    QPoint blue; // and the blue half
};

TEST_F(ImageLibTest, ThePictureFollowsItsCorners)
{
    // 40 x 20 at (100, 50): red on top, blue below; or red left, blue right.
    const TurnCase cases[] = {
        {"as placed", [](CImageLib &) {}, {120, 55}, {120, 65}},
        {"rotated by 90", [](CImageLib &i) { i.Rotate(90, nullptr); }, {125, 60}, {115, 60}},
        {"flipped vertically", [](CImageLib &i) { i.Flip(1, -1, nullptr); }, {120, 65}, {120, 55}},
        {"moved",
         [](CImageLib &i) {
             // A move by (50, 20) shifts the red point from (120, 55) to (170, 75).
             i.MoveHandle({50, 20}, nullptr, false);
         },
         {170, 75},
         {170, 85}},
        {"resized by the bottom-right corner",
         [](CImageLib &i) {
             // Handle 3 is the bottom-right corner. Dragging it by (40, 20) makes the box 80 x 40,
             // so red covers y 50 to 70 and blue covers y 70 to 90.
             i.SetHandle(3);
             i.MoveHandle({40, 20}, nullptr, false);
         },
         {140, 65},
         {140, 85}},
    };
    // Split top and bottom: red rows 0 to 9 land at y 50 to 60 and blue at y 60 to 70 in the 40 x
    // 20 box.
    const QString path = picture("rows.png", 40, 20, false);
    for (const TurnCase &c : cases) {
        CImageLib image;
        ASSERT_TRUE(place(image, path, {100, 50, 40, 20}));
        c.apply(image);
        const QImage canvas = paint(image);
        EXPECT_EQ(canvas.pixel(c.red), Red) << c.name;
        EXPECT_EQ(canvas.pixel(c.blue), Blue) << c.name;
        EXPECT_EQ(canvas.pixel(90, 40), Background) << c.name;
    }
}

TEST_F(ImageLibTest, AZoomedViewShowsThePictureOnItsCorners)
{
    // The view draws through a world transform of its own (zoom and scroll): the corner map must
    // act in drawing coordinates, before it.
    CImageLib image;
    ASSERT_TRUE(place(image, picture("zoom.png", 40, 20, false), {100, 50, 40, 20}));
    // After the turn, red sits right of the centre (120, 60) and blue sits left of it.
    image.Rotate(90, nullptr);
    QImage canvas(400, 300, QImage::Format_ARGB32);
    canvas.fill(Background);
    Graphics g(&canvas);
    // The scale is appended after the translate, so a drawing point p lands at (p - (50, 20)) * 2
    // on the canvas.
    g.TranslateTransform(-50, -20);
    g.ScaleTransform(2, 2, MatrixOrderAppend);
    image.Draw(&g, DrawMode::WithoutLabels);
    // Drawing (125, 60) is red and (115, 60) blue, as unzoomed; on the canvas both are doubled.
    EXPECT_EQ(canvas.pixel((125 - 50) * 2, (60 - 20) * 2), Red);
    EXPECT_EQ(canvas.pixel((115 - 50) * 2, (60 - 20) * 2), Blue);
    EXPECT_EQ(canvas.pixel((100 - 50) * 2, (45 - 20) * 2), Background);
}

TEST_F(ImageLibTest, FlippingMirrorsTheCornerMap)
{
    CImageLib image;
    ASSERT_TRUE(place(image, picture("cols.png", 40, 20), {100, 50, 40, 20}));
    Matrix map;
    // Element 0 is the x scale of the map from pixel to drawing coordinates. Its sign shows
    // whether the picture is mirrored.
    ASSERT_TRUE(image.CornerMap(map));
    EXPECT_GT(map.Elements()[0], 0.0f);
    image.Flip(-1, 1, nullptr);
    ASSERT_TRUE(image.CornerMap(map));
    EXPECT_LT(map.Elements()[0], 0.0f);
    // Before the flip, pixel (0, 0) maps to the box's top-left corner (100, 50). After the flip it
    // maps to the right edge at x = 140.
    expectPoint(map.Map({0, 0}), {140, 50}, 0.01f, "pixel (0, 0) now on the right");
    const QImage canvas = paint(image);
    EXPECT_EQ(canvas.pixel(105, 60), Blue);
    EXPECT_EQ(canvas.pixel(135, 60), Red);
}

TEST_F(ImageLibTest, HitsInsideTheTurnedPictureOnly)
{
    CImageLib image;
    ASSERT_TRUE(place(image, picture("hit.png", 40, 20), {100, 50, 40, 20}));
    // Before the turn, the box is x 100 to 140 by y 50 to 70.
    EXPECT_TRUE(image.HitTest({101, 51}, 0));
    image.Rotate(90, nullptr);
    EXPECT_FALSE(image.HitTest({101, 51}, 0)) << "the corner turned away";
    // After a quarter turn about (120, 60) the box is x 110 to 130 by y 40 to 80, so (120, 45) is
    // inside and (101, 51) is not.
    EXPECT_TRUE(image.HitTest({120, 45}, 0));
    EXPECT_EQ(image.ObjectAt({120, 45}), &image);
    image.SetVisible(false);
    // A hidden picture is not hit, even at its centre.
    EXPECT_FALSE(image.HitTest({120, 60}, 0));
}

TEST_F(ImageLibTest, ACopySharesThePictureAndKeepsItsPlace)
{
    CImageLib image;
    ASSERT_TRUE(place(image, picture("copy.png", 40, 20), {100, 50, 40, 20}));
    image.Rotate(30, nullptr);
    image.SetLocked(true);
    image.Select(true);
    // The clone must keep the turned corners, the angle, the locked and selected states, and a
    // pointer to the same image as the original.
    std::unique_ptr<CDrawObject> copy = image.Clone();
    auto &copied = dynamic_cast<CImageLib &>(*copy);
    EXPECT_EQ(copied.GetImage(), image.GetImage());
    EXPECT_EQ(Listed(copied.GetPath().Points()), Listed(image.GetPath().Points()));
    expectRect(copied.GetBounds(), image.GetBounds(), 0.0f);
    EXPECT_FLOAT_EQ(copied.GetAngle(), 30.0f);
    EXPECT_TRUE(copied.IsLocked());
    EXPECT_TRUE(copied.IsSelected());
    EXPECT_TRUE(copied.IsComplete());
}

TEST_F(ImageLibTest, AGhostIsAGreyQuadrilateral)
{
    CImageLib image;
    ASSERT_TRUE(place(image, picture("ghost.png", 40, 20), {100, 50, 40, 20}));
    // An unplaced picture is painted as a grey shape instead of its pixels, so its centre shows
    // GhostFillGrey.
    image.SetPlaced(false);
    const QImage canvas = paint(image);
    EXPECT_EQ(canvas.pixel(120, 60), GhostFillGrey);
}

} // namespace
