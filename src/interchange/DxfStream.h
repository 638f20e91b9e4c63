#pragma once

#include <QByteArray>

#include <functional>
#include <streambuf>

// The bytes of a DXF file as the stream dxflib parses, handed out a chunk at a time so that the
// reader can show its progress and stop: when `progress` answers false the stream ends there, as
// if the file did.
class CDxfStreamBuf : public std::streambuf
{
public:
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    CDxfStreamBuf(const QByteArray &bytes, Progress progress, qint64 chunk = 256 * 1024);

    bool cancelled() const { return m_cancelled; }

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    void ShowFrom(qint64 position);

    const QByteArray &m_bytes;
    Progress m_progress;
    qint64 m_chunk;
    bool m_cancelled = false;
};
