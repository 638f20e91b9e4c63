#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace platform
{

// Qt reads GIF but cannot write it; pictures are exported as GIF through giflib.
class GifWriter
{
public:
    // The picture as a GIF87a file in memory, its colours reduced by MedianCut to a palette of up
    // to 256 chosen from the picture (exact when it has no more). Empty when the picture is empty.
    static QByteArray Encode(const QImage &image);
    // Encode, then WriteWholeFile. False with `reason` when the picture is empty or the file
    // cannot be written.
    static bool Write(const QImage &image, const QString &path, QString *reason = nullptr);
};

} // namespace platform
