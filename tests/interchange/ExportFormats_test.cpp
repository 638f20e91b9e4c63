/*
 * Checks that an export format is chosen from a file's extension and that each format writes the
 * fixture's drawing faithfully. Raster output is checked pixel by pixel. PDF output is checked
 * through pdfinfo. Vector files are turned back into SVG by outside converters and compared by
 * geometry. The fixture puts a black line on layer 0, a green box on layer 2, a text on layer 3
 * and a second line on layer 7, which is hidden. exportTo resolves the format from the name and
 * writes into a temporary directory. Tests whose helper program is not found skip instead of
 * failing.
 */
#include "interchange/ExportFormats.h"

#include "SvgFigures.h"

#include "document/Layers.h"
#include "objects/Line.h"
#include "objects/Rectangle.h"
#include "objects/Text.h"
#include "support/LayerObjects.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using platform::PointF;

// The sheet: 960 by 1248 pixels (10 by 13 inches).
constexpr int SheetWidth = 960, SheetHeight = 1248;
// Fill of the box; the raster test compares a pixel inside the box with exactly this value.
constexpr platform::ARGB Green = 0xFF20A040;
// The black line's ends. Its slope is 700/600, so at x 400 it is at y 200 + 300 * 7/6 = 550, which
// is the pixel the raster test expects to be black.
const PointF LineFrom{100, 200}, LineTo{700, 900};
// Left, top, width, height: the box spans x 300 to 500 and y 100 to 400, so pixel (400, 250) lies
// inside it.
const QRectF Box(300, 100, 200, 300);
// The hidden layer's line. Its midpoint ((50+900)/2, (1100+1150)/2) = (475, 1125) is the pixel
// that must stay white.
const PointF HiddenFrom{50, 1100}, HiddenTo{900, 1150};

// Returns the program's standard output, or an empty string when it does not end within 60 seconds
// or does not exit normally. The exit code is not checked, so an empty result simply fails the
// caller's pattern matches.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Each test gets its own layers and its own temporary directory, so files from one test never meet
// another.
struct ExportTest : ::testing::Test {
    CLayers layers;
    QTemporaryDir dir;

    ExportTest()
    {
        // Every layer gets an empty list and every layer is shown; only the reset of layer 7 at
        // the end hides anything.
        for (auto &list : layers.lists)
            list = std::make_unique<CLinkList>();
        layers.displayFlags.fill(1);
        const platform::Pen pen(0xFF000000, 4);
        auto line = std::make_unique<CLine>(&pen);
        line->AddPoint(LineFrom);
        line->TrackPoint(LineTo);
        // EXPECT rather than ASSERT: a failed creation is reported, but the constructor still
        // finishes building the fixture.
        EXPECT_TRUE(line->FinishCreate(true));
        addToLayer(layers, 0, std::move(line));

        // Filled and without an outline, so that its corners are the rectangle's own.
        const platform::Brush fill(Green);
        auto box = std::make_unique<CRectangle>(nullptr, &fill);
        // The box is made by dragging from its top-left (300, 100) to its bottom-right (500, 400).
        box->AddPoint({float(Box.left()), float(Box.top())});
        box->TrackPoint({float(Box.right()), float(Box.bottom())});
        EXPECT_TRUE(box->FinishCreate(true));
        addToLayer(layers, 2, std::move(box));

        const platform::Brush ink(0xFF000000);
        const platform::Font font(QStringLiteral("Liberation Sans"), 24);
        // The text's box runs from (100, 1000) to (600, 1060), below the line and box. The vector
        // test looks for its word "Kitchen" in every reader's output.
        auto text = std::make_unique<CText>(nullptr, &ink, &font, 0, false);
        text->AddPoint({100, 1000});
        text->TrackPoint({600, 1060});
        EXPECT_TRUE(text->FinishCreate(true) && text->FinishCreateText(QStringLiteral("Kitchen")));
        addToLayer(layers, 3, std::move(text));

        auto hidden = std::make_unique<CLine>(&pen);
        hidden->AddPoint(HiddenFrom);
        hidden->TrackPoint(HiddenTo);
        EXPECT_TRUE(hidden->FinishCreate(true));
        addToLayer(layers, 7, std::move(hidden));
        // The line has already been added when its layer is hidden, so the exporters must skip it
        // by the display flag, not by the layer being empty.
        layers.displayFlags[7] = 0;
    }

    // Builds the sheet from the current layers at the fixed 960 by 1248 pixel size on every call.
    ExportSheet sheet() const { return {layers, SheetWidth, SheetHeight}; }
    QString path(const QString &name) const { return dir.filePath(name); }
    // False when no format claims the name; otherwise the format's own result, with reason filled
    // by the format when it is given.
    bool exportTo(const QString &name, QString *reason = nullptr)
    {
        const ExportFormat *format = ExportFormatForPath(name);
        return format && format->write(sheet(), path(name), reason);
    }
};

TEST(ExportFormats, FileNamesPickTheirFormat)
{
    struct Case {
        const char *file;
        const char *format; // null: refused
    } cases[] = {
        {"a.bmp", "Bitmap Files"}, {"a.JPG", "JPEG Files"},  {"a.jpeg", "JPEG Files"}, {"a.png", "PNG Files"},
        {"a.tif", "TIFF Files"},   {"a.Tiff", "TIFF Files"}, {"a.gif", "GIF Files"},   {"a.emf", "EMF Files"},
        {"a.wmf", "WMF Files"},    {"a.svg", "SVG Files"},
        // A name asks for the picture PDF; the vector pages are a choice of the dialog only.
        {"a.pdf", "PDF Files"},    {"a.xyz", nullptr},       {"png", nullptr},         {"a.png.", nullptr},
        {"a", nullptr},
    };
    // Names show that extensions match regardless of case and that a bare extension, a trailing
    // dot or no extension is refused.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const ExportFormat *f = ExportFormatForPath(QString::fromUtf8(c.file));
        // Accepting and refusing must agree before names are compared; a mismatch ends the whole
        // test, not just the case.
        ASSERT_EQ(f != nullptr, c.format != nullptr);
        if (f)
            EXPECT_EQ(f->name, QString::fromUtf8(c.format));
    }
    // The dialog's filter decides only when the name has one of its extensions.
    const ExportFormat *png = ExportFormatForPath(QStringLiteral("a.png"));
    // With the PNG filter chosen, a name ending in .bmp still picks the bitmap format, because the
    // name's own extension wins.
    EXPECT_EQ(ExportFormatForChoice(png->filter(), QStringLiteral("a.bmp"))->name, QStringLiteral("Bitmap Files"));
    EXPECT_EQ(ExportFormatForChoice(png->filter(), QStringLiteral("a.png")), png);
    // Every extension in the comma-separated list the dialog offers must resolve to a format.
    for (const QString &e : SupportedExportExtensions().split(QStringLiteral(", ")))
        EXPECT_NE(ExportFormatForPath(QStringLiteral("a.") + e), nullptr) << e.toStdString();
}

TEST_F(ExportTest, ThePictureIsTheSheetOnWhiteWithoutHiddenLayers)
{
    ASSERT_TRUE(exportTo(QStringLiteral("a.png")));
    const QImage picture(path(QStringLiteral("a.png")));
    ASSERT_EQ(picture.size(), QSize(SheetWidth, SheetHeight));
    // QImage::pixel gives opaque ARGB, so 0xFFFFFFFF is opaque white. Both corners must be
    // background.
    EXPECT_EQ(picture.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(SheetWidth - 1, SheetHeight - 1), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(400, 250), Green);
    EXPECT_EQ(picture.pixel(400, 550), 0xFF000000u) << "on the line";
    EXPECT_EQ(picture.pixel(475, 1125), 0xFFFFFFFFu) << "the hidden layer's line";
}

TEST_F(ExportTest, ThePdfIsOnePageOfThePicturesSizeInPoints)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    // The picture's 960 by 1248 pixels must become a page of 960 by 1248 points: one point for
    // each pixel.
    ASSERT_TRUE(exportTo(QStringLiteral("a.pdf")));
    const QString info = run(pdfinfo, {path(QStringLiteral("a.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+960 x 1248 pts"))))
        << info.toStdString();
    // Counting hidden files too, only a.pdf may remain, so any picture the PDF is made from must
    // have been removed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary picture left";
}

// A reader of each vector format turns the file into SVG; its figures must lie where the
// drawing's do (within a pixel), and the hidden layer must be missing.
struct VectorCase {
    const char *file;
    const char *converter; // null: the file is SVG already
    // Builds the converter's command line from the exported file and the SVG it should write.
    QStringList (*arguments)(const QString &in, const QString &out);
    bool sheetFirst; // the converter scales the picture to a size of its own: the sheet is the first figure
};

// emf2svg-conv takes its input after -i and its output after -o.
QStringList emfArguments(const QString &in, const QString &out)
{
    return {QStringLiteral("-i"), in, QStringLiteral("-o"), out};
}

// wmf2svg takes -o and the output first, then the input.
QStringList wmfArguments(const QString &in, const QString &out)
{
    return {QStringLiteral("-o"), out, in};
}

class VectorExport : public ExportTest, public ::testing::WithParamInterface<VectorCase>
{
};

// The tolerance applies to each axis separately, a square around b rather than a distance.
bool near(const QPointF &a, PointF b, double tolerance = 1.0)
{
    return std::abs(a.x() - b.X) <= tolerance && std::abs(a.y() - b.Y) <= tolerance;
}

TEST_P(VectorExport, AnotherReaderFindsTheDrawingsGeometry)
{
    const VectorCase &c = GetParam();
    const QString file = QString::fromUtf8(c.file);
    ASSERT_TRUE(exportTo(file));
    QString svg = path(file);
    // Without a converter, the exported SVG itself is read.
    if (c.converter) {
        const QString converter = QStandardPaths::findExecutable(QString::fromUtf8(c.converter));
        if (converter.isEmpty())
            GTEST_SKIP() << c.converter << " is not installed (./test installs it)";
        // The converter writes into the same temporary directory, so it is cleaned up with the
        // test.
        svg = path(QStringLiteral("read.svg"));
        QProcess p;
        p.start(converter, c.arguments(path(file), svg));
        ASSERT_TRUE(p.waitForFinished(60000));
        // A converter that fails prints its standard error into the test's message.
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    SvgFigures read(svg);
    ASSERT_TRUE(read.ok);
    ASSERT_FALSE(read.figures.empty());

    QTransform toSheet;
    // The first figure is taken to be the sheet. Its bounds are moved to the origin and then
    // scaled onto 960 by 1248. For example, bounds from (10, 20) with size 480 by 624 move by
    // (-10, -20) and scale by 2, so that corner maps to (0, 0).
    if (c.sheetFirst) {
        const std::vector<QPointF> &ground = read.figures.front().points;
        // At least four points are needed to span the sheet's rectangle.
        ASSERT_GE(ground.size(), 4u);
        QRectF bounds = QPolygonF(QList<QPointF>(ground.begin(), ground.end())).boundingRect();
        toSheet = QTransform::fromScale(SheetWidth / bounds.width(), SheetHeight / bounds.height());
        // In QTransform products the left factor applies first, so this translates before it
        // scales.
        toSheet = QTransform::fromTranslate(-bounds.left(), -bounds.top()) * toSheet;
    }
    bool line = false, box = false, hidden = false;
    // Each figure is a copy, so mapping its points leaves read unchanged. Without sheetFirst,
    // toSheet is the identity.
    for (SvgFigures::Figure f : read.figures) {
        for (QPointF &p : f.points)
            p = toSheet.map(p);
        // The line must run from LineFrom to LineTo in that direction, its first and last points
        // within a pixel of them.
        line = line || (f.points.size() >= 2 && near(f.points.front(), LineFrom) && near(f.points.back(), LineTo));
        int corners = 0;
        // A figure counts as the box when each of the four corners matches some point of that one
        // figure, in any order.
        for (const QPointF &corner : {Box.topLeft(), Box.topRight(), Box.bottomRight(), Box.bottomLeft()})
            corners += std::any_of(f.points.begin(), f.points.end(), [&](const QPointF &p) {
                return near(p, PointF(float(corner.x()), float(corner.y())));
            });
        box = box || corners == 4;
        // A looser tolerance of 3 for the hidden line: any point near either of its ends anywhere
        // counts against the export.
        hidden = hidden || std::any_of(f.points.begin(), f.points.end(),
                                       [](const QPointF &p) { return near(p, HiddenFrom, 3) || near(p, HiddenTo, 3); });
    }
    EXPECT_TRUE(line) << "the line from (100, 200) to (700, 900)";
    EXPECT_TRUE(box) << "the box's four corners";
    EXPECT_FALSE(hidden) << "the hidden layer's line";
    // Text stays text (one converter writes a text element per character).
    EXPECT_TRUE(read.texts.join(QString()).contains(QStringLiteral("Kitchen"))) << read.texts.join('|').toStdString();
}

const VectorCase vectorCases[] = {
    {"a.emf", "emf2svg-conv", emfArguments, false},
    {"a.wmf", "wmf2svg", wmfArguments, true},
    {"a.svg", nullptr, nullptr, false},
};
// Each case is named after its file without the leading "a.", for example "emf".
INSTANTIATE_TEST_SUITE_P(Readers, VectorExport, ::testing::ValuesIn(vectorCases),
                         [](const auto &info) { return std::string(info.param.file).substr(2); });

TEST_F(ExportTest, SvgIsOneUnitAPixelAtItsPhysicalSize)
{
    ASSERT_TRUE(exportTo(QStringLiteral("a.svg")));
    const SvgFigures read(path(QStringLiteral("a.svg")));
    ASSERT_TRUE(read.ok);
    // 960 pixels at 96 to the inch are 10 inches.
    EXPECT_EQ(read.width, QStringLiteral("254mm"));
    EXPECT_EQ(read.height, QStringLiteral("330.2mm"));
    // The view box keeps pixel units, so one user unit is one pixel of the sheet.
    EXPECT_EQ(read.viewBox, QStringLiteral("0 0 960 1248"));
}

TEST_F(ExportTest, AFailedExportSaysWhyAndLeavesNoFile)
{
    for (const char *name : {"a.png", "a.emf", "a.wmf", "a.svg", "a.pdf"}) {
        SCOPED_TRACE(name);
        // The subdirectory "missing" does not exist, so every format's write must fail and give a
        // reason.
        const QString target = QStringLiteral("missing/") + QString::fromUtf8(name);
        QString reason;
        EXPECT_FALSE(exportTo(target, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    // A sheet a Windows Metafile's coordinates cannot hold is refused before anything is written.
    QString reason;
    // A width of 40000 is over 32767, and the reason must name that limit.
    EXPECT_FALSE(ExportFormatForPath(QStringLiteral("a.wmf"))->write({layers, 40000, 100}, path(QStringLiteral("big.wmf")), &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("32767")));
    // The directory must be completely empty: no partial file from any of the failed writes,
    // hidden or not.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

} // namespace
