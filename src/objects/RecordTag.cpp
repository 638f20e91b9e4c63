#include "objects/RecordTag.h"

#include "platform/File.h"

#include <QtEndian>

namespace RecordTag
{

bool Write(CFile &file, const char *letters)
{
    for (int i = 0; i < 3; ++i) {
        if (!file.WriteUInt16(static_cast<quint16>(static_cast<unsigned char>(letters[i]))))
            return false;
    }
    return file.WriteUInt16(0);
}

bool Read(CFile &file, QString &tag)
{
    uchar raw[Size];
    if (!file.Read(raw, Size))
        return false;
    QChar units[4];
    for (int i = 0; i < 4; ++i)
        units[i] = QChar(qFromLittleEndian<quint16>(raw + 2 * i));
    // The terminator is part of the tag: "PEN" followed by anything but 0 is not "PEN".
    tag = QString(units, units[3].unicode() == 0 ? 3 : 4);
    return true;
}

} // namespace RecordTag
