/*
 * Hands a byte array to a std::istream through a get area that always starts at the array's first
 * byte and ends at most one chunk past the read position, so gptr() - eback() is the absolute
 * offset. When a chunk is used up, underflow asks the progress callback before showing the next
 * one, and seeks just show the window again from the target.
 */
#include "interchange/DxfStream.h"

#include <algorithm>

CDxfStreamBuf::CDxfStreamBuf(const QByteArray &bytes, Progress progress, qint64 chunk)
    : m_bytes(bytes), m_progress(std::move(progress)), m_chunk(std::max<qint64>(chunk, 1))
{
    ShowFrom(0);
}

void CDxfStreamBuf::ShowFrom(qint64 position)
{
    char *base = const_cast<char *>(m_bytes.constData());
    const qint64 end = std::min<qint64>(position + m_chunk, m_bytes.size());
    setg(base, base + position, base + end);
}

CDxfStreamBuf::int_type CDxfStreamBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const qint64 position = gptr() - eback();
    if (m_cancelled || position >= m_bytes.size())
        return traits_type::eof();
    if (m_progress && !m_progress(position, m_bytes.size())) {
        m_cancelled = true;
        return traits_type::eof();
    }
    ShowFrom(position);
    return traits_type::to_int_type(*gptr());
}

CDxfStreamBuf::pos_type CDxfStreamBuf::seekoff(off_type offset, std::ios_base::seekdir dir,
                                               std::ios_base::openmode which)
{
    const qint64 from = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? gptr() - eback() : m_bytes.size();
    return seekpos(pos_type(off_type(from + offset)), which);
}

CDxfStreamBuf::pos_type CDxfStreamBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    const qint64 target = qint64(off_type(position));
    if (!(which & std::ios_base::in) || target < 0 || target > m_bytes.size())
        return pos_type(off_type(-1));
    ShowFrom(target);
    return position;
}
