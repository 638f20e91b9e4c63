/*
 * Reads and writes the colour and pattern palette files as little-endian 32-bit words after an
 * eight-byte header. checkHeader is shared by both readers: it accepts the magic by three letters,
 * then refuses a count that is negative or larger than the bytes after the header can hold. Each
 * reader fills a local vector and swaps it into the caller's only on success. The writers put the
 * same header before the entries, and PaletteFileMessage turns a refusal into text for the user.
 */
#include "styling/PaletteFiles.h"

#include <QtEndian>

#include <cstring>

namespace styling
{
using platform::ARGB;

namespace
{
// Four bytes of magic, then the four-byte count.
constexpr qsizetype HeaderBytes = 8;

void appendWord(QByteArray &bytes, quint32 word)
{
    const quint32 le = qToLittleEndian(word);
    bytes.append(reinterpret_cast<const char *>(&le), 4);
}

// The caller must make sure offset + 4 is within the bytes; checkHeader's count check covers every
// offset the readers use.
quint32 wordAt(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// The number of entries of `entryBytes` each announced after `magic`, or a refusal.
PaletteFileStatus checkHeader(const QByteArray &bytes, const char (&magic)[4], qsizetype entryBytes, qsizetype &count)
{
    // The kind is told by its first three letters alone.
    if (bytes.size() < 3 || std::memcmp(bytes.constData(), magic, 3) != 0)
        return PaletteFileStatus::OtherMagic;
    // The three letters matched but there are no count bytes.
    if (bytes.size() < HeaderBytes)
        return PaletteFileStatus::BadCount;
    const qint32 announced = qint32(wordAt(bytes, 4));
    // The product is formed in 64 bits, so a huge count cannot wrap. Example: a colour file
    // counting 3 needs 8 + 12 = 20 bytes. Bytes after the entries are ignored.
    if (announced < 0 || qint64(announced) * entryBytes > bytes.size() - HeaderBytes)
        return PaletteFileStatus::BadCount;
    count = announced;
    return PaletteFileStatus::Ok;
}

QByteArray header(const char (&magic)[4], qsizetype count)
{
    // The magic array holds four chars, the literal's trailing NUL included, so "PAL" is written
    // as four bytes.
    QByteArray bytes(magic, 4);
    appendWord(bytes, quint32(qint32(count)));
    return bytes;
}
} // namespace

PaletteFileStatus ReadColorPaletteFile(const QByteArray &bytes, std::vector<ARGB> &colors)
{
    qsizetype count = 0;
    const PaletteFileStatus status = checkHeader(bytes, "PAL", 4, count);
    if (status != PaletteFileStatus::Ok)
        return status;
    // A count of 0 is accepted and gives an empty palette.
    std::vector<ARGB> loaded(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        loaded[size_t(i)] = wordAt(bytes, HeaderBytes + 4 * i);
    // A refused file leaves the caller's vector as it was.
    colors = std::move(loaded);
    return status;
}

QByteArray ColorPaletteFileBytes(const std::vector<ARGB> &colors)
{
    QByteArray bytes = header("PAL", qsizetype(colors.size()));
    for (ARGB c : colors)
        appendWord(bytes, c);
    return bytes;
}

PaletteFileStatus ReadPatternPaletteFile(const QByteArray &bytes, std::vector<Pattern> &patterns)
{
    constexpr qsizetype PatternBytes = qsizetype(sizeof(Pattern));
    qsizetype count = 0;
    const PaletteFileStatus status = checkHeader(bytes, "PTP", PatternBytes, count);
    if (status != PaletteFileStatus::Ok)
        return status;
    std::vector<Pattern> loaded(static_cast<size_t>(count));
    // Pattern i starts PatternBytes after pattern i - 1, and each of its pixels is one word, row
    // by row.
    for (qsizetype i = 0; i < count; ++i)
        for (size_t p = 0; p < loaded[size_t(i)].size(); ++p)
            loaded[size_t(i)][p] = wordAt(bytes, HeaderBytes + PatternBytes * i + 4 * qsizetype(p));
    patterns = std::move(loaded);
    return status;
}

QByteArray PatternPaletteFileBytes(const std::vector<Pattern> &patterns)
{
    QByteArray bytes = header("PTP", qsizetype(patterns.size()));
    for (const Pattern &p : patterns)
        for (ARGB pixel : p)
            appendWord(bytes, pixel);
    return bytes;
}

QString PaletteFileMessage(PaletteFileStatus status, bool patterns)
{
    // Only the refusal wording differs between the two kinds; the damaged-count message is shared.
    switch (status) {
    case PaletteFileStatus::Ok:
        return {};
    case PaletteFileStatus::OtherMagic:
        return patterns ? QStringLiteral("This file is not a pattern palette file.")
                        : QStringLiteral("This file is not a color palette file.");
    case PaletteFileStatus::BadCount:
        return QStringLiteral("The palette file is damaged: its count does not match its contents.");
    }
    return {};
}
} // namespace styling
