/*
 * Tests platform::WriteWholeFile, which replaces a file's bytes through a temporary, and
 * platform::OpenRegularFile, which opens only regular files up to a size limit. Each test works in
 * its own temporary folder through the fixture's helpers. The checks cover written bytes,
 * resulting permissions, following symbolic links, the strerror text given on refusal, an old file
 * left whole after a refused or killed write, and the sweeping of stale temporaries of the same
 * file only. Two tests fork a child to switch user or to be killed mid-write.
 */
#include "platform/WholeFile.h"

#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <utime.h>

namespace
{

struct WholeFile : ::testing::Test {
    QTemporaryDir dir;

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // An ASSERT inside this void helper leaves only the helper, so a failed open records a failure
    // while the calling test carries on.
    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList entries() const
    {
        // Hidden and system entries are included so that dot-named temporaries and the fifo
        // appear, and name order makes the lists comparable to the expected ones.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static void age(const QString &path, int seconds)
    {
        // Sets both the access and the modification time that many seconds into the past.
        const time_t then = time(nullptr) - seconds;
        const utimbuf times{then, then};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }
};

struct ModeCase {
    const char *name;
    mode_t umask;
    mode_t existing; // 0: no file there before
    mode_t expected;
};

class WholeFileModes : public WholeFile, public ::testing::WithParamInterface<ModeCase>
{
};

// A new file gets what the user's umask gives; a replaced one keeps its own permissions.
TEST_P(WholeFileModes, EndsWithThePermissionsOfANewOrTheReplacedFile)
{
    const ModeCase &c = GetParam();
    const QString target = path("plan.bin");
    // The old file is made and given its mode before the mask is taken, so only the write under
    // test runs with the new mask.
    if (c.existing) {
        put(target, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.existing), 0);
    }
    ScopedUmask mask(c.umask);
    QString reason;
    ASSERT_TRUE(platform::WriteWholeFile(target, "new", &reason)) << reason.toStdString();
    EXPECT_EQ(contents(target), QByteArray("new"));
    EXPECT_EQ(ModeOf(target), c.expected);
}

// A new file's mode is 0666 with the umask bits cleared: 022 gives 0644 and 077 gives 0600. An
// existing 0640 or 0604 survives even a 077 mask.
const ModeCase modeCases[] = {
    {"NewUmask022", 022, 0, 0644},
    {"NewUmask077", 077, 0, 0600},
    {"Existing0640Umask022", 022, 0640, 0640},
    {"Existing0640Umask077", 077, 0640, 0640},
    {"Existing0604Umask077", 077, 0604, 0604},
};
INSTANTIATE_TEST_SUITE_P(Table, WholeFileModes, ::testing::ValuesIn(modeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WholeFile, WritesThroughSymbolicLinks)
{
    QDir(dir.path()).mkdir(QStringLiteral("real"));
    put(path("real/plan.bin"), "old");
    // A relative link target resolves from the link's own folder, so link.bin reaches
    // real/plan.bin.
    ASSERT_TRUE(QFile::link(QStringLiteral("real/plan.bin"), path("link.bin")));       // relative
    ASSERT_TRUE(QFile::link(path("link.bin"), path("chain.bin")));                      // a link to a link
    ASSERT_TRUE(QFile::link(QStringLiteral("real/new.bin"), path("dangling.bin")));     // to no file yet

    // The write must follow both links and replace real/plan.bin, while both links stay links.
    ASSERT_TRUE(platform::WriteWholeFile(path("chain.bin"), "through"));
    EXPECT_TRUE(QFileInfo(path("chain.bin")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("link.bin")).isSymLink());
    EXPECT_EQ(contents(path("real/plan.bin")), QByteArray("through"));

    // A dangling link makes the write create the file the link names.
    ASSERT_TRUE(platform::WriteWholeFile(path("dangling.bin"), "created"));
    EXPECT_TRUE(QFileInfo(path("dangling.bin")).isSymLink());
    EXPECT_EQ(contents(path("real/new.bin")), QByteArray("created"));
    // Only plan.bin and new.bin remain in real, so no temporary was left beside the written files.
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(WholeFile, RefusesWhatItMayNotOrCannotReplace)
{
    put(path("plan.bin"), "old");
    QString reason;
    // A folder as the target must give the EISDIR text, and a missing parent folder the ENOENT
    // text.
    EXPECT_FALSE(platform::WriteWholeFile(dir.path(), "x", &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_FALSE(platform::WriteWholeFile(path("no/folder/plan.bin"), "x", &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
    // New files cannot be made under /proc, so this must fail with some reason; the exact reason
    // is not checked.
    EXPECT_FALSE(platform::WriteWholeFile(QStringLiteral("/proc/x.bin"), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    EXPECT_FALSE(platform::WriteWholeFile(path("pipe"), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    // Only the fifo and plan.bin remain, so none of the refused writes left a temporary behind.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("pipe"), QStringLiteral("plan.bin")}));
}

// Another user's read-only file in a folder anyone may write to: renaming over it would be
// allowed, but its owner said it must not change. Root may write anything, so the writer runs as
// nobody then.
TEST_F(WholeFile, LeavesAFileItMayNotWriteAsItWas)
{
    const QString target = path("theirs.bin");
    put(target, "theirs");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    // A non-root user gets EACCES at once. Root passes permission checks, so that case needs a
    // child running under other ids.
    if (::geteuid() != 0) {
        QString reason;
        EXPECT_FALSE(platform::WriteWholeFile(target, "mine", &reason));
        EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EACCES)));
    } else {
        // 0644 lets the child read the file it may not write.
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0); // read-only to others
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Exit code 3 marks a failed switch of ids, so it cannot be mistaken for a write
            // outcome.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            QString reason;
            const bool written = platform::WriteWholeFile(target, "mine", &reason);
            ::_exit(written ? 1 : reason == QString::fromLocal8Bit(std::strerror(EACCES)) ? 0 : 2);
        }
        int status = 0;
        // The parent waits for the child and needs a normal exit with code 0: refused, with EACCES
        // as the reason.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: another reason, 3: could not become nobody";
    }
    // In either branch the file keeps its bytes and no temporary is left in the folder.
    EXPECT_EQ(contents(target), QByteArray("theirs"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("theirs.bin")});
}

// A writer killed in the middle of writing leaves its temporary, recognisably ours, and the old
// file whole; the next save removes the stale temporary and nothing that is not ours.
TEST_F(WholeFile, ACrashLeavesTheOldFileAndTheNextSaveTidiesUp)
{
    const QString target = path("plan.bin");
    put(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel kills a process that writes past its file size limit: a crash mid-write.
        rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // With SIGXFSZ at its default action, writing past 100 bytes kills the child; were the
        // signal ignored, the write would fail with an error instead.
        std::signal(SIGXFSZ, SIG_DFL);
        // 1000 bytes exceed the 100-byte limit, so the child dies partway through its temporary.
        platform::WriteWholeFile(target, QByteArray(1000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died from a signal rather than reached _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contents(target), QByteArray("old"));
    const QString prefix = platform::TemporaryPrefix(QStringLiteral("plan.bin"));
    EXPECT_EQ(prefix, QStringLiteral(".plan.bin.vellumet-"));
    QStringList left = entries();
    left.removeAll(QStringLiteral("plan.bin"));
    // Apart from plan.bin exactly one entry remains, the killed write's temporary, named by the
    // prefix plus six characters.
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(prefix));
    EXPECT_EQ(left[0].size(), prefix.size() + 6);

    // A temporary of a save that may still be running, look-alikes that are not ours, and the
    // temporary of another file.
    put(path(".plan.bin.vellumet-recent"), "writing");
    // "toolong" has seven characters after the prefix, one more than a temporary's six, so it does
    // not count as one.
    put(path(".plan.bin.vellumet-toolong"), "x");
    // This look-alike lacks the leading dot and the prefix; the .other.bin temporary belongs to a
    // different target.
    put(path("plan.bin.a1b2c3"), "x");
    put(path(".other.bin.vellumet-abcdef"), "x");
    // Every entry but the recent one is aged an hour, plan.bin included. The recent one's suffix
    // has six characters, so only its fresh time keeps it.
    for (const QString &name : entries())
        if (name != QLatin1String(".plan.bin.vellumet-recent"))
            age(path(name.toUtf8().constData()), 3600);

    ASSERT_TRUE(platform::WriteWholeFile(target, "new"));
    EXPECT_EQ(contents(target), QByteArray("new"));
    // Of all the entries, only the killed write's stale temporary has gone.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral(".other.bin.vellumet-abcdef"),
                                      QStringLiteral(".plan.bin.vellumet-recent"),
                                      QStringLiteral(".plan.bin.vellumet-toolong"), QStringLiteral("plan.bin"),
                                      QStringLiteral("plan.bin.a1b2c3")}));
}

// make builds the input at the given path; opens says whether OpenRegularFile must accept it.
struct ReadCase {
    const char *name;
    void (*make)(const QString &path);
    bool opens;
};

void regularFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(100, 'a'));
}
void fifo(const QString &path)
{
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
}
// /dev/zero is a character device, so following this link must still end in a refusal.
void linkToZero(const QString &path)
{
    QFile::link(QStringLiteral("/dev/zero"), path);
}
// The link points at a 100-byte regular file beside it, which must open through the link.
void linkToRegular(const QString &path)
{
    regularFile(path + QStringLiteral(".real"));
    QFile::link(path + QStringLiteral(".real"), path);
}
void folder(const QString &path)
{
    QDir().mkdir(path);
}
// 101 bytes is one over the test's limit of 100, while regularFile's exactly 100 opens.
void tooLarge(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.resize(101);
}

class OpenRegular : public WholeFile, public ::testing::WithParamInterface<ReadCase>
{
};

// What is not a regular file of at most the limit is refused at once, without a byte read.
TEST_P(OpenRegular, OpensOnlyRegularFilesWithinTheLimit)
{
    const ReadCase &c = GetParam();
    const QString target = path("input");
    c.make(target);
    QFile file;
    QString reason;
    // On success the file is left open for reading; on refusal it must stay closed and come with a
    // reason.
    EXPECT_EQ(platform::OpenRegularFile(file, target, 100, &reason), c.opens) << reason.toStdString();
    if (c.opens) {
        EXPECT_EQ(file.readAll(), QByteArray(100, 'a'));
    } else {
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(reason.isEmpty());
    }
}

// Under POSIX a plain read-only open of a fifo waits for a writer, so the Fifo case would hang,
// not fail, if the fifo were opened before its type was checked.
const ReadCase readCases[] = {
    {"Regular", regularFile, true}, {"LinkToRegular", linkToRegular, true}, {"Fifo", fifo, false},
    {"LinkToDevZero", linkToZero, false}, {"Folder", folder, false}, {"OneByteTooLarge", tooLarge, false},
};
INSTANTIATE_TEST_SUITE_P(Table, OpenRegular, ::testing::ValuesIn(readCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
