// File > Import of a drawing of the older architecture program through the command: the Import
// Result dialog with the log when an unsupported record is met, the error message after it, and
// the drawing's objects as one undo step.
#include "ui/ImportCommand.h"
#include "ui/dialogs/ImportDialog.h"

#include "GenerateDrawing.h"
#include "GenerateLegacy.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "interchange/LegacyImport.h"
#include "support/ProcessState.h"
#include "support/SavedBytes.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace LegacyBuild;

TEST(ImportDialog, ShowsTheLogReadOnly)
{
    CImportDialog dialog(QStringLiteral("Fonts-11-\r\n641: Group-1\r\n6cd: MultiView"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("218"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Result"));
    auto *edit = dialog.findChild<QPlainTextEdit *>(QStringLiteral("1125"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Fonts-11-\n641: Group-1\n6cd: MultiView"));
}

TEST(ImportDialog, AppearsForEveryUnsupportedRecordOfAnImport)
{
    ProcessState processState;
    ProcessState::ResetDrawingValues();
    RecordingUi recorder;
    UiScope scope(recorder);
    QTemporaryDir dir;
    CTarnDoc doc(A4PageHooks());
    doc.OnNewDocument();
    const QByteArray before = SavedBytes(doc);

    Drawing d;
    d.top = Group({Line(2, 0, 0, 90, 90), Image(0, 0, 40, 40), Record(19, QByteArray(64, '\0'))});
    const QString path = dir.filePath(QStringLiteral("plan.AIG"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DrawingFile(d));
    }
    // The picture's record shows the log before it is read, the horizon line after it.
    QStringList shown;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("218"))
            return;
        shown.append(dialog->findChild<QPlainTextEdit *>(QStringLiteral("1125"))->toPlainText());
        dialog->findChild<QPushButton *>(QStringLiteral("1"))->click();
    });
    answer.start();
    EXPECT_TRUE(ImportCommand::Run(doc, nullptr, ImportChoice{path}));
    answer.stop();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Image"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("Horizon Line"))) << shown[1].toStdString();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, LegacyImport::ErrorText());

    // The line and the picture's stand-in arrived, as one step.
    EXPECT_EQ(doc.store()->lists[0]->count(), 2);
    ASSERT_TRUE(doc.history().CanUndo());
    doc.history().Undo();
    EXPECT_EQ(SavedBytes(doc), before);
}
