/*
 * Draws one two-line label through Graphics onto a raster image, an SvgDocument and a QPdfWriter.
 * It then checks two things: the vector outputs hold the words as text, and the SVG, rendered back
 * with RenderSvg, puts its ink within a pixel of the direct raster drawing. The PDF check needs
 * the external pdftotext tool and is skipped without it.
 */
#include "platform/Graphics.h"
#include "platform/SvgDocument.h"
#include "platform/SvgPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace
{

const Font Label(QStringLiteral("Liberation Sans"), 20);

// The same two-line label, wrapped in its box, on any device.
void drawLabel(Graphics &g)
{
    g.DrawString(QStringLiteral("Living room\nsouth wall"), Label, RectF(20, 20, 300, 80), nullptr,
                 Brush(0xFF000000));
}

// Files that keep vectors get the words themselves, so they can be searched and selected.
TEST(VectorText, PdfAndSvgKeepTextAsText)
{
    QImage image(340, 120, QImage::Format_ARGB32);
    Graphics raster(&image);
    EXPECT_FALSE(raster.WritesVectors()) << "a picture gets the glyphs' pixels";

    SvgDocument svg(340, 120);
    {
        // The inner block ends the Graphics before svg.Bytes() is read. The PDF writer below is
        // scoped the same way, so its file is complete before pdftotext reads it.
        Graphics g(svg.Device());
        EXPECT_TRUE(g.WritesVectors());
        drawLabel(g);
    }
    // Each line of the label must appear as the content of its own text element.
    EXPECT_TRUE(svg.Bytes().contains(">Living room</text>")) << svg.Bytes().toStdString();
    EXPECT_TRUE(svg.Bytes().contains(">south wall</text>"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip comes after the SVG checks, so those still run on machines without the tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    {
        QPdfWriter writer(pdf);
        Graphics g(&writer);
        EXPECT_TRUE(g.WritesVectors());
        drawLabel(g);
    }
    QProcess p;
    // The "-" argument sends the extracted text to standard output, which is read back below.
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Living room"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("south wall"))) << text.toStdString();
}

// The text lands where its filled outline would: drawn on a picture through an SVG and through
// the outline path, the ink covers the same pixels.
TEST(VectorText, TextSitsWhereItsOutlineWould)
{
    QImage direct(340, 120, QImage::Format_ARGB32);
    // Filled white so that the ink test sees only the dark label, never an unset background.
    direct.fill(Qt::white);
    {
        Graphics g(&direct);
        drawLabel(g);
    }
    SvgDocument svg(340, 120);
    {
        Graphics g(svg.Device());
        drawLabel(g);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("label.svg"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(svg.Bytes());
    }
    const QImage played = RenderSvg(file, QSize(340, 120), 1.0);
    ASSERT_FALSE(played.isNull());
    // Finds the bounding box of pixels that are mostly opaque and darker than mid-grey. The
    // rendered SVG's transparent background fails the alpha test, and the empty default QRect
    // united with the first dark pixel becomes that pixel.
    auto ink = [](const QImage &image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) > 128 && qGray(p) < 128)
                    box = box.united(QRect(x, y, 1, 1));
            }
        return box;
    };
    const QRect a = ink(direct), b = ink(played);
    ASSERT_FALSE(a.isEmpty());
    // Each edge of the two ink boxes may differ by one pixel, which absorbs antialiasing
    // differences between the two routes.
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
}

} // namespace
