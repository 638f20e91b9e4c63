#include "interchange/LegacyText.h"

#include <QStringDecoder>

#include <iconv.h>

#include <vector>

namespace
{
QString decodeWithIconv(QByteArrayView bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QString text;
    std::vector<char> out(std::size_t(bytes.size()) * 2 + 4);
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = std::size_t(bytes.size());
    while (inLeft > 0) {
        char *to = out.data();
        std::size_t outLeft = out.size();
        const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
        text.append(reinterpret_cast<const QChar *>(out.data()), qsizetype((out.size() - outLeft) / 2));
        if (done == std::size_t(-1) && inLeft > 0) {
            // A byte that starts no character (or a lead byte without its trail) stands for itself
            // as one replacement character, and decoding goes on after it.
            text.append(QChar::ReplacementCharacter);
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return text;
}
} // namespace

namespace LegacyText
{
QString DecodeCp932(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes = bytes.first(zero);
    // Code page 932 is Microsoft's Shift JIS; ICU knows it as windows-31j.
    for (const char *name : {"windows-31j", "Shift_JIS"}) {
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return decodeWithIconv(bytes);
}
} // namespace LegacyText
