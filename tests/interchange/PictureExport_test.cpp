/*
 * Tests for turning a layer set into a picture. RenderDrawing paints the displayed slots of a
 * CLayers onto white in slot order, and ExportPicture writes that picture to disk as PNG, BMP,
 * TIFF, GIF, JPEG or a one-page PDF. The fixture builds three filled boxes, on slots 0, 4 and 7,
 * and hides slot 7. Each test then probes pixels, page size, file modes, symbolic links or failure
 * reasons against those known boxes. The formats table drives the two parameterised tests, so both
 * run once for each extension.
 */
#include "interchange/PictureExport.h"

#include "document/Layers.h"
#include "objects/Rectangle.h"

#include "support/FileFaults.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Opaque ARGB values compared directly with QImage::pixel, so a rendered box must come out in
// exactly this colour, alpha included.
constexpr platform::ARGB Red = 0xFFFF0000;
constexpr platform::ARGB Blue = 0xFF0000FF;

// A filled, unoutlined box, so that every pixel of it has the brush's colour.
CDrawObject *addBox(CLayers &layers, int slot, float x, float y, float w, float h, platform::ARGB colour)
{
    const platform::Brush brush(colour);
    auto box = std::make_unique<CRectangle>(nullptr, &brush);
    // AddPoint sets one corner and TrackPoint the opposite one, so (10, 10) with size 40×30 gives
    // a box from (10, 10) to (50, 40).
    box->AddPoint({x, y});
    box->TrackPoint({x + w, y + h});
    // The box must finish creating before it is put into a slot list.
    EXPECT_TRUE(box->FinishCreate(true));
    // A slot's list is made the first time a box goes into it. Later boxes in the same slot are
    // appended after earlier ones.
    if (!layers.lists[slot])
        layers.lists[slot] = std::make_unique<CLinkList>();
    layers.lists[slot]->Append(box.get());
    // The unique_ptr gives up the object only after Append has taken its raw pointer, so it does
    // not delete the object on return.
    return box.release();
}

// Every test gets a fresh layer set and an empty temporary folder, and all of its files go inside
// that folder.
struct PictureExport : ::testing::Test {
    CLayers layers;
    QTemporaryDir dir;

    PictureExport()
    {
        // Two overlapping boxes on two layers, and one on a hidden layer.
        addBox(layers, 0, 10, 10, 40, 30, Red);
        // This box covers x 30–70 and y 20–50, so it overlaps the red box at (35, 25). Slot 4
        // comes after slot 0, so blue must win there.
        addBox(layers, 4, 30, 20, 40, 30, Blue);
        addBox(layers, 7, 80, 5, 15, 15, Red);
        // Every slot is shown, and then slot 7 is hidden. Its red box at x 80–95, y 5–20 must
        // leave (85, 10) white.
        layers.displayFlags.fill(1);
        layers.displayFlags[7] = 0;
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(PictureExport, DrawsDisplayedLayersInOrderOnWhite)
{
    const QImage picture = RenderDrawing(layers, 120, 60);
    ASSERT_EQ(picture.size(), QSize(120, 60));
    EXPECT_EQ(picture.pixel(15, 15), Red);
    EXPECT_EQ(picture.pixel(35, 25), Blue); // the upper layer covers the lower one
    // (65, 45) lies inside the blue box only. (119, 59) lies outside every box, so it shows the
    // white background.
    EXPECT_EQ(picture.pixel(65, 45), Blue);
    EXPECT_EQ(picture.pixel(85, 10), 0xFFFFFFFFu); // hidden layer
    EXPECT_EQ(picture.pixel(119, 59), 0xFFFFFFFFu);
}

TEST_F(PictureExport, RefusesSizesThatCannotBeAPicture)
{
    // A zero width, a negative height and 2^20 by 2^20 pixels (about 10^12 pixels) each give a
    // null image rather than a picture.
    EXPECT_TRUE(RenderDrawing(layers, 0, 60).isNull());
    EXPECT_TRUE(RenderDrawing(layers, 120, -1).isNull());
    EXPECT_TRUE(RenderDrawing(layers, 1 << 20, 1 << 20).isNull());
    // An export whose picture cannot be made returns false and creates no file at all.
    EXPECT_FALSE(ExportPicture(layers, 0, 60, path("empty.png"), PictureFormat::Png));
    EXPECT_FALSE(QFile::exists(path("empty.png")));
}

struct FormatCase {
    const char *file;
    PictureFormat format;
    bool exactColours; // false for JPEG
};

class PictureFormats : public PictureExport, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(PictureFormats, WritesAPictureOfTheSheetThatReadsBack)
{
    const FormatCase &c = GetParam();
    // The format is chosen from the extension regardless of case: "A.PNG" must give Png, just as
    // "a.png" would.
    EXPECT_EQ(PictureFormatFor(QString::fromUtf8(c.file).toUpper()), c.format);
    ASSERT_TRUE(ExportPicture(layers, 120, 60, path(c.file), c.format));
    // The file is read back through Qt's image readers, which pick the format by the file's
    // extension.
    const QImage picture(path(c.file));
    ASSERT_EQ(picture.size(), QSize(120, 60));
    const QColor red(picture.pixel(15, 15));
    const QColor blue(picture.pixel(35, 25));
    if (c.exactColours) {
        EXPECT_EQ(picture.pixel(15, 15), Red);
        EXPECT_EQ(picture.pixel(35, 25), Blue);
    } else {
        // JPEG compression shifts colours a little, so only the dominant channel is required to
        // stay above 200.
        EXPECT_GT(red.red(), 200);
        EXPECT_GT(blue.blue(), 200);
    }
}

// Both TIFF spellings and both JPEG spellings are covered. Only the JPEG rows allow approximate
// colours.
const FormatCase formats[] = {
    {"a.png", PictureFormat::Png, true},    {"a.bmp", PictureFormat::Bmp, true}, {"a.tif", PictureFormat::Tiff, true},
    {"a.tiff", PictureFormat::Tiff, true},  {"a.gif", PictureFormat::Gif, true}, {"a.jpg", PictureFormat::Jpeg, false},
    {"a.jpeg", PictureFormat::Jpeg, false},
};

// Test names cannot contain '.', so the dot is removed and "a.tiff" becomes "atiff".
INSTANTIATE_TEST_SUITE_P(Raster, PictureFormats, ::testing::ValuesIn(formats),
                         [](const auto &info) { return QString::fromUtf8(info.param.file).remove('.').toStdString(); });

TEST_F(PictureExport, PdfIsOnePageOfThePicturesSizeInPoints)
{
    ASSERT_TRUE(ExportPicture(layers, 120, 60, path("a.pdf"), PictureFormat::Pdf));
    QFile file(path("a.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // There is exactly one page, 120 by 60 points, so one picture pixel maps to one PDF point.
    EXPECT_EQ(pdf.count("/MediaBox"), 1);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 120.000000 60.000000]"));
}

TEST_F(PictureExport, AFailedWriteKeepsThePreviousFile)
{
    // Placeholder bytes that no picture writer would produce, so any overwrite shows in the final
    // comparison.
    QFile old(path("keep.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous picture");
    old.close();
    // Drawing sizes of zero and names without a format both fail before anything is written.
    EXPECT_FALSE(ExportPicture(layers, 120, 0, path("keep.png"), PictureFormat::Png));
    EXPECT_FALSE(ExportPicture(layers, 120, 60, path("keep.png"), PictureFormat::None));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous picture"));
    // SVG is not a picture format here. A name that is only "png", without a dot, has no suffix,
    // so it gives None too.
    EXPECT_EQ(PictureFormatFor(path("plan.svg")), PictureFormat::None);
    EXPECT_EQ(PictureFormatFor(path("png")), PictureFormat::None);
}

// Every format reaches the disk the same way: a new picture gets the permissions of any new file
// of the user, a replaced one keeps its own, and a symbolic link is written through.
TEST_P(PictureFormats, LandsLikeEveryOtherFile)
{
    const FormatCase &c = GetParam();
    {
        // With umask 077, a file created as 0666 ends up 0600. ScopedUmask's scope ends at the
        // brace, before the next umask is set.
        ScopedUmask mask(077);
        ASSERT_TRUE(ExportPicture(layers, 120, 60, path(c.file), c.format));
        EXPECT_EQ(ModeOf(path(c.file)), 0600u);
    }
    // The file is removed first, so that this export creates a new file. Under umask 022 it must
    // come out 0644.
    ScopedUmask mask(022);
    ASSERT_TRUE(QFile::remove(path(c.file)));
    ASSERT_TRUE(ExportPicture(layers, 120, 60, path(c.file), c.format));
    EXPECT_EQ(ModeOf(path(c.file)), 0644u);

    // A replaced file must keep this unusual mode rather than take a fresh default.
    ASSERT_EQ(::chmod(QFile::encodeName(path(c.file)).constData(), 0640), 0);
    // The link keeps the target's suffix, so the format can still be recognised from the link's
    // name.
    const QString link = path("link") + QLatin1Char('.') + QFileInfo(path(c.file)).suffix();
    ASSERT_TRUE(QFile::link(path(c.file), link));
    // Truncating the target means that a readable 120×60 picture afterwards can only have come
    // through the link.
    ASSERT_TRUE(QFile::resize(path(c.file), 0));
    ASSERT_TRUE(ExportPicture(layers, 120, 60, link, c.format));
    // The link stays a link, the target keeps 0640 and holds the new picture, and the folder holds
    // exactly two entries, so no side file is left behind.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ModeOf(path(c.file)), 0640u);
    EXPECT_EQ(QImage(path(c.file)).size(), QSize(120, 60));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// The sheet's lines and text would show a JPEG's artefacts: the PDF holds the very pixels.
TEST_F(PictureExport, PdfHoldsTheSheetLosslessly)
{
    const QImage sheet = RenderDrawing(layers, 120, 60);
    ASSERT_TRUE(ExportPicture(layers, 120, 60, path("a.pdf"), PictureFormat::Pdf));
    QFile file(path("a.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "/DCTDecode" is PDF's JPEG filter. Its absence means the sheet is not stored
    // JPEG-compressed.
    EXPECT_FALSE(file.readAll().contains("/DCTDecode"));

    // pdfimages is an optional external tool. Without it the deeper checks are skipped, not
    // failed.
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), path("a.pdf")});
    ASSERT_TRUE(list.waitForFinished());
    const QList<QByteArray> rows = list.readAllStandardOutput().trimmed().split('\n');
    // "-list" prints two header lines and then one row per embedded image, so three rows mean
    // exactly one image.
    ASSERT_EQ(rows.size(), 3); // heading, rule, the one picture
    const QList<QByteArray> fields = rows[2].simplified().split(' ');
    ASSERT_GE(fields.size(), 10);
    EXPECT_EQ(fields[3], "120"); // width
    EXPECT_EQ(fields[4], "60");  // height
    EXPECT_EQ(fields[8], "image"); // enc: Flate, not jpeg

    QProcess extract;
    // pdfimages names the first extracted image "<root>-000.png", here "sheet-000.png".
    extract.start(pdfimages, {QStringLiteral("-png"), path("a.pdf"), path("sheet")});
    ASSERT_TRUE(extract.waitForFinished());
    const QImage embedded(path("sheet-000.png"));
    ASSERT_EQ(embedded.size(), sheet.size());
    // Both images are converted to RGB32, so a difference in alpha or pixel format cannot hide or
    // fake a pixel mismatch.
    EXPECT_EQ(embedded.convertToFormat(QImage::Format_RGB32), sheet.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureExport, FailuresSayWhy)
{
    struct Case {
        const char *name;
        int width;
        QString path;
        PictureFormat format;
    } cases[] = {
        {"no picture", 0, path("a.png"), PictureFormat::Png},
        {"no format", 120, path("a.svg"), PictureFormat::None},
        {"no such folder", 120, path("none/a.gif"), PictureFormat::Gif},
        {"not a folder for files", 120, QStringLiteral("/proc/x.pdf"), PictureFormat::Pdf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        // Each failure must fill in the optional reason string, whichever step it fails at.
        EXPECT_FALSE(ExportPicture(layers, c.width, 60, c.path, c.format, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    // None of the failed exports leaves anything behind, not even the "none" subfolder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

} // namespace
