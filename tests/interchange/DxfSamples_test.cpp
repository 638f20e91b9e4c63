// The DXF files other programs wrote (kept beside the project, never in it): each imports, and the
// adapter meets every line, arc, circle and polyline its inventory lists, at the top level and in
// the blocks.
#include "interchange/DxfImportLog.h"
#include "interchange/DxfReader.h"

#include "GenerateDrawing.h"
#include "TestPaths.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/TarnDoc.h"
#include "support/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
struct SampleCase {
    const char *file;
    int lines, arcs, circles, polylines;
};

QString samplesFolder()
{
    return QDir::cleanPath(QStringLiteral(VELLUMET_SAMPLES "/../../shared/dxf-samples"));
}

int occurrences(const QByteArray &text, const char *what)
{
    return int(text.count(what));
}
} // namespace

class DxfSamples : public ::testing::TestWithParam<SampleCase>
{
protected:
    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");

    void SetUp() override { qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit()); }
    void TearDown() override
    {
        if (cacheBefore.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", cacheBefore);
    }
};

TEST_P(DxfSamples, ImportWithTheirEntityCounts)
{
    const SampleCase &c = GetParam();
    const QString path = samplesFolder() + QLatin1Char('/') + QString::fromLatin1(c.file);
    if (!QFile::exists(path))
        GTEST_SKIP() << "the sample files are not beside the project";
    ProcessState::ResetDrawingValues();
    CTarnDoc doc(A4PageHooks());
    doc.OnNewDocument();
    EXPECT_EQ(ImportDxf(doc, path), DxfImportResult::Added);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(recorder.beeps(), 0);
    EXPECT_TRUE(doc.history().CanUndo());

    QFile log(CDxfImportLog::Path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(occurrences(text, "[Line]\n"), c.lines);
    EXPECT_EQ(occurrences(text, "[Arc] "), c.arcs);
    EXPECT_EQ(occurrences(text, "[Circle] "), c.circles);
    EXPECT_EQ(occurrences(text, "[Polyline] "), c.polylines);
}

// The counts of the samples' inventory (counts.txt): top level plus inside blocks.
INSTANTIATE_TEST_SUITE_P(Files, DxfSamples,
                         ::testing::Values(SampleCase{"LibreCAD_dim_sample.dxf", 5 + 45, 1 + 2, 3, 1},
                                           SampleCase{"ezdxf_POLI-ALL210_12.DXF", 0, 0, 0, 30},
                                           SampleCase{"ezdxf_wipeout_door.dxf", 136 + 66, 2 + 1, 2 + 1, 2},
                                           SampleCase{"libredwg_entities-2d.dxf", 1 + 4, 1, 1, 1},
                                           SampleCase{"qcad_dxflib_demo.dxf", 579, 37, 60, 81},
                                           SampleCase{"qcad_entities.dxf", 29 + 125, 22, 9, 29 + 3}),
                         [](const auto &info) {
                             std::string name = info.param.file;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });
