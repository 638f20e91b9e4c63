#include "platform/File.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <limits>

CFile::CFile(QIODevice *device) : m_device(device) {}

bool CFile::Read(void *buffer, qint64 count)
{
    if (count < 0 || !m_device || !m_device->isReadable())
        return false;
    if (count == 0)
        return true;
    if (count > Remaining())
        return false;
    const qint64 start = m_device->pos();
    if (m_device->read(static_cast<char *>(buffer), count) != count) {
        m_device->seek(start);
        return false;
    }
    return true;
}

bool CFile::Write(const void *buffer, qint64 count)
{
    if (count < 0 || !m_device || !m_device->isWritable())
        return false;
    if (count == 0)
        return true;
    return m_device->write(static_cast<const char *>(buffer), count) == count;
}

bool CFile::Seek(qint64 offset, SeekFrom from)
{
    if (!m_device)
        return false;
    qint64 base = 0;
    switch (from) {
    case begin:
        base = 0;
        break;
    case current:
        base = m_device->pos();
        break;
    case end:
        base = m_device->size();
        break;
    }
    // Guard the sum itself: a length read from a file may be anywhere in the 64-bit range.
    if ((offset > 0 && base > std::numeric_limits<qint64>::max() - offset))
        return false;
    const qint64 target = base + offset;
    if (target < 0 || target > m_device->size())
        return false;
    return m_device->seek(target);
}

qint64 CFile::GetPosition() const
{
    return m_device ? m_device->pos() : 0;
}

qint64 CFile::GetLength() const
{
    return m_device ? m_device->size() : 0;
}

qint64 CFile::Remaining() const
{
    if (!m_device)
        return 0;
    const qint64 left = m_device->size() - m_device->pos();
    return left > 0 ? left : 0;
}

namespace
{
template <typename T> bool readLE(CFile &file, T &value)
{
    uchar raw[sizeof(T)];
    if (!file.Read(raw, sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(raw);
    return true;
}

template <typename T> bool writeLE(CFile &file, T value)
{
    uchar raw[sizeof(T)];
    qToLittleEndian<T>(value, raw);
    return file.Write(raw, sizeof(T));
}
} // namespace

bool CFile::ReadUInt8(quint8 &value)
{
    return Read(&value, 1);
}
bool CFile::ReadUInt16(quint16 &value)
{
    return readLE(*this, value);
}
bool CFile::ReadInt32(qint32 &value)
{
    return readLE(*this, value);
}
bool CFile::ReadUInt32(quint32 &value)
{
    return readLE(*this, value);
}
bool CFile::ReadInt64(qint64 &value)
{
    return readLE(*this, value);
}

bool CFile::ReadFloat(float &value)
{
    quint32 bits = 0;
    if (!ReadUInt32(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool CFile::WriteUInt8(quint8 value)
{
    return Write(&value, 1);
}
bool CFile::WriteUInt16(quint16 value)
{
    return writeLE(*this, value);
}
bool CFile::WriteInt32(qint32 value)
{
    return writeLE(*this, value);
}
bool CFile::WriteUInt32(quint32 value)
{
    return writeLE(*this, value);
}
bool CFile::WriteInt64(qint64 value)
{
    return writeLE(*this, value);
}

bool CFile::WriteFloat(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteUInt32(bits);
}
