/*
 * Tests the library file format and the store that reads and writes it on disk. A library is a
 * 16-byte header, a 4-byte record count and a table of 1024 eight-byte record offsets, 8212 bytes
 * in all, and the records follow. The helpers build grouped symbols, write single records and
 * compose whole libraries. They also overwrite the little-endian count and table entries so tests
 * can make them lie. Read and Append run LibraryReadAll and LibraryAppend on an in-memory buffer.
 * The store tests do the same through files in a temporary folder, including folders that refuse
 * writes part way, and check that a refused or failed write leaves the old bytes in place.
 */
#include "document/LibraryFile.h"
#include "document/LibraryStore.h"

#include "objects/Group.h"
#include "objects/Line.h"
#include "objects/Rectangle.h"
#include "platform/Image.h"
#include "platform/File.h"
#include "support/FileFaults.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>

using namespace LibraryFile;
using platform::PointF;

namespace
{

// A tiled picture: the one fill whose record differs between versions 12 and 13.
platform::Brush Tiles()
{
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(0xFF336699);
    // The tile wrap mode and the scale of 2 make this the tiled fill whose record layout differs
    // between versions, which TheVersionChangesTheRecord depends on.
    platform::Brush brush(std::shared_ptr<const platform::Image>(platform::Image::FromQImage(tile)),
                          platform::WrapModeTile);
    brush.SetTransform(platform::Matrix(2, 0, 0, 2, 0, 0));
    return brush;
}

// A library symbol: a filled rectangle and a line across it, grouped and named.
std::unique_ptr<CGroup> Symbol(const QString &name, float x = 0, const platform::Brush &brush = platform::Brush(0xFF80C0FF))
{
    // Both shapes share the one black pen; the rectangle also takes the fill brush, and the line
    // gets no brush.
    const platform::Pen pen(0xFF000000, 1.0f);
    auto box = std::make_unique<CRectangle>(&pen, &brush);
    // AddPoint then TrackPoint spans the shape from (x, 0) to (x + 36, 24), and FinishCreate(true)
    // must accept it or the symbol is incomplete.
    box->AddPoint({x, 0});
    box->TrackPoint({x + 36, 24});
    EXPECT_TRUE(box->FinishCreate(true));
    auto line = std::make_unique<CLine>(&pen, nullptr);
    line->AddPoint({x, 0});
    line->TrackPoint({x + 36, 24});
    EXPECT_TRUE(line->FinishCreate(true));
    CGroup::MemberList members;
    members.push_back(std::move(box));
    members.push_back(std::move(line));
    auto group = std::make_unique<CGroup>();
    // The group takes the two shapes as members, rectangle first, so a group read back should have
    // two members.
    group->SetMembers(members);
    group->SetName(name);
    return group;
}

// Writes one object on its own, at the given version, into a fresh byte array; tests compare these
// bytes with the record a library holds to check which layout was used.
QByteArray RecordBytes(const CDrawObject &object, int version)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    file.setVersion(version);
    EXPECT_TRUE(object.Save(&file));
    return bytes;
}

// Builds a library of this many symbols in one pass, named "Symbol 0", "Symbol 1" and so on and
// placed 40 units apart; owned keeps them alive while ComposeLibrary reads the raw pointers.
QByteArray Compose(int objects)
{
    std::vector<std::unique_ptr<CGroup>> owned;
    std::vector<const CDrawObject *> list;
    for (int i = 0; i < objects; ++i) {
        owned.push_back(Symbol(QStringLiteral("Symbol %1").arg(i), float(40 * i)));
        list.push_back(owned.back().get());
    }
    QByteArray bytes;
    EXPECT_EQ(ComposeLibrary(list, bytes), AppendResult::Ok);
    return bytes;
}

qint32 CountOf(const QByteArray &bytes)
{
    // For an empty library these are the 4 zero bytes after the 16-byte header.
    return qFromLittleEndian<qint32>(bytes.constData() + CountOffset);
}

qint64 EntryOf(const QByteArray &bytes, int index)
{
    // Each entry is eight bytes, so entry 1 sits 8 bytes after entry 0.
    return qFromLittleEndian<qint64>(bytes.constData() + TableOffset + 8 * index);
}

void SetCount(QByteArray &bytes, qint32 count)
{
    // SetCount and SetEntry overwrite the count or one entry in place and leave every other byte
    // alone.
    qToLittleEndian(count, bytes.data() + CountOffset);
}

void SetEntry(QByteArray &bytes, int index, qint64 offset)
{
    qToLittleEndian(offset, bytes.data() + TableOffset + 8 * index);
}

// failed counts the records LibraryReadAll could not load; objects holds one group for each
// record, empty where that record failed.
struct ReadResult {
    ReadStatus status;
    int version = 0;
    int failed = 0;
    std::vector<std::unique_ptr<CGroup>> objects;
};

// Takes the bytes by value, so the buffer reads its own copy and the caller's array is never
// changed.
ReadResult Read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    ReadResult result;
    result.status = LibraryReadAll(file, result.objects, result.version, &result.failed);
    return result;
}

// Opens the caller's array read-write so the append grows it in place; an empty array first
// becomes a new empty library.
AppendResult Append(QByteArray &bytes, const CDrawObject *object)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    CFile file(&buffer);
    return LibraryAppend(file, object);
}

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(LibraryFile, AnEmptyLibraryIsHeaderCountAndTable)
{
    QByteArray bytes;
    ASSERT_EQ(Append(bytes, nullptr), AppendResult::Ok);
    // 8212 = 16 header bytes + 4 count bytes + 1024 table entries of 8 bytes.
    ASSERT_EQ(bytes.size(), 8212);
    EXPECT_EQ(bytes.left(16), QByteArray("V\0L\0B\0\0\0V\0001\0003\0\0\0", 16));
    // The count and every table entry start at zero.
    EXPECT_EQ(bytes.mid(16), QByteArray(8196, '\0'));
    EXPECT_EQ(Read(bytes).status, ReadStatus::Empty);
    // Appending nothing to a library leaves it as it is.
    const QByteArray before = bytes;
    EXPECT_EQ(Append(bytes, nullptr), AppendResult::Ok);
    EXPECT_EQ(bytes, before);
}

TEST(LibraryFile, EachAddTakesTheNextTableEntry)
{
    QByteArray bytes;
    const auto first = Symbol(QStringLiteral("Door"));
    const auto second = Symbol(QStringLiteral("Window"), 50);
    ASSERT_EQ(Append(bytes, first.get()), AppendResult::Ok);
    EXPECT_EQ(CountOf(bytes), 1);
    // The first record starts right after the table, at 8212; the unused entry 1 stays 0.
    EXPECT_EQ(EntryOf(bytes, 0), 8212);
    EXPECT_EQ(EntryOf(bytes, 1), 0);
    const QByteArray record = RecordBytes(*first, 13);
    // The record in the library is byte for byte what the object writes alone at version 13.
    EXPECT_EQ(bytes.mid(8212), record);

    ASSERT_EQ(Append(bytes, second.get()), AppendResult::Ok);
    EXPECT_EQ(CountOf(bytes), 2);
    // Records sit back to back: the second starts where the first ends.
    EXPECT_EQ(EntryOf(bytes, 1), 8212 + record.size());

    ReadResult read = Read(bytes);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.version, 13);
    EXPECT_EQ(read.failed, 0);
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read.objects[0]->GetName(), QStringLiteral("Door"));
    EXPECT_EQ(read.objects[1]->GetName(), QStringLiteral("Window"));
    EXPECT_EQ(read.objects[1]->Members().size(), 2u);
    // The group read back writes the same record bytes, so the read lost nothing.
    EXPECT_EQ(RecordBytes(*read.objects[1], 13), RecordBytes(*second, 13));
}

// A library keeps the version its header states: records appended to it are in that layout.
class LibraryVersions : public ::testing::TestWithParam<int>
{
};

TEST_P(LibraryVersions, AppendedRecordsKeepTheFilesVersion)
{
    const int version = GetParam();
    QByteArray bytes;
    ASSERT_EQ(Append(bytes, nullptr), AppendResult::Ok);
    // Byte 12 holds the last digit of the header's version. Rewriting it turns the new library
    // into a version 11 or 12 one before anything is appended.
    bytes[12] = char('0' + version % 10);
    const auto symbol = Symbol(QStringLiteral("Sink"), 0, Tiles());
    ASSERT_EQ(Append(bytes, symbol.get()), AppendResult::Ok);
    // The append leaves the header's version as it was.
    EXPECT_EQ(bytes.mid(8, 8), QByteArray("V\0001\0", 4) + char('0' + version % 10) + QByteArray(3, '\0'));
    // The appended record follows the header's version, not version 13.
    EXPECT_EQ(bytes.mid(8212), RecordBytes(*symbol, version));

    const ReadResult read = Read(bytes);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.version, version);
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(RecordBytes(*read.objects[0], version), RecordBytes(*symbol, version));
}

INSTANTIATE_TEST_SUITE_P(Versions, LibraryVersions, ::testing::Values(11, 12, 13));

TEST(LibraryFile, TheVersionChangesTheRecord)
{
    // Otherwise the test above would pass with every record written alike.
    const auto symbol = Symbol(QStringLiteral("Sink"), 0, Tiles());
    EXPECT_NE(RecordBytes(*symbol, 12), RecordBytes(*symbol, 13));
}

TEST(LibraryFile, HeadersThatAreRefused)
{
    // One good library is changed one byte at a time; each change must make both reading and
    // appending refuse it.
    const QByteArray good = Compose(1);
    const struct {
        const char *name;
        int at;
        char value;
    } cases[] = {
        {"tag", 2, 'X'}, {"version V14", 12, '4'}, {"version V10", 12, '0'}, {"tag's NUL", 6, 'B'},
    };
    for (const auto &c : cases) {
        QByteArray bytes = good;
        bytes[c.at] = c.value;
        EXPECT_EQ(Read(bytes).status, ReadStatus::NotLibrary) << c.name;
        EXPECT_EQ(Append(bytes, Symbol(QStringLiteral("x")).get()), AppendResult::NotLibrary) << c.name;
    }
}

TEST(LibraryFile, LyingCountsAreRefusedOrReadAsFarAsTheBytesGo)
{
    const QByteArray good = Compose(2);
    // Negative counts and counts beyond the 1024-entry table are all refused outright.
    for (const qint32 count : {-1, 1025, INT_MAX, INT_MIN}) {
        QByteArray bytes = good;
        SetCount(bytes, count);
        EXPECT_EQ(Read(bytes).status, ReadStatus::NotLibrary) << count;
        EXPECT_EQ(Append(bytes, Symbol(QStringLiteral("x")).get()), AppendResult::NotLibrary) << count;
    }
    // A count the table allows but the records do not: the two real ones load, the rest stay empty.
    QByteArray bytes = good;
    // 1024 fits the table, so the read goes ahead. Entries 2 to 1023 are zero, which points at the
    // header, so those 1022 records fail and stay empty groups.
    SetCount(bytes, 1024);
    const ReadResult read = Read(bytes);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    ASSERT_EQ(read.objects.size(), 1024u);
    EXPECT_EQ(read.objects[1]->GetName(), QStringLiteral("Symbol 1"));
    EXPECT_EQ(read.failed, 1022);
    EXPECT_TRUE(read.objects[1023]->Members().empty());
}

// Where a record's name length sits: after the flags, the two caps, the alignment, the angle and
// the layer.
constexpr int NameLengthAt = 24;

TEST(LibraryFile, AFailedRecordLeavesAnEmptyGroupAndTheNextLoadsFromTheTable)
{
    // Three records: the first is always broken, and the table entry for the second is set to each
    // case in turn.
    const QByteArray good = Compose(3);
    const qint64 second = EntryOf(good, 1);
    const struct {
        const char *name;
        qint64 nextEntry; // what the table says of the second record
        int loaded;       // records that still load
    } cases[] = {
        {"true offset", second, 2},
        {"offset past the end", good.size() + 100, 0},
        {"offset inside the table", 100, 0},
        {"negative offset", -8, 0},
        {"huge offset", LLONG_MAX, 0},
    };
    for (const auto &c : cases) {
        QByteArray bytes = good;
        // The first record's name claims more characters than the file holds: that record fails.
        bytes.replace(8212 + NameLengthAt, 4, QByteArray("\xff\xff\xff\x7f", 4));
        // Only entry 1 changes; entry 2 keeps the third record's true offset.
        SetEntry(bytes, 1, c.nextEntry);
        const ReadResult read = Read(bytes);
        ASSERT_EQ(read.status, ReadStatus::Ok) << c.name;
        ASSERT_EQ(read.objects.size(), 3u) << c.name;
        EXPECT_TRUE(read.objects[0]->Members().empty()) << c.name;
        int loaded = 0;
        for (const auto &object : read.objects)
            loaded += object->Members().empty() ? 0 : 1;
        // When entry 1 is wrong, the third record does not load either, though its own entry is
        // true: loaded is 0 and all three count as failed.
        EXPECT_EQ(loaded, c.loaded) << c.name;
        EXPECT_EQ(read.failed, 3 - c.loaded) << c.name;
        if (c.loaded == 2) {
            EXPECT_EQ(read.objects[1]->GetName(), QStringLiteral("Symbol 1"));
            EXPECT_EQ(read.objects[2]->GetName(), QStringLiteral("Symbol 2"));
        }
    }
}

// A library cut short anywhere is refused (inside the header and table) or read as far as its
// records go: never a crash, never more groups than the count.
TEST(LibraryFile, TruncatedAtEveryOffset)
{
    const QByteArray good = Compose(2);
    // Every prefix of a two-record library, from empty up to one byte short of whole.
    for (qsizetype size = 0; size < good.size(); ++size) {
        const ReadResult read = Read(good.left(size));
        // Short of the records' start, the header or table is incomplete, so the read refuses.
        if (size < RecordsOffset) {
            EXPECT_EQ(read.status, ReadStatus::NotLibrary) << size;
            continue;
        }
        ASSERT_EQ(read.status, ReadStatus::Ok) << size;
        ASSERT_EQ(read.objects.size(), 2u) << size;
        // At least the last record is cut short, so at least one fails, yet the groups still
        // number the table's count of 2.
        EXPECT_GE(read.failed, 1) << size;
    }
}

TEST(LibraryFile, TheTableHoldsAtMost1024Objects)
{
    QByteArray bytes;
    const auto symbol = Symbol(QStringLiteral("Chair"));
    // Appending the one symbol 1024 times fills the table exactly.
    for (int i = 0; i < MaxObjects; ++i)
        ASSERT_EQ(Append(bytes, symbol.get()), AppendResult::Ok) << i;
    EXPECT_EQ(CountOf(bytes), 1024);
    const QByteArray full = bytes;
    EXPECT_EQ(Append(bytes, symbol.get()), AppendResult::Full);
    // The refused append changes no byte.
    EXPECT_EQ(bytes, full);

    std::vector<const CDrawObject *> tooMany(MaxObjects + 1, symbol.get());
    QByteArray composed;
    // ComposeLibrary gives the same Full result for 1025 objects.
    EXPECT_EQ(ComposeLibrary(tooMany, composed), AppendResult::Full);
}

class LibraryStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Each test's files live in a temporary folder that is removed with the fixture.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(LibraryStoreTest, CreateAppendReadAndWrite)
{
    const QString file = path("Mine.vlb");
    ASSERT_TRUE(LibraryStore::Create(file));
    // A created library is the empty 8212-byte form.
    EXPECT_EQ(ReadWhole(file).size(), 8212);
    const auto bed = Symbol(QStringLiteral("Bed"));
    ASSERT_EQ(LibraryStore::Append(file, *bed), AppendResult::Ok);
    std::vector<std::unique_ptr<CGroup>> objects;
    int version = 0;
    ASSERT_EQ(LibraryStore::Read(file, objects, version), ReadStatus::Ok);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->GetName(), QStringLiteral("Bed"));

    // Create empties an existing library.
    ASSERT_TRUE(LibraryStore::Create(file));
    EXPECT_EQ(LibraryStore::Read(file, objects, version), ReadStatus::Empty);

    // An empty file becomes a library at the first append.
    ASSERT_TRUE(WriteFile(file, {}));
    ASSERT_EQ(LibraryStore::Append(file, *bed), AppendResult::Ok);
    // The first record goes right after the fresh table, as in a library made by Create.
    EXPECT_EQ(EntryOf(ReadWhole(file), 0), 8212);
}

TEST_F(LibraryStoreTest, WhatIsNotALibraryIsLeftAlone)
{
    const QString file = path("notes.vlb");
    ASSERT_TRUE(WriteFile(file, "just some text that is no library"));
    const auto bed = Symbol(QStringLiteral("Bed"));
    EXPECT_EQ(LibraryStore::Append(file, *bed), AppendResult::NotLibrary);
    // The file keeps its text byte for byte.
    EXPECT_EQ(ReadWhole(file), QByteArray("just some text that is no library"));
    std::vector<std::unique_ptr<CGroup>> objects;
    int version = 0;
    QString reason;
    // A missing file is refused with a reason, and so is a folder.
    EXPECT_EQ(LibraryStore::Read(path("missing.vlb"), objects, version, &reason), ReadStatus::NotLibrary);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(LibraryStore::Read(dir.path(), objects, version, &reason), ReadStatus::NotLibrary);
}

TEST_F(LibraryStoreTest, The1025thObjectLeavesTheFileAsItWas)
{
    const QString file = path("Full.vlb");
    QByteArray bytes;
    const auto symbol = Symbol(QStringLiteral("Chair"));
    for (int i = 0; i < MaxObjects; ++i)
        ASSERT_EQ(Append(bytes, symbol.get()), AppendResult::Ok);
    ASSERT_TRUE(WriteFile(file, bytes));
    // The file's table is full, so the 1025th append must fail and keep every byte.
    EXPECT_EQ(LibraryStore::Append(file, *symbol), AppendResult::Full);
    EXPECT_EQ(ReadWhole(file), bytes);
}

// Every way of writing a library, on a device that fills up part way: the old library stays byte
// for byte and nothing else is left in the folder.
class LibraryStoreFaults : public ::testing::TestWithParam<RefusingFolder::Kind>
{
protected:
    QTemporaryDir dir;
};

TEST_P(LibraryStoreFaults, AFailedWriteKeepsTheOldLibrary)
{
    // Each write path must report failure on a refusing device: Create, Append, and Write of three
    // copies of one object.
    const struct {
        const char *name;
        std::function<bool(const QString &, const CDrawObject &)> write;
    } writes[] = {
        {"create", [](const QString &p, const CDrawObject &) { return LibraryStore::Create(p); }},
        {"append", [](const QString &p, const CDrawObject &o) { return LibraryStore::Append(p, o) == AppendResult::Ok; }},
        {"save", [](const QString &p, const CDrawObject &o) {
             return LibraryStore::Write(p, {&o, &o, &o}) == AppendResult::Ok;
         }},
    };
    RefusingFolder folder(GetParam(), dir.filePath(QStringLiteral("out")));
    // A refusing folder of this kind cannot be set up on every machine, and the test is skipped
    // then.
    if (!folder.unavailable.isEmpty())
        GTEST_SKIP() << folder.unavailable.toStdString();
    const QString file = folder.folder + QStringLiteral("/Kitchen.vlb");
    const QByteArray old = Compose(2);
    ASSERT_TRUE(WriteFile(file, old));
    const auto symbol = Symbol(QStringLiteral("Fridge"));
    // The folder starts refusing only after the old library has been written.
    folder.Refuse();
    for (const auto &w : writes) {
        EXPECT_FALSE(w.write(file, *symbol)) << w.name;
        EXPECT_EQ(ReadWhole(file), old) << w.name;
        // No temporary or partial file is left beside the library.
        EXPECT_EQ(folder.Files(), QStringList{QStringLiteral("Kitchen.vlb")}) << w.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, LibraryStoreFaults,
                         ::testing::Values(RefusingFolder::SizeLimit, RefusingFolder::FullFileSystem),
                         [](const auto &info) {
                             // Names each instance after its device kind.
                             return std::string(info.param == RefusingFolder::SizeLimit ? "SizeLimit"
                                                                                         : "FullFileSystem");
                         });

} // namespace
