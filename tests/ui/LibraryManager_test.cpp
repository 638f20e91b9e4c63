/*
 * Exercises the library features of the real main frame through its widgets: the modeless palette
 * manager that places symbols by double click or drag, the modal tool manager that fits a symbol
 * into a dragged rectangle, the manage mode that renames, deletes and saves, opening refused and
 * legacy files, adding a selection to a library, the library palette, thumbnails and the drawing
 * preview. LibraryFrame writes a three-symbol library into a temporary folder and swaps the
 * frame's and the manager's file dialogs for lambdas that return its answer and newName fields. A
 * test therefore picks a file or a name by setting a field before it runs the command that asks.
 * Questions and messages go to a RecordingUi, which queues the answers and keeps what was shown.
 */
#include "app/SettingsFixture.h"
#include "GenerateLegacy.h"

#include "core/AppFolders.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/LibraryStore.h"
#include "document/LinkList.h"
#include "interchange/LibrarySheet.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "objects/Ellipse.h"
#include "objects/Group.h"
#include "objects/Rectangle.h"
#include "support/SavedBytes.h"
#include "support/WidgetInput.h"
#include "tools/ToolManager.h"
#include "ui/LibraryCommands.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/FileDialogEx.h"
#include "ui/dialogs/LibraryManageDialog.h"
#include "ui/dialogs/LibraryObjectNameDialog.h"
#include "ui/palettes/FloatingToolBar.h"
#include "ui/widgets/LibraryGrid.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace CommandId;
using platform::PointF;
using platform::RectF;
using Mode = CLibraryManageDialog::Mode;

namespace
{
// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a finished shape from its top-left corner and size by the same add, track and finish
// steps a drawn shape takes. The pen and brush are locals passed by address and live only for this
// call. A failed finish is reported, but the object is still returned.
std::unique_ptr<CDrawObject> Box(float x, float y, float w, float h, bool ellipse = false)
{
    const platform::Pen pen(0xFF000000, 1.0f);
    const platform::Brush brush(0xFFF0E0C0);
    // The conditional operator needs one common type, and two different unique_ptr types have
    // none. Wrapping the ellipse branch as a unique_ptr to the base lets the rectangle branch
    // convert to it.
    std::unique_ptr<CDrawObject> object = ellipse ? std::unique_ptr<CDrawObject>(std::make_unique<CEllipse>(&pen, &brush))
                                                  : std::make_unique<CRectangle>(&pen, &brush);
    object->AddPoint({x, y});
    object->TrackPoint({x + w, y + h});
    EXPECT_TRUE(object->FinishCreate(false));
    return object;
}

// A named group of a w by h rectangle with an ellipse of half the size centred inside it. For
// example, 36 by 24 gives an ellipse from (9, 6) that is 18 by 12, and the group's bounds stay 0,
// 0, 36, 24.
std::unique_ptr<CGroup> Symbol(const QString &name, float w, float h)
{
    CGroup::MemberList members;
    members.push_back(Box(0, 0, w, h));
    members.push_back(Box(w / 4, h / 4, w / 2, h / 2, true));
    auto group = std::make_unique<CGroup>();
    group->SetMembers(members);
    group->SetName(name);
    return group;
}
} // namespace

// The real frame with a library of three symbols in a folder of its own; no file dialog shows.
class LibraryFrame : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // Pixel units at scale 1 make drawing units equal pixels, so the tests can compare bounds
        // with plain numbers.
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        // Drawing values are process-wide. They are reset here and again in TearDown, so one
        // test's drawing settings never reach the next.
        ProcessState::ResetDrawingValues();
        library = dir.filePath(QStringLiteral("Kitchen.vlb"));
        const auto sink = Symbol(QStringLiteral("Sink"), 36, 24);
        const auto range = Symbol(QStringLiteral("Range"), 30, 26);
        const auto fridge = Symbol(QStringLiteral("Fridge"), 36, 30);
        // The symbols are written in this order, and the tests address them by index: 0 is Sink, 1
        // is Range, 2 is Fridge.
        ASSERT_EQ(LibraryStore::Write(library, {sink.get(), range.get(), fridge.get()}), LibraryFile::AppendResult::Ok);
        // Kept to restore the file before each edit case and to tell whether an edit wrote to it.
        libraryBytes = ReadWhole(library);

        frame = std::make_unique<CMainFrame>();
        // Any save the frame itself asks for gets no name, so it is abandoned rather than writing
        // anywhere.
        frame->fileDialogs().saveName = [](QWidget *, const QString &) { return QString(); };
        CLibraryCommands::FileDialogs &d = frame->library().fileDialogs();
        // The create, open and other-library dialogs all answer with the current value of answer.
        // The other-library one also records the folder it was offered, which
        // MissingShippedLibraryAsksInTheLibraryFolder checks.
        d.createName = [this](QWidget *) { return answer; };
        d.libraryName = [this](QWidget *) { return answer; };
        d.otherLibraryName = [this](QWidget *, const QString &folder) {
            askedFolder = folder;
            return answer;
        };
        // The manager's dialog hooks live beyond any one manager, so a copy is kept for TearDown
        // to put back.
        saved = CLibraryManageDialog::fileDialogs();
        CLibraryManageDialog::fileDialogs().openName = [this](QWidget *) { return answer; };
        CLibraryManageDialog::fileDialogs().saveName = [this](QWidget *) { return answer; };
        // An empty newName stands for a cancelled name dialog and returns false. Otherwise the
        // name is written back and accepted.
        CLibraryManageDialog::fileDialogs().askName = [this](QString &name, QWidget *) {
            if (newName.isEmpty())
                return false;
            name = newName;
            return true;
        };
        // The frame is shown and waited for, because clicks, drags and mapping between windows
        // need it on screen.
        ASSERT_TRUE(frame->NewDocument());
        frame->resize(900, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        // The frame and everything it owns go before the hooks and drawing values are restored.
        frame.reset();
        // The restored hooks no longer capture this fixture, so no later test can reach a lambda
        // whose fixture is gone.
        CLibraryManageDialog::fileDialogs() = saved;
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }

    // Sets answer, then runs the other-library command, whose dialog returns that path, and hands
    // back the palette manager the command opened. When no manager opened, it returns null and
    // records a failure; callers assert on the result.
    CLibraryManageDialog *paletteManager(const QString &path)
    {
        answer = path;
        EXPECT_TRUE(frame->OnCommand(LibraryOther));
        CLibraryManageDialog *m = frame->library().paletteManager();
        EXPECT_NE(m, nullptr);
        return m;
    }

    // Walks the layer's linked list from its head in list order. A layer slot with no list gives
    // an empty vector instead of failing.
    std::vector<CDrawObject *> objectsOn(int layer) const
    {
        std::vector<CDrawObject *> found;
        const CLinkList *list = frame->document().store()->lists[layer].get();
        for (const CLLNode *node = list ? list->head() : nullptr; node; node = node->next.get())
            found.push_back(node->object);
        return found;
    }

    // Declared first, so the temporary folder and its files are removed only after every other
    // member is gone.
    QTemporaryDir dir;
    QString library;
    QByteArray libraryBytes;
    QString answer;
    QString newName;
    QString askedFolder;
    CLibraryManageDialog::FileDialogs saved;
    // The recorder is declared before the scope that refers to it, so it is built before the scope
    // and destroyed after it.
    RecordingUi recorder;
    UiScope scope{recorder};
    // Declared last, so it is destroyed first even if TearDown does not run.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(LibraryFrame, ThePaletteOpensTheLibraryAndADoubleClickAddsInOriginalSize)
{
    CLibraryManageDialog *m = paletteManager(library);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mode(), Mode::Palette);
    EXPECT_FALSE(m->isModal());
    ASSERT_EQ(m->objects().size(), 3u);
    EXPECT_EQ(m->selected(), 0);
    // The box is found by its object name. In palette mode it is ticked and cannot be changed,
    // because a palette double click always adds at original size.
    auto *originalSize = m->findChild<QCheckBox *>(QStringLiteral("1156"));
    ASSERT_TRUE(originalSize);
    EXPECT_TRUE(originalSize->isChecked());
    EXPECT_FALSE(originalSize->isEnabled());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));

    // Taken before any placement, so the two undos can be compared with it byte for byte.
    const QByteArray before = SavedBytes(frame->document());
    // Each double click places the next copy 10 pixels further from the sheet's corner.
    for (int i = 0; i < 2; ++i)
        QTest::mouseDClick(m->grid(), Qt::LeftButton, {}, m->grid()->CellCentre(2));
    // Cell 2 is Fridge, so both copies are Fridge groups on the Base layer.
    const std::vector<CDrawObject *> added = objectsOn(0);
    ASSERT_EQ(added.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(added[size_t(i)]->GetName(), QStringLiteral("Fridge"));
        const RectF b = added[size_t(i)]->GetBounds();
        // The first copy sits at (0, 0) and the second at (10, 10).
        EXPECT_NEAR(b.X, 10.0f * float(i), 0.01f);
        EXPECT_NEAR(b.Y, 10.0f * float(i), 0.01f);
        // The width of the library's own Fridge (36) shows that the copy was not scaled.
        EXPECT_NEAR(b.Width, m->objects()[2]->GetBounds().Width, 0.01f);
    }
    // Each is one undo step; undoing both gives back the drawing byte for byte.
    EXPECT_TRUE(frame->OnCommand(Undo));
    EXPECT_TRUE(frame->OnCommand(Undo));
    EXPECT_EQ(SavedBytes(frame->document()), before);
}

TEST_F(LibraryFrame, ToolModeFitsIntoTheDraggedRectangleUnlessOriginalSizeIsTicked)
{
    const struct {
        const char *name;
        bool originalSize;
        RectF expected;
    } cases[] = {
        {"fitted", false, RectF(200, 100, 90, 40)},
        {"original size", true, RectF(200, 100, 36, 24)},
    };
    for (const auto &c : cases) {
        // Cleared so that NewDocument starts afresh for each case without asking about the drawing
        // left by the previous one.
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        bool ran = false;
        // The tool mode's manager is modal: it is driven once it shows.
        QTimer::singleShot(0, [&] {
            // The zero-delay timer fires inside the manager's own event loop, when OpenForTool has
            // made it the active modal widget.
            auto *m = dynamic_cast<CLibraryManageDialog *>(QApplication::activeModalWidget());
            // A failed ASSERT inside the lambda only leaves the lambda. ran then stays false, and
            // the check after OpenForTool reports it.
            ASSERT_TRUE(m) << c.name;
            EXPECT_EQ(m->mode(), Mode::Tool);
            auto *originalSize = m->findChild<QCheckBox *>(QStringLiteral("1156"));
            EXPECT_TRUE(originalSize->isEnabled());
            EXPECT_FALSE(originalSize->isChecked());
            if (c.originalSize)
                clickOn(originalSize);
            QTest::mouseDClick(m->grid(), Qt::LeftButton, {}, m->grid()->CellCentre(0));
            // The control named 2 closes the manager, which ends OpenForTool's modal loop and
            // places the chosen symbol.
            clickControl(*m, "2");
            ran = true;
        });
        // Blocks until the manager closes; the rectangle is what a tool drag would have given.
        frame->library().OpenForTool(library, RectF(200, 100, 90, 40));
        ASSERT_TRUE(ran);
        const std::vector<CDrawObject *> added = objectsOn(0);
        ASSERT_EQ(added.size(), 1u) << c.name;
        const RectF b = added[0]->GetBounds();
        EXPECT_NEAR(b.X, c.expected.X, 0.05f) << c.name;
        EXPECT_NEAR(b.Y, c.expected.Y, 0.05f) << c.name;
        EXPECT_NEAR(b.Width, c.expected.Width, 0.05f) << c.name;
        EXPECT_NEAR(b.Height, c.expected.Height, 0.05f) << c.name;
    }
}

// A press on a thumbnail and a drag into the view: the copy follows the pointer and lands on the
// current layer at the drop point when the button is released there.
TEST_F(LibraryFrame, ADragFromTheManagerPlacesTheObjectAtTheDropPoint)
{
    // Layer 4 gets a list and becomes current, so the check below shows that the drop lands on the
    // current layer and not on the Base.
    frame->document().store()->lists[4] = std::make_unique<CLinkList>();
    frame->document().store()->currentLayer = 4;
    CLibraryManageDialog *m = paletteManager(library);
    ASSERT_TRUE(m);
    // Below and to the right of the frame, so the manager does not cover the view where the drop
    // happens.
    m->move(frame->geometry().bottomRight() + QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    const QByteArray before = SavedBytes(frame->document());

    CLibraryGrid *grid = m->grid();
    QWidget *viewport = frame->view()->viewport();
    const QPoint drop(300, 200);
    // Pressing on a thumbnail alone starts placing, before any move.
    mousePress(grid, grid->CellCentre(1));
    ASSERT_TRUE(frame->view()->gesture().PlacingObject);
    // The held button keeps the events on the grid, so view points are mapped through global
    // coordinates into the grid's own.
    mouseMoveHeld(grid, grid->mapFromGlobal(viewport->mapToGlobal(QPoint(250, 150))));
    mouseMoveHeld(grid, grid->mapFromGlobal(viewport->mapToGlobal(drop)));
    mouseRelease(grid, grid->mapFromGlobal(viewport->mapToGlobal(drop)));

    EXPECT_FALSE(frame->view()->gesture().PlacingObject);
    ASSERT_EQ(objectsOn(4).size(), 1u);
    CDrawObject *placed = objectsOn(4)[0];
    EXPECT_EQ(placed->GetName(), QStringLiteral("Range"));
    EXPECT_EQ(placed->layer(), 4);
    // The expected point comes from the view's own conversion with its current snap, so the check
    // holds whether or not snapping is on.
    const PointF at = frame->view()->ToDrawingPoint(drop, frame->view()->SnapToGrid());
    EXPECT_NEAR(placed->GetBounds().X, at.X, 0.5f);
    EXPECT_NEAR(placed->GetBounds().Y, at.Y, 0.5f);
    // The members carry the drop layer too, not only the group.
    for (const auto &member : static_cast<CGroup *>(placed)->Members())
        EXPECT_EQ(member->layer(), 4);
    // Placing is one undo step; undoing it gives back the drawing saved before the drag.
    EXPECT_TRUE(frame->OnCommand(Undo));
    EXPECT_EQ(SavedBytes(frame->document()), before);

    // Released over the manager itself, even where the manager lies over the drawing (the first
    // click of a double click): nothing is placed.
    for (const QPoint place : {m->pos(), frame->view()->viewport()->mapToGlobal(QPoint(20, 20))}) {
        // The first place leaves the manager where it is. The second puts it over the view at
        // viewport (20, 20).
        m->move(place);
        // The short wait lets the move reach the window system before the press.
        QTest::qWait(20);
        mousePress(grid, grid->CellCentre(0));
        // Cell 0 to cell 1 stays inside the grid, so the release is over the manager.
        mouseMoveHeld(grid, grid->CellCentre(1));
        mouseRelease(grid, grid->CellCentre(1));
        EXPECT_FALSE(frame->view()->gesture().PlacingObject);
        EXPECT_TRUE(objectsOn(4).empty());
    }
}

TEST_F(LibraryFrame, RenameDeleteSaveAndDone)
{
    const struct {
        const char *name;
        std::function<void(CLibraryManageDialog &)> edit;
        std::vector<UiAnswer> answers; // to the questions, in order
        bool fileChanges;
        std::vector<QString> names; // in the file afterwards
    } cases[] = {
        {"delete, then No at Done", [](CLibraryManageDialog &m) { clickControl(m, "1144"); }, {UiAnswer::Yes, UiAnswer::No},
         false, {"Sink", "Range", "Fridge"}},
        {"delete, No to the question", [](CLibraryManageDialog &m) { clickControl(m, "1144"); }, {UiAnswer::No}, false,
         {"Sink", "Range", "Fridge"}},
        {"delete the second, Yes at Done",
         [](CLibraryManageDialog &m) {
             QTest::mouseClick(m.grid(), Qt::LeftButton, {}, m.grid()->CellCentre(1));
             clickControl(m, "1144");
         },
         {UiAnswer::Yes, UiAnswer::Yes}, true, {"Sink", "Fridge"}},
        {"rename and save", [this](CLibraryManageDialog &m) {
             newName = QStringLiteral("Double sink");
             clickControl(m, "1143");
             clickControl(m, "1145");
         },
         {}, true, {"Double sink", "Range", "Fridge"}},
        {"rename cancelled", [this](CLibraryManageDialog &m) {
             newName.clear();
             clickControl(m, "1143");
         },
         {}, false, {"Sink", "Range", "Fridge"}},
    };
    for (const auto &c : cases) {
        {
            // The file is rewritten from the kept bytes, because earlier cases save over it.
            QFile file(library);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(libraryBytes);
        }
        // Each case queues exactly the answers to the questions it expects, in order.
        recorder.clear();
        for (UiAnswer a : c.answers)
            recorder.queueAnswer(a);
        CLibraryManageDialog::Host host;
        // Built directly in manage mode on the library, with a default host.
        CLibraryManageDialog m(Mode::Manage, host, library);
        c.edit(m);
        // The control named 2 is Done; it asks about unsaved changes where there are any and
        // closes the manager.
        clickControl(m, "2");
        EXPECT_FALSE(m.isVisible()) << c.name;
        // A leftover answer means a question that was expected was never asked.
        EXPECT_EQ(recorder.pendingAnswers(), 0) << c.name;
        EXPECT_EQ(ReadWhole(library) != libraryBytes, c.fileChanges) << c.name;
        std::vector<std::unique_ptr<CGroup>> objects;
        int version = 0;
        // Rereading through the store checks the names as saved, not as the manager holds them.
        ASSERT_EQ(LibraryStore::Read(library, objects, version), LibraryFile::ReadStatus::Ok);
        std::vector<QString> names;
        for (const auto &o : objects)
            names.push_back(o->GetName());
        EXPECT_EQ(names, c.names) << c.name;
    }
}

TEST_F(LibraryFrame, OpenRefusalsAndSaveAs)
{
    CLibraryManageDialog::Host host;
    // With no path, the manager starts empty. The original-size box is hidden in this mode, and
    // the four editing and saving buttons stay disabled.
    CLibraryManageDialog m(Mode::Manage, host);
    EXPECT_TRUE(m.objects().empty());
    EXPECT_FALSE(m.findChild<QCheckBox *>(QStringLiteral("1156"))->isVisible());
    for (const char *button : {"1143", "1144", "1145", "1147"})
        EXPECT_FALSE(m.findChild<QAbstractButton *>(QString::fromLatin1(button))->isEnabled()) << button;

    // Not a library: refused with its message, the manager stays empty.
    const QString text = dir.filePath(QStringLiteral("notes.vlb"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no library");
    }
    answer = text;
    // The control named 1012 opens a library through the manager's open dialog, which returns
    // answer.
    clickControl(m, "1012");
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].textId, IDS_NOT_ARCHITECTURE_FILE);
    EXPECT_TRUE(m.objects().empty());

    // An empty library says so and leaves the manager empty.
    const QString empty = dir.filePath(QStringLiteral("Empty.vlb"));
    // A freshly created library has no objects, which gives the empty-library message and not the
    // refusal.
    ASSERT_TRUE(LibraryStore::Create(empty));
    answer = empty;
    clickControl(m, "1012");
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[1].textId, IDS_LIBRARY_EMPTY);

    answer = library;
    clickControl(m, "1012");
    // Opening the real library after two refusals shows that the refusals left the manager usable.
    ASSERT_EQ(m.objects().size(), 3u);
    const QString copy = dir.filePath(QStringLiteral("Copy.vlb"));
    answer = copy;
    // The control named 1147 writes the open library under a new name. The copy is byte-identical,
    // and the manager moves to it.
    clickControl(m, "1147");
    EXPECT_EQ(ReadWhole(copy), libraryBytes);
    EXPECT_EQ(m.path(), copy);
}

// A library of the older program opens through Open as named groups; Save then asks for a new
// .vlb name and the old file stays as it was.
TEST_F(LibraryFrame, OpenReadsALegacyLibraryAndSavesItAsANewLibrary)
{
    namespace L = LegacyBuild;
    // Writes raw bytes into the test folder and returns the path.
    const auto write = [this](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // Four entries. View is not among the objects read, so three remain, with Chair third.
    const QByteArray legacyBytes =
        L::LibraryFile({{"Door", L::Group({L::Line(2, 0, 0, 40, 0), L::Arc(7, 80, 40, 40, 0, 40, 40)})},
                        {"Table", L::Box(4, 0, 0, 60, 40)},
                        {"View", L::Record(16, L::Group({}) + QByteArray(56, '\0'))},
                        {"Chair", L::Box(6, 0, 0, 20, 20)}});
    const QString legacy = write("Furniture.AWL", legacyBytes);
    QStringList shownLogs;
    // Import logs are recorded instead of shown.
    CLibraryManageDialog::fileDialogs().showImportLog = [&](const QString &log, QWidget *) { shownLogs << log; };

    CLibraryManageDialog m(Mode::Manage, {});
    answer = legacy;
    clickControl(m, "1012");
    ASSERT_EQ(m.objects().size(), 3u);
    struct Expected {
        const char *name;
        size_t members;
        int firstMemberType;
    };
    // A first-member type of -1 means it is not checked. Door holds a line and an arc, and only
    // its member count is compared.
    const Expected expected[] = {{"Door", 2, -1}, {"Table", 1, CRectangle(nullptr, nullptr).GetType()},
                                 {"Chair", 1, CEllipse(nullptr, nullptr).GetType()}};
    for (size_t i = 0; i < 3; ++i) {
        const CGroup &group = *m.objects()[i];
        EXPECT_EQ(group.GetName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(group.Members().size(), expected[i].members) << expected[i].name;
        if (expected[i].firstMemberType >= 0)
            EXPECT_EQ(group.Members().front()->GetType(), expected[i].firstMemberType) << expected[i].name;
        EXPECT_TRUE(group.IsComplete());
    }
    // The MultiView entry is reported in the Import Result dialog and by the error message.
    ASSERT_EQ(shownLogs.size(), 1);
    EXPECT_TRUE(shownLogs[0].contains(QLatin1String("MultiView")));
    // The manager keeps no path for a legacy file, so a later Save cannot write over it. The title
    // still names the file that was read.
    EXPECT_TRUE(m.path().isEmpty());
    EXPECT_TRUE(m.windowTitle().endsWith(QLatin1String("Furniture.AWL")));
    for (const char *button : {"1143", "1144", "1145", "1147"})
        EXPECT_TRUE(m.findChild<QAbstractButton *>(QString::fromLatin1(button))->isEnabled()) << button;

    // Save has no path to write over: it asks, and writes a library of this program there.
    const QString saved = dir.filePath(QStringLiteral("Furniture.vlb"));
    answer = saved;
    // With no path, Save asks through the save dialog, which returns answer, and writes a new
    // library there.
    clickControl(m, "1145");
    EXPECT_EQ(m.path(), saved);
    // The legacy file keeps its bytes.
    EXPECT_EQ(ReadWhole(legacy), legacyBytes);
    std::vector<std::unique_ptr<CGroup>> reread;
    int version = 0;
    ASSERT_EQ(LibraryStore::Read(saved, reread, version), LibraryFile::ReadStatus::Ok);
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[2]->GetName(), QStringLiteral("Chair"));

    // A legacy library that cannot be read at all is refused like any other file.
    recorder.clear();
    // This file does not exist. The manager keeps the three objects it already had.
    answer = dir.filePath(QStringLiteral("missing.lwl"));
    clickControl(m, "1012");
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].textId, IDS_NOT_ARCHITECTURE_FILE);
    EXPECT_EQ(m.objects().size(), 3u);
}

TEST_F(LibraryFrame, MissingShippedLibraryAsksInTheLibraryFolder)
{
    // The build tree has no Doors library beside the test program.
    ASSERT_FALSE(QFile::exists(CLibraryCommands::ShippedPath(LibraryDoors)));
    // An empty answer cancels the dialog, so either the command fails or no manager opens.
    answer.clear();
    EXPECT_FALSE(frame->OnCommand(LibraryDoors) && frame->library().paletteManager());
    EXPECT_EQ(askedFolder, LibraryFolder());
    EXPECT_TRUE(recorder.messages().empty());
    // The answer opens that library instead; another command with another library replaces it.
    CLibraryManageDialog *first = paletteManager(library);
    const QString other = dir.filePath(QStringLiteral("Other.vlb"));
    const auto chair = Symbol(QStringLiteral("Chair"), 18, 18);
    ASSERT_EQ(LibraryStore::Write(other, {chair.get()}), LibraryFile::AppendResult::Ok);
    // A QPointer becomes null when its object is deleted. Opening another library through the
    // command deletes the first manager.
    QPointer<CLibraryManageDialog> watched(first);
    CLibraryManageDialog *second = paletteManager(other);
    EXPECT_TRUE(watched.isNull());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->objects().size(), 1u);
}

TEST_F(LibraryFrame, AddObjectToLibrary)
{
    const QString mine = dir.filePath(QStringLiteral("Mine.vlb"));
    answer = mine;
    ASSERT_TRUE(frame->OnCommand(CreateLibrary));
    // Checks the exact size of the empty library file that was created.
    EXPECT_EQ(ReadWhole(mine).size(), 8212);

    // Nothing selected: the question is not even asked.
    answer.clear();
    // With nothing selected, the message comes before any file dialog, so the empty answer is
    // never used.
    EXPECT_FALSE(frame->library().AddToLibrary());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].textId, IDS_SELECT_GROUP);

    // Two shapes go in as a group of copies named after the first; the drawing is untouched.
    CLinkList &list = *frame->document().store()->lists[0];
    std::unique_ptr<CDrawObject> a = Box(10, 10, 40, 20);
    a->SetName(QStringLiteral("Desk"));
    std::unique_ptr<CDrawObject> b = Box(60, 10, 20, 20, true);
    // The list takes raw pointers; releasing them stops the unique_ptrs from deleting the objects
    // a second time.
    CDrawObject *first = a.release();
    CDrawObject *second = b.release();
    list.Append(first);
    list.Append(second);
    for (CDrawObject *o : {first, second}) {
        // Each object is both flagged as selected and added to the selection list, which is the
        // state a user's selection leaves.
        o->Select(true);
        frame->document().selection().SelectionList.push_back(o);
    }
    const QByteArray drawing = SavedBytes(frame->document());
    answer = mine;
    // The library dialog returns answer, so the copies go to Mine.vlb.
    EXPECT_TRUE(frame->OnCommand(AddToLibrary));
    EXPECT_EQ(SavedBytes(frame->document()), drawing);
    std::vector<std::unique_ptr<CGroup>> objects;
    int version = 0;
    ASSERT_EQ(LibraryStore::Read(mine, objects, version), LibraryFile::ReadStatus::Ok);
    ASSERT_EQ(objects.size(), 1u);
    // The group is named after the first selected object; the ellipse had no name.
    EXPECT_EQ(objects[0]->GetName(), QStringLiteral("Desk"));
    EXPECT_EQ(objects[0]->Members().size(), 2u);

    // A file that is no library is refused and left alone.
    const QString text = dir.filePath(QStringLiteral("notes.vlb"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no library");
    }
    answer = text;
    recorder.clear();
    // The refused file is left byte for byte as it was.
    EXPECT_FALSE(frame->library().AddToLibrary());
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].textId, IDS_NOT_ARCHITECTURE_FILE);
    EXPECT_EQ(ReadWhole(text), QByteArray("no library"));
}

TEST_F(LibraryFrame, TheLibraryPaletteInBothSizes)
{
    for (const int size : {1, 2}) {
        // Both palette sizes must give the same commands, each with an icon and a tip.
        settings().PaletteZoom = size;
        CFloatingToolBar *palette = frame->libraryPalette();
        EXPECT_FALSE(palette->isVisible());
        ASSERT_TRUE(frame->OnCommand(LibraryPalette));
        EXPECT_TRUE(palette->isVisible());
        EXPECT_TRUE(frame->IsChecked(LibraryPalette));
        std::vector<int> expected;
        // The library commands form one run of ids, from Doors to Other.
        for (int id = LibraryDoors; id <= LibraryOther; ++id)
            expected.push_back(id);
        EXPECT_EQ(palette->commands(), expected);
        for (int id : expected) {
            QAbstractButton *button = palette->button(id);
            ASSERT_TRUE(button);
            EXPECT_FALSE(button->icon().isNull()) << id;
            EXPECT_FALSE(button->toolTip().isEmpty()) << id;
        }
        // The second toggle hides the palette, so the next size starts hidden, as the first check
        // in the loop expects.
        ASSERT_TRUE(frame->OnCommand(LibraryPalette));
        EXPECT_FALSE(palette->isVisible());
    }
    // The kitchen button runs its command.
    answer = library;
    // With answer set, whatever dialog the third button's command opens returns the test library.
    frame->libraryPalette()->button(LibraryDoors + 2)->click();
    ASSERT_TRUE(frame->library().paletteManager());
    EXPECT_EQ(frame->library().paletteManager()->objects().size(), 3u);
}

TEST_F(LibraryFrame, ThumbnailsAreDrawnAtTheScreensDensity)
{
    CLibraryManageDialog::Host host;
    CLibraryManageDialog m(Mode::Manage, host, library);
    for (const qreal ratio : {1.0, 2.0}) {
        const std::vector<const CGroup *> list{m.objects()[0].get()};
        const QImage image = LibrarySheet::Thumbnails(list, ratio);
        // Both sides scale with the ratio. At 2.0 the width is 9 × 61 × 2 = 1098 and the height 79
        // × 2 = 158.
        EXPECT_EQ(image.width(), qRound(9 * 61 * ratio));
        EXPECT_EQ(image.height(), qRound(79 * ratio));
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        // The white square, then the object's black outline inside it, the sharp edge one device
        // pixel wide at either density.
        EXPECT_EQ(image.pixel(int(2 * ratio), int(28 * ratio)), 0xFFFFFFFFu);
        // Counts dark pixels along one row through the object. At least two show the outline
        // crossed on both sides at either density.
        int dark = 0;
        for (int x = 0; x < int(56 * ratio); ++x)
            dark += qGray(image.pixel(x, int(28 * ratio))) < 96 ? 1 : 0;
        EXPECT_GE(dark, 2) << ratio;
    }
}

TEST_F(LibraryFrame, PreviewShowsADrawingWithoutTouchingTheOpenOne)
{
    const QString plan = dir.filePath(QStringLiteral("plan.vdw"));
    // One large box gives the saved plan something to preview.
    frame->document().store()->lists[0]->Append(Box(20, 20, 400, 300).release());
    ASSERT_TRUE(frame->document().OnSaveDocument(plan));
    ASSERT_TRUE(frame->NewDocument());
    const QByteArray open = SavedBytes(frame->document());
    CFileDialogEx dialog(frame.get());
    // Previewing a drawing file fills a 300 by 300 pixmap and leaves the open document's bytes as
    // they were.
    dialog.ShowPreview(plan);
    ASSERT_FALSE(dialog.previewLabel()->pixmap().isNull());
    EXPECT_EQ(dialog.previewLabel()->pixmap().size(), QSize(300, 300));
    EXPECT_EQ(SavedBytes(frame->document()), open);
    // A library file is no drawing, so the preview is cleared.
    dialog.ShowPreview(library);
    EXPECT_TRUE(dialog.previewLabel()->pixmap().isNull());

    // The preview command opens the file its dialog names, and it becomes the frame's document.
    frame->library().fileDialogs().previewName = [&](QWidget *) { return plan; };
    ASSERT_TRUE(frame->OnCommand(LibraryPreview));
    EXPECT_EQ(frame->document().pathName(), QFileInfo(plan).absoluteFilePath());
    EXPECT_EQ(objectsOn(0).size(), 1u);
}
