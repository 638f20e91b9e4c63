/*
 * Tests the palette helpers: the 256-colour default table, the 54 default patterns, the strip
 * images and pattern brushes drawn from them, and the reading and writing of colour and pattern
 * palette files. Writing and then reading a default palette must give back the same list, and a
 * refused file must leave the caller's list unchanged. A last test runs the program's info command
 * on files written to a temporary folder and reads its JSON and text output.
 */
#include "styling/PaletteColors.h"
#include "styling/PaletteFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using platform::ARGB;
using namespace styling;

namespace
{
// Builds a header of 4 magic bytes (a three-letter magic also copies its terminating NUL) and a
// little-endian 32-bit count, then payloadBytes filler bytes that need not form valid entries.
QByteArray fileOf(const char *magic, qint32 count, int payloadBytes)
{
    QByteArray bytes(magic, 4);
    const qint32 le = qToLittleEndian(count);
    bytes.append(reinterpret_cast<const char *>(&le), 4);
    bytes.append(QByteArray(payloadBytes, '\x7f'));
    return bytes;
}
} // namespace

TEST(PaletteColors, DefaultTableBuildsEveryRange)
{
    // Every fifth listed index is the start or end of a range in the table, so a wrong ramp step
    // or range boundary shows up here.
    const std::vector<ARGB> c = DefaultColors();
    ASSERT_EQ(c.size(), 256u);
    const struct {
        int index;
        ARGB argb;
    } cases[] = {
        {0, 0xFF000000},  {1, 0xFFFFFFFF},  {3, 0xFF800000},  {14, 0xFFC0C0C0}, {15, 0xFF808080},
        {16, 0xFF0F0000}, {31, 0xFFFF0000}, {32, 0xFF000F00}, {48, 0xFF00000F}, {64, 0xFF0F0F0F},
        {80, 0xFF0F000F}, {96, 0xFF0F0F00}, {112, 0xFF000F0F}, {128, 0xFFFF0F00}, {143, 0xFFFFFF00},
        // The falling ramps start one step down and end at zero.
        {144, 0xFFF0FF00}, {159, 0xFF00FF00}, {160, 0xFF00FF0F}, {176, 0xFF00F0FF}, {191, 0xFF0000FF},
        {192, 0xFF0F00FF}, {208, 0xFFFF00F0}, {223, 0xFFFF0000}, {224, 0xFF070707}, {255, 0xFFFFFFFF},
    };
    for (const auto &k : cases)
        EXPECT_EQ(c[size_t(k.index)], k.argb) << "index " << k.index;
}

TEST(PaletteColors, StripHasACellPerColour)
{
    // Each colour gets a 16-pixel cell: 15 columns of colour, then a one-pixel black gap, so two
    // colours make a strip 32 wide.
    const QImage strip = ColorStrip({0xFFFF0000, 0xFF00FF00});
    EXPECT_EQ(strip.size(), QSize(32, 15));
    EXPECT_EQ(strip.pixel(14, 14), 0xFFFF0000);
    EXPECT_EQ(strip.pixel(15, 0), 0xFF000000); // the black gap
    EXPECT_EQ(strip.pixel(16, 0), 0xFF00FF00);
}

TEST(PatternPalette, DefaultsAreSolidBlackThenTheHatches)
{
    const std::vector<Pattern> p = DefaultPatterns();
    ASSERT_EQ(p.size(), 54u);
    for (ARGB pixel : p[0])
        EXPECT_EQ(pixel, 0xFF000000);
    // Horizontal: row 3 black, the rest white; vertical: column 4 black.
    EXPECT_EQ(p[1][3 * 8 + 0], 0xFF000000);
    EXPECT_EQ(p[1][2 * 8 + 0], 0xFFFFFFFF);
    EXPECT_EQ(p[2][0 * 8 + 4], 0xFF000000);
    EXPECT_EQ(p[2][0 * 8 + 3], 0xFFFFFFFF);
    // No two hatch styles draw the same picture.
    for (size_t a = 1; a < p.size(); ++a)
        for (size_t b = a + 1; b < p.size(); ++b)
            EXPECT_NE(p[a], p[b]) << a << " and " << b;
}

TEST(PatternPalette, StripStartsWithTheNoPatternSign)
{
    const QImage strip = PatternStrip(DefaultPatterns());
    // One extra cell comes before the 54 patterns, for the no-pattern sign.
    EXPECT_EQ(strip.size(), QSize(55 * 16, 15));
    EXPECT_EQ(strip.pixel(1, 1), 0xFFFFFFFF);
    EXPECT_EQ(strip.pixel(3, 7), 0xFF000000);
    EXPECT_EQ(strip.pixel(16 + 5, 5), 0xFF000000); // solid black pattern
}

TEST(PatternPalette, BrushMapsBlackAndWhiteToItsColours)
{
    // Pattern 1 is the horizontal hatch with row 3 black; black cells take the first colour and
    // white cells the second.
    const platform::Brush brush = PatternBrush(DefaultPatterns()[1], 0xFFFF0000, 0xFF0000FF);
    ASSERT_NE(brush.GetImage(), nullptr);
    const QImage image = brush.GetImage()->ToQImage();
    EXPECT_EQ(image.pixel(0, 3), 0xFFFF0000);
    EXPECT_EQ(image.pixel(0, 0), 0xFF0000FF);
}

TEST(PaletteFiles, DefaultPalettesWriteTheirSizesAndReadBack)
{
    const QByteArray pal = ColorPaletteFileBytes(DefaultColors());
    // An 8-byte header plus 4 bytes for each of the 256 colours gives 1032.
    EXPECT_EQ(pal.size(), 1032);
    EXPECT_EQ(pal.left(4), QByteArray("PAL\0", 4));
    // Each colour as B, G, R, A.
    EXPECT_EQ(pal.mid(8 + 4 * 2, 4), QByteArray("\x00\x00\xff\xff", 4));
    std::vector<ARGB> colors;
    EXPECT_EQ(ReadColorPaletteFile(pal, colors), PaletteFileStatus::Ok);
    EXPECT_EQ(colors, DefaultColors());

    const QByteArray ptp = PatternPaletteFileBytes(DefaultPatterns());
    // Each 8 × 8 pattern takes 64 × 4 = 256 bytes, so 54 patterns plus the header give 13832.
    EXPECT_EQ(ptp.size(), 13832);
    std::vector<Pattern> patterns;
    EXPECT_EQ(ReadPatternPaletteFile(ptp, patterns), PaletteFileStatus::Ok);
    EXPECT_EQ(patterns, DefaultPatterns());
}

// Both lists are filled beforehand so that any partial read would show up as a change of size;
// every refusal must also have a message for the user.
TEST(PaletteFiles, RefusedFilesLeaveTheListAlone)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool patterns;
        PaletteFileStatus status;
    } cases[] = {
        {"other magic", fileOf("PTP", 1, 4), false, PaletteFileStatus::OtherMagic},
        {"empty", QByteArray(), false, PaletteFileStatus::OtherMagic},
        {"negative count", fileOf("PAL", -1, 4), false, PaletteFileStatus::BadCount},
        {"count past the end", fileOf("PAL", 3, 8), false, PaletteFileStatus::BadCount},
        {"huge count", fileOf("PAL", 0x7fffffff, 4), false, PaletteFileStatus::BadCount},
        {"header cut short", QByteArray("PAL\0\1\0", 6), false, PaletteFileStatus::BadCount},
        {"pattern cut short", fileOf("PTP", 2, 256 + 255), true, PaletteFileStatus::BadCount},
        {"pattern count negative", fileOf("PTP", -5, 0), true, PaletteFileStatus::BadCount},
        {"colour file as patterns", fileOf("PAL", 0, 0), true, PaletteFileStatus::OtherMagic},
    };
    for (const auto &c : cases) {
        std::vector<ARGB> colors{1, 2};
        std::vector<Pattern> patterns(1);
        const PaletteFileStatus status =
            c.patterns ? ReadPatternPaletteFile(c.bytes, patterns) : ReadColorPaletteFile(c.bytes, colors);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(colors.size(), 2u) << c.name;
        EXPECT_EQ(patterns.size(), 1u) << c.name;
        EXPECT_FALSE(PaletteFileMessage(status, c.patterns).isEmpty()) << c.name;
    }
}

TEST(PaletteFiles, AcceptedEdgeFiles)
{
    // Only the first three letters tell the kind; an empty palette is a palette.
    std::vector<ARGB> colors{1};
    EXPECT_EQ(ReadColorPaletteFile(fileOf("PALx", 0, 0), colors), PaletteFileStatus::Ok);
    EXPECT_TRUE(colors.empty());
    // Exactly 300 × 4 = 1200 bytes after the header is accepted.
    EXPECT_EQ(ReadColorPaletteFile(fileOf("PAL", 300, 1200), colors), PaletteFileStatus::Ok);
    EXPECT_EQ(colors.size(), 300u);
}

TEST(PaletteFiles, InfoReportsCountAndEntries)
{
    QTemporaryDir dir;
    const auto put = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    std::vector<Pattern> three = DefaultPatterns();
    three.resize(3);
    const QString pal = put("colors.pal", ColorPaletteFileBytes({0xFF102030, 0x80FFFFFF}));
    const QString ptp = put("three.ptp", PatternPaletteFileBytes(three));
    const QString bad = put("bad.pal", fileOf("PAL", -2, 0));
    const auto run = [](const QStringList &args, QByteArray *out, QByteArray *err) {
        QProcess process;
        // Runs the built program as a separate process; waitForFinished allows 60 seconds before
        // the expectation fails.
        process.start(QStringLiteral(VELLUMET_EXE), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        *out = process.readAllStandardOutput();
        *err = process.readAllStandardError();
        return process.exitCode();
    };
    QByteArray out, err;
    ASSERT_EQ(run({QStringLiteral("info"), pal, QStringLiteral("--json")}, &out, &err), 0) << err.toStdString();
    const QJsonObject colorsJson = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(colorsJson[QStringLiteral("format")].toString(), QStringLiteral("pal"));
    EXPECT_EQ(colorsJson[QStringLiteral("count")].toInt(), 2);
    EXPECT_EQ(colorsJson[QStringLiteral("colors")].toArray()[1].toInteger(), 0x80FFFFFF);

    ASSERT_EQ(run({QStringLiteral("info"), ptp, QStringLiteral("--json")}, &out, &err), 0) << err.toStdString();
    const QJsonObject patternsJson = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(patternsJson[QStringLiteral("count")].toInt(), 3);
    const QJsonArray horizontal = patternsJson[QStringLiteral("patterns")].toArray()[1].toArray();
    ASSERT_EQ(horizontal.size(), 64);
    // Entry 24 is row 3, column 0 of the horizontal hatch, its black row.
    EXPECT_EQ(horizontal[24].toInteger(), 0xFF000000);
    EXPECT_EQ(horizontal[0].toInteger(), 0xFFFFFFFF);

    ASSERT_EQ(run({QStringLiteral("info"), pal}, &out, &err), 0);
    EXPECT_TRUE(out.contains("2 colors")) << out.toStdString();
    EXPECT_TRUE(out.contains("FF102030")) << out.toStdString();

    // A negative count makes info exit with 1 and explain the mismatch on standard error.
    EXPECT_EQ(run({QStringLiteral("info"), bad}, &out, &err), 1);
    EXPECT_TRUE(err.contains("count does not match")) << err.toStdString();
}
