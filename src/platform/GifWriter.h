#pragma once

#include <QString>

class QImage;

namespace platform
{

// Qt reads GIF but cannot write it; pictures are exported as GIF through giflib.
class GifWriter
{
public:
    // Reduces the picture to at most 256 colours (exact when it has no more) and writes a GIF87a
    // file. False when the picture is empty or the file cannot be written.
    static bool Write(const QImage &image, const QString &path);
};

} // namespace platform
