#pragma once

#include <QString>

class CFile;

// Sub-records of the object record begin with an 8-byte tag: three UTF-16LE letters and a 0 unit.
namespace RecordTag
{
inline constexpr int Size = 8;

bool Write(CFile &file, const char *letters);
// Reads the next 8 bytes; false only when the file ends first. A malformed tag is returned as
// whatever it spells, so the caller's comparison refuses it.
bool Read(CFile &file, QString &tag);
} // namespace RecordTag
