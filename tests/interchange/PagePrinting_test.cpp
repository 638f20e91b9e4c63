#include "interchange/PagePrinting.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/PageGeometry.h"
#include "interchange/PictureExport.h"
#include "objects/Line.h"
#include "objects/Rectangle.h"
#include "objects/Text.h"

#include "support/LayerObjects.h"
#include "support/ProcessState.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float PixelsPerMm = 96.0f / 25.4f;
constexpr int Dpi = 300;
constexpr double DevicePerPixel = Dpi / 96.0;

// Poppler's tools read the PDFs back, independently of the Qt that wrote them.
QString runTool(const char *tool, const QStringList &args)
{
    QProcess process;
    process.start(QString::fromUtf8(tool), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool popplerAvailable()
{
    for (const char *tool : {"pdfinfo", "pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty())
            return false;
    return true;
}

// Page `page` of the PDF in grey at 300 dots per inch.
QImage rasterPage(const QString &pdf, int page, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page%1").arg(page);
    runTool("pdftoppm", {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QString::number(page),
                         QStringLiteral("-l"), QString::number(page), QStringLiteral("-gray"),
                         QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Ink of one row (0 white .. 1 black per pixel): its sum is the length of the dark part in device
// pixels, its left edge the first inked pixel less its uncovered share, its centre the mean.
struct RowInk {
    double sum = 0;
    double left = -1;
    double centre = 0;
};

RowInk inkOfRow(const QImage &image, int y)
{
    RowInk ink;
    double moment = 0;
    const uchar *row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
        const double dark = (255 - row[x]) / 255.0;
        if (dark <= 0)
            continue;
        if (ink.left < 0)
            ink.left = x + (1.0 - dark);
        ink.sum += dark;
        moment += dark * (x + 0.5);
    }
    ink.centre = ink.sum > 0 ? moment / ink.sum : -1;
    return ink;
}

QString pdfInfo(const QString &pdf, const char *field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QString::fromUtf8(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(runTool("pdfinfo", {pdf})).captured(1).trimmed();
}

template <class T> T &place(CLayers &layers, int slot, std::unique_ptr<T> object, platform::PointF from,
                            platform::PointF to)
{
    object->AddPoint(from);
    object->TrackPoint(to);
    EXPECT_TRUE(object->FinishCreate(true));
    return addToLayer(layers, slot, std::move(object));
}

// Letter paper with 1-inch margins in Feet & inches (a 624 x 864 page), 2 pages across and 3
// down. Page 1 holds a 155 mm black bar and a text; page 4 (column 1, row 1) a vertical line;
// a hidden layer holds a bar and a text of its own.
struct PagePrinting : ::testing::Test {
    ProcessState processState;
    QTemporaryDir dir;
    CLayers layers;
    DrawingState &state = drawingState();
    const platform::Brush black{0xFF000000};
    const platform::Pen blackPen{0xFF000000, 1.0f};
    const platform::Font font{QStringLiteral("Arial"), 20.0f};
    CRectangle *selectable = nullptr;

    PagePrinting()
    {
        ProcessState::ResetDrawingValues();
        UnitSetting = UnitFeetInches;
        PageSetupRecord letter;
        letter.flags = PageSetupRecord::InchQueryFlags;
        letter.paperWidth = 8500;
        letter.paperHeight = 11000;
        letter.margins = {1000, 1000, 1000, 1000};
        state.pagesAcross = 2;
        state.pagesDown = 3;
        EXPECT_TRUE(PageGeometry::ApplyPageSetup(state, letter, false, UnitFeetInches));

        for (int slot : {0, 5}) {
            layers.lists[slot] = std::make_unique<CLinkList>();
            layers.displayFlags[slot] = slot == 0;
        }
        place(layers, 0, std::make_unique<CRectangle>(nullptr, &black), {20, 100}, {20 + 155 * PixelsPerMm, 140});
        auto text = std::make_unique<CText>(nullptr, &black, &font, 0, false);
        text->AddPoint({300, 300});
        text->TrackPoint({600, 340});
        EXPECT_TRUE(text->FinishCreate(true) && text->FinishCreateText(QStringLiteral("Ground floor plan")));
        addToLayer(layers, 0, std::move(text));
        place(layers, 0, std::make_unique<CLine>(&blackPen), {724, 900}, {724, 1100});
        const platform::Brush grey(0xFF808080);
        selectable = &place(layers, 0, std::make_unique<CRectangle>(nullptr, &grey), {100, 500}, {200, 560});

        place(layers, 5, std::make_unique<CRectangle>(nullptr, &black), {20, 400}, {200, 440});
        auto hidden = std::make_unique<CText>(nullptr, &black, &font, 0, false);
        hidden->AddPoint({300, 400});
        hidden->TrackPoint({600, 440});
        EXPECT_TRUE(hidden->FinishCreate(true) && hidden->FinishCreateText(QStringLiteral("Hidden note")));
        addToLayer(layers, 5, std::move(hidden));
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    void SetUp() override
    {
        if (!popplerAvailable())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm, pdftotext) are not installed";
    }

    // Page 1's bar: 155 mm long, starting 1 inch + 20 pixels from the paper's left edge.
    void expectBarAtExactScale(const QImage &page1, const char *label) const
    {
        ASSERT_FALSE(page1.isNull()) << label;
        // Poppler may snap a fill's edges to whole device pixels, so each edge is where exact
        // scale puts it within half a pixel, and the length within one.
        const RowInk bar = inkOfRow(page1, int((96 + 120) * DevicePerPixel));
        const double left = (96 + 20) * DevicePerPixel;
        const double length = 155.0 / 25.4 * Dpi;
        EXPECT_NEAR(bar.left, left, 0.5) << label;
        EXPECT_NEAR(bar.left + bar.sum, left + length, 0.5) << label;
    }
};

TEST_F(PagePrinting, TheVectorPdfHasEveryPageOnThePaperAtExactScale)
{
    QString reason;
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("plan.pdf"), &reason)) << reason.toStdString();
    EXPECT_EQ(pdfInfo(path("plan.pdf"), "Pages"), QStringLiteral("6"));
    EXPECT_EQ(pdfInfo(path("plan.pdf"), "Page size"), QStringLiteral("612 x 792 pts (letter)"));

    expectBarAtExactScale(rasterPage(path("plan.pdf"), 1, dir.path()), "page 1");
    // Page 4 is column 1, row 1: the line at sheet x 724 is 100 pixels into it, behind the margin.
    const QImage page4 = rasterPage(path("plan.pdf"), 4, dir.path());
    const RowInk line = inkOfRow(page4, int((96 + 100) * DevicePerPixel));
    EXPECT_NEAR(line.centre, (96 + 100) * DevicePerPixel, 0.5);
    EXPECT_NEAR(line.sum, DevicePerPixel, 0.5); // one drawing pixel wide
    // Nothing of page 4 lies on page 3 (column 0, row 1), and pages 2, 5 and 6 are blank.
    EXPECT_EQ(inkOfRow(rasterPage(path("plan.pdf"), 3, dir.path()), int((96 + 100) * DevicePerPixel)).sum, 0);
    for (int blank : {2, 5, 6}) {
        const QImage page = rasterPage(path("plan.pdf"), blank, dir.path());
        EXPECT_EQ(page.size(), QSize(2550, 3300)) << blank;
        EXPECT_EQ(page.convertToFormat(QImage::Format_Mono).bitPlaneCount(), 1);
        bool white = true;
        for (int y = 0; y < page.height() && white; y += 3)
            white = inkOfRow(page, y).sum == 0;
        EXPECT_TRUE(white) << "page " << blank;
    }
}

TEST_F(PagePrinting, TextStaysTextAndHiddenLayersStayOut)
{
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("plan.pdf")));
    const QString page1 = runTool("pdftotext", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                QStringLiteral("1"), path("plan.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(page1.contains(QStringLiteral("Ground floor plan"))) << page1.toStdString();
    EXPECT_FALSE(page1.contains(QStringLiteral("Hidden"))) << page1.toStdString();
    // The hidden bar's row is white where the hidden bar would be.
    const RowInk row = inkOfRow(rasterPage(path("plan.pdf"), 1, dir.path()), int((96 + 420) * DevicePerPixel));
    EXPECT_EQ(row.sum, 0);
}

// The printed text is the text the screen shows, glyph for glyph at the same place.
TEST_F(PagePrinting, TextPrintsWhereTheSheetShowsIt)
{
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("plan.pdf")));
    const QImage sheet = RenderDrawing(layers, 624, 864).convertToFormat(QImage::Format_Grayscale8);
    const QImage page = rasterPage(path("plan.pdf"), 1, dir.path());
    // The ink of the text's box (300, 300)-(600, 340), in sheet pixels.
    const auto inkBox = [](const QImage &image, double scale, double offset) {
        QRectF box;
        const int from = int(std::floor((offset + 300) * scale)), to = int(std::ceil((offset + 340) * scale));
        for (int y = from; y < to; ++y)
            for (int x = int((offset + 300) * scale); x < int((offset + 600) * scale); ++x)
                if (image.constScanLine(y)[x] < 128)
                    box |= QRectF((x + 0.5) / scale - offset, (y + 0.5) / scale - offset, 0.001, 0.001);
        return box;
    };
    const QRectF onScreen = inkBox(sheet, 1.0, 0.0);
    const QRectF printed = inkBox(page, DevicePerPixel, 96.0);
    ASSERT_FALSE(onScreen.isEmpty());
    EXPECT_NEAR(printed.left(), onScreen.left(), 1.0);
    EXPECT_NEAR(printed.right(), onScreen.right(), 1.0);
    EXPECT_NEAR(printed.top(), onScreen.top(), 1.0);
    EXPECT_NEAR(printed.bottom(), onScreen.bottom(), 1.0);
}

// The selection's handles are marks of the screen: the print of a selected object is the print
// of the unselected one, and the drawing keeps its selection.
TEST_F(PagePrinting, SelectionMarksDoNotPrint)
{
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("plain.pdf")));
    selectable->Select(true);
    ASSERT_NE(RenderDrawing(layers, 300, 600), [&] {
        selectable->Select(false);
        QImage unselected = RenderDrawing(layers, 300, 600);
        selectable->Select(true);
        return unselected;
    }()) << "the selected object shows handles on screen";
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("selected.pdf")));
    EXPECT_TRUE(selectable->IsSelected());
    EXPECT_EQ(rasterPage(path("selected.pdf"), 1, dir.path()), rasterPage(path("plain.pdf"), 1, dir.path()));
}

// One drawing pixel is 1/96 inch on the paper whatever the printer's resolution.
TEST_F(PagePrinting, PrintersOfEveryResolutionPrintAtExactScale)
{
    for (int resolution : {72, 300, 600, 1200}) {
        const QString pdf = path("printer.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setResolution(resolution);
            printer.setPageLayout(PrintLayout(state));
            printer.setFullPage(true);
            QString reason;
            ASSERT_TRUE(PrintPages(printer, layers, state, 1, 2, &reason)) << reason.toStdString();
        }
        EXPECT_EQ(pdfInfo(pdf, "Pages"), QStringLiteral("2")) << resolution;
        const std::string label = "printer at " + std::to_string(resolution) + " dpi";
        expectBarAtExactScale(rasterPage(pdf, 1, dir.path()), label.c_str());
    }
}

TEST_F(PagePrinting, LandscapePrintsTurnedPaper)
{
    PageSetupRecord landscape = state.pageSetup;
    std::swap(landscape.paperWidth, landscape.paperHeight);
    ASSERT_TRUE(PageGeometry::ApplyPageSetup(state, landscape, true, UnitFeetInches));
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("landscape.pdf")));
    EXPECT_EQ(pdfInfo(path("landscape.pdf"), "Pages"), QStringLiteral("6"));
    EXPECT_EQ(pdfInfo(path("landscape.pdf"), "Page size"), QStringLiteral("792 x 612 pts (letter)"));
    expectBarAtExactScale(rasterPage(path("landscape.pdf"), 1, dir.path()), "landscape page 1");
}

TEST_F(PagePrinting, PageRangesPrintThoseOnly)
{
    ASSERT_TRUE(ExportVectorPdf(layers, state, path("range.pdf"), nullptr, 4, 5));
    EXPECT_EQ(pdfInfo(path("range.pdf"), "Pages"), QStringLiteral("2"));
    // The first page printed is page 4, with its line.
    const QImage first = rasterPage(path("range.pdf"), 1, dir.path());
    EXPECT_NEAR(inkOfRow(first, int((96 + 100) * DevicePerPixel)).centre, (96 + 100) * DevicePerPixel, 0.5);
    QString reason;
    EXPECT_FALSE(ExportVectorPdf(layers, state, path("none.pdf"), &reason, 7, 9));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(QFile::exists(path("none.pdf")));
}

TEST_F(PagePrinting, SheetsWithoutPagesOrWithTooManyAreRefused)
{
    QFile old(path("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    struct Case {
        const char *name;
        std::function<void(DrawingState &)> spoil;
    };
    const Case cases[] = {
        {"no page", [](DrawingState &s) { s.pageWidth = 0; }},
        {"101 pages across", [](DrawingState &s) { s.drawingWidth = s.pageWidth * 100 + 1; }},
        {"101 pages down", [](DrawingState &s) { s.drawingHeight = s.pageHeight * 101; }},
    };
    for (const Case &c : cases) {
        DrawingState spoilt = state;
        c.spoil(spoilt);
        QString reason;
        EXPECT_FALSE(CanPrint(spoilt, &reason)) << c.name;
        EXPECT_FALSE(reason.isEmpty()) << c.name;
        EXPECT_FALSE(ExportVectorPdf(layers, spoilt, path("old.pdf"))) << c.name;
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old") << c.name;
        old.close();
    }
    QString reason;
    EXPECT_FALSE(ExportVectorPdf(layers, state, path("missing/plan.pdf"), &reason));
    EXPECT_FALSE(reason.isEmpty());
}
} // namespace
