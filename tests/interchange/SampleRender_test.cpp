// The shipped samples render exactly the picture they rendered when the reference pictures in
// tests/fixtures/render/ were made. A change that moves a single pixel of a sample (a reordered
// paint, a lost join, a shifted label) fails here; a deliberate change to how a kind paints makes
// new references with VELLUMET_UPDATE_REFERENCES=1 and says why in its commit.

#include "TestPaths.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "interchange/PictureExport.h"

#include <QImage>

#include "support/ProcessState.h"

#include <gtest/gtest.h>

namespace
{

class SampleRender : public ::testing::TestWithParam<const char *>
{
protected:
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    CTarnDoc doc;
};

TEST_P(SampleRender, MatchesTheReferencePixelForPixel)
{
    const QString name = QString::fromLatin1(GetParam());
    ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral(VELLUMET_SAMPLES "/") + name + QStringLiteral(".vdw")));
    const QImage picture = RenderDrawing(*doc.store(), drawingState().drawingWidth,
                                         drawingState().drawingHeight)
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());

    const QString reference = QStringLiteral(VELLUMET_FIXTURES "/render/") + name + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("VELLUMET_UPDATE_REFERENCES")) {
        ASSERT_TRUE(picture.save(reference));
        GTEST_SKIP() << "wrote " << reference.toStdString();
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference " << reference.toStdString();
    ASSERT_EQ(picture.size(), expected.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (a[x] != b[x] && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(differing, 0) << "first difference at " << first.x() << "," << first.y();
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleRender, ::testing::Values("house", "apartment", "shapes"));

} // namespace
