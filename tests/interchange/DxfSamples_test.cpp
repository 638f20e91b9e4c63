// The DXF files other programs wrote (kept beside the project, never in it): each imports, and the
// adapter meets every line, arc, circle and polyline its inventory lists, at the top level and in
// the blocks.
#include "interchange/DxfImportLog.h"
#include "interchange/DxfReader.h"

#include "GenerateDrawing.h"
#include "TestPaths.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "support/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace
{
// Expected counts per sample. The plain import compares the first four with log markers; the
// true-scale import also counts top-level objects by type code and the text and insert markers.
struct SampleCase {
    const char *file;
    // Top level plus inside blocks.
    int lines, arcs, circles, polylines;
    // For the true-scale import: the top-level LINE, ARC, CIRCLE and TEXT/MTEXT entities, each one
    // object of its own on its layer, and the TEXT, MTEXT and INSERT entities anywhere.
    int topLines, topArcs, topCircles, topTexts;
    int texts, mtexts, inserts;
};

// The folder is found from VELLUMET_SAMPLES two levels up; cleanPath folds the ".." parts away.
QString samplesFolder()
{
    return QDir::cleanPath(QStringLiteral(VELLUMET_SAMPLES "/../../shared/dxf-samples"));
}

// QByteArray::count, so occurrences that overlap are not counted twice.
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
    // Read when the fixture is built, before SetUp changes it, so TearDown can restore it.
    QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");

    QString path() const
    {
        return samplesFolder() + QLatin1Char('/') + QString::fromLatin1(GetParam().file);
    }
    // Points the cache at the temporary folder, so the cache and the import log read back below
    // sit there rather than in the user's own.
    void SetUp() override { qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit()); }
    void TearDown() override
    {
        // A null value means the variable was unset, so it is removed again rather than set to
        // empty.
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
    // Without the sample files the test is skipped, not failed.
    if (!QFile::exists(path))
        GTEST_SKIP() << "the sample files are not beside the project";
    // Resets the drawing values before the new document, so values left by earlier tests don't
    // change placement.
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
    // The plain import logs a line marker followed by a newline, while the true-scale import below
    // logs it followed by a space, so each test counts its own form.
    EXPECT_EQ(occurrences(text, "[Line]\n"), c.lines);
    EXPECT_EQ(occurrences(text, "[Arc] "), c.arcs);
    EXPECT_EQ(occurrences(text, "[Circle] "), c.circles);
    EXPECT_EQ(occurrences(text, "[Polyline] "), c.polylines);
}

TEST_P(DxfSamples, ImportAtTrueScaleWithTheirEntityCounts)
{
    const SampleCase &c = GetParam();
    if (!QFile::exists(path()))
        GTEST_SKIP() << "the sample files are not beside the project";
    ProcessState::ResetDrawingValues();
    CTarnDoc doc(A4PageHooks());
    doc.OnNewDocument();
    DxfImportOptions options;
    options.trueScale = true;
    options.askBeforeGrowing = false;
    EXPECT_EQ(ImportDxf(doc, path(), options), DxfImportResult::Added);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(recorder.beeps(), 0);
    EXPECT_TRUE(doc.history().CanUndo());

    std::map<int, int> topLevel; // by type code
    const CLayers &store = *doc.store();
    // Only the top-level nodes of each slot in use are counted, not group members; InUse is
    // checked before lists[slot] is read.
    for (int slot = 0; slot < CLayers::SlotCount; ++slot)
        for (const CLLNode *node = store.InUse(slot) ? store.lists[slot]->head() : nullptr; node;
             node = node->next.get())
            ++topLevel[node->object->GetType()];
    EXPECT_EQ(topLevel[4], c.topLines);
    EXPECT_EQ(topLevel[15], c.topArcs);
    EXPECT_EQ(topLevel[10], c.topCircles);
    // Codes 2 and 3 are summed, since topTexts covers text of either kind.
    EXPECT_EQ(topLevel[2] + topLevel[3], c.topTexts);

    QFile log(CDxfImportLog::Path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(occurrences(text, "[Line] "), c.lines);
    EXPECT_EQ(occurrences(text, "[Arc] "), c.arcs);
    EXPECT_EQ(occurrences(text, "[Circle] "), c.circles);
    EXPECT_EQ(occurrences(text, "[Polyline] "), c.polylines);
    EXPECT_EQ(occurrences(text, "[Text] "), c.texts);
    EXPECT_EQ(occurrences(text, "[MText] "), c.mtexts);
    EXPECT_EQ(occurrences(text, "[Insert] "), c.inserts);
}

// The counts of the samples' inventory (counts.txt): top level plus inside blocks.
INSTANTIATE_TEST_SUITE_P(Files, DxfSamples,
                         ::testing::Values(SampleCase{"LibreCAD_dim_sample.dxf", 5 + 45, 1 + 2, 3, 1, 5, 1, 3, 0, 0, 20, 0},
                                           SampleCase{"ezdxf_POLI-ALL210_12.DXF", 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0},
                                           SampleCase{"ezdxf_wipeout_door.dxf", 136 + 66, 2 + 1, 2 + 1, 2, 136, 2, 2, 4, 0, 4,
                                                      2},
                                           SampleCase{"libredwg_entities-2d.dxf", 1 + 4, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2},
                                           SampleCase{"qcad_dxflib_demo.dxf", 579, 37, 60, 81, 0, 0, 0, 0, 0, 0, 21},
                                           SampleCase{"qcad_entities.dxf", 29 + 125, 22, 9, 29 + 3, 29, 0, 0, 29, 0,
                                                      29 + 47, 29 + 2}),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "qcad_entities.dxf" gives
                             // "qcad_entities_dxf".
                             std::string name = info.param.file;
                             std::replace_if(
                                 name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });
