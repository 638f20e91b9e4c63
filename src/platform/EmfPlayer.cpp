/*
 * Checks an enhanced metafile header once, deriving the pixels-per-millimetre scale, the frame in
 * reference-device pixels and the object-table size. Play then walks the records in order inside a
 * painter save and restore, handing each one to an EmfPlayback that keeps the drawing state. The
 * byte vector is held by reference and must outlive the player.
 */
#include "platform/EmfPlayer.h"

#include "platform/EmfPlayback.h"
#include "platform/EmfRecord.h"

#include <QPainter>

namespace platform
{

namespace
{

constexpr uint32_t kEmfSignature = 0x464D4520;

} // namespace

EmfPlayer::EmfPlayer(const std::vector<uint8_t> &bytes) : m_bytes(bytes)
{
    const EmfRecord header(bytes.data(), bytes.size());
    if (bytes.size() < 88 || header.u32(0) != EMR_HEADER || header.u32(40) != kEmfSignature)
        return;
    const uint32_t headerSize = header.u32(4);
    if (headerSize < 88 || headerSize > bytes.size())
        return;
    const double devW = header.i32(72), devH = header.i32(76), mmW = header.i32(80), mmH = header.i32(84);
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        m_pixelsPerMmX = devW / mmW;
        m_pixelsPerMmY = devH / mmH;
    }
    const QRectF frame(QPointF(header.i32(24), header.i32(28)), QPointF(header.i32(32), header.i32(36)));
    // The frame is in hundredths of a millimetre: a width of 2540 at 96/25.4 px per mm is 25.4 mm,
    // or 96 pixels.
    m_frame = QRectF(frame.x() * m_pixelsPerMmX / 100.0, frame.y() * m_pixelsPerMmY / 100.0,
                     frame.width() * m_pixelsPerMmX / 100.0, frame.height() * m_pixelsPerMmY / 100.0);
    if (m_frame.width() <= 0 || m_frame.height() <= 0) {
        // Falls back to the bounds rectangle, whose right and bottom edges are inclusive, hence
        // the added pixel.
        m_frame = QRectF(QPointF(header.i32(8), header.i32(12)), QPointF(header.i32(16) + 1.0, header.i32(20) + 1.0));
    }
    m_handleCount = header.u32(56) & 0xFFFF;
    m_valid = m_frame.width() > 0 && m_frame.height() > 0;
}

bool EmfPlayer::Play(QPainter &painter, const QRectF &dest) const
{
    if (!m_valid)
        return false;
    // Example: frame (0,0,200,100) onto dest (10,10,400,200) scales by 2, so frame point (50,50)
    // lands at (110,110).
    const QTransform frameToDest =
        QTransform::fromTranslate(-m_frame.x(), -m_frame.y()) *
        QTransform::fromScale(dest.width() / m_frame.width(), dest.height() / m_frame.height()) *
        QTransform::fromTranslate(dest.x(), dest.y());
    painter.save();
    EmfPlayback playback(painter, frameToDest, m_pixelsPerMmX, m_pixelsPerMmY, std::max<uint32_t>(m_handleCount, 1));
    playback.setPainterBase(painter.transform());
    size_t at = 0;
    const size_t total = m_bytes.size();
    // at never exceeds total, so the subtraction cannot wrap.
    while (total - at >= 8) {
        const EmfRecord head(m_bytes.data() + at, total - at);
        const uint32_t type = head.u32(0), size = head.u32(4);
        if (size < 8 || size % 4 != 0 || size > total - at)
            break;
        if (type == EMR_EOF)
            break;
        const EmfRecord record(m_bytes.data() + at, size);
        if (type != EMR_HEADER && !playback.play(type, record))
            break;
        at += size;
    }
    playback.unwind();
    painter.restore();
    // True even when a bad record ended the walk early.
    return true;
}

} // namespace platform
