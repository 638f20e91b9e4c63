// The drawings shipped in samples/ open, save back unchanged and render every object where its
// record puts it, and nowhere outside what the object says it paints.

#include "SampleDrawings.h"
#include "TestPaths.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "interchange/PictureExport.h"
#include "objects/DrawObject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "support/ProcessState.h"

#include <gtest/gtest.h>

namespace
{
// A file that cannot be opened reads as empty, so a missing file compares equal only to an empty
// one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isInk(QRgb pixel)
{
    // Anything other than opaque white counts as ink, including the grey edge pixels of smoothing.
    return pixel != 0xFFFFFFFFu;
}

// Ink pixels inside the rectangle, clipped to the picture.
int inkIn(const QImage &picture, const QRect &area)
{
    // The area is clipped first, so the loops never read outside the picture. QRect's right and
    // bottom are inclusive, hence the <=.
    const QRect r = area.intersected(picture.rect());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += isInk(picture.pixel(x, y));
    return ink;
}

// Members are constructed in declaration order: the process state, the recorder and its scope
// exist before doc, and they are destroyed after it.
class Samples : public ::testing::TestWithParam<QString>
{
protected:
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    CTarnDoc doc;
};

TEST_P(Samples, OpensSavesUnchangedAndRendersEveryObjectInPlace)
{
    const QString sample = QStringLiteral(VELLUMET_SAMPLES "/") + GetParam();
    // If opening fails, the first message the recorder caught is printed with the failure.
    ASSERT_TRUE(doc.OnOpenDocument(sample))
        << (recorder.messages().empty() ? std::string() : recorder.messages()[0].text.toStdString());
    QTemporaryDir dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath(QStringLiteral("again.vdw"))));
    // The saved file must match the shipped sample byte for byte.
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("again.vdw"))), contents(sample));

    const CLayers &layers = *doc.store();
    const QImage picture = RenderDrawing(layers, drawingState().drawingWidth, drawingState().drawingHeight);
    ASSERT_FALSE(picture.isNull());
    // A one-bit mask of every pixel some object's painted extent claims. It starts all zero.
    QImage covered(picture.size(), QImage::Format_Mono);
    covered.fill(0);
    int objects = 0;
    // The same slots the renderer draws are walked: those in use and displayed.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!layers.InUse(slot) || !layers.Displayed(slot))
            continue;
        for (const CLLNode *node = layers.lists[slot]->head(); node; node = node->next.get()) {
            const platform::RectF &b = node->object->GetBounds();
            // toAlignedRect rounds the float bounds outward to whole pixels, and the one-pixel
            // margin lets smoothed edges count.
            const QRect box = QRectF(b.X, b.Y, b.Width, b.Height).toAlignedRect();
            EXPECT_GT(inkIn(picture, box.adjusted(-1, -1, 1, 1)), 0)
                << node->object->GetType() << " draws nothing inside its bounds";
            // Everything the object paints lies in its painted extent (the view skips objects by
            // it), give or take the edge pixels of smoothing.
            const platform::RectF e = node->object->PaintedExtent();
            const QRect reach =
                QRectF(e.X, e.Y, e.Width, e.Height).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(picture.rect());
            for (int y = reach.top(); y <= reach.bottom(); ++y)
                for (int x = reach.left(); x <= reach.right(); ++x)
                    covered.setPixel(x, y, 1);
            ++objects;
        }
    }
    EXPECT_GT(objects, 0);
    // Any ink pixel left unmarked in the mask lies outside every object's painted extent.
    int stray = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            stray += isInk(picture.pixel(x, y)) && covered.pixelIndex(x, y) == 0;
    EXPECT_EQ(stray, 0) << "ink outside every object's painted extent";
}

QStringList sampleFiles()
{
    // The samples are listed from the folder when the test runs. This list feeds the instantiation
    // and the folder check below.
    return QDir(QStringLiteral(VELLUMET_SAMPLES)).entryList({QStringLiteral("*.vdw")}, QDir::Files);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Samples, ::testing::ValuesIn(sampleFiles()), [](const auto &info) {
    // Parameter names drop the extension, so "house.vdw" runs as "house".
    return QString(info.param).remove(QStringLiteral(".vdw")).toStdString();
});

// The committed samples are what the generator writes now, from the committed libraries: a change
// to either shows here.
TEST(SampleFolder, HoldsTheShippedSamplesAsTheGeneratorWritesThem)
{
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    const QString libraries = QStringLiteral(VELLUMET_LIBRARIES);
    // Each shipped file is paired with the generator call that should reproduce it. Two of the
    // generators also read the libraries folder.
    const struct {
        const char *file;
        std::function<bool(const QString &)> write;
    } samples[] = {
        {"shapes.vdw", [](const QString &path) { return SampleDrawings::WriteShapes(path); }},
        {"house.vdw", [&](const QString &path) { return SampleDrawings::WriteHouse(libraries, path); }},
        {"apartment.vdw", [&](const QString &path) { return SampleDrawings::WriteApartment(libraries, path); }},
    };
    for (const auto &sample : samples) {
        const QString file = QString::fromLatin1(sample.file);
        // The generated name must also be one of the files found in the samples folder.
        EXPECT_TRUE(sampleFiles().contains(file)) << sample.file;
        ASSERT_TRUE(sample.write(dir.filePath(file))) << sample.file;
        // A byte mismatch means the committed sample and the current generator have drifted apart.
        EXPECT_EQ(contents(dir.filePath(file)), contents(QStringLiteral(VELLUMET_SAMPLES "/") + file))
            << sample.file << ": run make-drawing samples samples";
    }
    // Generating all three samples must not report a single message.
    EXPECT_TRUE(recorder.messages().empty());
}

} // namespace
