#pragma once

#include <QByteArrayView>

// A cursor over the bytes of a file of the older architecture program: little-endian numbers read
// one after another. Every read first checks that its bytes exist; one that would run past the end
// reads nothing, answers false and marks the cursor as having met the end, so a caller never uses a
// value that was not in the file.
class CLegacyBytes
{
public:
    explicit CLegacyBytes(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_bytes.size(); }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    bool Has(qint64 count) const { return count >= 0 && count <= remaining(); }
    // Whether a read or skip asked for more than there was.
    bool metEnd() const { return m_metEnd; }

    bool Skip(qint64 count);
    // Moves to `pos` when it lies within the file (its end included).
    bool Seek(qint64 pos);
    bool U8(quint8 &value);
    bool U16(quint16 &value);
    bool I16(qint16 &value);
    bool I32(qint32 &value);
    // `count` bytes from the current position, which moves past them.
    bool Bytes(qint64 count, QByteArrayView &out);

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_metEnd = false;
};
