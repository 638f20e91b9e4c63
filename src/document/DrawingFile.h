#pragma once

#include "platform/FileVersion.h"

#include <QtGlobal>

class CFile;
class CLayers;
struct DocumentBlock;

// The drawing file (.vdw): a 16-byte header (the tag "VDW" and a version text, UTF-16LE with a NUL
// unit each), the document block, then the layer store's block and sections.
class CDrawingFile
{
public:
    static constexpr int WriteVersion = CurrentFileVersion;
    static constexpr int HeaderSize = 16;
    // No drawing file is larger: saving refuses to write one, opening refuses to read one. A
    // drawing is held in memory whole, as bytes and as objects, while it is read or written.
    static constexpr qint64 MaxFileSize = qint64(1) << 30;

    enum class Status {
        Ok,
        WrongVersion, // not a drawing file of a version this reader knows
        Corrupt,      // damaged, or ends before its contents do
    };

    // The whole file from the drawing values and the store, at the current position. False when
    // an object could not write its record or the device refused a write; what was written up to
    // there stays on the device.
    static bool Write(CFile &file, const DocumentBlock &block, CLayers &layers);

    static bool WriteHeader(CFile &file);
    // Reads the header and gives its version number (8, 9, 12 or 13), which the stream carries
    // from then on. A file too short to hold a
    // header is Corrupt; a wrong tag or an unknown version is WrongVersion.
    static Status ReadHeader(CFile &file, int &version);
    // The version number of a header's version text, 0 for a text this reader does not know.
    static int VersionOf(const char *versionBytes);
    static bool HasDrawingTag(const char *headerBytes);
};
