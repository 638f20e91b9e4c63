/*
 * Checks how the document opens and saves drawing files on disk through OnOpenDocument and
 * OnSaveDocument, each test working in its own temporary folder. The OpenSave fixture writes raw
 * bytes to files with put and reads files back with contents. openExisting first gives the
 * document a saved file named mine.vdw, so a test can check whether a refused open or a failed
 * save kept that name, the title and the objects. Messages shown to the user are caught by
 * recorder, which tests clear before the step they check and which can be given queued answers for
 * prompts. Parameterised suites cover a device that fills up part way and the permission bits a
 * saved file gets under different umasks.
 */
#include "DrawingFileFixture.h"
#include "core/StringTable.h"
#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

// Returns the UTF-16 code units of text in host byte order, without the terminating NUL: "V10"
// gives 6 bytes, so callers append the two NUL bytes themselves where a terminated tag is needed.
QByteArray utf16(const char16_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

// Each test gets its own QTemporaryDir, which removes the folder and everything in it when the
// fixture is destroyed.
struct OpenSave : DrawingFileFixture {
    QTemporaryDir dir;

    QString put(const char *name, const QByteArray &bytes)
    {
        // Writes bytes under name inside the temporary folder and returns the full path. A failed
        // open counts as a test failure, but the path is still returned so the following step
        // shows its effect.
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray contents(const QString &path)
    {
        // An unreadable or absent file gives an empty array, so a comparison with expected bytes
        // fails instead of crashing.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A drawing that is already someone's file, so the tests can see whether it kept its name.
    void openExisting()
    {
        add(0, makeKindBox(1, 2, 3, 4, 0, QStringLiteral("mine")));
        const QString path = dir.filePath(QStringLiteral("mine.vdw"));
        // An ASSERT inside a void helper returns only from the helper, so a test calling
        // openExisting carries on after this failure.
        ASSERT_TRUE(doc.OnSaveDocument(path));
        // Drops anything the save reported, so the calling test sees only its own messages.
        recorder.clear();
    }
    bool lastMessage(int id, UiIcon icon)
    {
        // True only when exactly one message was shown and it has both this string id and this
        // icon.
        return recorder.messages().size() == 1 && recorder.messages()[0].textId == id &&
               recorder.messages()[0].icon == icon;
    }
};

TEST_F(OpenSave, SaveWritesTheFileAndTakesItsName)
{
    add(0, makeKindBox(1, 2, 3, 4));
    // Set beforehand so the test shows that a successful save clears it.
    drawingState().modified = true;
    const QString path = dir.filePath(QStringLiteral("plan.vdw"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(drawingState().modified);
    EXPECT_EQ(doc.pathName(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(doc.title(), QStringLiteral("plan.vdw"));
    // The file on disk is byte for byte what writeDrawing produces for the same drawing.
    EXPECT_EQ(contents(path), writeDrawing());
    EXPECT_TRUE(recorder.messages().empty());
    // Nothing but the drawing is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.vdw")});
}

TEST_F(OpenSave, OpenReadsTheFileAndTakesItsName)
{
    add(0, makeKindBox(1, 2, 3, 4, 0, QStringLiteral("kept")));
    // The file is written from the drawing holding "kept", and OnNewDocument then empties the
    // document, so finding "kept" after the open proves it came from the file.
    const QString path = put("house.vdw", writeDrawing());
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.title(), QStringLiteral("house.vdw"));
    EXPECT_EQ(doc.pathName(), QFileInfo(path).absoluteFilePath());
    EXPECT_FALSE(drawingState().modified);
    ASSERT_EQ(objectCount(0), 1);
    EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("kept"));
    EXPECT_TRUE(recorder.messages().empty());
}

// A refused file leaves the drawing and its name alone, so a later Save cannot write the drawing
// over the refused file.
TEST_F(OpenSave, RefusedFileLeavesTheDrawingAndItsName)
{
    openExisting();
    const QByteArray valid = writeDrawing();
    struct Case {
        const char *name;
        QByteArray bytes;
        int message;
    };
    // The first case keeps the first 8 bytes of a valid file and puts "V10" and a NUL into the 8
    // bytes from offset 8. A refused version and bytes with no drawing tag expect
    // IDS_DIFFERENT_VERSION. No bytes, or a file cut to 12 bytes, expect IDS_CORRUPTED.
    const Case cases[] = {
        {"v10.vdw", valid.left(8) + utf16(u"V10") + QByteArray(2, '\0') + valid.mid(16), IDS_DIFFERENT_VERSION},
        {"tag.vdw", QByteArray("not a drawing at all, just some text"), IDS_DIFFERENT_VERSION},
        {"empty.vdw", QByteArray(), IDS_CORRUPTED},
        {"short.vdw", valid.left(12), IDS_CORRUPTED},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so lastMessage sees only the message of this open.
        recorder.clear();
        EXPECT_FALSE(doc.OnOpenDocument(put(c.name, c.bytes))) << c.name;
        EXPECT_TRUE(lastMessage(c.message, UiIcon::Warning)) << c.name;
        EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw")) << c.name;
        EXPECT_EQ(QFileInfo(doc.pathName()).fileName(), QStringLiteral("mine.vdw")) << c.name;
        // ASSERT here because the next line dereferences FirstObject, which a missing object would
        // make unsafe.
        ASSERT_EQ(objectCount(0), 1) << c.name;
        EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("mine")) << c.name;
    }
}

TEST_F(OpenSave, CorruptFileShowsWhatWasReadUnderNoName)
{
    openExisting();
    add(0, makeKindBox(5, 5, 5, 5, 0, QStringLiteral("second")));
    QByteArray bytes = writeDrawing();
    // The second record's code becomes 24.
    const qsizetype second = SectionsAt + 4 + 4 + int64At(bytes, SectionsAt + 8);
    putInt32(bytes, second, 24);
    const QString path = put("damaged.vdw", bytes);

    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_TRUE(lastMessage(IDS_CORRUPTED, UiIcon::Warning));
    // The document now holds what was read before the damaged record: "mine", without "second".
    ASSERT_EQ(objectCount(0), 1);
    EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("mine"));
    // The drawing is left with no path and the untitled title, so the damaged file is not taken as
    // the drawing's file.
    EXPECT_TRUE(doc.pathName().isEmpty());
    EXPECT_EQ(doc.title(), LoadString(IDS_UNTITLED));
    // The open leaves the damaged file exactly as it was written.
    EXPECT_EQ(contents(path), bytes);
}

TEST_F(OpenSave, OpenRunsTheSavePromptFirst)
{
    openExisting();
    const QString other = put("other.vdw", writeDrawing());
    drawingState().modified = true;
    // queueAnswer supplies the answer to the next prompt the document shows.
    recorder.queueAnswer(UiAnswer::Cancel);
    EXPECT_FALSE(doc.OnOpenDocument(other));
    // Cancel at the save prompt stops the open before the file is read, so the title and the
    // modified flag stay.
    EXPECT_TRUE(lastMessage(IDS_SAVE_CHANGES, UiIcon::Question));
    EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw"));
    EXPECT_TRUE(drawingState().modified);

    recorder.clear();
    // No discards the changes, and the open then goes ahead.
    recorder.queueAnswer(UiAnswer::No);
    EXPECT_TRUE(doc.OnOpenDocument(other));
    EXPECT_EQ(doc.title(), QStringLiteral("other.vdw"));
    EXPECT_FALSE(drawingState().modified);
}

TEST_F(OpenSave, MissingFileIsReported)
{
    openExisting();
    EXPECT_FALSE(doc.OnOpenDocument(dir.filePath(QStringLiteral("absent.vdw"))));
    ASSERT_EQ(recorder.messages().size(), 1u);
    // Only the start of the text is checked; the message goes on past the IDS_FILE_NOT_OPENED
    // string.
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_FILE_NOT_OPENED)));
    EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw"));
}

// A save that fails leaves the file that was there as it was, tells the user and keeps the
// drawing modified.
TEST_F(OpenSave, FailedSaveKeepsTheOldFile)
{
    openExisting();
    const QString path = doc.pathName();
    const QByteArray old = contents(path);
    drawingState().modified = true;

    auto *failing = add(0, makeKindBox(9, 9, 9, 9));
    // This box's Save stops after the common record, so writing the drawing fails part way
    // through.
    failing->failSave = true;
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(contents(path), old);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_DRAWING_NOT_SAVED)));
    EXPECT_TRUE(drawingState().modified);
    // Only the old drawing is in the folder, so no partly written file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mine.vdw")});

    // A folder that does not exist.
    recorder.clear();
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("no/such/folder.vdw"))));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_DRAWING_NOT_SAVED)));
    EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw"));
}

TEST_F(OpenSave, SaveIntoReadOnlyFolderKeepsTheOldFile)
{
    openExisting();
    const QString path = doc.pathName();
    const QByteArray old = contents(path);
    add(0, makeKindBox(9, 9, 9, 9));
    // Only the folder loses write permission; mine.vdw keeps its own, so the failure this test
    // expects comes from the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The destructor gives write permission back even when an assertion or a skip ends the test
    // early, so QTemporaryDir can still remove the folder.
    struct Restore {
        QString path;
        ~Restore()
        {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } restore{dir.path()};
    // A user that bypasses permission checks, such as root, can still write here, and the test
    // would then prove nothing.
    if (QFileInfo(dir.path()).isWritable())
        GTEST_SKIP() << "this user may write into read-only folders";

    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(contents(path), old);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_DRAWING_NOT_SAVED)));
}

// What cannot be a drawing file is refused with the reason, before a byte of it is read: a FIFO
// with no writer would block the open for ever, /dev/zero and a huge file would fill the memory.
TEST_F(OpenSave, OpenRefusesWhatCannotBeADrawingFile)
{
    openExisting();
    const QString fifo = dir.filePath(QStringLiteral("pipe.vdw"));
    // A FIFO that nothing writes into: opening it for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.vdw"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString folder = dir.filePath(QStringLiteral("folder.vdw"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vdw")));
    const QString huge = put("huge.vdw", writeDrawing());
    // One byte over the largest size the reader accepts.
    ASSERT_TRUE(QFile::resize(huge, CDrawingFile::MaxFileSize + 1)); // sparse: costs no disk

    for (const QString &path : {fifo, zero, folder, huge}) {
        SCOPED_TRACE(path.toStdString());
        recorder.clear();
        // BytesReadSoFar counts bytes read. The 64 KiB bound shows that none of these files is
        // read in bulk.
        const qint64 before = BytesReadSoFar();
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_LT(BytesReadSoFar() - before, 64 * 1024);
        ASSERT_EQ(recorder.messages().size(), 1u);
        const QStringList lines = recorder.messages()[0].text.split(QLatin1Char('\n'));
        // The message has four lines: the IDS_FILE_NOT_OPENED text first and the reason last.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], LoadString(IDS_FILE_NOT_OPENED));
        EXPECT_FALSE(lines[3].isEmpty()); // the reason
        EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw"));
        EXPECT_EQ(objectCount(0), 1);
    }
}

// The header decides whether the rest is read: a large file that is no drawing costs 16 bytes.
TEST_F(OpenSave, ARefusedHeaderIsAllThatIsRead)
{
    openExisting();
    const QString other = put("other.vdw", QByteArray("not a drawing, though large"));
    // 256 << 20 is 256 MiB, all of it after text that is no drawing header.
    ASSERT_TRUE(QFile::resize(other, 256 << 20));
    // A valid header followed by zeros up to 8 MiB. The header passes, so the reader goes on to
    // the rest.
    const QString drawing = put("zeros.vdw", writeDrawing().left(CDrawingFile::HeaderSize));
    ASSERT_TRUE(QFile::resize(drawing, 8 << 20));

    qint64 before = BytesReadSoFar();
    EXPECT_FALSE(doc.OnOpenDocument(other));
    EXPECT_TRUE(lastMessage(IDS_DIFFERENT_VERSION, UiIcon::Warning));
    EXPECT_LT(BytesReadSoFar() - before, 64 * 1024);

    // A good header: the rest is read (which also shows that the count above sees reads).
    before = BytesReadSoFar();
    // The result is not checked because the zeros after the header are not a valid drawing; only
    // the bytes read matter here.
    doc.OnOpenDocument(drawing);
    EXPECT_GE(BytesReadSoFar() - before, 8 << 20);
}

// A failed save says what became of the file and gives the system's reason.
TEST_F(OpenSave, FailedSaveSaysWhatHappenedAndWhy)
{
    add(0, makeKindBox(1, 2, 3, 4));
    drawingState().modified = true;
    // A file cannot be created under /proc, so the save fails before anything is written.
    EXPECT_FALSE(doc.OnSaveDocument(QStringLiteral("/proc/x.vdw")));
    ASSERT_EQ(recorder.messages().size(), 1u);
    const QStringList lines = recorder.messages()[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    // With no old file at the path, the first line joins IDS_DRAWING_NOT_SAVED and
    // IDS_FILE_NOT_WRITTEN with a space. The third line is the path and the fourth is the system's
    // reason.
    EXPECT_EQ(lines[0], LoadString(IDS_DRAWING_NOT_SAVED) + QLatin1Char(' ') + LoadString(IDS_FILE_NOT_WRITTEN));
    EXPECT_EQ(lines[2], QStringLiteral("/proc/x.vdw"));
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_NE(lines[3], QStringLiteral("Unknown error"));
    EXPECT_TRUE(drawingState().modified);
}

class FullDeviceSave : public DrawingFileFixtureT<::testing::TestWithParam<RefusingFolder::Kind>>
{
protected:
    QTemporaryDir dir;
};

// A disk that fills up part way: the save fails with the system's reason (not "Unknown error"),
// the old drawing file is as it was and no temporary is left.
TEST_P(FullDeviceSave, KeepsTheOldFileAndSaysWhy)
{
    // Sets up the folder out in the way GetParam names. unavailable holds the reason when this
    // machine cannot provide that kind, and the test is then skipped.
    RefusingFolder folder(GetParam(), dir.filePath(QStringLiteral("out")));
    if (!folder.unavailable.isEmpty())
        GTEST_SKIP() << folder.unavailable.toStdString();
    const QString path = folder.folder + QStringLiteral("/plan.vdw");
    add(0, makeKindBox(1, 2, 3, 4));
    // A first, small save that succeeds, so there is an old file to keep.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();

    // Fifty named boxes make the second drawing much larger than the first.
    for (int i = 0; i < 50; ++i)
        add(0, makeKindBox(float(i), 2, 3, 4, 0, QStringLiteral("a name that takes some room")));
    drawingState().modified = true;
    // From here on the folder refuses writes, in the way its kind names.
    folder.Refuse();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(recorder.messages().size(), 1u);
    const QStringList lines = recorder.messages()[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    // With an old file at the path, the first line ends in IDS_OLD_FILE_KEPT instead of
    // IDS_FILE_NOT_WRITTEN.
    EXPECT_EQ(lines[0], LoadString(IDS_DRAWING_NOT_SAVED) + QLatin1Char(' ') + LoadString(IDS_OLD_FILE_KEPT));
    EXPECT_EQ(lines[3], folder.Reason());
    EXPECT_TRUE(drawingState().modified);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(folder.Files(), QStringList{QStringLiteral("plan.vdw")});
}

INSTANTIATE_TEST_SUITE_P(Devices, FullDeviceSave,
                         ::testing::Values(RefusingFolder::SizeLimit, RefusingFolder::FullFileSystem),
                         [](const auto &info) {
                             // The case names in the test output come from the folder kind.
                             return std::string(info.param == RefusingFolder::SizeLimit ? "SizeLimit"
                                                                                         : "FullFileSystem");
                         });

struct SaveModeCase {
    const char *name;
    mode_t umask;
    // expected is the mode of the file after the save.
    mode_t existing; // 0: a new file
    mode_t expected;
};

class SaveModes : public DrawingFileFixtureT<::testing::TestWithParam<SaveModeCase>>
{
protected:
    QTemporaryDir dir;
};

TEST_P(SaveModes, SavedFileHasTheUsersPermissions)
{
    const SaveModeCase &c = GetParam();
    const QString path = dir.filePath(QStringLiteral("plan.vdw"));
    // When existing is not 0, an empty file with that mode is made before the save.
    if (c.existing) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.existing), 0);
    }
    // Sets the process umask for the test's scope.
    ScopedUmask mask(c.umask);
    add(0, makeKindBox(1, 2, 3, 4));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(ModeOf(path), c.expected);
}

// A new file gets 0666 less the umask: 0666 & ~022 is 0644, and 0666 & ~077 is 0600. An existing
// file keeps its own mode whatever the umask.
const SaveModeCase saveModes[] = {
    {"NewUmask022", 022, 0, 0644},
    {"NewUmask077", 077, 0, 0600},
    {"Existing0640Umask022", 022, 0640, 0640},
    {"Existing0640Umask077", 077, 0640, 0640},
};
INSTANTIATE_TEST_SUITE_P(Table, SaveModes, ::testing::ValuesIn(saveModes),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
