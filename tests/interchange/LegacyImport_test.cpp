/*
 * Tests the reader of legacy drawing and library files and the command that imports a drawing into
 * a document. Byte files are built with the generator helpers and read by CLegacyReader. The tests
 * check each resulting object's kind, points, pen, brush, font and text, as well as the reader's
 * log and its error and stopped-early flags. Further tests cut files at every length and overwrite
 * counts with large values, to check that reading ends early without failing. The LegacyReading
 * fixture resets the process's drawing values and routes UI output to a recorder.
 * LegacyImportCommand also checks layers, sheet size, messages and the single undo step on a real
 * document.
 */
#include "interchange/LegacyImport.h"
#include "interchange/LegacyReader.h"
#include "interchange/LegacyText.h"

#include "GenerateDrawing.h"
#include "GenerateLegacy.h"
#include "core/RecordingUi.h"
#include "core/Settings.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "objects/AbstractText.h"
#include "objects/Group.h"
#include "objects/HollowLine.h"
#include "objects/HollowWall.h"
#include "objects/Line.h"
#include "support/ExpectRect.h"
#include "support/LayerObjects.h"
#include "support/ProcessState.h"
#include "support/SavedBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace LegacyBuild;
using platform::PointF;
using platform::RectF;

namespace
{
// Expected colours of palette entries used below: index 1 black, 2 red, 3 green; white is the
// default text background.
constexpr platform::ARGB Black = 0xFF000000u, Red = 0xFFFF0000u, Green = 0xFF00FF00u, White = 0xFFFFFFFFu;
// The fill expected when a record's fill gives no palette colour: a default style, a fill index
// past the palette, or a fill word without bit 31.
constexpr platform::ARGB Marker = 0x8040C040u;

// The members of the top-level group of a drawing whose group holds `records`.
struct Read {
    // The top group's members, released from it so they outlive the reader.
    std::vector<std::unique_ptr<CDrawObject>> members;
    // The reader's full log; shown holds each text the reader passed to its callback.
    QString log;
    QStringList shown;
    bool errors = false;
    bool stopped = false;
};

// Reading itself must succeed. When it yields no group, members stays empty.
Read readDrawing(const Drawing &d)
{
    Read r;
    const QByteArray bytes = DrawingFile(d);
    CLegacyReader reader(bytes, [&r](const QString &log) { r.shown.append(log); });
    CLegacyReader::Drawing drawing;
    EXPECT_TRUE(reader.ReadDrawing(drawing));
    if (drawing.group)
        r.members = drawing.group->ReleaseMembers();
    r.log = reader.log();
    r.errors = reader.hadErrors();
    r.stopped = reader.stoppedEarly();
    return r;
}

// Wraps the records in one top-level group of a drawing at 96 dpi unless told otherwise.
Read readRecords(const std::vector<QByteArray> &records, int resolution = 96)
{
    Drawing d;
    d.resolution = resolution;
    d.top = Group(records);
    return readDrawing(d);
}

struct KindCase {
    const char *name;
    QByteArray record;
    // The number GetType must return for the created object.
    int type;
    RectF bounds; // of the path, in drawing pixels
    float penWidth;
    // Pen colour; penWidth 0 skips the width check.
    platform::ARGB pen;
    platform::ARGB fill; // 0: the kind keeps no fill
};
} // namespace

struct LegacyReading : ::testing::Test {
    ProcessState processState;
    RecordingUi recorder;
    // Members are built in order of declaration, so recorder exists before the scope that routes
    // the UI to it and outlives it.
    UiScope scope{recorder};
    LegacyReading() { ProcessState::ResetDrawingValues(); }
};

TEST_F(LegacyReading, EachKindBecomesItsObject)
{
    // Pen palette index 1 is black, 2 red; fill index 3 is green. Width 150/300 inch is 48 pixels.
    const Style red{150, 2, PaletteFill(3)};
    // Expected widths carry a small excess over 48 and 96; the check allows 1e-3.
    const float w48 = 48.0001f, w96 = 96.0001f;
    // Bounds are left, top, width, height: the line from (10, 20) to (300, 40) is {10, 20, 290,
    // 20}.
    const KindCase cases[] = {
        {"line", Line(2, 10, 20, 300, 40, red), 4, {10, 20, 290, 20}, w48, Red, 0},
        {"coline", Line(3, 10, 20, 300, 40), 4, {10, 20, 290, 20}, w96, Black, 0},
        {"rectangle", Box(4, 10, 20, 110, 80, red), 9, {10, 20, 100, 60}, w48, Red, Green},
        {"round rectangle", Box(5, 10, 20, 110, 80), 11, {10, 20, 100, 60}, w96, Black, Marker},
        {"ellipse", Box(6, 10, 20, 110, 80), 10, {10, 20, 100, 60}, w96, Black, Marker},
        {"turned rectangle", Box(4, 0, 0, 100, 100, red, {{50, 0}, {100, 50}, {50, 100}, {0, 50}}), 12,
         {0, 0, 100, 100}, w48, Red, Green},
        {"polygon", Points(8, {{0, 0}, {100, 0}, {50, 80}}, red), 12, {0, 0, 100, 80}, w48, Red, Green},
        {"freehand", Points(9, {{0, 0}, {10, 5}, {20, 0}, {30, 5}}), 8, {0, 0, 30, 5}, w96, Black, 0},
        {"studs", Points(18, {{0, 0}, {100, 0}, {100, 100}}), 12, {0, 0, 100, 100}, w96, Black, Marker},
        {"arc", Arc(7, 200, 100, 100, 0, 100, 100), 15, {100, 0, 100, 100}, w96, Black, 0},
        {"pie", Arc(12, 200, 100, 100, 0, 100, 100), 17, {100, 0, 100, 100}, w96, Black, Marker},
        {"chord", Arc(13, 200, 100, 100, 0, 100, 100), 16, {100, 0, 100, 100}, w96, Black, Marker},
        {"chart marker", Chart(), 4, {-10, -10, 10, 10}, 0.0001f, Black, 0},
        {"dimension", Line(14, 0, 50, 200, 50), 6, {0, 50, 200, 0}, w96, Black, 0},
        // A wall draws with its own width, the wall distance.
        {"wall", Wall(0, 0, 200, 0, 0, red), 18, {0, 0, 200, 0}, 0, Red, 0},
        {"hollow line", HollowLine(0, 0, 200, 0, 6), 19, {0, 0, 200, 0}, w96, Black, 0},
        {"hollow wall", HollowWall(0, 0, 200, 0, 8), 27, {0, 0, 200, 0}, w96, Black, 0},
    };
    for (const KindCase &c : cases) {
        const Read r = readRecords({c.record});
        ASSERT_EQ(r.members.size(), 1u) << c.name << "\n" << r.log.toStdString();
        const CDrawObject &o = *r.members[0];
        EXPECT_EQ(o.GetType(), c.type) << c.name;
        // Kinds that keep their two defining points are checked on them, the others on their path.
        const auto &p = o.GetPoints();
        // The first two points give the box when there are at least two, otherwise the path's
        // bounds. This is why arcs and polygons are checked by their drawn shape.
        const RectF box = p.size() >= 2 ? RectF(std::min(p[0].X, p[1].X), std::min(p[0].Y, p[1].Y),
                                                std::fabs(p[1].X - p[0].X), std::fabs(p[1].Y - p[0].Y))
                                        : o.GetPath().GetBounds();
        expectRect(box, c.bounds, 0.01f, c.name);
        ASSERT_TRUE(o.GetPen()) << c.name;
        if (c.penWidth > 0)
            EXPECT_NEAR(o.GetPen()->GetWidth(), c.penWidth, 1e-3) << c.name;
        EXPECT_EQ(o.GetPen()->GetColor(), c.pen) << c.name;
        // Kinds with fill 0 are not checked for a brush at all.
        if (c.fill) {
            ASSERT_TRUE(o.GetBrush()) << c.name;
            EXPECT_EQ(o.GetBrush()->GetColor(), c.fill) << c.name;
        }
        EXPECT_FALSE(r.errors) << c.name;
    }
}

TEST_F(LegacyReading, LinesAndWallsKeepTheirEndsAndTheRightSettings)
{
    // Saved so the test can show that reading changed the setting rather than finding it already
    // 6.
    const float lineBefore = settings().HollowLineThickness;
    // Seven records: a line, two walls, two hollow lines, a hollow wall and a dimension, in that
    // order; the static casts below rely on it.
    const Read r = readRecords({Line(2, 10, 20, 300, 40), Wall(5, 6, 205, 6, 8), Wall(0, 0, 0, 90, 9),
                                HollowLine(0, 0, 200, 0, 6), HollowWall(0, 0, 200, 0, 8), HollowLine(0, 9, 9, 9, 0),
                                Line(14, 0, 50, 200, 50)});
    ASSERT_EQ(r.members.size(), 7u) << r.log.toStdString();
    // Walls with attribute words 8 and 9 carry 60 and 148 more bytes: the records after them still
    // start where they should.
    EXPECT_EQ(r.members[1]->GetPoints()[0], PointF(5, 6));
    EXPECT_EQ(r.members[1]->GetPoints()[1], PointF(205, 6));
    EXPECT_EQ(r.members[2]->GetPoints()[1], PointF(0, 90));
    // The thickness is the record's last argument, taken as it is.
    EXPECT_EQ(static_cast<const CHollowLine &>(*r.members[3]).Thickness(), 6.0f);
    EXPECT_EQ(static_cast<const CHollowWall &>(*r.members[4]).Thickness(), 8.0f);
    // The file's thicknesses become the settings new hollow lines and walls take; a zero one does not.
    EXPECT_NE(lineBefore, 6.0f);
    EXPECT_EQ(settings().HollowLineThickness, 6.0f);
    EXPECT_EQ(settings().HollowWallThickness, 8.0f);
    // The hollow wall was made with a white solid fill from palette item 1, and the current fill
    // is as it was.
    const FillDescriptor &made = static_cast<const CHollowWall &>(*r.members[4]).GetFillDescriptor();
    // The four fill words the hollow wall was made with.
    EXPECT_EQ(made.words, (std::array<quint32, 4>{0, 0, White, 1}));
    // The current fill descriptor is still all zero, so making the wall did not leave its fill
    // behind.
    EXPECT_EQ(fillDescriptor().words, (std::array<quint32, 4>{}));
    // Dimension lines get the arrow caps of kind 1 at both ends.
    EXPECT_EQ(r.members[6]->GetStartCap(), 1);
    EXPECT_EQ(r.members[6]->GetEndCap(), 1);
}

TEST_F(LegacyReading, ColoursOutsideThePaletteAndFillsWithoutOne)
{
    // A style holds width, pen and fill. Widths are in 1/300 inch: 300 is 96 pixels, and 0x7000 |
    // 30 keeps only 30, giving 30 / 300 * 96 = 9.6 pixels.
    struct Case {
        Style style;
        platform::ARGB pen;
        float width;
        platform::ARGB fill;
    } cases[] = {
        {{300, 300, -1}, Black, 0.0001f, Marker},                   // index 300: black hairline
        {{300, 200, PaletteFill(2)}, Black, 96.0001f, Red},         // 200 is past the 4 colours
        {{300, -5, PaletteFill(100)}, Black, 96.0001f, Marker},     // negative; fill past the palette
        {{0x7000 | 30, 2, 0x00030000}, Red, 9.6001f, Marker},       // high bits ignored; fill bit 31 unset
    };
    for (const Case &c : cases) {
        const Read r = readRecords({Box(4, 0, 0, 10, 10, c.style)});
        ASSERT_EQ(r.members.size(), 1u);
        EXPECT_EQ(r.members[0]->GetPen()->GetColor(), c.pen) << c.style.pen;
        EXPECT_NEAR(r.members[0]->GetPen()->GetWidth(), c.width, 1e-4) << c.style.pen;
        EXPECT_EQ(r.members[0]->GetBrush()->GetColor(), c.fill) << c.style.fill;
    }
}

TEST_F(LegacyReading, TextsTakeTheirFontColoursAndAreWidened)
{
    struct Case {
        const char *name;
        Text text;
        platform::ARGB color, background;
        QString family;
    };
    Text plain;
    Text coloured;
    // Pen index 2 is red and fill index 3 green, so text and background take those colours when no
    // flag overrides them.
    coloured.color = 2;
    coloured.background = PaletteFill(3);
    Text flagged = coloured;
    flagged.flagsA = 2; // a colour flag set: black text
    Text flaggedB = coloured;
    // A bit in the second flag word also turns the text black.
    flaggedB.flagsB = 4;
    Text noSlot;
    // The drawing's font table has one entry, so slot 7 falls back to Arial.
    noSlot.fontSlot = 7;
    const Case cases[] = {
        {"plain", plain, Black, White, QStringLiteral("Times")},
        {"coloured", coloured, Red, Green, QStringLiteral("Times")},
        {"first flags", flagged, Black, Green, QStringLiteral("Times")},
        {"second flags", flaggedB, Black, Green, QStringLiteral("Times")},
        {"slot past the table", noSlot, Black, White, QStringLiteral("Arial")},
    };
    for (const Case &c : cases) {
        Drawing d;
        // Every case uses the same one-font table, so the family tells whether the slot was found.
        d.fonts = {"Times"};
        d.top = Group({TextRecord(c.text)});
        const Read r = readDrawing(d);
        ASSERT_EQ(r.members.size(), 1u) << c.name;
        const auto &text = dynamic_cast<const CAbstractText &>(*r.members[0]);
        EXPECT_EQ(text.GetType(), 2);
        EXPECT_EQ(text.GetText(), QStringLiteral("Hello"));
        EXPECT_EQ(text.GetBrush()->GetColor(), c.color) << c.name;
        // The pen's colour fills the box behind the text.
        EXPECT_EQ(text.GetPen()->GetColor(), c.background) << c.name;
        // The pen is one pixel wide whatever the record says.
        EXPECT_EQ(text.GetPen()->GetWidth(), 1.0f);
        EXPECT_EQ(text.GetFont()->GetFamily(), c.family) << c.name;
        // 105 tenths of 1/10.5 point: 10 points, 13.33 pixels.
        EXPECT_NEAR(text.GetFont()->GetSizeInPixels(), 10.0f * 96 / 72, 1e-3);
        // The box from (0, 0) to (100, 20), widened by 15 pixels.
        EXPECT_EQ(text.GetPoints()[0], PointF(0, 0)) << c.name;
        // The box's right edge goes from 100 to 100 + 15 = 115; its left edge and height stay.
        EXPECT_EQ(text.GetPoints()[1], PointF(115, 20)) << c.name;
    }
}

TEST_F(LegacyReading, JapaneseFontNamesAndTextsAreDecoded)
{
    EXPECT_EQ(LegacyText::DecodeCp932(JapaneseFontName()), QStringLiteral("ＭＳ 明朝"));
    // A lead byte without its trail and the end at a zero byte.
    EXPECT_EQ(LegacyText::DecodeCp932(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    // A byte that starts no character stands for one character and takes nothing after it along.
    const QString invalid = LegacyText::DecodeCp932(QByteArray("x\xFFy"));
    // The bad byte becomes one character of its own, between x and y.
    EXPECT_EQ(invalid.size(), 3);
    EXPECT_TRUE(invalid.startsWith(QLatin1Char('x')) && invalid.endsWith(QLatin1Char('y')));

    // Each sample is a pair of file name and file bytes.
    const auto files = SampleFiles();
    const auto japanese = std::find_if(files.begin(), files.end(), [](const auto &f) {
        return f.first == "japanese-fonts.aig";
    });
    ASSERT_NE(japanese, files.end());
    // Read with no callback for shown logs.
    CLegacyReader reader(japanese->second);
    CLegacyReader::Drawing drawing;
    ASSERT_TRUE(reader.ReadDrawing(drawing));
    // Stored from the last slot backwards: the first entry is slot 2.
    EXPECT_EQ(reader.fonts(), QStringList({QStringLiteral("Arial"), QStringLiteral("ＭＳ 明朝")}));
    ASSERT_TRUE(drawing.group && drawing.group->Members().size() == 1);
    const auto &text = dynamic_cast<const CAbstractText &>(*drawing.group->Members()[0]);
    EXPECT_EQ(text.GetFont()->GetFamily(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(text.GetText(), QStringLiteral("あい"));
}

TEST_F(LegacyReading, CoordinatesAreScaledByTheResolution)
{
    // Points are scaled by the horizontal resolution on both axes; the sheet's height uses the
    // vertical one. At 1200 by 600, y 1250 becomes 1250 * 96 / 1200 = 100, while height 1000
    // becomes 1000 * 96 / 600 = 160. Sheet sizes are cut to whole pixels: 2999 * 96 / 1200 =
    // 239.92 gives 239.
    struct Case {
        int resolution, vertical, width, height;
        int x1, y1, x2, y2;
        PointF from, to;
        int sheetWidth, sheetHeight;
    } cases[] = {
        {72, 72, 720, 720, 72, 144, 144, 144, {96, 192}, {192, 192}, 960, 960},
        {300, 300, 1000, 1001, 1, -600, 300, 7, {0.32f, -192}, {96, 2.24f}, 320, 320},
        {1200, 600, 2999, 1000, 7, 1250, -1, 1200, {0.56f, 100}, {-0.08f, 96}, 239, 160},
    };
    for (const Case &c : cases) {
        Drawing d;
        d.resolution = c.resolution;
        d.vertical = c.vertical;
        d.width = c.width;
        d.height = c.height;
        d.top = Group({Line(2, c.x1, c.y1, c.x2, c.y2)});
        const QByteArray bytes = DrawingFile(d);
        CLegacyReader reader(bytes);
        CLegacyReader::Drawing drawing;
        ASSERT_TRUE(reader.ReadDrawing(drawing));
        EXPECT_EQ(drawing.width, c.sheetWidth) << c.resolution;
        EXPECT_EQ(drawing.height, c.sheetHeight) << c.resolution;
        ASSERT_TRUE(drawing.group);
        const auto &points = drawing.group->Members()[0]->GetPoints();
        EXPECT_NEAR(points[0].X, c.from.X, 1e-5) << c.resolution;
        EXPECT_NEAR(points[0].Y, c.from.Y, 1e-5) << c.resolution;
        EXPECT_NEAR(points[1].X, c.to.X, 1e-5) << c.resolution;
        EXPECT_NEAR(points[1].Y, c.to.Y, 1e-5) << c.resolution;
    }
    // An image stand-in keeps the file's numbers as they are.
    const Read image = readRecords({Image(10, 10, 60, 40)}, 300);
    ASSERT_EQ(image.members.size(), 1u);
    expectRect(image.members[0]->GetPath().GetBounds(), RectF(10, 10, 50, 30), 1e-3f, "image");
    EXPECT_EQ(image.members[0]->GetBrush()->GetColor(), 0xC0FF4040u);
}

TEST_F(LegacyReading, ResolutionsThatAreNotPositiveMakeNoDrawing)
{
    // A zero or negative value on either axis is enough to refuse the drawing.
    for (const auto &[horizontal, vertical] : {std::pair{0, 96}, {96, 0}, {-96, 96}}) {
        Drawing d;
        d.resolution = horizontal;
        d.vertical = vertical;
        d.top = Group({Line(2, 0, 0, 10, 10)});
        const QByteArray bytes = DrawingFile(d);
        CLegacyReader reader(bytes);
        CLegacyReader::Drawing drawing;
        EXPECT_FALSE(reader.ReadDrawing(drawing)) << horizontal << " " << vertical;
        // A refused drawing leaves no group behind.
        EXPECT_FALSE(drawing.group);
    }
}

TEST_F(LegacyReading, TheLogOfASmallDrawingLineForLine)
{
    Drawing d;
    d.patterns = 2;
    d.fonts = {"Arial", "Times"};
    Text text;
    text.text = "Hi";
    // The arc with all its points at (5, 5) is logged as deleted, so four of the five records
    // become members.
    d.top = Group({Line(2, 10, 20, 30, 40, {}, 1), TextRecord(text), Arc(7, 5, 5, 5, 5, 5, 5), Points(8, {{1, 2}, {3, 4}, {5, 6}}),
                   Chart()});
    const Read r = readDrawing(d);
    // 26 + 1032 + palette 6 + 16 + patterns 2 + 32 + settings 461 + fonts 2 + 12 + 12: the group at 0x641;
    // then records of 140 (the group's own part), 182, 156, 206 and 150 bytes.
    const QStringList expected = {
        QStringLiteral("Pallete-4-"),
        QStringLiteral("Paterns-2-"),
        QStringLiteral("Fonts-11--11-"),
        QStringLiteral("641: Group-5"),
        QStringLiteral("6cd: Line(10,20)-(30,40)"),
        QStringLiteral("783: Text-2-Hi(0,0)-(100,20)"),
        QStringLiteral("81f: (5,5)-(5,5) - Deleted"),
        QStringLiteral("8ed: Polygon-3-(1,2)-(3,4)-(5,6)"),
        QStringLiteral("983: Chart"),
    };
    // Log lines are separated by CR LF, so splitting on it yields exactly one entry per line.
    EXPECT_EQ(r.log.split(QStringLiteral("\r\n")), expected) << r.log.toStdString();
    EXPECT_EQ(r.members.size(), 4u);
}

TEST_F(LegacyReading, UnsupportedRecordsShowTheLogAndSetTheErrorFlag)
{
    struct Case {
        const char *name;
        QByteArray record;
        bool error;
        std::size_t members; // of the group, which also holds a line before the record
        const char *logEnd;
    } cases[] = {
        {"multiview", Record(16, Group({}) + QByteArray(56, '\0')), true, 1, "MultiView"},
        {"horizon line", Record(19, QByteArray(64, '\0')), true, 1, "Horizon Line"},
        {"unknown kind", Record(33, QByteArray(64, '\0')), true, 1, "Unknown-33- - Deleted"},
        {"image", Image(0, 0, 5, 5), false, 2, "Image"},
    };
    for (const Case &c : cases) {
        // A line after the unsupported record is not read: the group ends at the error.
        const Read r = readRecords({Line(2, 0, 0, 9, 9), c.record, Line(2, 0, 0, 9, 9)});
        // The reader passes its log to the callback exactly once per case.
        ASSERT_EQ(r.shown.size(), 1) << c.name;
        EXPECT_TRUE(r.shown[0].endsWith(QLatin1String(c.logEnd))) << c.name << ": " << r.shown[0].toStdString();
        EXPECT_EQ(r.errors, c.error) << c.name;
        // The error cases keep only the first line. The image case keeps the line, the image and
        // the second line: 2 + 1 = 3.
        EXPECT_EQ(r.members.size(), c.members + (c.error ? 0 : 1)) << c.name;
    }
}

TEST_F(LegacyReading, ArcsWhoseCentreIsNoCornerAreDropped)
{
    const Read r = readRecords({Arc(7, 100, 100, 0, 0, 100, 100), Arc(12, 50, 50, 100, 100, 50, 50)});
    EXPECT_TRUE(r.members.empty());
    // Both arcs, and the group left without members.
    EXPECT_EQ(r.log.count(QStringLiteral(" - Deleted")), 3);
}

TEST_F(LegacyReading, ListingOnlyCreatesNothing)
{
    const QByteArray bytes = DrawingFile(Drawing{.top = Group({Line(2, 0, 0, 9, 9), Box(4, 0, 0, 9, 9)})});
    CLegacyReader reader(bytes);
    // With creating off, the reader still walks and logs every record but builds no objects.
    reader.SetCreating(false);
    CLegacyReader::Drawing drawing;
    ASSERT_TRUE(reader.ReadDrawing(drawing));
    EXPECT_FALSE(drawing.group);
    // Each of the two records is logged as not created.
    EXPECT_EQ(reader.log().count(QStringLiteral(" - Not Created")), 2);
}

// Every prefix of a file and counts that promise more than the file holds: never a crash, never
// a value read from past the end, and a log that says where the reading stopped.
TEST_F(LegacyReading, CutFilesAndLyingCountsEndTheReadingSafely)
{
    Drawing all;
    all.patterns = 1;
    all.fonts = {JapaneseFontName(), "Arial"};
    all.top = Group({Line(2, 0, 0, 9, 9), Group({Box(4, 0, 0, 50, 50), Points(8, {{0, 0}, {9, 0}, {9, 9}})}),
                     TextRecord(Text{}), Image(0, 0, 9, 9), Wall(0, 0, 90, 0, 9), HollowWall(0, 0, 90, 0, 5)});
    const QByteArray whole = DrawingFile(all);
    std::size_t wholeCount = 0;
    {
        CLegacyReader reader(whole);
        CLegacyReader::Drawing drawing;
        ASSERT_TRUE(reader.ReadDrawing(drawing));
        ASSERT_TRUE(drawing.group);
        wholeCount = drawing.group->Members().size();
        // Six members: a line, an inner group, text, image, wall and hollow wall.
        EXPECT_EQ(wholeCount, 6u);
        EXPECT_FALSE(reader.stoppedEarly());
    }
    for (qsizetype size = 0; size < whole.size(); ++size) {
        CLegacyReader reader(QByteArrayView(whole).first(size));
        CLegacyReader::Drawing drawing;
        const bool read = reader.ReadDrawing(drawing);
        // Only prefixes of at least 1058 bytes read at all, the 26 + 1032 bytes ahead of the
        // palette; each shorter one is refused.
        EXPECT_EQ(read, size >= 1058) << size;
        if (!read)
            continue;
        // Any prefix that does read must say it stopped early, in its flag and at the end of its
        // log.
        EXPECT_TRUE(reader.stoppedEarly()) << size;
        EXPECT_TRUE(reader.log().endsWith(QLatin1String("reading stopped."))) << size;
        if (drawing.group)
            EXPECT_LE(drawing.group->Members().size(), wholeCount) << size;
    }

    // Counts and lengths far beyond the bytes that follow them.
    const auto lying = [](QByteArray bytes, qsizetype at, std::int64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char((std::uint64_t(value) >> (8 * i)) & 0xFF);
        return bytes;
    };
    Drawing one;
    one.top = Group({Points(8, {{0, 0}, {9, 0}, {9, 9}})});
    const QByteArray base = DrawingFile(one);
    // Offsets of count and length fields in base, counted from the 1058-byte head through the
    // section sizes.
    const qsizetype palette = 1058 + 4, fonts = 1058 + 6 + 16 + 461, group = fonts + 2 + 12;
    const qsizetype points = group + 94 + 46 + 94 + 42;
    Drawing image;
    image.top = Group({Image(0, 0, 9, 9)});
    const QByteArray imageBase = DrawingFile(image);
    // Where imageBase's first image block length lies.
    const qsizetype firstBlock = group + 94 + 46 + 94 + 14;
    struct Lie {
        const char *name;
        QByteArray bytes;
    } lies[] = {
        {"palette", lying(base, palette, 0xFFFF, 2)},
        {"fonts", lying(base, fonts, 0xFFFF, 2)},
        {"group", lying(base, group + 94, 0x7FFF, 2)},
        {"points", lying(base, points, 0xFFFF, 2)},
        {"image block", lying(imageBase, firstBlock, 0x7FFFFFFF, 4)},
        {"negative image block", lying(imageBase, firstBlock, -2, 4)},
    };
    for (const Lie &lie : lies) {
        CLegacyReader reader(lie.bytes);
        CLegacyReader::Drawing drawing;
        // A lying count still yields a drawing; the reader must stop early instead of failing.
        ASSERT_TRUE(reader.ReadDrawing(drawing)) << lie.name;
        EXPECT_TRUE(reader.stoppedEarly()) << lie.name << "\n" << reader.log().toStdString();
    }
}

TEST_F(LegacyReading, GroupsNestedTooDeepEndTheReading)
{
    QByteArray nested = Line(2, 0, 0, 9, 9);
    // Eight levels past the limit around one line.
    for (int depth = 0; depth < CLegacyReader::MaxGroupDepth + 8; ++depth)
        nested = Group({nested});
    const Read r = readRecords({Line(2, 0, 0, 5, 5), nested});
    // The log names 32 as the limit.
    EXPECT_TRUE(r.log.contains(QStringLiteral("Groups nested deeper than 32; reading stopped.")));
    // Only the first line survives; everything inside the nesting is dropped.
    EXPECT_EQ(r.members.size(), 1u);
}

TEST_F(LegacyReading, LibrariesNameTheirObjectsAndSkipMismatchedEntries)
{
    const auto files = SampleFiles();
    // The last sample must be the three-entry library.
    const QByteArray three = files.back().second;
    ASSERT_EQ(files.back().first, "three.awl");
    CLegacyReader reader(three);
    const auto objects = reader.ReadLibrary();
    ASSERT_EQ(objects.size(), 3u) << reader.log().toStdString();
    EXPECT_EQ(objects[0]->GetName(), QStringLiteral("Door"));
    EXPECT_EQ(objects[0]->GetType(), 25);
    // The door is a group of two members.
    EXPECT_EQ(static_cast<const CGroup &>(*objects[0]).Members().size(), 2u);
    EXPECT_EQ(objects[1]->GetName(), QStringLiteral("Table"));
    EXPECT_EQ(objects[2]->GetType(), 10);
    EXPECT_FALSE(reader.hadErrors());
    EXPECT_TRUE(reader.log().startsWith(QStringLiteral("Header-3\r\n\r\n21: Object No - 0 and size - ")));

    // The fixed palette: index 2 is 2 x 32000 = 0x00FA00.
    const QByteArray coloured = LibraryFile({{"Box", Box(4, 0, 0, 10, 10, {300, 2, PaletteFill(51)})}});
    const auto box = CLegacyReader(coloured).ReadLibrary();
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]->GetPen()->GetColor(), 0xFF00FA00u);
    // Fill index 51 maps to 51 * 32000 = 1632000 = 0x18E700, made opaque.
    EXPECT_EQ(box[0]->GetBrush()->GetColor(), 0xFF000000u | (51u * 32000u));

    // An entry ten bytes longer than its record, and one with a MultiView: both skipped to their
    // ends, and the entries after them are read.
    const QByteArray mismatched = LibraryFile({{"Long", Box(4, 0, 0, 10, 10), 10},
                                               {"View", Record(16, Group({}) + QByteArray(56, '\0'))},
                                               {"Last", Box(6, 0, 0, 10, 10)}});
    CLegacyReader skipping(mismatched);
    const auto kept = skipping.ReadLibrary();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->GetName(), QStringLiteral("Long"));
    EXPECT_EQ(kept[1]->GetName(), QStringLiteral("Last"));
    // Each skipped entry logs the size mismatch once.
    EXPECT_EQ(skipping.log().count(QStringLiteral("This Object didnt match the size")), 2);
    EXPECT_TRUE(skipping.hadErrors());

    // Cut anywhere, or with a count or size that lies.
    for (qsizetype size = 0; size < three.size(); ++size) {
        CLegacyReader cut(QByteArrayView(three).first(size));
        EXPECT_LE(cut.ReadLibrary().size(), 3u) << size;
    }
    QByteArray lyingCount = three;
    // A count of 0xFFFF in bytes 31 and 32 still yields only the three entries the file holds.
    lyingCount[31] = char(0xFF), lyingCount[32] = char(0xFF);
    EXPECT_EQ(CLegacyReader(lyingCount).ReadLibrary().size(), 3u);
    QByteArray lyingSize = three;
    // The first entry's size, 22 bytes into it, becomes 0xFFFFFFFF.
    for (int i = 0; i < 4; ++i)
        lyingSize[33 + 22 + i] = char(0xFF);
    CLegacyReader huge(lyingSize);
    // One object still comes back, and the reader reports stopping early.
    EXPECT_EQ(huge.ReadLibrary().size(), 1u);
    EXPECT_TRUE(huge.stoppedEarly());
}

// The import into a drawing: layers, sheet, messages and the one undo step.
struct LegacyImportCommand : LegacyReading {
    QTemporaryDir dir;
    // A document with an A4 page, started as a new document by the constructor.
    CTarnDoc doc{A4PageHooks()};

    LegacyImportCommand() { doc.OnNewDocument(); }
    // The QFile closes when it goes out of scope, so the bytes are on disk before the import reads
    // the path.
    QString write(const QByteArray &bytes, const char *name = "plan.aig")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(LegacyImportCommand, MembersGoToTheirLayersAsOneUndoStep)
{
    // A line already on layer 0, so after the import that layer holds two objects.
    addToLayer(*doc.store(), 0, std::make_unique<CLine>());
    const QByteArray before = SavedBytes(doc);
    const DrawingState sheetBefore = drawingState();
    Drawing d;
    d.width = 1920;
    d.height = 960;
    // Lines on file layers 12, 0 and 1 and a group on layer 3. Layer 12 ends up on layer 9.
    d.top = Group({Line(2, 0, 0, 9, 9, {}, 12), Line(2, 0, 0, 9, 9, {}, 0), Line(2, 0, 0, 9, 9, {}, 1),
                   Group({Box(4, 0, 0, 9, 9)}, 3)});
    ASSERT_TRUE(LegacyImport::ImportDrawing(doc, write(DrawingFile(d))));
    const CLayers &store = *doc.store();
    EXPECT_EQ(store.lists[9]->count(), 1);
    EXPECT_EQ(store.lists[0]->count(), 2);
    EXPECT_EQ(store.lists[1]->count(), 1);
    ASSERT_TRUE(store.InUse(3));
    const CDrawObject *group = store.lists[3]->FirstObject();
    EXPECT_EQ(group->GetType(), 25);
    // The imported group is a top-level object, not flagged as a member of another group.
    EXPECT_FALSE(group->HasFlag(ObjectFlags::Grouped));
    EXPECT_EQ(store.lists[9]->FirstObject()->layer(), 9);
    EXPECT_EQ(drawingState().drawingWidth, 1920);
    EXPECT_EQ(drawingState().drawingHeight, 960);
    EXPECT_TRUE(drawingState().modified);
    // A clean import shows the user no message.
    EXPECT_TRUE(recorder.messages().empty());

    ASSERT_TRUE(doc.history().CanUndo());
    // One undo removes everything the import did: the saved bytes and the sheet size are as
    // before.
    doc.history().Undo();
    EXPECT_FALSE(doc.history().CanUndo());
    EXPECT_EQ(SavedBytes(doc), before);
    EXPECT_EQ(drawingState().drawingWidth, sheetBefore.drawingWidth);
    EXPECT_EQ(drawingState().drawingHeight, sheetBefore.drawingHeight);
}

TEST_F(LegacyImportCommand, RefusedFilesAndErrorsTellTheUser)
{
    const QByteArray before = SavedBytes(doc);
    // A missing file, a file of nine bytes and a directory are each refused with the same message.
    for (const QString &path : {dir.filePath(QStringLiteral("missing.aig")), write("too short", "short.aig"), dir.path()}) {
        RecordingUi local;
        UiScope localScope(local);
        EXPECT_FALSE(LegacyImport::ImportDrawing(doc, path)) << path.toStdString();
        EXPECT_TRUE(local.shown(IDS_IMPORT_NOT_ARCHITECTURE_FILE));
    }
    // Refused files leave the document unchanged.
    EXPECT_EQ(SavedBytes(doc), before);

    QStringList shown;
    QString log;
    const QString multiview =
        write(DrawingFile(Drawing{.top = Group({Line(2, 0, 0, 9, 9), Record(16, Group({}) + QByteArray(56, '\0'))})}));
    // An unsupported record is not a refusal: the import succeeds, shows its log once and writes
    // it into log.
    EXPECT_TRUE(LegacyImport::ImportDrawing(doc, multiview, [&](const QString &l) { shown.append(l); }, &log));
    EXPECT_EQ(shown.size(), 1);
    ASSERT_EQ(recorder.messages().size(), 1u);
    // The recorder holds exactly one message, the import's error text.
    EXPECT_EQ(recorder.messages()[0].text, LegacyImport::ErrorText());
    EXPECT_TRUE(log.endsWith(QLatin1String("MultiView")));
    // Only the line before the MultiView lands on layer 0.
    EXPECT_EQ(doc.store()->lists[0]->count(), 1);
}
