/*
 * Checks DXF import at two levels: ParseDxf, which turns DXF bytes into a flat DxfShapes list of
 * lines, ellipses and polygons, and ImportDxf, which places those shapes on a document and records
 * one undo step. The parse tests build files with DxfBuilder and read the result through the
 * helpers below. In that result each shape names its kind, its layer slot and a run of points in
 * one shared array. The command tests use DxfDocumentFixture, which writes the bytes to a
 * temporary folder and then compares saved document bytes, undo state, recorded messages and the
 * import log.
 */
#include "interchange/DXFImport.h"
#include "interchange/DxfImportLog.h"
#include "interchange/DxfReader.h"

#include "DxfBuilder.h"
#include "DxfDocumentFixture.h"
#include "GenerateDrawing.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "objects/Group.h"
#include "objects/Line.h"
#include "platform/File.h"
#include "support/LayerObjects.h"
#include "support/SavedBytes.h"
#include "support/ProcessState.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using Kind = DxfShapes::Kind;

namespace
{
// lastSlot is handed through to ParseDxf as the highest slot already taken, so with 7 the first
// new layer lands on slot 8; a false return from ParseDxf fails the test but still returns the
// empty shapes.
DxfShapes parse(const DxfBuilder &dxf, int lastSlot = 0)
{
    DxfShapes shapes;
    EXPECT_TRUE(ParseDxf(dxf.bytes(), lastSlot, nullptr, shapes));
    return shapes;
}

int count(const DxfShapes &shapes, Kind kind)
{
    return int(std::count_if(shapes.shapes.begin(), shapes.shapes.end(),
                             [kind](const DxfShapes::Shape &s) { return s.kind == kind; }));
}

// A shape owns `count` points starting at `first` in the shared points array, so for a two-point
// line index 0 is its start and index 1 its end.
platform::PointF point(const DxfShapes &shapes, std::size_t shape, std::size_t index)
{
    return shapes.points[shapes.shapes[shape].first + index];
}
} // namespace

// What the adapter makes of each entity, in DXF coordinates, before anything is placed.
struct EntityCase {
    const char *name;
    DxfBuilder dxf;
    // The expected numbers of shapes of each kind the entity becomes; polygonPoints is only
    // compared when polygons is above zero.
    int lines;
    int ellipses;
    int polygons;
    int polygonPoints; // of the first polygon
};

class DxfEntities : public ::testing::TestWithParam<EntityCase>
{
};

TEST_P(DxfEntities, BecomeTheirShapes)
{
    const EntityCase &c = GetParam();
    const DxfShapes shapes = parse(c.dxf);
    EXPECT_EQ(count(shapes, Kind::Line), c.lines);
    EXPECT_EQ(count(shapes, Kind::Ellipse), c.ellipses);
    EXPECT_EQ(count(shapes, Kind::Polygon), c.polygons);
    // Only shapes[0] is inspected, so a case that expects a polygon must produce it as its first
    // shape.
    if (c.polygons > 0)
        EXPECT_EQ(shapes.shapes[0].count, std::uint32_t(c.polygonPoints));
}

const DxfBuilder::Vertex Square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// An open four-vertex polyline gives one line per segment, so three; a closed one gives one
// four-point polygon. The last case feeds TEXT, INSERT, ELLIPSE, SPLINE, HATCH and DIMENSION
// entities, none of which yields a shape. The name generator turns each case's name into the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Import, DxfEntities,
    ::testing::Values(
        EntityCase{"Line", DxfBuilder().line(0, 0, 10, 5), 1, 0, 0, 0},
        EntityCase{"ArcTwentyChords", DxfBuilder().arc(0, 0, 5, 350, 10), 20, 0, 0, 0},
        EntityCase{"CircleIsAnEllipse", DxfBuilder().circle(3, 4, 2), 0, 1, 0, 0},
        EntityCase{"ClosedLwPolylineIsOnePolygon", DxfBuilder().lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true),
                   0, 0, 1, 4},
        EntityCase{"OpenLwPolylineIsThreeLines", DxfBuilder().lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false),
                   3, 0, 0, 0},
        EntityCase{"ClosedR12PolylineIsOnePolygon", DxfBuilder().polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true),
                   0, 0, 1, 4},
        EntityCase{"OpenR12PolylineIsThreeLines", DxfBuilder().polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false), 3,
                   0, 0, 0},
        EntityCase{"HalfCircleBulgeIsEightChords", DxfBuilder().lwpolyline({{0, 0, 1.0}, {10, 0}}, false), 8, 0, 0, 0},
        // The closing segment bulges too: four corners and seven points inside the closing arc.
        EntityCase{"ClosingBulgeAddsItsArc", DxfBuilder().lwpolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10, 0.5}}, true),
                   0, 0, 1, 11},
        EntityCase{
            "OnlyInTheLog",
            DxfBuilder()
                .raw("0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2\n1\nHello\n")
                .raw("0\nINSERT\n8\n0\n2\nDOOR\n10\n0\n20\n0\n30\n0\n")
                .raw("0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.28\n")
                .raw("0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1"
                     "\n40\n1\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n0\n30\n0\n10\n3\n20\n1\n30\n0\n")
                .raw("0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n0\n75\n0\n76\n1\n98\n0\n")
                .raw("0\nDIMENSION\n8\n0\n2\n*D1\n10\n0\n20\n0\n30\n0\n11\n5\n21\n5\n31\n0\n70\n0\n13\n0\n23\n0\n33\n"
                     "0\n14\n10\n24\n0\n34\n0\n"),
            0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DxfImportGeometry, ArcAcrossZeroRunsThroughZeroInTwentyEqualSteps)
{
    // Centre (0,0), radius 10, from 350 to 10 degrees: a 20-degree sweep across zero that must
    // come out as 20 chords, not as a sweep the long way round.
    const DxfShapes shapes = parse(DxfBuilder().arc(0, 0, 10, 350, 10));
    ASSERT_EQ(shapes.size(), 20u);
    // The tenth chord ends at 0 degrees, halfway through the 20-degree sweep.
    EXPECT_NEAR(point(shapes, 9, 1).X, 10.0f, 1e-4);
    EXPECT_NEAR(point(shapes, 9, 1).Y, 0.0f, 1e-4);
    // The first chord starts at -10 degrees, so its y is 10·sin(-10°), about -1.736; the last
    // chord ends at +10 degrees, about +1.736.
    EXPECT_NEAR(point(shapes, 0, 0).Y, 10 * std::sin(-10 * M_PI / 180), 1e-4);
    EXPECT_NEAR(point(shapes, 19, 1).Y, 10 * std::sin(10 * M_PI / 180), 1e-4);
    // Each chord starts where the one before it ended, so the chords form one unbroken run.
    for (std::size_t i = 1; i < shapes.size(); ++i)
        EXPECT_EQ(point(shapes, i, 0).X, point(shapes, i - 1, 1).X);
}

TEST(DxfImportGeometry, BulgeOneIsAHalfCircleOnTheLeftForPositiveBulge)
{
    // From (0,0) to (10,0) turning counter-clockwise: the arc dips below the chord (y up).
    for (double bulge : {1.0, -1.0}) {
        const DxfShapes shapes = parse(DxfBuilder().lwpolyline({{0, 0, bulge}, {10, 0}}, false));
        ASSERT_EQ(shapes.size(), 8u);
        // With a bulge of ±1 the sweep is 180 degrees in eight chords, so the end of the fourth
        // chord sits at 90 degrees, the apex.
        const platform::PointF middle = point(shapes, 3, 1); // the fourth of eight steps: the apex
        EXPECT_NEAR(middle.X, 5.0f, 1e-3);
        // The chord from (0,0) to (10,0) has its midpoint at (5,0), so the apex is one radius of 5
        // away from it; the sign of the bulge decides the side.
        EXPECT_NEAR(middle.Y, bulge > 0 ? -5.0f : 5.0f, 1e-3);
        EXPECT_NEAR(point(shapes, 7, 1).X, 10.0f, 1e-4);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const platform::PointF p = point(shapes, i, 1);
            // Every chord end lies on the circle of centre (5,0) and radius 5, half the chord's
            // length.
            EXPECT_NEAR(std::hypot(p.X - 5.0f, p.Y), 5.0f, 1e-3);
        }
    }
}

TEST(DxfImportGeometry, LayersTakeTheFreeSlotsAndTheSurplusSharesTheTopOne)
{
    DxfBuilder dxf;
    // Layer A appears twice, so the layer test also covers a repeated name.
    dxf.line(0, 0, 1, 1, "A").line(0, 0, 1, 1, "B").line(0, 0, 1, 1, "C").line(0, 0, 1, 1, "A");
    const DxfShapes shapes = parse(dxf, 7);
    // Only the layers that got a slot of their own are named; C has no entry because it shares
    // slot 9.
    EXPECT_EQ(shapes.layerNames, (std::vector<std::string>{"A", "B"}));
    std::vector<int> slots;
    for (const DxfShapes::Shape &s : shapes.shapes)
        slots.push_back(s.slot);
    // The second A line returns to slot 8: a repeated layer name reuses its slot instead of taking
    // a new one.
    EXPECT_EQ(slots, (std::vector<int>{8, 9, 9, 8}));
}

TEST(DxfImportGeometry, BytesWithoutASectionAreNoDxfFile)
{
    DxfShapes shapes;
    // Empty bytes, binary bytes, plain text and a file with only a 999 comment group all lack a
    // SECTION, and each must make ParseDxf return false.
    for (const char *bytes : {"", "\x89PNG\r\n\x1a\n\0\0\0", "hello\nworld\n", "999\ncomment only\n"})
        EXPECT_FALSE(ParseDxf(QByteArray(bytes), 0, nullptr, shapes)) << bytes;
}

// The whole command on a drawing: placement, layers, messages, undo.
struct DxfImportCommand : DxfDocumentFixture {
    // Writes the bytes under the fixture's temporary folder and returns the path; only the open is
    // checked, not the write.
    QString write(const QByteArray &bytes, const char *name = "plan.dxf")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The document's serialized bytes, used to prove byte for byte that a failed, empty or undone
    // import left the drawing as it was.
    QByteArray drawingBytes() { return SavedBytes(doc); }
    // Each imported layer is expected as exactly one group; this returns null when the slot has no
    // list, holds other than one object, or holds something other than a CGroup.
    const CGroup *groupOn(int slot)
    {
        const CLinkList *list = doc.store()->lists[slot].get();
        if (!list || list->count() != 1)
            return nullptr;
        return dynamic_cast<const CGroup *>(list->FirstObject());
    }
};

TEST_F(DxfImportCommand, OneHorizontalLineAddsNothing)
{
    const QByteArray before = drawingBytes();
    // The file parses, yet nothing is placed: NothingAdded, with no message, differs from
    // Unreadable, which tells the user.
    EXPECT_EQ(ImportDxf(doc, write(DxfBuilder().line(0, 5, 100, 5).bytes())), DxfImportResult::NothingAdded);
    EXPECT_EQ(drawingBytes(), before);
    EXPECT_FALSE(doc.history().CanUndo());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(DxfImportCommand, UnreadableFilesTellTheUserAndChangeNothing)
{
    // A line on slot 0 keeps the drawing from being empty, so the byte comparison also covers
    // existing content.
    addToLayer(*doc.store(), 0, std::make_unique<CLine>());
    const QByteArray before = drawingBytes();
    const QString garbage = write(QByteArray("\x89PNG\r\n\x1a\n", 8), "picture.dxf");
    // A vertex count no file of this size could hold: dxflib would ask for gigabytes up front.
    const QString lying = write("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nP\n90\n455555555\n70\n1\n"
                                "10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n",
                                "lying.dxf");
    // A missing file, non-DXF bytes, a directory and an implausible vertex count must each end as
    // Unreadable.
    for (const QString &path : {dir.filePath(QStringLiteral("missing.dxf")), garbage, dir.path(), lying}) {
        // A fresh recorder is scoped to each path, so every path has to raise the read error on
        // its own.
        RecordingUi local;
        UiScope localScope(local);
        EXPECT_EQ(ImportDxf(doc, path), DxfImportResult::Unreadable) << path.toStdString();
        EXPECT_TRUE(local.shown(IDS_DXF_READ_ERROR));
    }
    EXPECT_EQ(drawingBytes(), before);
    EXPECT_FALSE(doc.history().CanUndo());
}

TEST_F(DxfImportCommand, LayersBecomeNamedShownGroupsOnTheFreeSlots)
{
    DxfBuilder dxf;
    dxf.line(0, 0, 100, 0, "WALLS").line(100, 0, 100, 50, "WALLS").circle(20, 20, 5, "DOORS");
    // Layers take free slots in the order they first appear: WALLS gets 1 and DOORS gets 2.
    ASSERT_EQ(ImportDxf(doc, write(dxf.bytes())), DxfImportResult::Added);
    const CLayers &store = *doc.store();
    const CGroup *walls = groupOn(1);
    const CGroup *doors = groupOn(2);
    ASSERT_TRUE(walls && doors);
    EXPECT_EQ(store.NameOf(1), QStringLiteral("WALLS"));
    EXPECT_EQ(store.NameOf(2), QStringLiteral("DOORS"));
    EXPECT_TRUE(store.Displayed(1) && store.Enabled(1) && store.Displayed(2) && store.Enabled(2));
    EXPECT_EQ(walls->Members().size(), 2u);
    EXPECT_EQ(doors->Members().size(), 1u);
    EXPECT_EQ(doors->Members()[0]->GetType(), 10);
    EXPECT_EQ(walls->layer(), 1);
    EXPECT_EQ(walls->Members()[0]->layer(), 1);
    // Two layers use exactly two slots, and slot 0 receives nothing.
    EXPECT_FALSE(store.InUse(3));
    EXPECT_EQ(store.lists[0]->count(), 0);
}

TEST_F(DxfImportCommand, FitsIntoHalfThePageWithTheYAxisTurned)
{
    // A 200 x 100 box whose top edge is on its own layer.
    DxfBuilder dxf;
    dxf.line(0, 0, 200, 0, "BOTTOM").line(0, 100, 200, 100, "TOP").line(0, 0, 0, 100, "BOTTOM");
    ASSERT_EQ(ImportDxf(doc, write(dxf.bytes())), DxfImportResult::Added);
    const float pageWidth = float(drawingState().pageWidth);
    const float pageHeight = float(drawingState().pageHeight);
    // The scale that makes the tighter side fill half the page. With an 800 x 1100 page, 100/1100
    // ≈ 0.09 is below 200/800 = 0.25, so the width decides and the scale is 800/2/200 = 2.
    const float scale = 100.0f / pageHeight < 200.0f / pageWidth ? pageWidth / 2 / 200 : pageHeight / 2 / 100;
    const CGroup *bottom = groupOn(1);
    const CGroup *top = groupOn(2);
    ASSERT_TRUE(bottom && top);
    // Line members keep their two end points.
    const auto &topEnds = top->Members()[0]->GetPoints();
    const auto &bottomEnds = bottom->Members()[0]->GetPoints();
    ASSERT_EQ(topEnds.size(), 2u);
    // The top line, at DXF y 100, lands at Y 0: the y axis is turned, and the top of the drawing
    // sits at the top of the page.
    EXPECT_NEAR(topEnds[0].Y, 0.0f, 1e-3);
    EXPECT_NEAR(bottomEnds[0].Y, 100 * scale, 1e-2);
    EXPECT_NEAR(topEnds[1].X, 200 * scale, 1e-2);
    // At least one of the two sides must come out at exactly half the page.
    EXPECT_TRUE(std::fabs(200 * scale - pageWidth / 2) < 1e-2 || std::fabs(100 * scale - pageHeight / 2) < 1e-2);
}

TEST_F(DxfImportCommand, IsOneUndoStepThatGivesBackTheExactBytes)
{
    addToLayer(*doc.store(), 0, std::make_unique<CLine>());
    const QByteArray before = drawingBytes();
    DxfBuilder dxf;
    // Three layers, one of them a polyline with a bulge, so a single undo has to remove every kind
    // of imported object.
    dxf.line(0, 0, 100, 30, "A").circle(10, 10, 4, "B").lwpolyline({{0, 0}, {5, 0, 0.4}, {5, 5}}, true, "C");
    ASSERT_EQ(ImportDxf(doc, write(dxf.bytes())), DxfImportResult::Added);
    EXPECT_TRUE(drawingState().modified);
    ASSERT_TRUE(doc.history().CanUndo());
    doc.history().Undo();
    EXPECT_FALSE(doc.history().CanUndo());
    // After one Undo nothing is left to undo and the bytes match, so the whole import was a single
    // step.
    EXPECT_EQ(drawingBytes(), before);
}

TEST_F(DxfImportCommand, ACancelledImportAddsNothing)
{
    const QByteArray before = drawingBytes();
    DxfBuilder dxf;
    for (int i = 0; i < 200; ++i)
        dxf.line(i, 0, i, 10);
    // The callback returns false, taken as a cancel, once permille reaches stopAt. stopAt 0 stops
    // at the first report; 1000 stops only at a report of 1000, so a cancel there must still leave
    // nothing behind.
    for (int stopAt : {0, 500, 950, 1000}) {
        const DxfImportResult result =
            ImportDxf(doc, write(dxf.bytes()), {}, [stopAt](int permille) { return permille < stopAt; });
        EXPECT_EQ(result, DxfImportResult::Cancelled) << stopAt;
    }
    EXPECT_EQ(drawingBytes(), before);
    EXPECT_FALSE(doc.history().CanUndo());
}

TEST_F(DxfImportCommand, LogsEveryCallbackInTheUsersCache)
{
    DxfBuilder dxf;
    dxf.line(1, 2, 3, 4).raw("0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2\n1\nHi\n").circle(0, 0, 1);
    dxf.raw("0\nINSERT\n8\n0\n2\nDOOR\n10\n0\n20\n0\n30\n0\n")
        .raw("0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.28\n")
        .raw("0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n0\n75\n0\n76\n1\n98\n0\n")
        .raw("0\nDIMENSION\n8\n0\n2\n*D1\n10\n0\n20\n0\n30\n0\n11\n5\n21\n5\n31\n0\n70\n0\n13\n0\n23\n0\n33\n"
             "0\n14\n10\n24\n0\n34\n0\n");
    ImportDxf(doc, write(dxf.bytes()));
    const QString path = CDxfImportLog::Path();
    // The log sits under the test's temporary folder, not in the user's own cache.
    ASSERT_TRUE(path.startsWith(dir.path()));
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Line (1,2)-(3,4) is logged with y of -2 and -4 and a space before the last newline, so the y
    // values reach the log negated.
    EXPECT_TRUE(text.contains("[Line]\n - (x1; y1; z1) (1.000000; -2.000000; 0.000000)\n"
                              " - (x2; y2; z2) (3.000000; -4.000000; 0.000000) \n"));
    // These entities leave only their marker in the log.
    for (const char *only : {"*Text*\n", "*Insert*\n", "*Ellipse* (", "*Hatch*\n", "*Dim Linear*\n"})
        EXPECT_TRUE(text.contains(only)) << only;
    EXPECT_TRUE(text.contains("[Circle] (cx: 0.000000; cy: 0.000000; radius: 1.000000)\n"));
    EXPECT_TRUE(recorder.messages().empty());
    // The log must not be readable by the group or by others.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(DxfImportCommand, APlantedLinkIsNotFollowedAndTheImportGoesOn)
{
    const QString victim = write("precious", "victim.txt");
    const QString path = CDxfImportLog::Path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    // The log's path is made a symbolic link to another file before the import starts.
    ASSERT_TRUE(QFile::link(victim, path));
    DxfBuilder dxf;
    dxf.line(0, 0, 10, 10);
    EXPECT_EQ(ImportDxf(doc, write(dxf.bytes())), DxfImportResult::Added);
    ASSERT_EQ(recorder.messages().size(), 1u);
    // The import still adds its line, and the user gets exactly one message saying the log could
    // not be created.
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Error creating \"DXFImport.log\" file."));
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The linked file keeps its contents, so the log writer did not write through the link.
    EXPECT_EQ(kept.readAll(), QByteArray("precious"));
}

TEST_F(DxfImportCommand, TheQuickLogLinesWriteNumbersAsPrintfDoes)
{
    // Negative zero, a third, values halfway at the third decimal, and very large and very small
    // numbers test the formatter's rounding and width against printf.
    const double values[] = {0.0, -0.0, 1.0 / 3, -2.5, 0.0625, 0.0005, 123.4565, 1e20, -1e-7, 7.0e300};
    {
        // The log lives in an inner scope that ends before the file is read back.
        CDxfImportLog log;
        ASSERT_TRUE(log.IsOpen());
        for (double v : values) {
            // Each value is written twice, first by the streamed Line with Fixed at the default
            // and at 3 decimals, then by printf-style Write with %f and %.3f; the pairs must
            // match.
            CDxfImportLog::Line(log) << "(" << CDxfImportLog::Fixed{v} << "; " << CDxfImportLog::Fixed{v, 3} << ")\n";
            log.Write("(%f; %.3f)\n", v, v);
        }
    }
    QFile file(CDxfImportLog::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two lines per value, plus the empty piece that split leaves after the final newline.
    ASSERT_EQ(lines.size(), 2 * qsizetype(std::size(values)) + 1);
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        EXPECT_EQ(lines[i], lines[i + 1]);
}
