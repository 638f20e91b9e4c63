/*
 * Runs the built executable as a separate process with no display and checks its convert, print
 * and info commands: the files they write, their text and JSON reports, their exit codes and
 * stderr messages, and the answers to options given before any window system starts. A
 * DrawingFileFixture builds a drawing in memory, and writeDrawing puts it into a temporary folder.
 * Parameterized suites feed tables of arguments and expected outcomes through runVellumet. Some
 * tests call CommandLineInfo directly in this process instead, for a kind the test registers
 * itself. The shipped sample plans and libraries are checked against the counts each plan is said
 * to hold.
 */
#include "app/CommandLineInfo.h"
#include "app/ShellCommand.h"
#include "core/BuildInfo.h"
#include "core/StringTable.h"
#include "document/DrawingFileFixture.h"
#include "document/LibraryStore.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Line.h"
#include "objects/ObjectFactory.h"
#include "objects/Rectangle.h"
#include "objects/Text.h"
#include "styling/PaletteBrushes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "TestPaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <set>

namespace
{

// exitCode stays -1 when the process did not finish in time or did not exit normally, so a crash
// or a hang fails every exit-code check.
struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the executable with no display at all, as on a build server; `platform`, when given, is
// put in QT_QPA_PLATFORM.
RunResult runVellumet(const QStringList &args, const char *platform = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing all three leaves the child with no X11 or Wayland display and no chosen platform
    // plugin, whatever the machine running the tests has set.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (platform)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELLUMET_EXE), args);
    RunResult result;
    // A minute at most; a timeout or a crash returns the result with exitCode -1 and empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // Both streams are decoded in the local 8-bit encoding.
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The UTF-16 bytes of `text` without its terminator, two per code unit in the machine's byte
// order: u"V10" gives 6 bytes.
QByteArray utf16(const char16_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

// The executable knows only the kinds of the program, not the test kind of this process.
struct CommandLine : DrawingFileFixture {
    // The fixture's temporary folder, removed with it; every file the tests write goes here.
    QTemporaryDir dir;
    // Path of the written plan; planBytes keeps its exact bytes, so a round trip can be compared
    // byte for byte.
    QString plan;
    QByteArray planBytes;

    // Builds a one-object drawing with a named base layer and a hidden, empty layer 3, then writes
    // it once; each test of this fixture reads that plan.
    CommandLine()
    {
        // An object of one of the program's own kinds, which the executable reads too.
        const platform::Pen pen(0xFF000000, 1.5f);
        const platform::Brush brush(0xFF80A0C0);
        auto ellipse = std::make_unique<CEllipse>(&pen, &brush);
        // Created as the editor does, from a first point, a tracked second point and FinishCreate:
        // from (40,50) to (140,110) the ellipse is 100 wide and 60 high, its middle at (90,80).
        ellipse->AddPoint({40, 50});
        ellipse->TrackPoint({140, 110});
        EXPECT_TRUE(ellipse->FinishCreate(true));
        ellipse->SetName(QStringLiteral("pond"));
        // The store takes over the released object.
        store().lists[0]->Append(ellipse.release());
        store().SetName(0, QStringLiteral("Ground floor"));
        // An empty list in slot 3 with display flags 0: the layer is in use but hidden, which both
        // info reports check.
        store().lists[3] = std::make_unique<CLinkList>();
        store().displayFlags[3] = 0;
        store().currentLayer = 3;
        // Centimetres at 1:100 and two pages across, read back by the info tests; the true-scale
        // DXF is written in this unit.
        UnitSetting = UnitCentimeter;
        ScaleSetting = 100;
        drawingState().pagesAcross = 2;
        // Written after every setting above, so the file carries them all.
        planBytes = writeDrawing();
        plan = put("plan.vdw", planBytes);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Writes `bytes` to a file of that name in the folder and returns its full path; a failed open
    // is reported, but the test goes on.
    QString put(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // An empty array when the file cannot be opened, so a missing output fails the comparison
    // instead of the test run.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// XDG_CACHE_HOME pointed at a folder of the test's own while it lives (the import log goes there),
// and put back afterwards, also when an assertion ends the test early.
class CacheHome
{
public:
    explicit CacheHome(const QString &folder) { qputenv("XDG_CACHE_HOME", folder.toLocal8Bit()); }
    ~CacheHome()
    {
        // A variable that was unset before is unset again rather than left set to an empty value.
        if (m_before.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_before);
    }

private:
    // Member initializers run before the constructor body sets the variable, so this holds the
    // value from before; null when it was unset.
    QByteArray m_before = qgetenv("XDG_CACHE_HOME");
};

// Reading the plan and writing it again must reproduce its bytes exactly.
TEST_F(CommandLine, ConvertWritesTheSameDrawing)
{
    const RunResult run = runVellumet({QStringLiteral("convert"), plan, path("copy.vdw")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(contents(path("copy.vdw")), planBytes);
}

TEST_F(CommandLine, ConvertRendersThePicture)
{
    const RunResult run = runVellumet({QStringLiteral("convert"), plan, path("plan.png")});
    // The picture is the sheet at one pixel per drawing unit.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage picture(path("plan.png"));
    ASSERT_EQ(picture.size(), QSize(drawingState().drawingWidth, drawingState().drawingHeight));
    // (90,80) is the ellipse's middle, and (90,50) lies on its top edge, 30 above it.
    EXPECT_EQ(picture.pixel(90, 80), 0xFF80A0C0u);   // inside the pond
    EXPECT_EQ(picture.pixel(90, 50), 0xFF000000u);   // on its outline
    EXPECT_EQ(picture.pixel(200, 200), 0xFFFFFFFFu); // the white sheet
}

// A thumbnail: the whole sheet, its longer side the asked pixels, its shape kept, the drawing on it.
TEST_F(CommandLine, ConvertSizeDrawsTheWholeSheetSmaller)
{
    const int width = drawingState().drawingWidth, height = drawingState().drawingHeight;
    const RunResult run = runVellumet({QStringLiteral("convert"), QStringLiteral("--size"), QStringLiteral("256"), plan,
                                       path("thumb.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage thumb(path("thumb.png"));
    // Scale so the longer side becomes 256: for a sheet 1000 by 700, the scale is 0.256 and the
    // thumbnail 256 by 179.
    const double scale = 256.0 / std::max(width, height);
    EXPECT_EQ(std::max(thumb.width(), thumb.height()), 256);
    EXPECT_EQ(thumb.size(), QSize(qRound(width * scale), qRound(height * scale)));
    // The pond's fill, scaled with the sheet, and the white around it.
    EXPECT_EQ(thumb.pixel(qRound(90 * scale), qRound(80 * scale)), 0xFF80A0C0u);
    // Two pixels in from the far corner, well clear of the drawing's only object.
    EXPECT_EQ(thumb.pixel(thumb.width() - 2, thumb.height() - 2), 0xFFFFFFFFu);
}

// The printer pages as a vector PDF: the page setup's paper (A4 here), one page per printer page.
TEST_F(CommandLine, PrintAndConvertPagesWriteThePrinterPages)
{
    // Both forms must write the same kind of file; args[2] is the output path in each.
    const QStringList forms[] = {{QStringLiteral("print"), plan, path("printed.pdf")},
                                 {QStringLiteral("convert"), plan, path("pages.pdf"), QStringLiteral("--pages")}};
    for (const QStringList &args : forms) {
        const RunResult run = runVellumet(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QByteArray pdf = contents(args[2]);
        EXPECT_TRUE(pdf.startsWith("%PDF")) << args[0].toStdString();
        // The newline after /Page keeps /Pages, the page tree, out of the count.
        EXPECT_EQ(pdf.count("/Type /Page\n"), 1) << args[0].toStdString();
        // 595 points is the width of A4.
        EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << args[0].toStdString();
    }
}

// A drawing out to DXF and back: the outline comes back as one group on a new layer, and info
// on the DXF file tells what the import makes of it and where its log is.
TEST_F(CommandLine, ConvertToDxfAndBack)
{
    // The import log goes under this folder, so the report can be checked to name it.
    const CacheHome cache(path("cache"));
    const RunResult out = runVellumet({QStringLiteral("convert"), plan, path("plan.dxf")});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    // The ellipse's outline reaches the DXF as a POLYLINE entity.
    EXPECT_TRUE(contents(path("plan.dxf")).contains("POLYLINE"));
    const RunResult back = runVellumet({QStringLiteral("convert"), path("plan.dxf"), path("back.vdw")});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    const RunResult info = runVellumet({QStringLiteral("info"), path("plan.dxf")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The group and the polygon in it are both counted, on layer 1, which carries the name of the
    // DXF layer "0".
    EXPECT_TRUE(info.out.contains(QStringLiteral("Imported objects by kind: Group 1; Polygon 1;")))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Imported objects by layer: 1 \"0\" 2;"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Import log: ") + path("cache"))) << info.out.toStdString();
    // The converted drawing's own report confirms what info on the DXF predicted.
    const RunResult json = runVellumet({QStringLiteral("info"), path("back.vdw"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // Layer 1 of the converted drawing holds the import; kind 25 is Group in kindNames below.
    const QJsonArray objects =
        root[QStringLiteral("layers")].toArray()[1].toObject()[QStringLiteral("objects")].toArray();
    ASSERT_EQ(objects.size(), 1);
    EXPECT_EQ(objects[0].toObject()[QStringLiteral("type")].toInt(), 25);
}

// The same at true scale: the file is in the drawing's real unit with a layer table, and comes
// back as the objects themselves rather than one fitted group per layer.
TEST_F(CommandLine, ConvertToDxfAndBackAtTrueScale)
{
    const CacheHome cache(path("cache"));
    const QString trueScale = QStringLiteral("--true-scale");
    const RunResult out = runVellumet({QStringLiteral("convert"), plan, path("plan.dxf"), trueScale});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    const QByteArray dxf = contents(path("plan.dxf"));
    // Centimetres, the plan's unit system.
    EXPECT_TRUE(dxf.contains("$INSUNITS\n 70\n5\n")) << dxf.left(800).toStdString();
    // The layer table is written only at true scale.
    EXPECT_TRUE(dxf.contains("AcDbLayerTableRecord"));
    const RunResult back = runVellumet({QStringLiteral("convert"), path("plan.dxf"), path("back.vdw"), trueScale});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    // info needs --true-scale as well, to describe the import the convert above made.
    const RunResult info = runVellumet({QStringLiteral("info"), path("plan.dxf"), trueScale});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Imported objects by kind: Polygon 1;"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Import log: ") + path("cache"))) << info.out.toStdString();
    const RunResult json = runVellumet({QStringLiteral("info"), path("back.vdw"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray objects =
        root[QStringLiteral("layers")].toArray()[1].toObject()[QStringLiteral("objects")].toArray();
    ASSERT_EQ(objects.size(), 1);
    // Kind 12 is Polygon: at true scale the outline comes back as itself, not wrapped in a group.
    EXPECT_EQ(objects[0].toObject()[QStringLiteral("type")].toInt(), 12);
}

TEST_F(CommandLine, InfoJsonDescribesTheDrawing)
{
    const RunResult run = runVellumet({QStringLiteral("info"), plan, QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    // A parse failure prints the whole of stdout.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(root[QStringLiteral("format")].toString(), QStringLiteral("vdw"));
    // 13 is the file version the executable writes; the direct CommandLineInfo calls below pass
    // the same number.
    EXPECT_EQ(root[QStringLiteral("version")].toInt(), 13);
    EXPECT_EQ(root[QStringLiteral("currentLayer")].toInt(), 3);
    const QJsonObject doc = root[QStringLiteral("doc")].toObject();
    EXPECT_EQ(doc[QStringLiteral("unit")].toInt(), UnitCentimeter);
    EXPECT_EQ(doc[QStringLiteral("scale")].toInt(), 100);
    EXPECT_EQ(doc[QStringLiteral("pagesAcross")].toInt(), 2);
    EXPECT_EQ(doc[QStringLiteral("width")].toInt(), drawingState().drawingWidth);
    EXPECT_EQ(doc[QStringLiteral("hGrid")].toDouble(), drawingState().HGridSpacing);
    const QJsonArray layers = root[QStringLiteral("layers")].toArray();
    ASSERT_EQ(layers.size(), 10);
    const QJsonObject base = layers[0].toObject();
    EXPECT_EQ(base[QStringLiteral("name")].toString(), QStringLiteral("Ground floor"));
    // Layer 0 is in use because it holds the ellipse; layer 3 is in use although empty and hidden,
    // and layer 5, never given a list, is not.
    EXPECT_TRUE(base[QStringLiteral("inUse")].toBool());
    const QJsonArray objects = base[QStringLiteral("objects")].toArray();
    ASSERT_EQ(objects.size(), 1);
    const QJsonObject pond = objects[0].toObject();
    EXPECT_EQ(pond[QStringLiteral("type")].toInt(), 10);
    // The executable must name the kind as the object in this process does.
    EXPECT_EQ(pond[QStringLiteral("typeName")].toString(), store().lists[0]->FirstObject()->GetTypeName());
    EXPECT_EQ(pond[QStringLiteral("name")].toString(), QStringLiteral("pond"));
    // bounds are [x, y, width, height]; the ellipse is 100 wide.
    EXPECT_EQ(pond[QStringLiteral("bounds")].toArray()[2].toDouble(), 100.0);
    const QJsonObject three = layers[3].toObject();
    EXPECT_EQ(three[QStringLiteral("slot")].toInt(), 3);
    EXPECT_FALSE(three[QStringLiteral("display")].toBool());
    EXPECT_TRUE(three[QStringLiteral("inUse")].toBool());
    EXPECT_FALSE(layers[5].toObject()[QStringLiteral("inUse")].toBool());
}

// Each object reports its outline and its fill, and a text its text.
TEST_F(CommandLine, InfoJsonReportsTextPenAndBrush)
{
    // A white pen and black ink: the text's colour is reported as its brush.
    const platform::Pen textPen(0xFFFFFFFF, 1.0f);
    const platform::Brush ink(0xFF000000);
    const platform::Font font(QStringLiteral("Arial"), 16.0f);
    auto text = std::make_unique<CText>(&textPen, &ink, &font, 0, false);
    text->AddPoint({10, 10});
    text->TrackPoint({210, 60});
    ASSERT_TRUE(text->FinishCreate(true));
    ASSERT_TRUE(text->FinishCreateText(QStringLiteral("Hall\nStairs")));
    store().lists[0]->Append(text.release());
    platform::Pen dashed(0xFF2040C0, 2.0f);
    // Reported as dash 3 in the expected table below, with the caps 3 and 9 set after creation.
    dashed.SetDashStyle(platform::DashStyleDashDot);
    // No brush, so the line's record must have no brush key at all.
    auto line = std::make_unique<CLine>(&dashed, nullptr);
    line->AddPoint({20, 200});
    line->TrackPoint({220, 200});
    ASSERT_TRUE(line->FinishCreate(true));
    line->SetLineCaps(3, 9);
    store().lists[0]->Append(line.release());
    // A palette pattern, magnified and turned as the texture dialog does.
    const platform::Pen outline(0xFF000000, 1.0f);
    // DefaultPatterns()[1] is the same pattern the pixel check at the end compares against.
    platform::Brush hatch = styling::PatternBrush(styling::DefaultPatterns()[1]);
    hatch.ScaleTransform(2, 2);
    hatch.RotateTransform(30);
    auto box = std::make_unique<CRectangle>(&outline, &hatch);
    box->AddPoint({300, 10});
    box->TrackPoint({400, 90});
    ASSERT_TRUE(box->FinishCreate(true));
    store().lists[0]->Append(box.release());
    // The store now holds the ellipse from the fixture's constructor and these three, in that
    // order.
    const QString file = put("styled.vdw", writeDrawing());

    const RunResult run = runVellumet({QStringLiteral("info"), file, QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray objects = QJsonDocument::fromJson(run.out.toUtf8())
                                   .object()[QStringLiteral("layers")]
                                   .toArray()[0]
                                   .toObject()[QStringLiteral("objects")]
                                   .toArray();
    ASSERT_EQ(objects.size(), 4);
    // One row per object in layer order; a null text or brush means the key must be absent.
    const struct {
        const char *text; // null: no text reported
        const char *color;
        double width;
        int dash, startCap, endCap;
        const char *brush; // the fill's kind; null: no fill reported
        const char *brushColor;
    } expected[] = {
        {nullptr, "#FF000000", 1.5, 0, 0, 0, "solid", "#FF80A0C0"},
        {"Hall\nStairs", "#FFFFFFFF", 1.0, 0, 0, 0, "solid", "#FF000000"},
        {nullptr, "#FF2040C0", 2.0, 3, 3, 9, nullptr, nullptr},
        {nullptr, "#FF000000", 1.0, 0, 0, 0, "texture", nullptr},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject object = objects[i].toObject();
        // Only objects that carry text have a text key.
        EXPECT_EQ(object.contains(QStringLiteral("text")), expected[i].text != nullptr);
        if (expected[i].text)
            EXPECT_EQ(object[QStringLiteral("text")].toString(), QString::fromUtf8(expected[i].text));
        const QJsonObject pen = object[QStringLiteral("pen")].toObject();
        EXPECT_EQ(pen[QStringLiteral("color")].toString(), QString::fromLatin1(expected[i].color));
        EXPECT_EQ(pen[QStringLiteral("width")].toDouble(), expected[i].width);
        EXPECT_EQ(pen[QStringLiteral("dash")].toInt(), expected[i].dash);
        EXPECT_EQ(pen[QStringLiteral("startCap")].toInt(), expected[i].startCap);
        EXPECT_EQ(pen[QStringLiteral("endCap")].toInt(), expected[i].endCap);
        const QJsonObject brush = object[QStringLiteral("brush")].toObject();
        // A missing brush key gives an empty object, so the lookups below stay harmless.
        EXPECT_EQ(object.contains(QStringLiteral("brush")), expected[i].brush != nullptr);
        if (expected[i].brush)
            EXPECT_EQ(brush[QStringLiteral("kind")].toString(), QString::fromLatin1(expected[i].brush));
        // The texture row has no colour, so only its kind is compared for it.
        if (expected[i].brushColor)
            EXPECT_EQ(brush[QStringLiteral("color")].toString(), QString::fromLatin1(expected[i].brushColor));
    }
    // The pattern: its size, scale, turn and its 64 pixels, the horizontal hatch's line on top.
    const QJsonObject texture = objects[3].toObject()[QStringLiteral("brush")].toObject();
    // The 8 by 8 pattern reads back with the scale 2 and the turn of 30 set above.
    EXPECT_EQ(texture[QStringLiteral("size")].toArray(), (QJsonArray{8, 8}));
    EXPECT_NEAR(texture[QStringLiteral("scale")].toDouble(), 2.0, 1e-5);
    EXPECT_EQ(texture[QStringLiteral("rotation")].toInt(), 30);
    const QJsonArray pixels = texture[QStringLiteral("pixels")].toArray();
    ASSERT_EQ(pixels.size(), 64);
    const styling::Pattern horizontal = styling::DefaultPatterns()[1];
    // Each pixel is # and the pattern's value as eight upper-case hex digits padded with zeros:
    // 0xFF000000 becomes #FF000000.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(pixels[i].toString(),
                  QStringLiteral("#%1").arg(horizontal[size_t(i)], 8, 16, QLatin1Char('0')).toUpper())
            << i;
}

// The plain-text report; the hidden empty layer 3 has no name of its own and is shown as "Layer
// 3".
TEST_F(CommandLine, InfoTextIsAReport)
{
    const RunResult run = runVellumet({QStringLiteral("info"), plan});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("version 13"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("scale 1:100"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Layer 0 \"Ground floor\": 1 object"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Layer 3 \"Layer 3\": 0 objects, hidden"))) << run.out.toStdString();
}

// Refused input exits with 1 and the program's own message; a command that makes no sense with 2.
struct ExitCase {
    // name is the test's name; errorText is a fragment looked for in stderr; mustNotExist names an
    // output, inside the temporary folder, that must not be left behind.
    const char *name;
    std::vector<const char *> args; // "@plan", "@v10", "@damaged" stand for the prepared files
    int exitCode;
    int messageId; // expected on stderr; 0 for none
    const char *errorText;
    const char *mustNotExist;
};

// Each parameter runs in a fresh fixture, so the object added below never reaches another case.
class CommandLineExits : public DrawingFileFixtureT<::testing::TestWithParam<ExitCase>>
{
};

TEST_P(CommandLineExits, ExitStatusAndMessage)
{
    const ExitCase &c = GetParam();
    QTemporaryDir dir;
    // Written before the object is added, so @plan, @v10 and @damaged hold an empty drawing.
    const QByteArray plan = writeDrawing();
    // A record whose code belongs to no kind.
    add(0, makeKindBox(1, 1, 5, 5));
    QByteArray withObject = writeDrawing();
    // 24 is not among the codes in kindNames below, so the reader meets a code of no kind.
    putInt32(withObject, SectionsAt + 4, 24);
    // @v10 has bytes 8 to 15 replaced by the UTF-16 text V10 and a zero character (6 + 2 bytes),
    // @damaged lacks its last two bytes and @empty has none.
    const std::map<std::string, QByteArray> files = {
        {"@plan", plan},
        {"@v10", plan.left(8) + utf16(u"V10") + QByteArray(2, '\0') + plan.mid(16)},
        {"@damaged", plan.left(plan.size() - 2)},
        {"@empty", QByteArray()},
        {"@object", withObject},
    };
    QStringList args;
    // A map key becomes a file in the temporary folder named after it without the @ (@plan as
    // plan.vdw); any other argument only has @dir replaced by the folder's path.
    for (const char *arg : c.args) {
        const auto file = files.find(arg);
        if (file == files.end()) {
            args << QString::fromUtf8(arg).replace(QStringLiteral("@dir"), dir.path());
            continue;
        }
        // arg + 1 skips the leading @.
        QFile out(dir.filePath(QString::fromUtf8(arg + 1) + QStringLiteral(".vdw")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file->second);
        args << out.fileName();
    }

    const RunResult run = runVellumet(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // The message must be a whole line of stderr, not just appear inside one.
    if (c.messageId)
        // The message is the program's own text on a line of its own.
        EXPECT_TRUE(run.err.split(QLatin1Char('\n')).contains(LoadString(c.messageId))) << run.err.toStdString();
    if (c.errorText)
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.errorText))) << run.err.toStdString();
    if (c.mustNotExist)
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromUtf8(c.mustNotExist))));
}

// Cases with a message ID compare stderr with the program's string table; the others look for a
// fragment of the text. Paths under @dir/no/ name a folder that does not exist, so the write
// fails.
const ExitCase exitCases[] = {
    {"ConvertOtherVersion", {"convert", "@v10", "@dir/out.vdw"}, 1, IDS_DIFFERENT_VERSION, nullptr, "out.vdw"},
    {"ConvertTruncated", {"convert", "@damaged", "@dir/out.vdw"}, 1, IDS_CORRUPTED, nullptr, "out.vdw"},
    {"ConvertEmpty", {"convert", "@empty", "@dir/out.vdw"}, 1, IDS_CORRUPTED, nullptr, "out.vdw"},
    {"ConvertInvalidCode", {"convert", "@object", "@dir/out.vdw"}, 1, IDS_CORRUPTED, nullptr, "out.vdw"},
    {"InfoOtherVersion", {"info", "@v10", "--json"}, 1, IDS_DIFFERENT_VERSION, nullptr, nullptr},
    {"InfoMissingFile", {"info", "@dir/absent.vdw"}, 1, 0, "could not be opened", nullptr},
    {"ConvertToFolderThatIsMissing", {"convert", "@plan", "@dir/no/out.vdw"}, 1, 0, "was not saved", nullptr},
    {"ConvertOutputOfNoFormat", {"convert", "@plan", "@dir/out.xyz"}, 2, 0, "vdw, bmp, jpg", "out.xyz"},
    {"ConvertPictureToFolderThatIsMissing",
     {"convert", "@plan", "@dir/no/out.png"},
     1,
     IDS_PICTURE_NOT_WRITTEN,
     nullptr,
     nullptr},
    {"ConvertDamagedToPicture", {"convert", "@damaged", "@dir/out.png"}, 1, IDS_CORRUPTED, nullptr, "out.png"},
    {"ConvertInputNotYetSupported", {"convert", "@dir/in.wmf", "@dir/out.vdw"}, 2, 0, "not supported yet", "out.vdw"},
    {"ConvertMissingLegacyDrawing", {"convert", "@dir/in.aig", "@dir/out.vdw"}, 1, IDS_IMPORT_NOT_ARCHITECTURE_FILE,
     nullptr, "out.vdw"},
    {"ConvertMissingDxf", {"convert", "@dir/in.dxf", "@dir/out.vdw"}, 1, IDS_DXF_READ_ERROR, nullptr, "out.vdw"},
    {"ConvertDxfToFolderThatIsMissing",
     {"convert", "@plan", "@dir/no/out.dxf"},
     1,
     IDS_DXF_WRITE_ERROR,
     nullptr,
     nullptr},
    {"ConvertUnknownOption", {"convert", "@plan", "@dir/out.dxf", "--fast"}, 2, 0, "unknown option", "out.dxf"},
    {"ConvertOneFile", {"convert", "@plan"}, 2, 0, "usage:", nullptr},
    {"ConvertSizeWithoutNumber", {"convert", "@plan", "@dir/out.png", "--size"}, 2, 0, "--size takes", "out.png"},
    {"ConvertSizeNotANumber", {"convert", "--size", "big", "@plan", "@dir/out.png"}, 2, 0, "--size takes", "out.png"},
    {"ConvertSizeZero", {"convert", "--size", "0", "@plan", "@dir/out.png"}, 2, 0, "--size takes", "out.png"},
    {"ConvertSizeOfADrawing", {"convert", "--size", "64", "@plan", "@dir/out.vdw"}, 2, 0, "for pictures", "out.vdw"},
    {"ConvertSizeOfPages",
     {"convert", "--size", "64", "@plan", "@dir/out.pdf", "--pages"},
     2,
     0,
     "for pictures",
     "out.pdf"},
    {"ConvertPagesToAPicture", {"convert", "@plan", "@dir/out.png", "--pages"}, 2, 0, "to a .pdf file", "out.png"},
    {"PrintToAPicture", {"print", "@plan", "@dir/out.png"}, 2, 0, "to a .pdf file", "out.png"},
    {"PrintOneFile", {"print", "@plan"}, 2, 0, "usage:", nullptr},
    {"PrintToFolderThatIsMissing", {"print", "@plan", "@dir/no/out.pdf"}, 1, IDS_NOT_PRINTED, nullptr, nullptr},
    {"PrintDamaged", {"print", "@damaged", "@dir/out.pdf"}, 1, IDS_CORRUPTED, nullptr, "out.pdf"},
    {"InfoNoFile", {"info", "--json"}, 2, 0, "usage:", nullptr},
    {"InfoUnknownOption", {"info", "@plan", "--yaml"}, 2, 0, "unknown option", nullptr},
};

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineExits, ::testing::ValuesIn(exitCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The object fields of the JSON, for a kind the test registers in this process.
TEST_F(DrawingFileFixture, InfoJsonListsObjectsWithTheirFields)
{
    // The test kind's object goes on layer 2; the JSON below is built in this process, where that
    // kind is registered.
    auto *box = add(2, makeKindBox(10, 20, 30, 40, 2, QStringLiteral("table")));
    // Turned 15 degrees, so the angle field and the text report's "angle 15" have something to
    // show.
    box->Rotate(15.0f, nullptr);
    // Json takes the store and the version number to report, here 13, as the executable writes.
    const QJsonObject root = QJsonDocument::fromJson(CommandLineInfo::Json(doc.store(), 13)).object();
    const QJsonArray objects =
        root[QStringLiteral("layers")].toArray()[2].toObject()[QStringLiteral("objects")].toArray();
    ASSERT_EQ(objects.size(), 1);
    const QJsonObject object = objects[0].toObject();
    EXPECT_EQ(object[QStringLiteral("type")].toInt(), CFileTestKind::Code);
    EXPECT_EQ(object[QStringLiteral("typeName")].toString(), box->GetTypeName());
    EXPECT_EQ(object[QStringLiteral("name")].toString(), QStringLiteral("table"));
    // toInteger keeps all 64 bits of the flags for the comparison.
    EXPECT_EQ(object[QStringLiteral("flags")].toInteger(), qint64(box->flags()));
    EXPECT_EQ(object[QStringLiteral("angle")].toDouble(), 15.0);
    const QJsonArray bounds = object[QStringLiteral("bounds")].toArray();
    ASSERT_EQ(bounds.size(), 4);
    EXPECT_EQ(bounds[0].toDouble(), double(box->GetBounds().X));
    EXPECT_EQ(bounds[3].toDouble(), double(box->GetBounds().Height));
    // An object that is not a group has no members key.
    EXPECT_FALSE(object.contains(QStringLiteral("members")));

    const QString text = CommandLineInfo::Text(QStringLiteral("p.vdw"), doc.store(), 13);
    EXPECT_TRUE(text.contains(QStringLiteral("\"table\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("angle 15"))) << text.toStdString();
}

// Groups list their members with the same fields, nested groups inside their group.
TEST_F(DrawingFileFixture, InfoListsGroupMembers)
{
    // Each rectangle is 20 by 20 from x, with a grey brush and no pen.
    auto rectangle = [](float x) {
        const platform::Brush brush(0xFF808080);
        auto box = std::make_unique<CRectangle>(nullptr, &brush);
        box->AddPoint({x, 10});
        box->TrackPoint({x + 20, 30});
        EXPECT_TRUE(box->FinishCreate(false));
        return box;
    };
    // The outer group holds a rectangle at x=10 and the nested group of the rectangles at x=100
    // and x=140.
    CGroup::MemberList inner;
    inner.push_back(rectangle(100));
    inner.push_back(rectangle(140));
    auto nested = std::make_unique<CGroup>();
    nested->SetMembers(inner);
    nested->SetName(QStringLiteral("chairs"));
    CGroup::MemberList outer;
    outer.push_back(rectangle(10));
    outer.push_back(std::move(nested));
    auto group = std::make_unique<CGroup>();
    group->SetMembers(outer);
    store().lists[0]->Append(group.release());

    const QJsonObject root = QJsonDocument::fromJson(CommandLineInfo::Json(doc.store(), 13)).object();
    const QJsonObject top =
        root[QStringLiteral("layers")].toArray()[0].toObject()[QStringLiteral("objects")].toArray()[0].toObject();
    EXPECT_EQ(top[QStringLiteral("type")].toInt(), 25);
    const QJsonArray members = top[QStringLiteral("members")].toArray();
    ASSERT_EQ(members.size(), 2);
    // Kept in reverse selection order: the nested group first.
    const QJsonObject chairs = members[0].toObject();
    EXPECT_EQ(chairs[QStringLiteral("name")].toString(), QStringLiteral("chairs"));
    const QJsonArray chairMembers = chairs[QStringLiteral("members")].toArray();
    ASSERT_EQ(chairMembers.size(), 2);
    EXPECT_EQ(chairMembers[0].toObject()[QStringLiteral("type")].toInt(), 9);
    EXPECT_FALSE(chairMembers[0].toObject().contains(QStringLiteral("members")));
    // The rectangle at x=10 comes second: its bounds start at 10.
    EXPECT_EQ(members[1].toObject()[QStringLiteral("bounds")].toArray()[0].toDouble(), 10.0);

    const QStringList lines = CommandLineInfo::Text(QStringLiteral("p.vdw"), doc.store(), 13).split(QLatin1Char('\n'));
    // The column of the first non-space character of the first line that contains `needle`, or -1
    // when no line does.
    const auto indentOf = [&](const QString &needle) {
        for (const QString &line : lines)
            if (line.contains(needle))
                return int(line.indexOf(QRegularExpression(QStringLiteral("\\S"))));
        return -1;
    };
    // Top-level objects start after two spaces, members of a group after 4 and those of a nested
    // group after 6: each level adds 2.
    EXPECT_EQ(indentOf(QStringLiteral("\"chairs\"")), 4);
    EXPECT_EQ(indentOf(QStringLiteral("at 140,")), 6);
}

// The report's name of every kind, which tells apart the kinds GetTypeName leaves unnamed (the
// dimension lines) or names alike (the walls, the arcs, the studs).
const std::map<int, QString> kindNames = {
    {2, QStringLiteral("Text")},           {3, QStringLiteral("Vector text")},
    {4, QStringLiteral("Line")},           {5, QStringLiteral("Angle line")},
    {6, QStringLiteral("Dimension line")}, {7, QStringLiteral("Dimension angle line")},
    {8, QStringLiteral("Freehand")},       {9, QStringLiteral("Rectangle")},
    {10, QStringLiteral("Ellipse")},       {11, QStringLiteral("Rounded rectangle")},
    {12, QStringLiteral("Polygon")},       {13, QStringLiteral("Regular polygon")},
    {14, QStringLiteral("Closed curve")},  {15, QStringLiteral("Arc")},
    {16, QStringLiteral("Arc tangent")},   {17, QStringLiteral("Arc pie")},
    {18, QStringLiteral("Wall")},          {19, QStringLiteral("Hollow line")},
    {20, QStringLiteral("Studs")},         {21, QStringLiteral("Polygon studs")},
    {22, QStringLiteral("Image")},         {25, QStringLiteral("Group")},
    {27, QStringLiteral("Hollow wall")},
};

// Every code below 64 is probed, so a kind added to the factory without a name in the table fails
// here.
TEST_F(DrawingFileFixture, InfoNamesEveryKindByItsOwnName)
{
    // Every kind the factory makes has a name in the table, so none reaches the report unnamed.
    for (int code = 0; code < 64; ++code) {
        if (CObjectFactory::IsRegistered(code))
            EXPECT_TRUE(kindNames.count(code)) << "kind " << code << " has no report name";
    }

    std::map<int, QString> typeNames;
    for (const auto &[code, name] : kindNames) {
        // One default-made object of each kind, straight from the factory, with no points set.
        std::unique_ptr<CDrawObject> object = CObjectFactory::Create(code);
        ASSERT_NE(object, nullptr) << code;
        typeNames[code] = object->GetTypeName();
        store().lists[0]->Append(object.release());
    }
    const QJsonArray objects = QJsonDocument::fromJson(CommandLineInfo::Json(doc.store(), 13))
                                   .object()[QStringLiteral("layers")]
                                   .toArray()[0]
                                   .toObject()[QStringLiteral("objects")]
                                   .toArray();
    // Each object made appears once in the JSON.
    ASSERT_EQ(objects.size(), qsizetype(kindNames.size()));
    const QStringList lines = CommandLineInfo::Text(QStringLiteral("p.vdw"), doc.store(), 13).split(QLatin1Char('\n'));
    for (const QJsonValue &value : objects) {
        const QJsonObject object = value.toObject();
        const int code = object[QStringLiteral("type")].toInt();
        SCOPED_TRACE(code);
        EXPECT_EQ(object[QStringLiteral("kindName")].toString(), kindNames.at(code));
        EXPECT_EQ(object[QStringLiteral("typeName")].toString(), typeNames.at(code));
        // A top-level object's line starts with two spaces, the kind's name and its code, as in "
        // Wall (type 18) at ".
        const QString line = QStringLiteral("  %1 (type %2) at ").arg(kindNames.at(code)).arg(code);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(line); }))
            << line.toStdString();
    }
}

// The executable names the kinds of the sample that holds one object of each, group members too.
TEST(CommandLineKinds, InfoOfTheShapesSampleNamesEveryKind)
{
    // VELLUMET_SAMPLES names the folder of the shipped sample drawings.
    const RunResult run =
        runVellumet({QStringLiteral("info"), QStringLiteral(VELLUMET_SAMPLES "/shapes.vdw"), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::set<int> seen;
    // check recurses through members, so kinds inside groups count as seen; an unknown code ends
    // that call of check with a fatal failure.
    const std::function<void(const QJsonArray &)> check = [&](const QJsonArray &objects) {
        for (const QJsonValue &value : objects) {
            const QJsonObject object = value.toObject();
            const int code = object[QStringLiteral("type")].toInt();
            seen.insert(code);
            ASSERT_TRUE(kindNames.count(code)) << code;
            EXPECT_EQ(object[QStringLiteral("kindName")].toString(), kindNames.at(code));
            EXPECT_TRUE(object.contains(QStringLiteral("typeName"))) << code;
            check(object[QStringLiteral("members")].toArray());
        }
    };
    for (const QJsonValue &layer :
         QJsonDocument::fromJson(run.out.toUtf8()).object()[QStringLiteral("layers")].toArray())
        check(layer.toObject()[QStringLiteral("objects")].toArray());
    // Every kind in the table must occur somewhere in the sample.
    for (const auto &entry : kindNames)
        EXPECT_TRUE(seen.count(entry.first)) << "the sample lacks kind " << entry.first;

    const RunResult text = runVellumet({QStringLiteral("info"), QStringLiteral(VELLUMET_SAMPLES "/shapes.vdw")});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Dimension line (type 6)"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Hollow wall (type 27)"))) << text.out.toStdString();
    // No object line starts without a name.
    EXPECT_FALSE(
        text.out.contains(QRegularExpression(QStringLiteral("^ +\\(type"), QRegularExpression::MultilineOption)))
        << text.out.toStdString();
}

// What each shipped floor plan is said to hold, counted through the executable's report: walls with
// doors cut in (a door is a group of the two wall pieces beside the opening, the leaf and its
// swing), windows and furniture copied at their own size from the shipped libraries, dimension
// lines and room labels, on the Base layer and a furniture layer, in feet and inches at 1:96.
struct PlanClaim {
    const char *file;
    int walls; // as drawn, before the doors split them
    // The counts the plan is said to hold, compared with what its report shows.
    int doors, windows, furniture, dimensions, texts;
};

class ShippedPlans : public ::testing::TestWithParam<PlanClaim>
{
protected:
    // Every object of the report, group members after their group, with the layer it is on.
    struct Found {
        QJsonObject object;
        int slot;
        // False for group members; slot is the layer of the top-level object they belong to.
        bool top;
    };
    // Depth first: each object is followed at once by its members, and theirs, before the next
    // sibling.
    static void collect(const QJsonArray &objects, int slot, bool top, std::vector<Found> &into)
    {
        for (const QJsonValue &value : objects) {
            into.push_back({value.toObject(), slot, top});
            collect(value.toObject()[QStringLiteral("members")].toArray(), slot, false, into);
        }
    }
    static QSizeF size(const QJsonObject &object)
    {
        // bounds are [x, y, width, height].
        const QJsonArray b = object[QStringLiteral("bounds")].toArray();
        return {b[2].toDouble(), b[3].toDouble()};
    }
    static QRectF box(const QJsonObject &object)
    {
        const QJsonArray b = object[QStringLiteral("bounds")].toArray();
        return {b[0].toDouble(), b[1].toDouble(), b[2].toDouble(), b[3].toDouble()};
    }
};

TEST_P(ShippedPlans, HoldWallsWithDoorsLibraryFurnitureDimensionsAndLabelsOnTwoLayers)
{
    const PlanClaim &claim = GetParam();
    const QString file = QStringLiteral(VELLUMET_SAMPLES "/") + QString::fromLatin1(claim.file);
    const RunResult run = runVellumet({QStringLiteral("info"), file, QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Unit 5 and scale 96 are the feet and inches at 1:96 the header speaks of.
    EXPECT_EQ(report[QStringLiteral("doc")].toObject()[QStringLiteral("unit")].toInt(), 5);
    EXPECT_EQ(report[QStringLiteral("doc")].toObject()[QStringLiteral("scale")].toInt(), 96);

    std::vector<Found> found;
    std::vector<int> inUse;
    for (const QJsonValue &value : report[QStringLiteral("layers")].toArray()) {
        const QJsonObject layer = value.toObject();
        // Only layers in use are collected, and each of them must be displayed.
        if (!layer[QStringLiteral("inUse")].toBool())
            continue;
        const int slot = layer[QStringLiteral("slot")].toInt();
        inUse.push_back(slot);
        EXPECT_TRUE(layer[QStringLiteral("display")].toBool()) << slot;
        if (slot == 1)
            EXPECT_EQ(layer[QStringLiteral("name")].toString(), QStringLiteral("Furniture"));
        collect(layer[QStringLiteral("objects")].toArray(), slot, true, found);
    }
    // Exactly layers 0 and 1 are in use, in that order.
    EXPECT_EQ(inUse, (std::vector<int>{0, 1}));

    // The library objects by name, to compare what was placed with what the library holds.
    std::map<QString, QSizeF> shipped;
    // Every library group's name maps to its width and height; a name found in two libraries keeps
    // the size from the last one read.
    for (const QString &library : QDir(QStringLiteral(VELLUMET_LIBRARIES)).entryList({QStringLiteral("*.vlb")})) {
        std::vector<std::unique_ptr<CGroup>> objects;
        int version = 0;
        // A library that fails to read ends the test.
        ASSERT_EQ(LibraryStore::Read(QDir(QStringLiteral(VELLUMET_LIBRARIES)).filePath(library), objects, version),
                  LibraryFile::ReadStatus::Ok);
        for (const auto &object : objects)
            shipped[object->GetName()] = QSizeF(object->GetBounds().Width, object->GetBounds().Height);
    }

    int doors = 0, windows = 0, furniture = 0, dimensions = 0, texts = 0, walls = 0;
    QRectF outside;
    for (const Found &f : found) {
        const int type = f.object[QStringLiteral("type")].toInt();
        const QString name = f.object[QStringLiteral("name")].toString();
        // Both Wall (18) and Hollow wall (27) count, at any depth, so the pieces inside door
        // groups are counted too.
        walls += type == 18 || type == 27;
        // outside grows to the box around every hollow wall, the extent of the plan's outer walls.
        if (type == 27)
            outside |= box(f.object);
        // Dimension lines and texts count only at the top level of the base layer.
        if (f.top && f.slot == 0 && type == 6)
            ++dimensions;
        if (f.top && f.slot == 0 && type == 2)
            ++texts;
        // Unnamed groups must be doors; named ones are library copies.
        if (type == 25 && name.isEmpty()) {
            // A second door in the same wall splits one of the pieces: that piece became a door
            // group of its own.
            std::multiset<int> kinds;
            for (const QJsonValue &member : f.object[QStringLiteral("members")].toArray())
                kinds.insert(member.toObject()[QStringLiteral("type")].toInt());
            // Four members: one Line (4) and one Arc (15), the leaf and its swing, and two wall
            // pieces, both Wall or both Hollow wall, any of which may be a door group (25) of its
            // own. {4, 15, 18, 25} passes; {4, 15, 18, 27} does not.
            const bool door = kinds.size() == 4 && kinds.count(4) == 1 && kinds.count(15) == 1 &&
                              (kinds.count(18) + kinds.count(25) == 2 || kinds.count(27) + kinds.count(25) == 2);
            EXPECT_TRUE(door) << "a group of " << kinds.size() << " objects that is no door";
            doors += door;
        }
        // Named top-level groups are library copies: furniture on layer 1, windows on the base
        // layer.
        if (type == 25 && !name.isEmpty() && f.top) {
            // At the library's own size, turned or not.
            ASSERT_TRUE(shipped.count(name)) << name.toStdString() << " is in no shipped library";
            const QSizeF placed = size(f.object), own = shipped[name];
            // Half a unit of slack in each dimension; turned means width and height swapped, as
            // after a quarter turn.
            const bool same = std::abs(placed.width() - own.width()) < 0.5 && std::abs(placed.height() - own.height()) < 0.5;
            const bool turned =
                std::abs(placed.width() - own.height()) < 0.5 && std::abs(placed.height() - own.width()) < 0.5;
            EXPECT_TRUE(same || turned) << name.toStdString();
            (f.slot == 1 ? furniture : windows) += 1;
        }
    }
    EXPECT_EQ(doors, claim.doors);
    EXPECT_EQ(windows, claim.windows);
    EXPECT_EQ(furniture, claim.furniture);
    EXPECT_EQ(dimensions, claim.dimensions);
    EXPECT_EQ(texts, claim.texts);
    // Each door split one wall into the two pieces beside it.
    EXPECT_EQ(walls, claim.walls + claim.doors);

    // The picture is the whole sheet, with ink along every outside wall and nothing drawn off it.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("plan.png"));
    // The picture is drawn at one pixel per unit, so its size is the report's doc width and
    // height.
    const RunResult convert = runVellumet({QStringLiteral("convert"), file, picture});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    const QImage image(picture);
    const QJsonObject doc = report[QStringLiteral("doc")].toObject();
    EXPECT_EQ(image.size(), QSize(doc[QStringLiteral("width")].toInt(), doc[QStringLiteral("height")].toInt()));
    // ink grows to the smallest rectangle around every pixel that is not white.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(outside.isEmpty());
    // Shrunk by a pixel on each side to allow for rounding, the box around the hollow walls must
    // lie inside the ink.
    EXPECT_TRUE(ink.contains(outside.toAlignedRect().adjusted(1, 1, -1, -1)))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Every piece of hollow wall shows at its middle, those beside the doors too.
    for (const Found &f : found) {
        if (f.object[QStringLiteral("type")].toInt() != 27)
            continue;
        // The middle of each hollow wall's bounds must not be white.
        const QPoint middle = box(f.object).center().toPoint();
        EXPECT_NE(image.pixel(middle), 0xFFFFFFFFu) << "no wall at " << middle.x() << "," << middle.y();
    }
}

// Lets Google Test show a claim by its file name in test output.
void PrintTo(const PlanClaim &claim, std::ostream *out)
{
    *out << claim.file;
}

// Each test is named after its file without the extension; the numbers follow PlanClaim: walls,
// doors, windows, furniture, dimensions, texts.
INSTANTIATE_TEST_SUITE_P(Samples, ShippedPlans,
                         ::testing::Values(PlanClaim{"house.vdw", 8, 5, 5, 25, 8, 7},
                                           PlanClaim{"apartment.vdw", 9, 6, 6, 27, 8, 8}),
                         [](const auto &info) { return QString::fromLatin1(info.param.file).section('.', 0, 0).toStdString(); });

// The command line is answered before any window system starts, so with no display the usage,
// the version and mistakes still reach the terminal, and what needs a window says so.
struct OptionCase {
    const char *name;
    std::vector<const char *> args; // "@plan" stands for a drawing that exists
    const char *platform;           // QT_QPA_PLATFORM, or none
    int exitCode;
    bool usageOnStdout;    // the whole usage, alone, on stdout
    const char *errorText; // expected on stderr; nullptr for an empty stderr
};

class CommandLineOptions : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(CommandLineOptions, AnswerWithoutADisplay)
{
    const OptionCase &c = GetParam();
    QTemporaryDir dir;
    // The file holds text that no drawing reader accepts, as none of these cases may get as far as
    // opening it.
    const QString plan = dir.filePath(QStringLiteral("plan.vdw"));
    {
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not opened: nothing may get that far");
    }
    QStringList args;
    // @plan becomes that file's path; any other argument passes as it is.
    for (const char *arg : c.args)
        args << (std::strcmp(arg, "@plan") == 0 ? plan : QString::fromUtf8(arg));

    const RunResult run = runVellumet(args, c.platform);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    const QString usage = QString::fromUtf8(ShellCommand::usage());
    if (c.usageOnStdout)
        EXPECT_EQ(run.out, usage);
    if (c.errorText) {
        // Every error starts with the program's name and a colon.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vellumet: ") + QString::fromUtf8(c.errorText)))
            << run.err.toStdString();
    } else {
        // Cases without error text need stderr to be completely empty.
        EXPECT_EQ(run.err, QString());
    }
    // A usage error ends with the same text --help prints.
    if (c.exitCode == 2)
        EXPECT_TRUE(run.err.endsWith(usage)) << run.err.toStdString();
}

// Help wins in any position, even after a mistake; without a display, the editor and --print exit
// 1 with an explanation, also when QT_QPA_PLATFORM names X11, Wayland or a list of both.
const OptionCase optionCases[] = {
    {"Help", {"--help"}, nullptr, 0, true, nullptr},
    {"ShortHelp", {"-h"}, nullptr, 0, true, nullptr},
    {"HelpWinsOverAMistake", {"--frobnicate", "--help"}, nullptr, 0, true, nullptr},
    {"HelpAfterAFile", {"@plan", "-h"}, nullptr, 0, true, nullptr},
    {"InfoHelp", {"info", "--help"}, nullptr, 0, true, nullptr},
    {"ConvertHelp", {"convert", "-h"}, nullptr, 0, true, nullptr},
    {"UnknownOption", {"--frobnicate"}, nullptr, 2, false, "unknown option --frobnicate"},
    {"UnknownShortOptionBeforeAFile", {"-x", "@plan"}, nullptr, 2, false, "unknown option -x"},
    {"PrintWithoutAFile", {"--print"}, nullptr, 2, false, "--print needs a file"},
    {"TwoFiles", {"@plan", "@plan"}, nullptr, 2, false, "more than one file"},
    {"VersionWithMore", {"--version", "@plan"}, nullptr, 2, false, "--version takes nothing else"},
    {"Editor", {}, nullptr, 1, false, "the editor needs a display"},
    {"EditorWithAFile", {"@plan"}, nullptr, 1, false, "the editor needs a display"},
    {"Print", {"--print", "@plan"}, nullptr, 1, false, "--print needs a display"},
    {"SlashPrint", {"/p", "@plan"}, nullptr, 1, false, "--print needs a display"},
    {"X11PlatformWithoutADisplay", {"@plan"}, "xcb", 1, false, "the editor needs a display"},
    {"WaylandPlatformWithoutADisplay", {"@plan"}, "wayland", 1, false, "the editor needs a display"},
    {"PlatformListWithoutADisplay", {}, "wayland;xcb", 1, false, "the editor needs a display"},
};

// Each case's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineOptions, ::testing::ValuesIn(optionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineOptions, TheUsageCoversEveryForm)
{
    const QString usage = QString::fromUtf8(ShellCommand::usage());
    // Every form and option of the command line must be mentioned in the usage text.
    for (const char *form : {"vellumet [FILE]", "vellumet --print FILE", "/p FILE", "vellumet convert", "vellumet info",
                             "--json", "--true-scale", "--help", "-h", "--version", "vellumet print", "--pages"})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(form))) << form;
}

TEST(CommandLineOptions, VersionIsTheBuildsVersion)
{
    const RunResult run = runVellumet({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0);
    // The version goes alone to stdout, after the program's name and with a trailing newline.
    EXPECT_EQ(run.out, QStringLiteral("vellumet %1\n").arg(QString::fromUtf8(BuildInfo::ProgramVersion())));
    // The build's version must be three numbers joined by dots, such as 1.4.2.
    EXPECT_TRUE(QString::fromUtf8(BuildInfo::ProgramVersion())
                    .contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))))
        << BuildInfo::ProgramVersion();
}

} // namespace
