/*
 * Converts between DXF string bytes and QString. Decode tries UTF-8, falls back to Latin-1, then
 * expands \U+XXXX escapes. Encode writes such escapes for everything outside printable ASCII.
 * PlainMText strips MTEXT formatting from text that is already decoded.
 */
#include "interchange/DxfText.h"

#include <QStringDecoder>

#include <cstdio>

namespace DxfText
{
QString Decode(const std::string &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Stateless decoding flags any invalid sequence, and then the whole string is read again as
    // Latin-1, which maps every byte to a character.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    if (!text.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape needs the backslash, "U+" and four hex digits, so index i + 6 must exist;
        // "\U+00E9" at i = 0 uses indices 0 through 6.
        if (text[i] == QLatin1Char('\\') && i + 6 < text.size() &&
            text.mid(i + 1, 2).compare(QLatin1String("U+"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const uint code = text.mid(i + 3, 4).toUInt(&ok, 16);
            // A group that is not hex, or a zero code, leaves the backslash as an ordinary
            // character, and the loop goes on from the next one.
            if (ok && code != 0) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out;
}

std::string Encode(const QString &text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Four hex digits per UTF-16 unit: a character outside the BMP is written as its two
        // surrogate escapes, which Decode turns back into the same pair.
        if (unit >= 0x20 && unit < 0x7F) {
            out.push_back(char(unit));
        } else if (unit >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\U+%04X", unsigned(unit));
            out += escape;
        }
        // Control characters would break the line structure of the file: left out.
    }
    return out;
}

QString PlainMText(const QString &text)
{
    // Codes that take an argument up to the next ';'.
    static const QString WithArgument = QStringLiteral("ACfFHQTWpc");
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        // The backslash is consumed here; a lone backslash at the very end was kept as it is
        // above.
        const QChar code = text[++i];
        if (code == QLatin1Char('P')) {
            out.append(QLatin1Char('\n'));
        } else if (code == QLatin1Char('~')) {
            out.append(QLatin1Char(' '));
        } else if (code == QLatin1Char('\\') || code == QLatin1Char('{') || code == QLatin1Char('}')) {
            out.append(code);
        } else if (code == QLatin1Char('S')) {
            // A stacked fraction up to ';': its '^' and '#' separators read as '/'.
            for (++i; i < text.size() && text[i] != QLatin1Char(';'); ++i)
                out.append(text[i] == QLatin1Char('^') || text[i] == QLatin1Char('#') ? QLatin1Char('/') : text[i]);
        } else if (WithArgument.contains(code)) {
            // Skips the argument up to the ';' and then the ';' itself; when there is no ';', the
            // rest of the text is dropped.
            while (i + 1 < text.size() && text[i + 1] != QLatin1Char(';'))
                ++i;
            ++i; // the ';'
        }
        // Other codes (underline, overline, strike-through on and off) have no argument.
    }
    return out;
}
} // namespace DxfText
