/*
 * Opens a fresh log file in the user's cache folder and writes to it in two ways: printf-style
 * text through Write, or lines that a Line assembles from pieces and numbers in its own 256-byte
 * buffer. A Line hands its buffer to the log's stdio stream when the next piece would not fit and
 * when the Line is destroyed. The stream itself is fully buffered at 64 KiB and is closed by the
 * destructor. When opening failed, m_file stays null and every write does nothing. A Line keeps a
 * reference to its log, so it must not outlive it.
 */
#include "interchange/DxfImportLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

QString CDxfImportLog::Path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + FileName();
}

CDxfImportLog::CDxfImportLog()
{
    const QString path = Path();
    // An empty path (no writable cache location) or a folder that cannot be created leaves m_file
    // null, so the import still runs without a log.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    // O_TRUNC empties an earlier log; the 0600 mode applies only when the file is created.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    m_file = ::fdopen(fd, "w");
    // Until fdopen succeeds the descriptor has no stream to close it, so it is closed by hand;
    // after that, fclose in the destructor closes both.
    if (!m_file) {
        ::close(fd);
        return;
    }
    // A line per entity: large files write megabytes of it.
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
}

CDxfImportLog::~CDxfImportLog()
{
    if (m_file)
        std::fclose(m_file);
}

void CDxfImportLog::Write(const char *format, ...)
{
    if (!m_file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(m_file, format, args);
    va_end(args);
}

CDxfImportLog::Line::~Line()
{
    Flush();
}

void CDxfImportLog::Line::Flush()
{
    // m_size is reset even without a file, so the buffer never stays full.
    if (m_log.m_file && m_size > 0)
        std::fwrite(m_text, 1, m_size, m_log.m_file);
    m_size = 0;
}

void CDxfImportLog::Line::Append(const char *text, std::size_t size)
{
    // Held text goes out first when the new piece would overflow; a piece larger than the whole
    // buffer is then written directly. Example: with 200 bytes held, a 100-byte piece flushes the
    // 200 and is copied in; a 300-byte piece flushes and is written straight to the stream.
    if (m_size + size > sizeof m_text) {
        Flush();
        if (size > sizeof m_text) {
            if (m_log.m_file)
                std::fwrite(text, 1, size, m_log.m_file);
            return;
        }
    }
    std::memcpy(m_text + m_size, text, size);
    m_size += size;
}

CDxfImportLog::Line &CDxfImportLog::Line::operator<<(const Fixed &number)
{
    const double value = number.value;
    const int precision = number.precision;
    // to_chars with a precision writes what printf's "%.Nf" writes, much faster.
    char digits[400];
    const std::to_chars_result result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (result.ec == std::errc()) {
        Append(digits, std::size_t(result.ptr - digits));
    } else {
        // to_chars reports value_too_large when the result does not fit in 400 characters;
        // snprintf then truncates, returns the full length it wanted, or a negative value on
        // error. So the count is clamped to 399, the characters actually stored before the
        // terminating NUL, and an error becomes 0.
        const int written = std::snprintf(digits, sizeof digits, "%.*f", precision, value);
        Append(digits, std::min(std::size_t(std::max(written, 0)), sizeof digits - 1));
    }
    return *this;
}

CDxfImportLog::Line &CDxfImportLog::Line::operator<<(int number)
{
    char digits[16];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, number);
    Append(digits, std::size_t(result.ptr - digits));
    return *this;
}

CDxfImportLog::Line &CDxfImportLog::Line::operator<<(const Hex &number)
{
    char digits[16];
    // Base 16 gives lowercase digits without a prefix, as %x does; a 32-bit unsigned needs at most
    // 8 of the 16 characters.
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, number.value, 16);
    Append(digits, std::size_t(result.ptr - digits));
    return *this;
}
