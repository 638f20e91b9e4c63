/*
 * Reads, checks and extends libraries on a CFile device. LibraryAppend and LibraryReadAll both
 * check the header with LibraryCheckHeader, then the count and offset table with
 * ReadCountAndTable. Both set the device's version before any record is saved or loaded, so every
 * record follows the layout of the header's version. ComposeLibrary builds a whole library in
 * memory with one header-only append, then one append per object.
 */
#include "document/LibraryFile.h"

#include "objects/DrawObject.h"
#include "objects/Group.h"
#include "platform/File.h"

#include <QBuffer>

#include <array>
#include <cstring>

namespace LibraryFile
{
namespace
{
constexpr char Tag[8] = {'V', 0, 'L', 0, 'B', 0, 0, 0};
constexpr int NewVersion = 13;

struct KnownVersion {
    char text[8];
    int number;
};
// Newest first: WriteNewHeader writes the first entry's text, which must stay the one for
// NewVersion, and LibraryCheckHeader takes the first text that matches.
constexpr KnownVersion Versions[] = {
    {{'V', 0, '1', 0, '3', 0, 0, 0}, 13},
    {{'V', 0, '1', 0, '2', 0, 0, 0}, 12},
    {{'V', 0, '1', 0, '1', 0, 0, 0}, 11},
};

bool WriteNewHeader(CFile &file)
{
    static const QByteArray emptyTable(TableSize, '\0');
    return file.Seek(0, CFile::begin) && file.Write(Tag, sizeof Tag) &&
           file.Write(Versions[0].text, sizeof Versions[0].text) && file.WriteInt32(0) &&
           file.Write(emptyTable.constData(), emptyTable.size());
}

// The count and the table, checked: the count within the table and the file long enough to
// hold the table.
bool ReadCountAndTable(CFile &file, qint32 &count, std::array<qint64, MaxObjects> &table)
{
    if (!file.Seek(CountOffset, CFile::begin) || !file.ReadInt32(count) || count < 0 || count > MaxObjects)
        return false;
    // After the count is read the position is TableOffset, so a file shorter than RecordsOffset is
    // refused before any of the 1024 entries is read.
    if (file.Remaining() < TableSize)
        return false;
    for (qint64 &entry : table)
        if (!file.ReadInt64(entry))
            return false;
    return true;
}
} // namespace

bool LibraryCheckHeader(CFile &file, int &version)
{
    char header[HeaderSize];
    if (!file.Read(header, HeaderSize) || std::memcmp(header, Tag, sizeof Tag) != 0)
        return false;
    for (const KnownVersion &known : Versions)
        if (std::memcmp(header + 8, known.text, sizeof known.text) == 0) {
            version = known.number;
            return true;
        }
    return false;
}

AppendResult LibraryAppend(CFile &file, const CDrawObject *object)
{
    int version = NewVersion;
    // An empty device starts as a new library at NewVersion; otherwise `version` takes the
    // header's value, so the record is saved in the layout the file already uses.
    if (file.GetLength() == 0) {
        if (!WriteNewHeader(file))
            return AppendResult::WriteFailed;
    } else if (!file.Seek(0, CFile::begin) || !LibraryCheckHeader(file, version)) {
        return AppendResult::NotLibrary;
    }
    if (!object)
        return AppendResult::Ok;
    qint32 count = 0;
    std::array<qint64, MaxObjects> table{};
    if (!ReadCountAndTable(file, count, table))
        return AppendResult::NotLibrary;
    // The table has no entry for a 1025th record.
    if (count >= MaxObjects)
        return AppendResult::Full;
    // A record always follows the table, even in a file cut short inside it.
    if (!file.Seek(0, CFile::end))
        return AppendResult::WriteFailed;
    const qint64 offset = file.GetPosition();
    if (offset < RecordsOffset)
        return AppendResult::NotLibrary;
    file.setVersion(version);
    if (!object->Save(&file))
        return AppendResult::WriteFailed;
    // The count and the entry are written only after the record saved whole. Example: with 3
    // objects the count becomes 4 and the new offset goes to the entry at 20 + 3 * 8 = 44.
    if (!file.Seek(CountOffset, CFile::begin) || !file.WriteInt32(count + 1) ||
        !file.Seek(TableOffset + qint64(count) * 8, CFile::begin) || !file.WriteInt64(offset))
        return AppendResult::WriteFailed;
    return AppendResult::Ok;
}

ReadStatus LibraryReadAll(CFile &file, std::vector<std::unique_ptr<CGroup>> &objects, int &version, int *failed)
{
    objects.clear();
    if (failed)
        *failed = 0;
    if (!file.Seek(0, CFile::begin) || !LibraryCheckHeader(file, version))
        return ReadStatus::NotLibrary;
    qint32 count = 0;
    std::array<qint64, MaxObjects> table{};
    if (!ReadCountAndTable(file, count, table))
        return ReadStatus::NotLibrary;
    if (count == 0)
        return ReadStatus::Empty;
    file.setVersion(version);
    const qint64 length = file.GetLength();
    objects.reserve(size_t(count));
    bool lost = false; // a record failed and no later offset could be trusted
    // Records are read in sequence from RecordsOffset, where ReadCountAndTable left the position;
    // the table is used only after a failure. Example: with count 3, if record 0 fails, reading
    // resumes at table[1] when it lies in [RecordsOffset, length); otherwise records 1 and 2 stay
    // empty groups and each adds one to `failed`.
    for (qint32 i = 0; i < count; ++i) {
        auto group = std::make_unique<CGroup>();
        if (!lost && !group->Load(&file)) {
            group = std::make_unique<CGroup>();
            if (failed)
                ++*failed;
            // The next record starts where the table says, when that lies among the records.
            const qint64 next = i + 1 < count ? table[size_t(i) + 1] : -1;
            lost = !(next >= RecordsOffset && next < length && file.Seek(next, CFile::begin));
        } else if (lost && failed) {
            ++*failed;
        }
        objects.push_back(std::move(group));
    }
    return ReadStatus::Ok;
}

AppendResult ComposeLibrary(const std::vector<const CDrawObject *> &objects, QByteArray &bytes)
{
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    CFile file(&buffer);
    // A null object on the empty buffer writes only the new header, so an empty list composes an
    // empty library; the first result other than Ok ends the loop and is returned.
    AppendResult result = LibraryAppend(file, nullptr);
    for (const CDrawObject *object : objects) {
        if (result != AppendResult::Ok)
            break;
        result = LibraryAppend(file, object);
    }
    return result;
}
} // namespace LibraryFile
