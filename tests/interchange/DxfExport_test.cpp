/*
 * Checks ExportDxf by placing drawing objects in the slots of a CLayers, writing them to a
 * temporary file and reading the file back as group-code pairs to count entities and compare layer
 * names and coordinates. Objects come from the shared kind makers or from simulated two-point
 * creation drags, and the expected coordinates have y negated. Further tests parse the output with
 * the project's own ParseDxf and compare outlines, check that failed writes leave the target
 * untouched, and run the file through ezdxf in Python when that library imports, skipping
 * otherwise.
 */
#include "interchange/DxfExport.h"
#include "interchange/DxfFlatten.h"
#include "interchange/DxfReader.h"

#include "ObjectMakers.h"
#include "document/Layers.h"
#include "document/DrawingState.h"
#include "measure/UnitUtils.h"
#include "objects/Arc.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Line.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "support/LayerObjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// One group pair: the integer code and its value line with surrounding whitespace removed.
struct Group {
    int code;
    std::string value;
};

// The file as its group pairs, for checking what was written where.
std::vector<Group> readGroups(const QString &path)
{
    QFile file(path);
    // A failed open is only a non-fatal expectation; the read then yields no groups and the
    // caller's checks report the gap.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    std::vector<Group> groups;
    // Lines are taken two at a time, so a trailing unpaired line such as the empty one after the
    // final newline is dropped; trimming strips any carriage return, and a code line that is not a
    // number reads as 0.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        groups.push_back({lines[i].trimmed().toInt(), lines[i + 1].trimmed().toStdString()});
    return groups;
}

int countOf(const std::vector<Group> &groups, int code, const std::string &value)
{
    return int(std::count_if(groups.begin(), groups.end(),
                             [&](const Group &g) { return g.code == code && g.value == value; }));
}

// The values of `code` after each entity named `entity`.
std::vector<std::string> valuesAfter(const std::vector<Group> &groups, const std::string &entity, int code)
{
    std::vector<std::string> values;
    // Every code 0 group starts a new record, and `inside` stays true only until the next one, so
    // for "VERTEX" it collects the groups of each vertex record but none from the POLYLINE header
    // or SEQEND.
    bool inside = false;
    for (const Group &g : groups) {
        if (g.code == 0)
            inside = g.value == entity;
        else if (inside && g.code == code)
            values.push_back(g.value);
    }
    return values;
}

template <class Kind> std::unique_ptr<CDrawObject> box(platform::PointF a, platform::PointF b)
{
    // The object is created as a drag from a to b; if FinishCreate(false) fails the test fails,
    // but the object is still returned.
    auto object = std::make_unique<Kind>();
    object->AddPoint(a);
    object->TrackPoint(b);
    EXPECT_TRUE(object->FinishCreate(false));
    return object;
}

std::unique_ptr<CDrawObject> line(platform::PointF a, platform::PointF b)
{
    auto object = std::make_unique<CLine>();
    object->AddPoint(a);
    object->TrackPoint(b);
    EXPECT_TRUE(object->FinishCreate(false));
    return object;
}

std::unique_ptr<CDrawObject> kind(int code, const platform::RectF &where)
{
    // A fresh generator seeded with 7 on every call, so the same code and rectangle always give
    // the same object; an unknown code gives nullptr.
    std::mt19937 random(7);
    for (const KindMaker &maker : KindMakers())
        if (maker.code == code)
            return maker.make(where, random);
    return nullptr;
}

struct DxfExport : ::testing::Test {
    CLayers layers;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("out.dxf"));

    DxfExport()
    {
        // Every layer starts shown and enabled, so a test hides a layer only by clearing its flag.
        layers.displayFlags.fill(1);
        layers.enabledFlags.fill(1);
    }
    void put(int slot, std::unique_ptr<CDrawObject> object)
    {
        // Slots start without a list; one is made on first use.
        if (!layers.lists[slot])
            layers.lists[slot] = std::make_unique<CLinkList>();
        addToLayer(layers, slot, std::move(object));
    }
    std::vector<Group> exported()
    {
        QString reason;
        // Default options, not true scale; the failure reason is printed if the export fails.
        EXPECT_TRUE(ExportDxf(layers, path, {}, &reason)) << reason.toStdString();
        return readGroups(path);
    }
};
} // namespace

TEST_F(DxfExport, ARectangleIsOneClosedPolylineOnLayerZeroWithYTurnedUp)
{
    // Corners (10, 20) and (110, 70) give the vertices (10, -20), (110, -20), (110, -70), (10,
    // -70), each coordinate written with one decimal place.
    put(0, box<CRectangle>({10, 20}, {110, 70}));
    const std::vector<Group> groups = exported();
    EXPECT_EQ(countOf(groups, 0, "POLYLINE"), 1);
    EXPECT_EQ(valuesAfter(groups, "POLYLINE", 8), std::vector<std::string>{"0"});
    EXPECT_EQ(valuesAfter(groups, "POLYLINE", 70), std::vector<std::string>{"1"});
    EXPECT_EQ(valuesAfter(groups, "VERTEX", 10), (std::vector<std::string>{"10.0", "110.0", "110.0", "10.0"}));
    EXPECT_EQ(valuesAfter(groups, "VERTEX", 20), (std::vector<std::string>{"-20.0", "-20.0", "-70.0", "-70.0"}));
    EXPECT_EQ(countOf(groups, 0, "SEQEND"), 1);
    // The file's frame: the comment in the header, no tables, the objects, the end.
    EXPECT_EQ(countOf(groups, 999, "Vellumet"), 1);
    EXPECT_EQ(countOf(groups, 2, "TABLES"), 0);
    EXPECT_EQ(countOf(groups, 2, "OBJECTS"), 1);
    EXPECT_EQ(groups.back().value, "EOF");
}

TEST_F(DxfExport, CurvedCornersAreSeventeenPointsEach)
{
    const std::unique_ptr<CDrawObject> rounded = box<CRndRectangle>({0, 0}, {200, 100});
    int lines = 0, curves = 0;
    // Index 0 is the start point; the low three bits of each later type give 1 for a straight
    // point and 3 for a Bézier point.
    for (std::size_t i = 1; i < rounded->GetPath().Types().size(); ++i) {
        const int type = rounded->GetPath().Types()[i] & 7;
        lines += type == 1;
        curves += type == 3;
    }
    // Four corners of three Bézier points each, which the vertex count below relies on.
    ASSERT_EQ(curves, 4 * 3);
    put(0, box<CRndRectangle>({0, 0}, {200, 100}));
    // Each corner becomes 17 vertices: with 12 curve points and, say, 4 line points, 1 + 4 + 68 =
    // 73 vertices.
    EXPECT_EQ(int(valuesAfter(exported(), "VERTEX", 10).size()), 1 + lines + 4 * 17);
}

TEST_F(DxfExport, WritesOnlyDisplayedLayersAndTheKindsItKnows)
{
    put(0, line({0, 0}, {30, 40}));
    put(3, box<CRectangle>({0, 0}, {5, 5}));
    layers.SetName(3, QStringLiteral("Küche"));
    put(5, box<CRectangle>({0, 0}, {5, 5}));
    // Layer 5 is hidden, so its rectangle must not be written.
    layers.displayFlags[5] = 0;
    put(0, kind(2, {0, 0, 80, 30})); // text
    CGroup::MemberList members;
    members.push_back(kind(2, {0, 0, 80, 30}));
    members.push_back(line({1, 1}, {2, 2}));
    auto group = std::make_unique<CGroup>();
    group->SetMembers(members);
    put(3, std::move(group));

    const std::vector<Group> groups = exported();
    // The one POLYLINE is layer 3's rectangle; the two LINEs are layer 0's line and the grouped
    // line, which takes its group's layer, while both texts are skipped.
    EXPECT_EQ(countOf(groups, 0, "POLYLINE"), 1);
    EXPECT_EQ(countOf(groups, 0, "LINE"), 2);
    EXPECT_EQ(countOf(groups, 0, "TEXT"), 0);
    // The non-ASCII layer name is written with a \U+ escape: ü becomes \U+00FC.
    EXPECT_EQ(valuesAfter(groups, "LINE", 8), (std::vector<std::string>{"0", "K\\U+00FCche"}));
    // The first LINE ends at (30, 40), written with y negated.
    EXPECT_EQ(valuesAfter(groups, "LINE", 11)[0], "30.0");
    EXPECT_EQ(valuesAfter(groups, "LINE", 21)[0], "-40.0");
}

TEST_F(DxfExport, AFileThatCannotBeWrittenLeavesTheOldOneWhole)
{
    put(0, box<CRectangle>({0, 0}, {5, 5}));
    QString reason;
    // A parent folder that does not exist: the export fails and gives a reason.
    EXPECT_FALSE(ExportDxf(layers, dir.filePath(QStringLiteral("missing/out.dxf")), {}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A folder in the way: nothing replaces it, and nothing is left beside it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("taken/inside")));
    EXPECT_FALSE(ExportDxf(layers, dir.filePath(QStringLiteral("taken")), {}, &reason));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken/inside"))).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("taken")});
}

// Every kind the export writes comes back through our own import as the same outline.
TEST_F(DxfExport, RoundTripsThroughTheImportWithinAHundredth)
{
    std::vector<DxfOutline> outlines;
    float x = 0;
    for (int code : {4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27}) {
        // Each object gets its own 90-wide rectangle, 100 units right of the previous one.
        std::unique_ptr<CDrawObject> object = kind(code, {x, 10, 90, 60});
        ASSERT_TRUE(object) << code;
        // Kind 4 is compared by its two stored points as an open outline instead of by its
        // flattened path.
        if (code == 4) {
            const auto &ends = object->GetPoints();
            outlines.push_back({{ends[0], ends[1]}, false});
        } else {
            // FlattenForDxf of the object's path gives the expected points and whether the outline
            // is closed.
            outlines.push_back(FlattenForDxf(object->GetPath()));
        }
        put(0, std::move(object));
        x += 100;
    }
    exported();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DxfShapes shapes;
    ASSERT_TRUE(ParseDxf(file.readAll(), 0, nullptr, shapes));

    // Open outlines come back as one line per segment, closed ones as one polygon.
    std::size_t shape = 0;
    for (const DxfOutline &outline : outlines) {
        std::vector<platform::PointF> back;
        // A closed outline comes back as one shape whose points run from s.first for s.count
        // points.
        if (outline.closed) {
            ASSERT_LT(shape, shapes.size());
            const DxfShapes::Shape &s = shapes.shapes[shape++];
            back.assign(shapes.points.begin() + s.first, shapes.points.begin() + s.first + s.count);
        } else {
            // An open outline of n points comes back as n - 1 two-point shapes; the chain is
            // rebuilt from the first shape's start and each shape's end, so points A, B, C come
            // back as shapes A-B and B-C.
            for (std::size_t i = 1; i < outline.points.size(); ++i) {
                ASSERT_LT(shape, shapes.size());
                const DxfShapes::Shape &s = shapes.shapes[shape++];
                if (back.empty())
                    back.push_back(shapes.points[s.first]);
                back.push_back(shapes.points[s.first + 1]);
            }
        }
        ASSERT_EQ(back.size(), outline.points.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            EXPECT_NEAR(back[i].X, outline.points[i].X, 0.01);
            // The file's y is the negation of the drawing's y.
            EXPECT_NEAR(back[i].Y, -outline.points[i].Y, 0.01);
        }
    }
    // Every shape read was matched, so the import produced nothing extra.
    EXPECT_EQ(shape, shapes.size());
}

// An independent reader: ezdxf recovers the file and its audit finds no error.
TEST_F(DxfExport, EzdxfReadsTheFileWithoutErrors)
{
    // The test needs python3 at this fixed path with ezdxf importable within 30 seconds, else it
    // is skipped.
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    put(0, line({0, 0}, {30, 40}));
    put(1, box<CRndRectangle>({0, 0}, {200, 100}));
    layers.SetName(1, QStringLiteral("Küche"));
    // Three layers are used and only layer 1 is renamed; layer 2 keeps its default name, which the
    // expected output shows as 'Layer 2'.
    put(2, kind(27, {0, 0, 90, 60}));
    exported();
    // The script recovers the file, audits it, prints the audit error count, the LINE and POLYLINE
    // counts and the sorted layers of the model-space entities, and exits 1 on any audit error.
    const char *script = R"(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
print(len(auditor.errors), len(msp.query('LINE')), len(msp.query('POLYLINE')),
      sorted(set(e.dxf.layer for e in msp)))
sys.exit(1 if auditor.has_errors else 0)
)";
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString out = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // One LINE from layer 0, two POLYLINEs from the rounded rectangle and the kind 27 object, and
    // the ü read back from its escape.
    EXPECT_EQ(out, QStringLiteral("0 1 2 ['0', 'Küche', 'Layer 2']"));
}

// The true-scale export read back by an independent reader: the drawing's unit in $INSUNITS,
// the layer table, every kind written (text and dimension lengths as TEXT, studs as LINEs,
// freehand and hollow lines as polylines), true arcs and circles as ARC and CIRCLE, lengths in
// real units.
TEST_F(DxfExport, TrueScaleFilesReadBackByEzdxfWithEveryKind)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // UnitSetting, ScaleSetting and drawingHeight are globals, saved here and put back right after
    // the export so later tests see the old values.
    const int unitBefore = UnitSetting, scaleBefore = ScaleSetting;
    const int heightBefore = drawingState().drawingHeight;
    UnitSetting = UnitMillimeter;
    ScaleSetting = 50;
    drawingState().drawingHeight = 1000;
    // A 96-pixel line is one inch on the drawing: 25.4 mm, 1270 mm at 1:50.
    put(0, line({0, 1000}, {96, 1000}));
    // Eight kinds share one rectangle on layer 1; the TEXT count of 4 checked at the end comes
    // from these.
    for (int code : {2, 3, 6, 7, 8, 19, 20, 25})
        put(1, kind(code, {100, 100, 200, 120}));
    // A 100-by-100 ellipse box, radius 50, is expected back as the CIRCLE, and a 60-by-60 arc box
    // as the ARC of radius 60 pixels.
    put(2, box<CEllipse>({300, 300}, {400, 400}));
    put(2, box<CArc>({500, 300}, {560, 360}));
    layers.SetName(1, QStringLiteral("Furniture"));
    layers.SetName(2, QStringLiteral("Doors"));
    DxfExportOptions options;
    options.trueScale = true;
    QString reason;
    ASSERT_TRUE(ExportDxf(layers, path, options, &reason)) << reason.toStdString();
    UnitSetting = unitBefore;
    ScaleSetting = scaleBefore;
    drawingState().drawingHeight = heightBefore;

    // Errors from the recovery and from a second audit are summed; the script also prints
    // $INSUNITS, the layer table without Defpoints, the sorted entity types, the first LINE's
    // length, the first CIRCLE and ARC radii rounded, and the TEXT count.
    const char *script = R"(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
msp = doc.modelspace()
kinds = sorted(set(e.dxftype() for e in msp))
first = msp.query('LINE')[0]
length = round(first.dxf.start.distance(first.dxf.end), 6)
arc = msp.query('ARC')[0]
circle = msp.query('CIRCLE')[0]
print(len(auditor.errors) + len(audit.errors), doc.header.get('$INSUNITS'), sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints'),
      kinds, length, round(circle.dxf.radius, 2), round(arc.dxf.radius, 2), len(msp.query('TEXT')))
sys.exit(1 if audit.has_errors or auditor.has_errors else 0)
)";
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString out = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    // The exit code is 1 when either audit found an error; stderr is shown on failure.
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList fields = out.split(QLatin1Char(' '));
    // Radius 50 pixels at 1:50: 50 / 96 inch * 25.4 * 50 mm.
    // Radius 50 pixels at 1:50: 50 / 96 inch, 661.46 mm; 60 pixels: 793.75 mm.
    EXPECT_TRUE(out.startsWith(QStringLiteral("0 4 ['0', 'Doors', 'Furniture'] ['ARC', 'CIRCLE', 'LINE', "
                                              "'LWPOLYLINE', 'TEXT'] 1270.0 661.46 793.75 ")))
        << out.toStdString();
    // Text, vector text and the two dimension lengths.
    EXPECT_TRUE(out.endsWith(QStringLiteral(" 4"))) << out.toStdString();
}
