/*
 * Every read goes through Bytes. Bytes checks Has first, and on a shortfall it sets the end flag
 * and leaves the position where it was.
 */
#include "interchange/LegacyBytes.h"

#include <QtEndian>

bool CLegacyBytes::Skip(qint64 count)
{
    // A skip is a read whose bytes are thrown away.
    QByteArrayView unused;
    return Bytes(count, unused);
}

bool CLegacyBytes::Seek(qint64 pos)
{
    // The end itself is a valid position; anything outside 0..size fails and marks the end.
    if (pos < 0 || pos > size()) {
        m_metEnd = true;
        return false;
    }
    m_pos = qsizetype(pos);
    return true;
}

bool CLegacyBytes::Bytes(qint64 count, QByteArrayView &out)
{
    if (!Has(count)) {
        m_metEnd = true;
        return false;
    }
    // The view points into the caller's bytes without copying, so those bytes must outlive it.
    out = m_bytes.sliced(m_pos, qsizetype(count));
    m_pos += qsizetype(count);
    return true;
}

bool CLegacyBytes::U8(quint8 &value)
{
    QByteArrayView b;
    if (!Bytes(1, b))
        return false;
    value = quint8(b[0]);
    return true;
}

bool CLegacyBytes::U16(quint16 &value)
{
    QByteArrayView b;
    if (!Bytes(2, b))
        return false;
    // Decoded little-endian whatever the host's byte order.
    value = qFromLittleEndian<quint16>(b.data());
    return true;
}

bool CLegacyBytes::I16(qint16 &value)
{
    QByteArrayView b;
    if (!Bytes(2, b))
        return false;
    value = qFromLittleEndian<qint16>(b.data());
    return true;
}

bool CLegacyBytes::I32(qint32 &value)
{
    QByteArrayView b;
    if (!Bytes(4, b))
        return false;
    value = qFromLittleEndian<qint32>(b.data());
    return true;
}
