/*
 * Writes and recognises the drawing file header, which is an 8-byte tag followed by an 8-byte
 * version text. Write emits the header, the document block and the layers, in that order.
 * ReadHeader checks the tag, maps the version text to its number and sets the file's version, so
 * the records that follow are read in that version's layout.
 */
#include "document/DrawingFile.h"

#include "document/DocumentBlock.h"
#include "document/Layers.h"
#include "platform/File.h"

#include <cstring>

namespace
{
constexpr char Tag[8] = {'V', 0, 'D', 0, 'W', 0, 0, 0};

struct KnownVersion {
    char text[8];
    int number;
};
// Newest first: WriteHeader always writes the first entry.
constexpr KnownVersion Versions[] = {
    {{'V', 0, '1', 0, '3', 0, 0, 0}, 13},
    {{'V', 0, '1', 0, '2', 0, 0, 0}, 12},
    {{'V', 0, '0', 0, '9', 0, 0, 0}, 9},
    {{'V', 0, '0', 0, '8', 0, 0, 0}, 8},
};
} // namespace

bool CDrawingFile::WriteHeader(CFile &file)
{
    return file.Write(Tag, sizeof Tag) && file.Write(Versions[0].text, sizeof Versions[0].text);
}

bool CDrawingFile::Write(CFile &file, const DocumentBlock &block, CLayers &layers)
{
    // Set before anything is written so every record uses the layout of WriteVersion.
    file.setVersion(WriteVersion);
    return WriteHeader(file) && block.Write(file) && layers.Write(file);
}

bool CDrawingFile::HasDrawingTag(const char *headerBytes)
{
    return std::memcmp(headerBytes, Tag, sizeof Tag) == 0;
}

int CDrawingFile::VersionOf(const char *versionBytes)
{
    for (const KnownVersion &known : Versions)
        if (std::memcmp(versionBytes, known.text, sizeof known.text) == 0)
            return known.number;
    // 0 means unknown; no entry in the table uses it.
    return 0;
}

CDrawingFile::Status CDrawingFile::ReadHeader(CFile &file, int &version)
{
    char header[HeaderSize];
    // Too few bytes gives Corrupt, while a wrong tag or an unknown version gives WrongVersion.
    if (!file.Read(header, HeaderSize))
        return Status::Corrupt;
    if (!HasDrawingTag(header))
        return Status::WrongVersion;
    // The version text starts right after the 8-byte tag.
    const int number = VersionOf(header + 8);
    if (number == 0)
        return Status::WrongVersion;
    version = number;
    // The records that follow are read in the layout of this version.
    file.setVersion(number);
    return Status::Ok;
}
