#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <vector>

// Builds record bytes by hand, so tests state the layout independently of the writer.
class RecordBytes
{
public:
    RecordBytes &i32(qint32 v) { return raw(&v, 4); }
    RecordBytes &u32(quint32 v) { return raw(&v, 4); }
    RecordBytes &f32(float v) { return raw(&v, 4); }
    RecordBytes &u16(quint16 v) { return raw(&v, 2); }
    RecordBytes &u8(quint8 v) { return raw(&v, 1); }
    RecordBytes &bytes(const QByteArray &b)
    {
        m_bytes.append(b);
        return *this;
    }
    RecordBytes &bytes(const std::vector<uint8_t> &b)
    {
        m_bytes.append(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
        return *this;
    }
    // Three letters and a 0 unit.
    RecordBytes &tag(const char *letters)
    {
        for (int i = 0; i < 3; ++i)
            u16(quint16(letters[i]));
        return u16(0);
    }
    // nameLength (units + 1) and the UTF-16LE units with their terminator.
    RecordBytes &counted(const QString &text)
    {
        i32(qint32(text.size() + 1));
        for (QChar c : text)
            u16(c.unicode());
        return u16(0);
    }
    // flags, caps, alignment, angle, layer and name.
    RecordBytes &header(quint32 flags, qint32 startCap, qint32 endCap, qint32 alignment, float angle, qint32 layer,
                        const QString &name)
    {
        return u32(flags).i32(startCap).i32(endCap).i32(alignment).f32(angle).i32(layer).counted(name);
    }
    // The path record of an axis-aligned rectangle as the path code stores it.
    RecordBytes &rectanglePath(float x, float y, float w, float h)
    {
        i32(4).f32(x).f32(y).f32(x + w).f32(y).f32(x + w).f32(y + h).f32(x).f32(y + h);
        return u8(0).u8(1).u8(1).u8(0x81);
    }
    const QByteArray &data() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    RecordBytes &raw(const void *v, int n)
    {
        // Tests run on little-endian machines only if this holds; the record is little-endian.
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
        m_bytes.append(static_cast<const char *>(v), n);
        return *this;
    }
    QByteArray m_bytes;
};

// The smallest well-formed enhanced metafile: a header record and the end-of-file record.
inline std::vector<uint8_t> minimalEmf()
{
    RecordBytes b;
    const quint32 headerSize = 88;
    const quint32 total = headerSize + 20;
    b.u32(1).u32(headerSize);                 // EMR_HEADER
    b.i32(0).i32(0).i32(9).i32(9);            // bounds (device units)
    b.i32(0).i32(0).i32(254).i32(254);        // frame (0.01 mm)
    b.u32(0x464D4520).u32(0x10000);           // " EMF", version
    b.u32(total).u32(2).u16(1).u16(0);        // bytes, records, handles, reserved
    b.u32(0).u32(0).u32(0);                   // description, palette entries
    b.i32(1024).i32(768).i32(320).i32(240);   // reference device pixels and millimetres
    b.u32(14).u32(20).u32(0).u32(16).u32(20); // EMR_EOF
    const QByteArray &d = b.data();
    return std::vector<uint8_t>(d.begin(), d.end());
}
