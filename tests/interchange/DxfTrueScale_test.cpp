// The true-scale DXF import: real units on the drawing's scale, arcs, text and blocks kept, the
// drawing placed where its coordinates say on a sheet grown in whole pages.
#include "interchange/DxfFlatten.h"
#include "interchange/DxfReader.h"
#include "interchange/DxfTrueScale.h"

#include "DxfBuilder.h"
#include "DxfDocumentFixture.h"
#include "GenerateDrawing.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "measure/UnitUtils.h"
#include "objects/AbstractText.h"
#include "interchange/DxfExport.h"
#include "document/LinkList.h"
#include "objects/Arc.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/Line.h"
#include "support/SavedBytes.h"
#include "support/ProcessState.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using platform::PointF;
using platform::RectF;

// The box of an object's outline as drawn: its curves flattened, so that control points standing
// off a curve do not count.
RectF outlineBox(const CDrawObject &object)
{
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const DxfOutline &figure : FlattenFiguresForDxf(object.GetPath()))
        for (const PointF &p : figure.points) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    return RectF(minX, minY, maxX - minX, maxY - minY);
}

float lengthOf(const CDrawObject &line)
{
    const auto &ends = line.GetPoints();
    return ends.size() == 2 ? std::hypot(ends[1].X - ends[0].X, ends[1].Y - ends[0].Y) : -1.0f;
}

struct TrueScaleImport : DxfDocumentFixture {
    DxfImportResult import(const DxfBuilder &dxf, bool ask = false, const DxfImportProgress &progress = {})
    {
        const QString path = dir.filePath(QStringLiteral("plan.dxf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dxf.bytes());
        file.close();
        DxfImportOptions options;
        options.trueScale = true;
        options.askBeforeGrowing = ask;
        return ImportDxf(doc, path, options, progress);
    }
    // The objects the import put on `slot`, in order.
    std::vector<const CDrawObject *> on(int slot) const
    {
        std::vector<const CDrawObject *> objects;
        const CLinkList *list = doc.store()->lists[slot].get();
        for (const CLLNode *node = list ? list->head() : nullptr; node; node = node->next.get())
            objects.push_back(node->object);
        return objects;
    }
    const CDrawObject *only(int slot) const
    {
        const auto objects = on(slot);
        EXPECT_EQ(objects.size(), 1u);
        return objects.empty() ? nullptr : objects[0];
    }
    // Where DXF point (x, y) lands for a drawing that stays on the first page: one pixel per unit
    // at 1:96 in inches, origin at the sheet's bottom-left corner.
    static PointF at(double x, double y) { return PointF(float(x), float(drawingState().drawingHeight - y)); }
};

// A line of the file's units arrives at its real length on the drawing's scale.
struct UnitCase {
    int insunits; // -1: no $INSUNITS in the file
    double length;
    int scale;
    float pixels;
};

class TrueScaleUnits : public TrueScaleImport, public ::testing::WithParamInterface<UnitCase>
{
};

TEST_P(TrueScaleUnits, GiveTheRealLengthAtTheDrawingScale)
{
    const UnitCase &c = GetParam();
    ScaleSetting = c.scale;
    DxfBuilder dxf;
    if (c.insunits >= 0)
        dxf.insunits(c.insunits);
    dxf.line(0, 0, c.length, 0);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const CDrawObject *line = only(1);
    ASSERT_TRUE(line);
    EXPECT_NEAR(lengthOf(*line), c.pixels, c.pixels * 1e-5);
    // And reads back as that length in the drawing's unit system.
    if (c.insunits == 2 && c.scale == 96)
        EXPECT_EQ(FormatLength(lengthOf(*line), LengthModeLabel), QStringLiteral("10' 0\""));
}

INSTANTIATE_TEST_SUITE_P(InchesFeetMillimetresMetres, TrueScaleUnits,
                         ::testing::Values(UnitCase{-1, 96, 96, 96},             // inches when the file is silent
                                           UnitCase{1, 96, 48, 192},             // inches at 1:48
                                           UnitCase{2, 10, 96, 120},             // a 10-foot wall at 1/8" = 1'
                                           UnitCase{2, 10, 48, 240},             // the same at 1/4" = 1'
                                           UnitCase{4, 2540, 100, 96},           // 2.54 m in mm at 1:100
                                           UnitCase{4, 2540, 50, 192},           // at 1:50
                                           UnitCase{6, 2.54, 100, 96},           // in metres at 1:100
                                           UnitCase{6, 2.54, 20, 480}));         // at 1:20

TEST_F(TrueScaleImport, PlacesTheOriginAtTheSheetsBottomLeftAndKeepsArcsAndCircles)
{
    DxfBuilder dxf;
    // An arc from 350 to 10 degrees runs through 0; a circle; a rotated half ellipse.
    dxf.arc(100, 200, 50, 350, 10).circle(300, 100, 20).ellipse(200, 400, 40, 0, 0.5, 0, 3.14159265358979);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const auto objects = on(1);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->GetTypeName(), QStringLiteral("Arc"));
    const RectF arc = outlineBox(*objects[0]);
    const PointF centre = at(100, 200);
    EXPECT_NEAR(arc.X, centre.X + 50 * std::cos(10 * M_PI / 180), 0.05);
    EXPECT_NEAR(arc.X + arc.Width, centre.X + 50, 0.05);
    EXPECT_NEAR(arc.Y, centre.Y - 50 * std::sin(10 * M_PI / 180), 0.05);
    EXPECT_NEAR(arc.Y + arc.Height, centre.Y + 50 * std::sin(10 * M_PI / 180), 0.05);

    EXPECT_EQ(objects[1]->GetType(), 10);
    const RectF circle = objects[1]->GetBounds();
    EXPECT_NEAR(circle.X, at(280, 0).X, 0.05);
    EXPECT_NEAR(circle.Y, at(0, 120).Y, 0.05);
    EXPECT_NEAR(circle.Width, 40, 0.05);

    // The upper half (DXF y up) of an ellipse 80 wide and 40 high.
    EXPECT_EQ(objects[2]->GetType(), 15);
    const RectF half = objects[2]->GetBounds();
    EXPECT_NEAR(half.Width, 80, 0.05);
    EXPECT_NEAR(half.Height, 20, 0.05);
    EXPECT_NEAR(half.Y, at(0, 420).Y, 0.05);
}

TEST_F(TrueScaleImport, BulgesBecomeArcObjects)
{
    DxfBuilder dxf;
    // Open: a half circle (bulge 1) from (0, 100) to (100, 100), then a straight run.
    dxf.lwpolyline({{0, 100, 1}, {100, 100}, {100, 200}}, false);
    // Closed and straight: a polygon.
    dxf.lwpolyline({{200, 100}, {300, 100}, {300, 150}}, true);
    // Closed with a quarter-circle bulge (tan(22.5 degrees)) on its last side.
    dxf.lwpolyline({{400, 100}, {500, 100}, {500, 200, 0.41421356}}, true);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const auto objects = on(1);
    ASSERT_EQ(objects.size(), 3u);

    const auto *open = dynamic_cast<const CGroup *>(objects[0]);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->Members().size(), 2u);
    // The members in the file's order: the arc first.
    const CDrawObject &halfCircle = *open->Members()[0];
    EXPECT_EQ(halfCircle.GetType(), 15);
    const RectF half = outlineBox(halfCircle);
    EXPECT_NEAR(half.Width, 100, 0.05);
    EXPECT_NEAR(half.Height, 50, 0.05);
    // Positive bulge turns counter-clockwise from (0, 100) to (100, 100): below the chord.
    EXPECT_NEAR(half.Y, at(0, 100).Y, 0.05);

    EXPECT_EQ(objects[1]->GetTypeName(), QStringLiteral("Polygon"));

    const auto *closed = dynamic_cast<const CGroup *>(objects[2]);
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->Members().size(), 3u);
    const CDrawObject &quarter = *closed->Members()[2];
    EXPECT_EQ(quarter.GetType(), 15);
    // From (500, 200) back to (400, 100) about (400, 200): a quarter circle of radius 100.
    const RectF quarterBox = outlineBox(quarter);
    EXPECT_NEAR(quarterBox.Width, 100, 0.05);
    EXPECT_NEAR(quarterBox.Height, 100, 0.05);
    EXPECT_NEAR(quarterBox.X, at(400, 0).X, 0.05);
}

// TEXT keeps its height, rotation and alignment.
struct TextCase {
    const char *name;
    double rotation;
    int h, v;
    int kind; // 2 text, 3 vector text
    // Where the anchor is on the text's box, as shares of its width and height (-1: not checked).
    float atX, atY;
};

class TrueScaleText : public TrueScaleImport, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(TrueScaleText, KeepsHeightRotationAndAlignment)
{
    const TextCase &c = GetParam();
    DxfBuilder dxf;
    dxf.text(300, 300, 20, "Living room", c.rotation, c.h, c.v);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const auto *text = dynamic_cast<const CAbstractText *>(only(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetType(), c.kind);
    EXPECT_EQ(text->GetText(), QStringLiteral("Living room"));
    ASSERT_TRUE(text->GetFont());
    // The DXF height is the capitals' height.
    EXPECT_NEAR(text->GetFont()->GetSize() * 0.716f, 20.0f, 0.01f);
    const RectF b = text->GetBounds();
    const PointF anchor = at(300, 300);
    if (c.atX >= 0)
        EXPECT_NEAR(b.X + c.atX * b.Width, anchor.X, 1.0f) << c.name;
    if (c.atY >= 0)
        EXPECT_NEAR(b.Y + c.atY * b.Height, anchor.Y, 1.0f) << c.name;
    if (c.rotation == 90) {
        // Turned a quarter counter-clockwise: it runs upward from its anchor (the glyphs keep
        // clear of their box's edge by a little).
        EXPECT_GT(b.Height, b.Width);
        EXPECT_LE(b.Y + b.Height, anchor.Y + 1.0f);
        EXPECT_GT(b.Y + b.Height, anchor.Y - 10.0f);
        EXPECT_LT(b.X, anchor.X);
    } else {
        EXPECT_GT(b.Width, b.Height);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TrueScaleText,
                         ::testing::Values(TextCase{"left top", 0, 0, 3, 2, 0.0f, 0.0f},
                                           TextCase{"centre middle", 0, 1, 2, 2, 0.5f, 0.5f},
                                           TextCase{"right bottom", 0, 2, 1, 2, 1.0f, 1.0f},
                                           TextCase{"middle", 0, 4, 0, 2, 0.5f, 0.5f},
                                           TextCase{"turned", 90, 0, 0, 3, -1.0f, -1.0f}),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(TrueScaleImport, MTextLosesItsFormattingAndKeepsItsLines)
{
    DxfBuilder dxf;
    dxf.mtext(100, 100, 10, "{\\fArial|b1;Kitchen}\\P\\C1;12 m\\U+00B2", 5);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const auto *text = dynamic_cast<const CAbstractText *>(only(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), QStringLiteral("Kitchen\n12 m²"));
    EXPECT_EQ(text->GetTextAlignment(), 1);
    const RectF b = text->GetBounds();
    EXPECT_NEAR(b.X + b.Width / 2, at(100, 0).X, 1.0f);
    EXPECT_NEAR(b.Y + b.Height / 2, at(0, 100).Y, 1.0f);
}

TEST_F(TrueScaleImport, InsertsAreGroupsWithTheBlocksTransformNestedToo)
{
    DxfBuilder door, frame, dxf;
    // DOOR: a line one unit long from its base point (5, 0).
    door.line(5, 0, 6, 0);
    // FRAME: the door turned a quarter and moved 10 along x.
    frame.insert("DOOR", 10, 0, 1, 1, 90);
    dxf.block("DOOR", 5, 0, door).block("FRAME", 0, 0, frame);
    dxf.insert("FRAME", 100, 100, 20, 20, 0, "DOORS");
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const auto *outer = dynamic_cast<const CGroup *>(only(1));
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->Members().size(), 1u);
    const auto *inner = dynamic_cast<const CGroup *>(outer->Members()[0].get());
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->Members().size(), 1u);
    const CDrawObject &line = *inner->Members()[0];
    EXPECT_EQ(line.layer(), 1);
    // Block point (6, 0) -> DOOR at (10, 0) turned 90: (10, 1) -> FRAME at (100, 100) scaled 20.
    const auto &ends = line.GetPoints();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].X, at(300, 0).X, 0.01);
    EXPECT_NEAR(ends[0].Y, at(0, 100).Y, 0.01);
    EXPECT_NEAR(ends[1].X, at(300, 0).X, 0.01);
    EXPECT_NEAR(ends[1].Y, at(0, 120).Y, 0.01);
    EXPECT_EQ(doc.store()->NameOf(1), QStringLiteral("DOORS"));
}

TEST_F(TrueScaleImport, ABlockThatInsertsItselfStopsAtTheDepthLimit)
{
    DxfBuilder loop, dxf;
    loop.line(0, 0, 10, 10).insert("LOOP", 1, 0);
    dxf.block("LOOP", 0, 0, loop).insert("LOOP", 100, 100);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const CDrawObject *object = only(1);
    int depth = 0;
    while (const auto *group = dynamic_cast<const CGroup *>(object)) {
        ++depth;
        ASSERT_EQ(group->Members().size(), depth == DxfTrueScale::MaxInsertDepth ? 1u : 2u);
        object = group->Members().back().get(); // the nested insert, after the line
        if (depth == DxfTrueScale::MaxInsertDepth)
            break;
    }
    EXPECT_EQ(depth, DxfTrueScale::MaxInsertDepth);
    // The user is told that something was left out.
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].text.contains(QStringLiteral("left out")));
}

// Blocks that insert each other a hundred times over, five deep, with nothing to show at the
// bottom: the expansion stops at its budget instead of visiting ten billion inserts.
TEST_F(TrueScaleImport, BlocksThatMultiplyStopAtTheirBudget)
{
    DxfBuilder dxf, bottom;
    bottom.raw("0\nPOINT\n8\n0\n10\n0\n20\n0\n30\n0\n");
    dxf.block("L5", 0, 0, bottom);
    for (int level = 4; level >= 1; --level) {
        DxfBuilder inserts;
        for (int i = 0; i < 100; ++i)
            inserts.insert("L" + std::to_string(level + 1), i, 0);
        dxf.block("L" + std::to_string(level), 0, 0, inserts);
    }
    for (int i = 0; i < 100; ++i)
        dxf.insert("L1", 0, i);
    EXPECT_EQ(import(dxf), DxfImportResult::NothingAdded);
}

// A drawing past the sheet grows it in whole pages: asked first in the editor, without asking on
// the command line; either way one undo step gives back the sheet and the objects.
struct GrowCase {
    bool ask;
    UiAnswer answer;
    DxfImportResult result;
    int messages;
};

class TrueScaleSheet : public TrueScaleImport, public ::testing::WithParamInterface<GrowCase>
{
};

TEST_P(TrueScaleSheet, GrowsInWholePagesAfterAsking)
{
    const GrowCase &c = GetParam();
    const DrawingState before = drawingState();
    const QByteArray bytes = SavedBytes(doc);
    recorder.queueAnswer(c.answer);
    DxfBuilder dxf;
    // 2.5 pages wide, within one page high.
    const double wide = before.pageWidth * 2.5;
    dxf.line(0, 10, wide, 10).line(0, 10, 0, 20);
    EXPECT_EQ(import(dxf, c.ask), c.result);
    EXPECT_EQ(int(recorder.messages().size()), c.messages);
    if (c.result != DxfImportResult::Added) {
        EXPECT_EQ(drawingState(), before);
        EXPECT_FALSE(doc.history().CanUndo());
        return;
    }
    EXPECT_EQ(drawingState().pagesAcross, 3);
    EXPECT_EQ(drawingState().pagesDown, 1);
    EXPECT_EQ(drawingState().drawingWidth, before.pageWidth * 3);
    const auto objects = on(1);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NEAR(lengthOf(*objects[0]), wide, 0.01);
    EXPECT_NEAR(objects[0]->GetPoints()[0].Y, drawingState().drawingHeight - 10, 0.01);
    doc.history().Undo();
    EXPECT_FALSE(doc.history().CanUndo());
    EXPECT_EQ(drawingState().pagesAcross, before.pagesAcross);
    EXPECT_EQ(drawingState().drawingWidth, before.drawingWidth);
    EXPECT_EQ(SavedBytes(doc), bytes);
}

INSTANTIATE_TEST_SUITE_P(Answers, TrueScaleSheet,
                         ::testing::Values(GrowCase{true, UiAnswer::Yes, DxfImportResult::Added, 1},
                                           GrowCase{true, UiAnswer::No, DxfImportResult::Cancelled, 1},
                                           GrowCase{false, UiAnswer::No, DxfImportResult::Added, 0}));

TEST_F(TrueScaleImport, ADrawingLeftOfAndBelowTheOriginComesOntoTheSheet)
{
    DxfBuilder dxf;
    dxf.line(-50, -30, 50, 30);
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    const CDrawObject *line = only(1);
    ASSERT_TRUE(line);
    const auto &ends = line->GetPoints();
    EXPECT_NEAR(ends[0].X, 0, 0.01);
    EXPECT_NEAR(ends[0].Y, drawingState().drawingHeight, 0.01);
    EXPECT_NEAR(ends[1].X, 100, 0.01);
    EXPECT_NEAR(ends[1].Y, drawingState().drawingHeight - 60, 0.01);
}

// Coordinates past what the drawing's numbers hold (here 1e300 units) are refused with a word
// rather than placed at infinity; a sheet reaching past its page limit is counted without overflow.
TEST_F(TrueScaleImport, CoordinatesBeyondTheDrawingsNumbersAreRefused)
{
    DxfBuilder huge;
    huge.line(0, 0, 1e300, 0);
    EXPECT_EQ(import(huge), DxfImportResult::NothingAdded);
    EXPECT_TRUE(on(1).empty());
    ASSERT_EQ(recorder.messages().size(), 1u);

    DxfBuilder far;
    far.line(0, 0, 1e30, 1e30);
    EXPECT_EQ(import(far), DxfImportResult::Added);
}

TEST_F(TrueScaleImport, IsOneUndoStepAndACancelledOneAddsNothing)
{
    const QByteArray before = SavedBytes(doc);
    DxfBuilder blockContent, dxf;
    blockContent.circle(0, 0, 5).text(0, 0, 3, "W1");
    dxf.block("WINDOW", 0, 0, blockContent);
    for (int i = 0; i < 100; ++i)
        dxf.line(i, 0, i, 10, "WALLS").insert("WINDOW", i * 10, 50, 1, 1, 0, "WINDOWS");
    for (int stopAt : {0, 500, 950, 1000}) {
        EXPECT_EQ(import(dxf, false, [stopAt](int permille) { return permille < stopAt; }), DxfImportResult::Cancelled)
            << stopAt;
        EXPECT_EQ(SavedBytes(doc), before);
    }
    EXPECT_FALSE(doc.history().CanUndo());
    ASSERT_EQ(import(dxf), DxfImportResult::Added);
    EXPECT_EQ(on(1).size(), 100u);
    EXPECT_EQ(on(2).size(), 100u);
    doc.history().Undo();
    EXPECT_FALSE(doc.history().CanUndo());
    EXPECT_EQ(SavedBytes(doc), before);
}
// Export at true scale, then import at true scale: the same objects with the same outlines.
TEST_F(TrueScaleImport, ExportThenImportGivesTheSameOutlines)
{
    CLayers &store = *doc.store();
    const auto dragged = [](std::unique_ptr<CDrawObject> object, PointF a, PointF b) {
        object->AddPoint(a);
        object->TrackPoint(b);
        EXPECT_TRUE(object->FinishCreate(false));
        return object;
    };
    std::vector<std::unique_ptr<CDrawObject>> originals;
    originals.push_back(dragged(std::make_unique<CLine>(), {100.5f, 200.25f}, {400.75f, 260.5f}));
    originals.push_back(dragged(std::make_unique<CRectangle>(), {50, 300}, {250, 420}));
    originals.push_back(dragged(std::make_unique<CEllipse>(), {300, 300}, {380, 380}));
    originals.push_back(dragged(std::make_unique<CArc>(), {420, 500}, {500, 580}));
    auto polygon = std::make_unique<CPolygon>();
    for (const PointF p : {PointF(100, 600), PointF(300, 620), PointF(220, 760), PointF(120, 700)})
        polygon->AddPoint(p);
    ASSERT_TRUE(polygon->FinishCreate(false));
    originals.push_back(std::move(polygon));
    for (const auto &object : originals)
        store.lists[0]->Append(object->ExactCopy().release());

    const QString path = dir.filePath(QStringLiteral("round.dxf"));
    DxfExportOptions out;
    out.trueScale = true;
    ASSERT_TRUE(ExportDxf(store, path, out));
    // The imported objects go onto the free slot above: clear the base layer to compare.
    store.lists[0] = std::make_unique<CLinkList>();
    DxfImportOptions in;
    in.trueScale = true;
    ASSERT_EQ(ImportDxf(doc, path, in), DxfImportResult::Added);
    const auto back = on(1);
    ASSERT_EQ(back.size(), originals.size());
    const int kinds[] = {4, 12, 10, 15, 12}; // a rectangle comes back as a polygon of its corners
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i]->GetType(), kinds[i]);
        if (kinds[i] == 4) {
            for (int end = 0; end < 2; ++end) {
                EXPECT_NEAR(back[i]->GetPoints()[end].X, originals[i]->GetPoints()[end].X, 0.01);
                EXPECT_NEAR(back[i]->GetPoints()[end].Y, originals[i]->GetPoints()[end].Y, 0.01);
            }
            continue;
        }
        const RectF a = outlineBox(*originals[i]), b = outlineBox(*back[i]);
        EXPECT_NEAR(b.X, a.X, 0.01);
        EXPECT_NEAR(b.Y, a.Y, 0.01);
        EXPECT_NEAR(b.Width, a.Width, 0.01);
        EXPECT_NEAR(b.Height, a.Height, 0.01);
        if (kinds[i] == 12) {
            const DxfOutline before = FlattenForDxf(originals[i]->GetPath());
            const DxfOutline after = FlattenForDxf(back[i]->GetPath());
            ASSERT_EQ(after.points.size(), before.points.size());
            for (std::size_t k = 0; k < before.points.size(); ++k) {
                EXPECT_NEAR(after.points[k].X, before.points[k].X, 0.01);
                EXPECT_NEAR(after.points[k].Y, before.points[k].Y, 0.01);
            }
        }
    }
}
} // namespace
