#include "DrawingFileFixture.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

QByteArray utf16(const char16_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

struct OpenSave : DrawingFileFixture {
    QTemporaryDir dir;

    QString put(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A drawing that is already someone's file, so the tests can see whether it kept its name.
    void openExisting()
    {
        add(0, makeKindBox(1, 2, 3, 4, 0, QStringLiteral("mine")));
        const QString path = dir.filePath(QStringLiteral("mine.vdw"));
        ASSERT_TRUE(doc.OnSaveDocument(path));
        recorder.clear();
    }
    bool lastMessage(int id, UiIcon icon)
    {
        return recorder.messages().size() == 1 && recorder.messages()[0].textId == id &&
               recorder.messages()[0].icon == icon;
    }
};

TEST_F(OpenSave, SaveWritesTheFileAndTakesItsName)
{
    add(0, makeKindBox(1, 2, 3, 4));
    drawingState().modified = true;
    const QString path = dir.filePath(QStringLiteral("plan.vdw"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(drawingState().modified);
    EXPECT_EQ(doc.pathName(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(doc.title(), QStringLiteral("plan.vdw"));
    EXPECT_EQ(contents(path), writeDrawing());
    EXPECT_TRUE(recorder.messages().empty());
    // Nothing but the drawing is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.vdw")});
}

TEST_F(OpenSave, OpenReadsTheFileAndTakesItsName)
{
    add(0, makeKindBox(1, 2, 3, 4, 0, QStringLiteral("kept")));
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
    const Case cases[] = {
        {"v10.vdw", valid.left(8) + utf16(u"V10") + QByteArray(2, '\0') + valid.mid(16), IDS_DIFFERENT_VERSION},
        {"tag.vdw", QByteArray("not a drawing at all, just some text"), IDS_DIFFERENT_VERSION},
        {"empty.vdw", QByteArray(), IDS_CORRUPTED},
        {"short.vdw", valid.left(12), IDS_CORRUPTED},
    };
    for (const Case &c : cases) {
        recorder.clear();
        EXPECT_FALSE(doc.OnOpenDocument(put(c.name, c.bytes))) << c.name;
        EXPECT_TRUE(lastMessage(c.message, UiIcon::Warning)) << c.name;
        EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw")) << c.name;
        EXPECT_EQ(QFileInfo(doc.pathName()).fileName(), QStringLiteral("mine.vdw")) << c.name;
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
    ASSERT_EQ(objectCount(0), 1);
    EXPECT_EQ(store().lists[0]->FirstObject()->GetName(), QStringLiteral("mine"));
    EXPECT_TRUE(doc.pathName().isEmpty());
    EXPECT_EQ(doc.title(), LoadString(IDS_UNTITLED));
    EXPECT_EQ(contents(path), bytes);
}

TEST_F(OpenSave, OpenRunsTheSavePromptFirst)
{
    openExisting();
    const QString other = put("other.vdw", writeDrawing());
    drawingState().modified = true;
    recorder.queueAnswer(UiAnswer::Cancel);
    EXPECT_FALSE(doc.OnOpenDocument(other));
    EXPECT_TRUE(lastMessage(IDS_SAVE_CHANGES, UiIcon::Question));
    EXPECT_EQ(doc.title(), QStringLiteral("mine.vdw"));
    EXPECT_TRUE(drawingState().modified);

    recorder.clear();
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
    failing->failSave = true;
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(contents(path), old);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_DRAWING_NOT_SAVED)));
    EXPECT_TRUE(drawingState().modified);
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
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Restore {
        QString path;
        ~Restore()
        {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } restore{dir.path()};
    if (QFileInfo(dir.path()).isWritable())
        GTEST_SKIP() << "this user may write into read-only folders";

    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(contents(path), old);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_DRAWING_NOT_SAVED)));
}

} // namespace
