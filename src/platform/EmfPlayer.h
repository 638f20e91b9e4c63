#pragma once

#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;

namespace platform
{

// Plays an enhanced metafile onto a painter: the records ordinary pictures use (mapping modes and
// world transforms, pens, brushes, fonts, lines, polygons, Beziers, shapes, paths, clipping, text,
// DIB blits, saved states). Every record's length and every count inside it is checked against the
// bytes that exist; records that do not fit end the playback, unknown ones are skipped.
class EmfPlayer
{
public:
    explicit EmfPlayer(const std::vector<uint8_t> &bytes);

    // Whether the bytes start with a usable header.
    bool IsValid() const { return m_valid; }
    // The picture frame in reference-device pixels, as the header gives it.
    QRectF FrameInDevicePixels() const { return m_frame; }

    // Maps the frame onto `dest` (in the painter's current coordinates) and plays the records. The
    // painter's state is the same afterwards. False when the header is not usable.
    bool Play(QPainter &painter, const QRectF &dest) const;

private:
    const std::vector<uint8_t> &m_bytes;
    bool m_valid = false;
    QRectF m_frame;
    double m_pixelsPerMmX = 96.0 / 25.4;
    double m_pixelsPerMmY = 96.0 / 25.4;
    uint32_t m_handleCount = 0;
};

} // namespace platform
