#include "platform/WholeFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{
// A temporary this much older than now belongs to no save still running: saves write it in one go.
constexpr time_t StaleSeconds = 60;
constexpr int RandomLength = 6;
constexpr int MaxLinkHops = 40;

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

void setSystemReason(QString *reason, int error)
{
    setReason(reason, QString::fromLocal8Bit(std::strerror(error)));
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a path finally names: symbolic links are followed (as an editor saving "through" a link
// must), a dangling one to the file it would create.
bool resolveLinks(QByteArray &path, QString *reason)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
        if (length < 0) {
            setSystemReason(reason, errno);
            return false;
        }
        const QByteArray link(target, length);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    setSystemReason(reason, ELOOP);
    return false;
}

QByteArray prefixBytes(const QByteArray &name)
{
    static const QByteArray mark = QByteArrayLiteral(".vellumet-");
    // Keep the whole temporary name within the file system's limit of a name.
    const qsizetype room = NAME_MAX - 1 - mark.size() - RandomLength;
    return '.' + name.left(room) + mark;
}

QByteArray randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(RandomLength, '\0');
    for (char &c : suffix)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return suffix;
}

bool writeAll(int fd, QByteArrayView bytes, QString *reason)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            setSystemReason(reason, errno);
            return false;
        }
        // A short write is followed by one that says why (ENOSPC, EFBIG, EIO).
        data += written;
        left -= written;
    }
    return true;
}

void removeStaleTemporaries(const QByteArray &folder, const QByteArray &prefix)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + RandomLength || !name.startsWith(prefix))
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            now - st.st_mtime < StaleSeconds)
            continue;
        ::unlink(path.constData());
    }
    ::closedir(dir);
}
} // namespace

QString TemporaryPrefix(const QString &fileName)
{
    return QFile::decodeName(prefixBytes(QFile::encodeName(fileName)));
}

bool WriteWholeFile(const QString &path, QByteArrayView bytes, QString *reason)
{
    QByteArray target = QFile::encodeName(path);
    if (target.isEmpty()) {
        setSystemReason(reason, ENOENT);
        return false;
    }
    if (!resolveLinks(target, reason))
        return false;
    struct stat old;
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed) {
        if (S_ISDIR(old.st_mode)) {
            setSystemReason(reason, EISDIR);
            return false;
        }
        if (!S_ISREG(old.st_mode)) {
            setReason(reason, QStringLiteral("It is not a regular file."));
            return false;
        }
        // Renaming over the file only needs the folder's permission; a file its owner made
        // read-only must stay as it is all the same.
        if (::access(target.constData(), W_OK) != 0) {
            setSystemReason(reason, errno);
            return false;
        }
    }

    const QByteArray folder = folderOf(target);
    const QByteArray prefix = prefixBytes(nameOf(target));
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder + '/' + prefix + randomSuffix();
        // 0666 lets the umask decide, as for any new file of the user.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            setSystemReason(reason, errno);
            return false;
        }
    }
    if (fd < 0) {
        setSystemReason(reason, EEXIST);
        return false;
    }
    if (existed) {
        // Ownership first: changing it may clear set-id bits that the mode then restores.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // Not allowed to give the file away: it becomes ours, with its old permissions.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    bool ok = writeAll(fd, bytes, reason);
    // Errors of delayed writes (a full disk on a network or copy-on-write file system) surface here.
    if (ok && ::fsync(fd) != 0) {
        setSystemReason(reason, errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        setSystemReason(reason, errno);
        ok = false;
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        setSystemReason(reason, errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    removeStaleTemporaries(folder, prefix);
    return true;
}

bool OpenRegularFile(QFile &file, const QString &path, qint64 maxBytes, QString *reason)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setSystemReason(reason, errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        setSystemReason(reason, errno);
        ::close(fd);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        setSystemReason(reason, EISDIR);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setReason(reason, QStringLiteral("It is not a regular file."));
        ::close(fd);
        return false;
    }
    if (st.st_size > maxBytes) {
        setReason(reason, QStringLiteral("It is %1 bytes long; no file of this kind is longer than %2 bytes.")
                              .arg(qint64(st.st_size))
                              .arg(maxBytes));
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        setReason(reason, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace platform
