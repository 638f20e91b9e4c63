/*
 * CFile reads and writes either through a QIODevice or over a QByteArray in memory, writable when
 * the array is non-const and read-only when it is const. In memory mode the position and logical
 * length are kept here, and the array grows ahead of the length and is cut back to it on
 * destruction. Reads are all or nothing, and the little-endian readers all rest on Read.
 */
#include "platform/File.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

CFile::CFile(QIODevice *device) : m_device(device) {}

// Both pointers name the same array: reads take the m_source path, writes the m_memory path.
CFile::CFile(QByteArray *bytes) : m_memory(bytes), m_source(bytes), m_length(bytes->size()) {}

CFile::CFile(const QByteArray *bytes) : m_source(bytes), m_length(bytes->size()) {}

CFile::~CFile()
{
    // Example: one 10-byte write into an empty array grows it to 256 bytes; here it is cut back to
    // the 10 written.
    if (m_memory && m_memory->size() != m_length)
        m_memory->resize(qsizetype(m_length));
}

void CFile::EndAtPosition()
{
    if (m_memory)
        m_length = m_position;
}

bool CFile::Read(void *buffer, qint64 count)
{
    if (m_source) {
        // A short read copies nothing and leaves the position where it was.
        if (count < 0 || count > Remaining())
            return false;
        if (count > 0)
            std::memcpy(buffer, m_source->constData() + m_position, size_t(count));
        m_position += count;
        return true;
    }
    if (count < 0 || !m_device || !m_device->isReadable())
        return false;
    if (count == 0)
        return true;
    if (count > Remaining())
        return false;
    const qint64 start = m_device->pos();
    if (m_device->read(static_cast<char *>(buffer), count) != count) {
        // Seeking back undoes a partial read, keeping the all-or-nothing rule of the memory path.
        m_device->seek(start);
        return false;
    }
    return true;
}

bool CFile::WriteElsewhere(const void *buffer, qint64 count)
{
    if (m_memory) {
        if (count < 0)
            return false;
        // Room grows by doubling, so that a run of small writes does not resize every time.
        if (m_position + count > m_memory->size())
            m_memory->resize(qsizetype(std::max<qint64>({m_position + count, 2 * m_memory->size(), 256})));
        // Refreshed after every write because resize may move the array's storage.
        m_memoryData = m_memory->data();
        m_memoryRoom = m_memory->size();
        if (count > 0)
            std::memcpy(m_memoryData + m_position, buffer, size_t(count));
        m_position += count;
        m_length = std::max(m_length, m_position);
        return true;
    }
    // A read-only memory file lands here, since m_source is set without m_memory, and the write is
    // refused.
    if (m_source || count < 0 || !m_device || !m_device->isWritable())
        return false;
    if (count == 0)
        return true;
    return m_device->write(static_cast<const char *>(buffer), count) == count;
}

bool CFile::Seek(qint64 offset, SeekFrom from)
{
    if (!m_device && !m_source)
        return false;
    qint64 base = 0;
    switch (from) {
    case begin:
        base = 0;
        break;
    case current:
        base = GetPosition();
        break;
    case end:
        base = GetLength();
        break;
    }
    // Guard the sum itself: a length read from a file may be anywhere in the 64-bit range.
    if ((offset > 0 && base > std::numeric_limits<qint64>::max() - offset))
        return false;
    const qint64 target = base + offset;
    // Seeking past the end is refused even for a writable memory file; growth comes only from
    // writing.
    if (target < 0 || target > GetLength())
        return false;
    if (m_source) {
        m_position = target;
        return true;
    }
    return m_device->seek(target);
}

qint64 CFile::GetPosition() const
{
    if (m_source)
        return m_position;
    return m_device ? m_device->pos() : 0;
}

qint64 CFile::GetLength() const
{
    if (m_source)
        return m_length;
    return m_device ? m_device->size() : 0;
}

qint64 CFile::Remaining() const
{
    const qint64 left = GetLength() - GetPosition();
    // Clamped so a device positioned beyond its size reports 0, not a negative count.
    return left > 0 ? left : 0;
}

namespace
{
template <typename T> bool readLE(CFile &file, T &value)
{
    uchar raw[sizeof(T)];
    if (!file.Read(raw, sizeof(T)))
        return false;
    // On a failed read value keeps its old contents; bytes 01 00 00 00 give 1.
    value = qFromLittleEndian<T>(raw);
    return true;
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
    // The bits are taken as they are, so NaN and infinities come through.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool CFile::WriteUInt8(quint8 value)
{
    return Write(&value, 1);
}
