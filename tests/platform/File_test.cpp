/*
 * Exercises CFile, a stream of fixed-size little-endian numbers, over a QBuffer, a temporary file
 * and a QByteArray in memory. The tests pin down three rules: short reads fail without moving or
 * changing anything, seeks outside 0..length are refused and leave the position, and writing after
 * a seek back overwrites in place. The in-place overwrite is how a length written ahead of a
 * record is filled in later.
 */
#include "platform/File.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <limits>

namespace
{

TEST(BinaryFile, WritesLittleEndianAndReadsItBack)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    CFile file(&buffer);
    ASSERT_TRUE(file.WriteInt32(-2));
    ASSERT_TRUE(file.WriteUInt32(0xFF808080u));
    ASSERT_TRUE(file.WriteFloat(1.5f));
    ASSERT_TRUE(file.WriteInt64(0x0102030405060708LL));
    ASSERT_TRUE(file.WriteUInt16(0x4156));
    // Each value appears least significant byte first: -2 becomes fe ff ff ff, and 1.5f
    // (0x3FC00000) becomes 00 00 c0 3f.
    EXPECT_EQ(bytes.toHex(), QByteArray("feffffff"
                                        "808080ff"
                                        "0000c03f"
                                        "0807060504030201"
                                        "5641"));

    ASSERT_TRUE(file.Seek(0, CFile::begin));
    qint32 i = 0;
    quint32 u = 0;
    float f = 0;
    qint64 l = 0;
    quint16 w = 0;
    ASSERT_TRUE(file.ReadInt32(i) && file.ReadUInt32(u) && file.ReadFloat(f) && file.ReadInt64(l) &&
                file.ReadUInt16(w));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0xFF808080u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(l, 0x0102030405060708LL);
    EXPECT_EQ(w, 0x4156);
    EXPECT_EQ(file.Remaining(), 0);
}

TEST(BinaryFile, ShortReadFailsWithoutConsumingOrTouchingTheValue)
{
    QByteArray bytes("\x01\x02\x03", 3);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CFile file(&buffer);
    qint32 value = 77;
    EXPECT_FALSE(file.ReadInt32(value));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(file.GetPosition(), 0);
    char raw[8] = {};
    // A count one past the end and a negative count both fail, while reading exactly the three
    // remaining bytes succeeds.
    EXPECT_FALSE(file.Read(raw, 4));
    EXPECT_FALSE(file.Read(raw, -1));
    EXPECT_TRUE(file.Read(raw, 3));
    EXPECT_EQ(file.Remaining(), 0);
    quint8 b = 0;
    EXPECT_FALSE(file.ReadUInt8(b));
}

TEST(BinaryFile, SeekStaysInsideTheFile)
{
    QByteArray bytes(16, '\0');
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    CFile file(&buffer);
    struct Case {
        qint64 offset;
        CFile::SeekFrom from;
        bool ok;
        qint64 position; // afterwards
    };
    // The position carries from case to case, and a refused seek leaves it in place: from 4, -5
    // would reach -1 and +13 would reach 17, past the 16 bytes; the extreme offsets would overflow
    // the sum.
    const Case cases[] = {
        {4, CFile::begin, true, 4},
        {8, CFile::current, true, 12},
        {-8, CFile::current, true, 4},
        {-5, CFile::current, false, 4},
        {13, CFile::current, false, 4},
        {0, CFile::end, true, 16},
        {1, CFile::end, false, 16},
        {-16, CFile::end, true, 0},
        {std::numeric_limits<qint64>::max(), CFile::end, false, 0},
        {std::numeric_limits<qint64>::min(), CFile::current, false, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(file.Seek(c.offset, c.from), c.ok) << c.offset << " from " << c.from;
        EXPECT_EQ(file.GetPosition(), c.position) << c.offset << " from " << c.from;
    }
    EXPECT_EQ(file.GetLength(), 16);
}

TEST(BinaryFile, OverwritesInPlaceForLengthFixups)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    CFile file(&buffer);
    ASSERT_TRUE(file.WriteInt64(0));
    ASSERT_TRUE(file.WriteInt32(5));
    // Seeking back 12 to the start and rewriting 8 bytes does not grow the 12-byte stream, so +4
    // then lands exactly on its end.
    ASSERT_TRUE(file.Seek(-12, CFile::current));
    ASSERT_TRUE(file.WriteInt64(12));
    ASSERT_TRUE(file.Seek(4, CFile::current));
    EXPECT_EQ(file.GetLength(), 12);
    EXPECT_EQ(file.GetPosition(), 12);
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("0c00000000000000"));
}

TEST(BinaryFile, WorksOnAFileAsOnABuffer)
{
    // Drawing files are written through a buffered file: lengths and positions must count the
    // bytes not yet flushed, or the record length fix-up lands in the wrong place.
    QTemporaryFile temp;
    ASSERT_TRUE(temp.open());
    CFile file(&temp);
    ASSERT_TRUE(file.WriteInt32(9));
    ASSERT_TRUE(file.WriteInt64(0));
    ASSERT_TRUE(file.WriteFloat(2.0f));
    EXPECT_EQ(file.GetLength(), 16);
    ASSERT_TRUE(file.Seek(4, CFile::begin));
    ASSERT_TRUE(file.WriteInt64(12));
    ASSERT_TRUE(file.Seek(0, CFile::end));
    // From the end at 16, -16 returns to the start to read back the patched record.
    ASSERT_TRUE(file.Seek(-16, CFile::current));
    qint32 code = 0;
    qint64 length = 0;
    float value = 0;
    ASSERT_TRUE(file.ReadInt32(code) && file.ReadInt64(length) && file.ReadFloat(value));
    EXPECT_EQ(code, 9);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(file.Remaining(), 0);
    EXPECT_FALSE(file.ReadFloat(value));
}

TEST(BinaryFile, ReadOnlyDeviceRefusesWrites)
{
    QByteArray bytes(4, '\0');
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    CFile file(&buffer);
    EXPECT_FALSE(file.WriteInt32(1));
}

} // namespace

namespace
{

// The stream over bytes in memory behaves as the one over a buffer: the same bytes written,
// overwritten after a seek back, read back, and nothing read past the end.
TEST(MemoryFile, WritesSeeksAndReadsLikeADevice)
{
    QByteArray bytes;
    {
        // A pointer to a non-const array gives a writable stream over it; the const reference
        // below gives a read-only one.
        CFile file(&bytes);
        ASSERT_TRUE(file.WriteInt32(7) && file.WriteFloat(1.5f) && file.WriteUInt16(0xBEEF));
        ASSERT_TRUE(file.Seek(0, CFile::begin));
        ASSERT_TRUE(file.WriteInt32(8));
        EXPECT_EQ(file.GetPosition(), 4);
        // 4 + 4 + 2 bytes; rewriting the first word moved the position to 4 without changing the
        // length.
        EXPECT_EQ(file.GetLength(), 10);
        EXPECT_FALSE(file.Seek(11, CFile::begin)) << "past the end";
    }
    EXPECT_EQ(bytes.size(), 10) << "the spare room goes when the stream closes";

    const QByteArray &readOnly = bytes;
    CFile file(&readOnly);
    qint32 i = 0;
    float f = 0;
    quint16 u = 0;
    EXPECT_TRUE(file.ReadInt32(i) && file.ReadFloat(f) && file.ReadUInt16(u));
    EXPECT_EQ(i, 8);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(u, 0xBEEF);
    quint8 past = 0;
    EXPECT_FALSE(file.ReadUInt8(past)) << "nothing past the end";
    EXPECT_FALSE(file.WriteInt32(1)) << "read-only";
    EXPECT_EQ(bytes.size(), 10);
}

// Ending the stream at the position drops what was written after it.
TEST(MemoryFile, EndingAtThePositionDropsTheRest)
{
    QByteArray bytes;
    {
        CFile file(&bytes);
        ASSERT_TRUE(file.WriteInt32(1) && file.WriteInt32(2));
        ASSERT_TRUE(file.Seek(4, CFile::begin));
        // Cuts the length to the position, 4, dropping the second word; the next byte is appended
        // there, giving 01 00 00 00 09.
        file.EndAtPosition();
        EXPECT_EQ(file.GetLength(), 4);
        ASSERT_TRUE(file.WriteUInt8(9));
    }
    EXPECT_EQ(bytes, QByteArray::fromHex("0100000009"));
}

} // namespace
