#pragma once

#include <QString>

#include <string>

// Names as DXF files carry them: UTF-8 from AutoCAD 2007 on, a single-byte code page before, and
// in either "\U+XXXX" for a character the code page lacks.
namespace DxfText
{
// UTF-8 when the bytes are valid UTF-8, else Latin-1; "\U+XXXX" escapes become their characters.
QString Decode(const std::string &bytes);
// ASCII with every other character as a "\U+XXXX" escape, which readers of every DXF version
// understand whatever code page they assume.
std::string Encode(const QString &text);
// The text of an MTEXT without its formatting codes: \P breaks the line, \~ is a space, braces
// and the codes of fonts, heights, colours and the like are dropped, a \S stack reads "a/b", and
// \\, \{ and \} are the characters themselves.
QString PlainMText(const QString &text);
} // namespace DxfText
