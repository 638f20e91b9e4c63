/*
 * Tests the layout of the drawing file through the fixture's writeDrawing and readDrawing. The
 * layout is a 16-byte header holding a tag and a version as NUL-terminated UTF-16, then a document
 * block, a layer block with each layer's 512-byte name, presence words for ten slots, and one
 * section for each slot in use. Each section is a record count followed by records, each a 4-byte
 * code, an 8-byte length counting itself and the payload, and the payload. Tests build drawings
 * from test boxes, write them, alter bytes at known offsets, read them back, and check the Status,
 * the store's slots and objects, and the settings read. The cases cover older versions, repairs of
 * values out of range, truncation, random byte flips, and the seed files for fuzzing.
 */
#include "DrawingFileFixture.h"
#include "core/StringTable.h"
#include "document/DocumentBlock.h"
#include "document/DrawingFile.h"

#include <QFile>

#include <climits>
#include <random>

namespace
{

QByteArray utf16(const char16_t *text)
{
    // Returns the UTF-16 code units of text without the NUL; callers append the two NUL bytes
    // where a field needs them.
    return QByteArray(reinterpret_cast<const char *>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

// A drawing that uses most of what the file holds: objects in two slots, a renamed and a hidden
// layer, a current layer other than the Base, a unit, a scale, a grid and a sheet of four pages.
struct SampleDrawing : DrawingFileFixture {
    void buildSample()
    {
        add(0, makeKindBox(10, 20, 30, 40, 0, QStringLiteral("first")));
        add(0, makeKindBox(-5, 7.25f, 100, 3, 0));
        add(4, makeKindBox(200, 300, 50, 60, 4, QStringLiteral("on four")));
        store().SetName(4, QStringLiteral("Furniture"));
        // Layer 2 is hidden and layer 4 disabled, so both flag arrays carry a value other than the
        // default.
        store().displayFlags[2] = 0;
        store().enabledFlags[4] = 0;
        store().currentLayer = 4;
        UnitSetting = UnitInch;
        ScaleSetting = 50;
        drawingState().HGridSpacing = 24.0f;
        drawingState().VGridSpacing = 6.5f;
        drawingState().pagesAcross = 2;
        drawingState().pagesDown = 2;
        // The sheet is doubled in both directions to match two pages across and two down.
        drawingState().drawingWidth *= 2;
        drawingState().drawingHeight *= 2;
    }
};

TEST_F(DrawingFileFixture, EmptyDrawingIsHeaderBlocksAndAnEmptyBaseSection)
{
    bool ok = false;
    const QByteArray bytes = writeDrawing(&ok);
    ASSERT_TRUE(ok);
    // The fixed size of a drawing with no objects: header, blocks and the Base section holding
    // only its count.
    ASSERT_EQ(bytes.size(), 5332);
    EXPECT_EQ(bytes.left(16), utf16(u"VDW") + QByteArray(2, '\0') + utf16(u"V13") + QByteArray(2, '\0'));

    const DrawingState &state = drawingState();
    // Drawing width is at offset 16 and page width at offset 24, each read as a 32-bit integer.
    EXPECT_EQ(int32At(bytes, 16), state.drawingWidth);
    EXPECT_EQ(int32At(bytes, 24), state.pageWidth);
    EXPECT_EQ(int32At(bytes, 32), 84);
    // The words of the block at offset 32 listed here are reserved and written as 0; word 4 holds
    // the page setup flags.
    for (int word : {1, 2, 3, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(int32At(bytes, 32 + 4 * word), 0) << "reserved word " << word;
    EXPECT_EQ(int32At(bytes, 32 + 16), qint32(state.pageSetup.flags));

    // Each layer name takes 512 bytes (256 UTF-16 units) from LayerBlockAt + 20. The Base name is
    // "Base" and its NUL, with zeros to the end of its 512 bytes.
    EXPECT_EQ(bytes.mid(LayerBlockAt + 20, 10), utf16(u"Base") + QByteArray(2, '\0'));
    EXPECT_EQ(bytes.mid(LayerBlockAt + 20 + 8, 512 - 8), QByteArray(512 - 8, '\0'));
    EXPECT_EQ(int32At(bytes, CurrentLayerAt), 0);
    // Of the ten presence words, only the Base slot's is 1, because the fixture starts with a Base
    // list and no other.
    EXPECT_EQ(int32At(bytes, PresenceAt), 1);
    for (int slot = 1; slot < 10; ++slot)
        EXPECT_EQ(int32At(bytes, PresenceAt + 4 * slot), 0) << slot;
    // The Base section is just a count of 0.
    EXPECT_EQ(int32At(bytes, SectionsAt), 0);
}

TEST_F(SampleDrawing, WrittenDrawingReadsBackAndSavesByteForByte)
{
    buildSample();
    const QByteArray first = writeDrawing();
    const int writtenWidth = drawingState().drawingWidth;

    // The document and the settings are reset to other values, so every value checked afterwards
    // must come from the file.
    doc.OnNewDocument();
    UnitSetting = UnitMillimeter;
    ScaleSetting = 1;
    ASSERT_EQ(readDrawing(first), CDrawingFile::Status::Ok);

    EXPECT_EQ(doc.fileVersion(), 13);
    EXPECT_EQ(drawingState().drawingWidth, writtenWidth);
    EXPECT_EQ(drawingState().pagesAcross, 2);
    EXPECT_EQ(UnitSetting, UnitInch);
    EXPECT_EQ(ScaleSetting, 50);
    EXPECT_EQ(drawingState().VGridSpacing, 6.5f);
    EXPECT_FALSE(drawingState().modified);
    EXPECT_EQ(store().currentLayer, 4);
    EXPECT_EQ(store().NameOf(4), QStringLiteral("Furniture"));
    EXPECT_EQ(store().displayFlags[2], 0);
    EXPECT_EQ(store().enabledFlags[4], 0);
    EXPECT_EQ(objectCount(0), 2);
    EXPECT_EQ(objectCount(4), 1);
    // objectCount gives -1 for a slot with no list, which is how a slot never written stays.
    EXPECT_EQ(objectCount(1), -1);
    const CDrawObject *onFour = store().lists[4]->FirstObject();
    EXPECT_EQ(onFour->GetName(), QStringLiteral("on four"));
    EXPECT_EQ(onFour->layer(), 4);
    EXPECT_EQ(onFour->GetBounds().X, 200.0f);
    EXPECT_EQ(store().lists[0]->LastObject()->GetBounds().Y, 7.25f);

    // Reading and writing again gives identical bytes, so nothing in the sample is lost or changed
    // on the way.
    EXPECT_EQ(writeDrawing(), first);
}

TEST_F(DrawingFileFixture, RecordLengthCountsItselfAndThePayload)
{
    auto box = makeKindBox(1, 2, 3, 4);
    QByteArray payload;
    {
        // Saving the box alone to a buffer gives its payload: the common record and then the path
        // record.
        QBuffer buffer(&payload);
        buffer.open(QIODevice::WriteOnly);
        CFile file(&buffer);
        ASSERT_TRUE(box->Save(&file));
    }
    add(0, std::move(box));
    const QByteArray bytes = writeDrawing();

    // The empty drawing already holds the Base count, so one record adds its 4-byte code, its
    // 8-byte length and the payload.
    ASSERT_EQ(bytes.size(), 5332 + 4 + 8 + payload.size());
    EXPECT_EQ(int32At(bytes, SectionsAt), 1);
    EXPECT_EQ(int32At(bytes, SectionsAt + 4), CFileTestKind::Code);
    EXPECT_EQ(int64At(bytes, SectionsAt + 8), 8 + payload.size());
    // The payload follows the count (4 bytes), the code (4 bytes) and the length (8 bytes), so it
    // starts at SectionsAt + 16.
    EXPECT_EQ(bytes.mid(SectionsAt + 16), payload);
}

TEST_F(DrawingFileFixture, SectionsFollowInSlotOrder)
{
    // With the Base list removed, add has to give slot 0 a list again, and slot 4 is filled first.
    // The file must still put slot 0's section first.
    store().lists[0].reset();
    add(4, makeKindBox(0, 0, 10, 10, 4, QStringLiteral("four")));
    add(0, makeKindBox(0, 0, 10, 10, 0, QStringLiteral("base a")));
    add(0, makeKindBox(0, 0, 10, 10, 0, QStringLiteral("base b")));
    const QByteArray bytes = writeDrawing();

    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(int32At(bytes, PresenceAt + 4 * slot), slot == 0 || slot == 4 ? 1 : 0) << slot;
    // Walk the sections by their record lengths.
    qsizetype at = SectionsAt;
    std::vector<int> counts;
    for (int section = 0; section < 2; ++section) {
        const qint32 n = int32At(bytes, at);
        counts.push_back(n);
        at += 4;
        // Each record takes its 4-byte code plus the length read at 4 bytes past its start.
        for (int i = 0; i < n; ++i)
            at += 4 + int64At(bytes, at + 4);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1}));
    // The two sections end exactly at the end of the file, so the lengths account for every byte.
    EXPECT_EQ(at, bytes.size());

    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("base a"));
    EXPECT_EQ(store().lists[0]->LastObject()->GetName(), QStringLiteral("base b"));
    EXPECT_EQ(store().lists[4]->FirstObject()->GetName(), QStringLiteral("four"));
}

TEST_F(DrawingFileFixture, GridIsStoredInDrawingPixels)
{
    // At zoom 2, the grid spacings of 24 and 48 are stored as 12 and 24, as the checks below show.
    viewState().ZoomFactor = 2.0f;
    drawingState().HGridSpacing = 24.0f;
    drawingState().VGridSpacing = 48.0f;
    const QByteArray bytes = writeDrawing();
    float stored[2];
    std::memcpy(stored, bytes.constData() + 136, sizeof stored);
    EXPECT_EQ(stored[0], 12.0f);
    EXPECT_EQ(stored[1], 24.0f);

    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    // Reading a drawing sets the zoom back to 1, so the spacings read match the stored values.
    EXPECT_EQ(viewState().ZoomFactor, 1.0f);
    EXPECT_EQ(drawingState().HGridSpacing, 12.0f);
    EXPECT_EQ(drawingState().VGridSpacing, 24.0f);
}

// Version 12 and 9 files share the layout of 13; version 8 has the short document block.
struct VersionCase {
    const char16_t *text;
    int version;
};

class DrawingFileVersions : public DrawingFileFixtureT<::testing::TestWithParam<VersionCase>>
{
};

TEST_P(DrawingFileVersions, OlderVersionsAreRead)
{
    const VersionCase &c = GetParam();
    add(0, makeKindBox(5, 6, 7, 8, 0, QStringLiteral("old")));
    UnitSetting = UnitFeetInches;
    ScaleSetting = 48;
    drawingState().HGridSpacing = 16.0f;
    drawingState().pagesAcross = 3;
    drawingState().drawingWidth = 3 * drawingState().pageWidth;
    const QByteArray current = writeDrawing();
    const int sheetWidth = drawingState().drawingWidth;
    const int pageWidth = drawingState().pageWidth;

    // The first 8 bytes, the tag, are kept, and the version text replaces bytes 8 to 15.
    QByteArray old = current.left(8) + utf16(c.text) + QByteArray(2, '\0');
    if (c.version == 8) {
        // Width, height, pages across and down, unit, scale, grid.
        old += current.mid(16, 8) + current.mid(120, 24);
        // Version 8 has no bytes for the page width, and neither for the block bytes between 24
        // and 120 or from 144 to the layer block.
        old += current.mid(LayerBlockAt);
    } else {
        old += current.mid(16);
    }

    doc.OnNewDocument();
    UnitSetting = UnitMillimeter;
    // Set to a value the file never holds, so a page width that was not read would show.
    drawingState().pageWidth = 1;
    ASSERT_EQ(readDrawing(old), CDrawingFile::Status::Ok);
    EXPECT_EQ(doc.fileVersion(), c.version);
    EXPECT_EQ(drawingState().drawingWidth, sheetWidth);
    EXPECT_EQ(drawingState().pagesAcross, 3);
    EXPECT_EQ(drawingState().pageWidth, pageWidth); // from the file or, for 8, the printer
    EXPECT_EQ(UnitSetting, UnitFeetInches);
    EXPECT_EQ(ScaleSetting, 48);
    EXPECT_EQ(drawingState().HGridSpacing, 16.0f);
    ASSERT_EQ(objectCount(0), 1);
    EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("old"));
    // Saving writes the current version again.
    EXPECT_EQ(writeDrawing(), current);
}

INSTANTIATE_TEST_SUITE_P(Versions, DrawingFileVersions,
                         ::testing::Values(VersionCase{u"V13", 13}, VersionCase{u"V12", 12}, VersionCase{u"V09", 9},
                                           VersionCase{u"V08", 8}),
                         [](const auto &info) { return "V" + std::to_string(info.param.version); });

TEST_F(DrawingFileFixture, PlaceholderRecordsAreCountedButMakeNothing)
{
    add(0, makeKindBox(1, 1, 5, 5, 0, QStringLiteral("a")));
    add(0, makeKindBox(2, 2, 5, 5, 0, QStringLiteral("b")));
    const QByteArray plain = writeDrawing();

    // 28 before the first record and 29 after the last, both counted in N.
    QByteArray bytes =
        plain.left(SectionsAt) + int32Bytes(4) + int32Bytes(28) + plain.mid(SectionsAt + 4) + int32Bytes(29);
    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    ASSERT_EQ(objectCount(0), 2);
    EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("a"));
    // The rewritten file has no placeholders and the count 2 again, so it equals the plain file.
    EXPECT_EQ(writeDrawing(), plain);
}

// Faults inside the sections: the read stops with what came before it in the drawing.
struct FaultCase {
    const char *name;
    // Rewrites a file of: Base "a", "b"; slot 4 "c"; slot 6 "d". `second` is where b's record
    // begins, `third` where the Base section ends.
    std::function<QByteArray(const QByteArray &file, qsizetype second, qsizetype third)> damage;
    // How many Base objects the read keeps before it stops.
    int baseObjects;
};

class DrawingFileFaults : public DrawingFileFixtureT<::testing::TestWithParam<FaultCase>>
{
};

TEST_P(DrawingFileFaults, CorruptRecordKeepsWhatWasReadBefore)
{
    // Code 18 has no kind for this test, so the UnregisteredKind case meets a code that is valid
    // but cannot be made.
    const KindAbsence noWall(18);
    add(0, makeKindBox(1, 1, 5, 5, 0, QStringLiteral("a")));
    add(0, makeKindBox(2, 2, 5, 5, 0, QStringLiteral("b")));
    add(4, makeKindBox(3, 3, 5, 5, 4, QStringLiteral("c")));
    add(6, makeKindBox(4, 4, 5, 5, 6, QStringLiteral("d")));
    const QByteArray file = writeDrawing();
    const qsizetype second = SectionsAt + 4 + 4 + int64At(file, SectionsAt + 8);
    // The Base section holds a and b, so the end of b's record is also the end of that section.
    const qsizetype third = second + 4 + int64At(file, second + 4);

    ASSERT_EQ(readDrawing(GetParam().damage(file, second, third)), CDrawingFile::Status::Corrupt);
    EXPECT_EQ(objectCount(0), GetParam().baseObjects);
    if (GetParam().baseObjects > 0)
        EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("a"));
    // Slots announced in use but never reached stay in use, empty.
    EXPECT_EQ(objectCount(4), 0);
    EXPECT_EQ(objectCount(6), 0);
    EXPECT_EQ(objectCount(5), -1);
}

QByteArray withCode(const QByteArray &file, qsizetype at, qint32 code)
{
    // Writes code over the 4-byte code of the record that starts at at, in a copy of the file.
    QByteArray copy = file;
    putInt32(copy, at, code);
    return copy;
}

QByteArray withLength(const QByteArray &file, qsizetype at, qint64 length)
{
    QByteArray copy = file;
    // The 8-byte length follows the record's 4-byte code and is written little-endian.
    qToLittleEndian<qint64>(length, copy.data() + at + 4);
    return copy;
}

// Apart from the last two cases, each damages b's record, so the read keeps a and stops with
// Corrupt. LengthLong adds four zero bytes at the end of the Base section so the lengths still add
// up, but the payload reader leaves them unread. FirstRecordDamaged gives a's record a length of
// 7, less than the 8 bytes the length field takes itself, so no object is read.
const FaultCase faultCases[] = {
    {"Code24", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 24); }, 1},
    {"Code23", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 23); }, 1},
    {"Code26", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 26); }, 1},
    {"Code0", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 0); }, 1},
    {"Code1", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 1); }, 1},
    {"Code30", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 30); }, 1},
    {"NegativeCode", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, -9); }, 1},
    // A valid code whose kind this build cannot make is refused, never misread.
    {"UnregisteredKind", [](const QByteArray &f, qsizetype s, qsizetype) { return withCode(f, s, 18); }, 1},
    {"LengthShort", [](const QByteArray &f, qsizetype s, qsizetype) { return withLength(f, s, int64At(f, s + 4) - 4); },
     1},
    {"LengthLong",
     [](const QByteArray &f, qsizetype s, qsizetype t) {
         // Four stray bytes that the payload reader does not consume.
         QByteArray copy = withLength(f, s, int64At(f, s + 4) + 4);
         return copy.insert(t, QByteArray(4, '\0'));
     },
     1},
    {"LengthBeyondFile", [](const QByteArray &f, qsizetype s, qsizetype) { return withLength(f, s, f.size()); }, 1},
    {"LengthNegative", [](const QByteArray &f, qsizetype s, qsizetype) { return withLength(f, s, -16); }, 1},
    {"LengthHuge",
     [](const QByteArray &f, qsizetype s, qsizetype) { return withLength(f, s, std::numeric_limits<qint64>::max()); },
     1},
    {"FirstRecordDamaged", [](const QByteArray &f, qsizetype, qsizetype) { return withLength(f, SectionsAt + 4, 7); },
     0},
    {"CountTooLarge",
     [](const QByteArray &f, qsizetype, qsizetype) {
         QByteArray copy = f;
         // A count of 1 << 30 makes the reader go on past the two real records into the bytes that
         // follow, so a and b are kept and the read still ends as Corrupt.
         putInt32(copy, SectionsAt, 1 << 30);
         return copy;
     },
     2},
};

INSTANTIATE_TEST_SUITE_P(Faults, DrawingFileFaults, ::testing::ValuesIn(faultCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DrawingFileFixture, NegativeCountReadsNothing)
{
    add(0, makeKindBox(1, 1, 5, 5));
    // The file ends right after a count of -3. The read is still Ok, and no records are read into
    // the Base list.
    QByteArray bytes = writeDrawing().left(SectionsAt) + int32Bytes(-3);
    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    EXPECT_EQ(objectCount(0), 0);
}

// Values of the layer block that no writer of ours produces are repaired.
TEST_F(DrawingFileFixture, LayerBlockRepairs)
{
    const QByteArray plain = writeDrawing();
    struct Case {
        qint32 current;
        int expected;
    };
    // Current layers of 12, -1 and 10 become 0, while 9 is kept.
    for (const Case c : {Case{12, 0}, Case{-1, 0}, Case{10, 0}, Case{9, 9}}) {
        QByteArray bytes = plain;
        putInt32(bytes, CurrentLayerAt, c.current);
        ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
        EXPECT_EQ(store().currentLayer, c.expected) << c.current;
    }

    // A name that fills all 256 units keeps 255; units after a NUL are dropped.
    QByteArray bytes = plain;
    const qsizetype nameOf3 = LayerBlockAt + 20 + 3 * 512;
    for (int i = 0; i < 256; ++i)
        bytes[nameOf3 + 2 * i] = 'x';
    // "Base" takes units 0 to 3 and its NUL unit 4, so the y at unit 6 lies after the end of the
    // name.
    bytes[LayerBlockAt + 20 + 2 * 6] = 'y'; // after "Base" and its NUL
    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    EXPECT_EQ(store().NameOf(3), QString(255, QLatin1Char('x')));
    EXPECT_EQ(store().NameOf(0), QStringLiteral("Base"));
    const QByteArray again = writeDrawing();
    // The last unit, bytes 510 and 511 of the name, is written as NUL, so a 255-unit name still
    // ends within its 512 bytes.
    EXPECT_EQ(again.mid(nameOf3 + 510, 2), QByteArray(2, '\0'));
    EXPECT_EQ(again.mid(LayerBlockAt + 20, 512), plain.mid(LayerBlockAt + 20, 512));
}

// A unit or scale that no writer of ours produces would make every length read as nothing or
// turn sizes typed in Object Properties into fractions of a pixel.
TEST_F(DrawingFileFixture, UnitAndScaleRepairs)
{
    constexpr qsizetype UnitAt = 128; // the scale follows
    const QByteArray plain = writeDrawing();
    struct Case {
        qint32 unit, scale;
        int expectedUnit, expectedScale;
    };
    // Units 8, -1 and INT_MAX become UnitPixel, while unit 7 is kept. Scales of 0 and -96 both
    // come back as 96, and a scale of 1 is kept.
    const Case cases[] = {
        {8, 48, UnitPixel, 48}, {-1, 48, UnitPixel, 48},     {INT_MAX, 2, UnitPixel, 2},
        {7, 0, 7, 96},          {UnitInch, -96, UnitInch, 96}, {UnitMeter, 1, UnitMeter, 1},
    };
    for (const Case &c : cases) {
        QByteArray bytes = plain;
        putInt32(bytes, UnitAt, c.unit);
        putInt32(bytes, UnitAt + 4, c.scale);
        // Set to values that no case expects, so each check shows what this read gave.
        UnitSetting = UnitMillimeter;
        ScaleSetting = 10;
        ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
        EXPECT_EQ(UnitSetting, c.expectedUnit) << c.unit;
        EXPECT_EQ(ScaleSetting, c.expectedScale) << c.scale;
        // What gets written again is the repaired unit, not the value that was in the file.
        EXPECT_EQ(int32At(writeDrawing(), UnitAt), c.expectedUnit);
    }
}

TEST_F(DrawingFileFixture, BaseWithoutListGetsAnEmptyOne)
{
    store().lists[0].reset();
    add(2, makeKindBox(1, 1, 5, 5, 2));
    const QByteArray bytes = writeDrawing();
    // A Base with no list is written as not present.
    ASSERT_EQ(int32At(bytes, PresenceAt), 0);
    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    // The reader gives the Base an empty list even so: the count is 0, not -1.
    EXPECT_EQ(objectCount(0), 0);
    EXPECT_EQ(objectCount(2), 1);
}

TEST_F(DrawingFileFixture, HeaderRefusals)
{
    const QByteArray plain = writeDrawing();
    struct Case {
        const char *name;
        QByteArray bytes;
        CDrawingFile::Status status;
    };
    // "V134" fills all 8 bytes of the version field with no NUL left. "other tag" replaces the
    // first 6 bytes and keeps the NUL after them. Files of 0, 10 and 16 bytes end before there is
    // anything to read, so they are Corrupt rather than the wrong version.
    const Case cases[] = {
        {"V10", plain.left(8) + utf16(u"V10") + QByteArray(2, '\0') + plain.mid(16),
         CDrawingFile::Status::WrongVersion},
        {"V13 without NUL", plain.left(8) + utf16(u"V134") + plain.mid(16), CDrawingFile::Status::WrongVersion},
        {"other tag", utf16(u"VLB") + plain.mid(6), CDrawingFile::Status::WrongVersion},
        {"empty", QByteArray(), CDrawingFile::Status::Corrupt},
        {"half a header", plain.left(10), CDrawingFile::Status::Corrupt},
        {"header only", plain.left(16), CDrawingFile::Status::Corrupt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readDrawing(c.bytes), c.status) << c.name;
}

// Every prefix of a file ends early somewhere: each is refused as corrupt, none reads values
// that are not there.
TEST_F(SampleDrawing, EveryTruncationIsCorrupt)
{
    buildSample();
    const QByteArray full = writeDrawing();
    // Every size from 0 to one byte short of the full file.
    for (qsizetype size = 0; size < full.size(); ++size)
        ASSERT_EQ(readDrawing(full.left(size)), CDrawingFile::Status::Corrupt) << "size " << size;
}

TEST_F(SampleDrawing, RandomByteFlipsAreReadOrRefused)
{
    buildSample();
    const QByteArray full = writeDrawing();
    std::mt19937 random(20261213);
    std::uniform_int_distribution<qsizetype> anywhere(0, full.size() - 1);
    std::uniform_int_distribution<qsizetype> inRecords(SectionsAt, full.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> flips(1, 4);
    for (int variant = 0; variant < 3000; ++variant) {
        QByteArray bytes = full;
        bool headerChanged = false;
        for (int i = flips(random); i > 0; --i) {
            // Odd variants flip bytes anywhere in the file; even ones flip bytes only in the
            // sections.
            const qsizetype at = variant % 2 ? anywhere(random) : inRecords(random);
            bytes[at] = char(byte(random));
            // Counts only bytes in the 16-byte header that really changed; a random byte may equal
            // the one already there.
            headerChanged = headerChanged || (at < 16 && bytes[at] != full[at]);
        }
        const CDrawingFile::Status status = readDrawing(bytes);
        // The version can only be refused when a flip actually changed the header.
        if (status == CDrawingFile::Status::WrongVersion)
            ASSERT_TRUE(headerChanged) << "variant " << variant;
        // Whatever was read is a drawing that can be written again.
        bool ok = false;
        writeDrawing(&ok);
        ASSERT_TRUE(ok) << "variant " << variant;
    }
}

} // namespace

namespace
{
// The seed drawings of the reader's fuzz target: each kind of content once, every one of them
// readable. With VELLUMET_FUZZ_SEEDS set to a folder they are written there.
TEST_F(DrawingFileFixture, FuzzSeedsAreReadableDrawings)
{
    std::vector<std::pair<std::string, QByteArray>> seeds;
    seeds.emplace_back("empty.vdw", writeDrawing());
    add(0, makeKindBox(10, 20, 30, 40, 0, QStringLiteral("a")));
    seeds.emplace_back("one_object.vdw", writeDrawing());
    add(4, makeKindBox(1, 2, 3, 4, 4, QStringLiteral("b")));
    // Slot 7 is in use but holds no objects, so its section is only a count of 0.
    store().lists[7] = std::make_unique<CLinkList>();
    store().currentLayer = 4;
    const QByteArray two = writeDrawing();
    seeds.emplace_back("two_slots.vdw", two);
    seeds.emplace_back("placeholders.vdw",
                       two.left(SectionsAt) + int32Bytes(2) + int32Bytes(28) + two.mid(SectionsAt + 4));
    seeds.emplace_back("v08.vdw", two.left(8) + utf16(u"V08") + QByteArray(2, '\0') + two.mid(16, 8) +
                                      two.mid(120, 24) + two.mid(LayerBlockAt));

    // When the variable is unset or empty, the seeds are only checked, not written.
    const QByteArray folder = qgetenv("VELLUMET_FUZZ_SEEDS");
    for (const auto &[name, bytes] : seeds) {
        EXPECT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok) << name;
        if (!folder.isEmpty()) {
            QFile out(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromStdString(name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << name;
            out.write(bytes);
        }
    }
}
} // namespace
