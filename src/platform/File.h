#pragma once

#include "platform/FileVersion.h"

#include <QtGlobal>

class QIODevice;

// Little-endian binary stream over an open random-access device (QFile or QBuffer), the stand-in
// for the platform file object that drawing, library and group records are read from and written
// to. Every read either delivers all requested bytes or fails without consuming anything, so a
// reader never works on bytes that are not in the file.
class CFile
{
public:
    enum SeekFrom { begin, current, end };

    // The device is not owned and must stay open for the lifetime of this object.
    explicit CFile(QIODevice *device);

    bool Read(void *buffer, qint64 count);
    bool Write(const void *buffer, qint64 count);
    // Positions outside 0..GetLength() are refused and leave the position where it was.
    bool Seek(qint64 offset, SeekFrom from = current);
    qint64 GetPosition() const;
    qint64 GetLength() const;
    qint64 Remaining() const;
    QIODevice *device() const { return m_device; }

    // The version of the container this stream holds. Records whose layout differs between
    // versions read it here, so reading one container never depends on another being open; the
    // drawing and library readers and writers set it before the first record.
    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }

    bool ReadUInt8(quint8 &value);
    bool ReadUInt16(quint16 &value);
    bool ReadInt32(qint32 &value);
    bool ReadUInt32(quint32 &value);
    bool ReadInt64(qint64 &value);
    bool ReadFloat(float &value);

    bool WriteUInt8(quint8 value);
    bool WriteUInt16(quint16 value);
    bool WriteInt32(qint32 value);
    bool WriteUInt32(quint32 value);
    bool WriteInt64(qint64 value);
    bool WriteFloat(float value);

private:
    QIODevice *m_device;
    int m_version = CurrentFileVersion;
};
