#pragma once

#include <QByteArrayView>
#include <QString>

class QFile;

// Files read and written in one piece, the way drawings and exported pictures are.
namespace platform
{

// Replaces the file at `path` with `bytes`. The bytes go to a temporary beside the file (named by
// TemporaryPrefix) that is synced and renamed over it once complete, so the path only ever holds
// the old file or the whole new one. A symbolic link is written through; a new file gets the
// permissions the user's umask gives; an existing file keeps its permissions and, where allowed,
// its owner and group; an existing file this process may not write is refused. After success,
// temporaries of ours that an earlier crash left beside the file are removed. On failure the old
// file is untouched and `reason` (when given) says why in the system's words.
bool WriteWholeFile(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

// The start of the name of every temporary WriteWholeFile makes for `fileName` (a name without a
// folder): hidden, and recognisably ours. Six random characters follow it.
QString TemporaryPrefix(const QString &fileName);

// Opens `path` for reading when it is a regular file (a symbolic link to one counts) of at most
// `maxBytes` bytes. Anything else (a folder, a FIFO, a device) is refused without waiting for it
// and without reading it. False with `reason` saying why.
bool OpenRegularFile(QFile &file, const QString &path, qint64 maxBytes, QString *reason = nullptr);

} // namespace platform
