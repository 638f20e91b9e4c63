#pragma once

#include <QByteArrayView>
#include <QString>

namespace LegacyText
{
// Text of the older program's files, in the Japanese Windows code page 932 (Shift JIS). Qt's own
// decoder is used when it offers the encoding, glibc's iconv otherwise. A byte sequence that is not
// Shift JIS becomes replacement characters; the text ends at the first zero byte.
QString DecodeCp932(QByteArrayView bytes);
} // namespace LegacyText
