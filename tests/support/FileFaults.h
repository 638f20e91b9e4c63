#pragma once

// Conditions that make file writes and reads fail the way real systems do: a umask, a limit on the
// size of files the process may write, a full file system, and what reading has cost.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Writes past `bytes` into any file fail with EFBIG, as a disk that fills up after N bytes would
// fail them with ENOSPC (the signal that would end the process is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A 64 KiB tmpfs mounted on `folder` (only root may mount; `error` says why not). Fill() then
// uses up every free byte, so the next write of any file there fails with ENOSPC.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString &folder) : m_folder(folder)
    {
        if (::geteuid() != 0) {
            error = QStringLiteral("mounting a small file system needs root");
            return;
        }
        QDir().mkpath(folder);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
            error = QStringLiteral("mount -t tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted = true;
    }
    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    void Fill()
    {
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    bool mounted = false;
    QString error;

private:
    QString m_folder;
};

// A folder where writing fails after a few bytes, the way a full disk makes it fail: by a file
// size limit of the process (EFBIG, everywhere), or by a full 64 KiB tmpfs (ENOSPC, root only).
// Files put there before Refuse() stay readable.
class RefusingFolder
{
public:
    enum Kind { SizeLimit, FullFileSystem };

    RefusingFolder(Kind kind, const QString &folder) : m_kind(kind), folder(folder)
    {
        if (kind == FullFileSystem) {
            m_fs = std::make_unique<SmallFileSystem>(folder);
            unavailable = m_fs->error;
        } else {
            QDir().mkpath(folder);
        }
    }
    void Refuse()
    {
        if (m_kind == FullFileSystem)
            m_fs->Fill();
        else
            m_limit = std::make_unique<FileSizeLimit>(64);
    }
    // What the system says when the write is refused.
    QString Reason() const { return QString::fromLocal8Bit(std::strerror(m_kind == SizeLimit ? EFBIG : ENOSPC)); }
    QStringList Files() const
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    Kind m_kind;
    std::unique_ptr<SmallFileSystem> m_fs;
    std::unique_ptr<FileSizeLimit> m_limit;

public:
    QString folder;
    QString unavailable; // why this kind cannot be had here; empty when it can
};

// The bytes this process has read through read() and its kin so far (Linux's rchar).
inline qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

inline mode_t ModeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
