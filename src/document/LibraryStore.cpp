/*
 * Carries libraries between disk and LibraryFile's format in memory. Every read loads the whole
 * file into a QByteArray through ReadBytes, and a QBuffer and a CFile let LibraryFile work on
 * those bytes. Every change is then written back whole by Store. Append reads, appends in memory
 * and stores only on Ok, so any partial change to the bytes is dropped.
 */
#include "document/LibraryStore.h"

#include "objects/Group.h"
#include "platform/File.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QFile>

namespace LibraryStore
{
using LibraryFile::AppendResult;
using LibraryFile::ReadStatus;

namespace
{
bool ReadBytes(const QString &path, QByteArray &bytes, QString *reason)
{
    QFile source;
    // A file above MaxFileSize is refused before readAll, so the whole file stays within the
    // in-memory limit.
    if (!platform::OpenRegularFile(source, path, LibraryFile::MaxFileSize, reason))
        return false;
    bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        if (reason)
            *reason = source.errorString();
        return false;
    }
    return true;
}

AppendResult Store(const QString &path, const QByteArray &bytes, QString *reason)
{
    // The same limit on writing, so no stored library exceeds the size ReadBytes accepts.
    if (bytes.size() > LibraryFile::MaxFileSize) {
        if (reason)
            *reason = QStringLiteral("A library file holds at most %1 bytes.").arg(LibraryFile::MaxFileSize);
        return AppendResult::WriteFailed;
    }
    return platform::WriteWholeFile(path, bytes, reason) ? AppendResult::Ok : AppendResult::WriteFailed;
}
} // namespace

ReadStatus Read(const QString &path, std::vector<std::unique_ptr<CGroup>> &objects, int &version, QString *reason)
{
    objects.clear();
    QByteArray bytes;
    if (!ReadBytes(path, bytes, reason))
        return ReadStatus::NotLibrary;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    // Format failures give NotLibrary or Empty without setting `reason`; only failures of the file
    // itself set it.
    return LibraryFile::LibraryReadAll(file, objects, version);
}

bool Create(const QString &path, QString *reason)
{
    // An empty list composes just the header, count and empty table: a file of RecordsOffset, 8212
    // bytes.
    return Write(path, {}, reason) == AppendResult::Ok;
}

AppendResult Append(const QString &path, const CDrawObject &object, QString *reason)
{
    QByteArray bytes;
    if (!ReadBytes(path, bytes, reason))
        return AppendResult::NotLibrary;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    CFile file(&buffer);
    // An empty file becomes a new library, as in LibraryAppend.
    const AppendResult result = LibraryFile::LibraryAppend(file, &object);
    if (result != AppendResult::Ok)
        return result;
    buffer.close();
    return Store(path, bytes, reason);
}

AppendResult Write(const QString &path, const std::vector<const CDrawObject *> &objects, QString *reason)
{
    QByteArray bytes;
    const AppendResult result = LibraryFile::ComposeLibrary(objects, bytes);
    if (result != AppendResult::Ok)
        return result;
    return Store(path, bytes, reason);
}
} // namespace LibraryStore
