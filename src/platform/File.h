#pragma once

#include "platform/FileVersion.h"

#include <QtEndian>
#include <QtGlobal>

#include <cstring>

class QByteArray;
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
    // A stream over bytes in memory, without a device, for records kept in memory: writes
    // overwrite and extend `bytes` from the position, which starts at 0. Not owned; while the
    // stream is open `bytes` may hold spare room past GetLength(), which goes when it closes.
    explicit CFile(QByteArray *bytes);
    // The same, read-only.
    explicit CFile(const QByteArray *bytes);
    ~CFile();
    CFile(const CFile &) = delete;
    CFile &operator=(const CFile &) = delete;
    // In memory: the stream ends at the position, dropping what was written after it.
    void EndAtPosition();

    bool Read(void *buffer, qint64 count);
    bool Write(const void *buffer, qint64 count)
    {
        // In memory, a write into the room already made is only a copy.
        if (m_memoryData && count > 0 && count <= m_memoryRoom - m_position) {
            std::memcpy(m_memoryData + m_position, buffer, size_t(count));
            m_position += count;
            m_length = m_position > m_length ? m_position : m_length;
            return true;
        }
        return WriteElsewhere(buffer, count);
    }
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
    bool WriteUInt16(quint16 value) { return WriteLittleEndian(value); }
    bool WriteInt32(qint32 value) { return WriteLittleEndian(value); }
    bool WriteUInt32(quint32 value) { return WriteLittleEndian(value); }
    bool WriteInt64(qint64 value) { return WriteLittleEndian(value); }
    bool WriteFloat(float value)
    {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return WriteUInt32(bits);
    }

private:
    template <typename T> bool WriteLittleEndian(T value)
    {
        uchar raw[sizeof(T)];
        qToLittleEndian<T>(value, raw);
        return Write(raw, sizeof(T));
    }
    bool WriteElsewhere(const void *buffer, qint64 count);

    QIODevice *m_device = nullptr;
    // In memory instead of a device: the bytes, writable unless only `m_source` is set, and the
    // position.
    QByteArray *m_memory = nullptr;
    const QByteArray *m_source = nullptr;
    qint64 m_position = 0;
    qint64 m_length = 0;
    // The writable bytes of `m_memory` once a write has made room there.
    char *m_memoryData = nullptr;
    qint64 m_memoryRoom = 0;
    int m_version = CurrentFileVersion;
};
