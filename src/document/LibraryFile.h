#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

class CDrawObject;
class CFile;
class CGroup;

// The library file (.vlb): a 16-byte header (the tag "VLB" and a version text, UTF-16LE with a NUL
// unit each), the object count (32-bit), a table of 1024 record offsets (64-bit each, unused ones
// zero), then the records one after another: each is a group's record as its Save writes it, with
// no type code before it. Every record of a library is in the layout of the version its header
// states.
namespace LibraryFile
{
constexpr qint64 HeaderSize = 16;
constexpr qint64 CountOffset = 16;
constexpr qint64 TableOffset = 20;
constexpr int MaxObjects = 1024;
constexpr qint64 TableSize = qint64(MaxObjects) * 8;
// Where the first record starts, and the size of an empty library.
constexpr qint64 RecordsOffset = TableOffset + TableSize;
// No library file is larger: it is held in memory whole while it is read or written.
constexpr qint64 MaxFileSize = qint64(1) << 30;

// Reads the 16-byte header at the current position. True for the tag "VLB" with the version text
// "V11", "V12" or "V13"; `version` is then 11, 12 or 13.
bool LibraryCheckHeader(CFile &file, int &version);

enum class AppendResult {
    Ok,
    NotLibrary,   // the device holds something other than a library (or a damaged header or table)
    Full,         // every entry of the offset table is taken
    WriteFailed,  // the object could not write its record, or the device refused a write
};

// Appends `object`'s record to the library on `file` (a device open for reading and writing). An
// empty device first gets the header of a new library ("V13", no objects, an empty table); an
// existing library keeps its version and the record is written in that version's layout. With no
// object only the header of an empty device is written. On any result but Ok the device may hold
// a partial change: callers work on a copy in memory and keep it only on Ok.
AppendResult LibraryAppend(CFile &file, const CDrawObject *object);

enum class ReadStatus {
    Ok,         // `objects` holds one group per entry; a record that failed is an empty group
    Empty,      // a library without objects
    NotLibrary, // no library header, or a count outside 0..1024
};

// Reads every object of the library on `file`. Records are read one after the other from the end
// of the table; when one fails, reading goes on at the next entry's offset (when the table gives
// one that lies among the records), and the failed entry stays an empty group. `failed` counts
// them. Nothing is allocated for a count before it is checked against the table's size and the
// bytes that exist.
ReadStatus LibraryReadAll(CFile &file, std::vector<std::unique_ptr<CGroup>> &objects, int &version,
                          int *failed = nullptr);

// Composes a new library ("V13") holding `objects` in order, appending each as LibraryAppend does.
AppendResult ComposeLibrary(const std::vector<const CDrawObject *> &objects, QByteArray &bytes);
} // namespace LibraryFile
