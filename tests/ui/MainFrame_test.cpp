/*
 * Checks the editor's main frame and its command table through the frame's command entry point,
 * menus, bars, keys and status panes: enabled states, the New, Open, Save, Export and Import
 * flows, start-up, how an opened drawing is drawn, and how the main bar shrinks. FrameFixture
 * builds a fresh frame for each test with pixel units at scale 1 and points the cache folder at a
 * temporary directory. It replaces the frame's file dialogs with lambdas that return its answer
 * fields and record each suggested name, so a test picks a file by setting a field before it runs
 * a command. Questions and messages go to a RecordingUi, whose queued answers steer the prompts
 * and whose records the tests check.
 */
#include "GenerateDxf.h"
#include "app/SettingsFixture.h"

#include "app/EditorServices.h"
#include "app/TarnApp.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/LayerCommands.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "objects/Rectangle.h"
#include "ui/CommandTable.h"
#include "ui/FileDialogLayout.h"
#include "ui/MainBar.h"
#include "ui/MainFrame.h"
#include "ui/MainMenus.h"
#include "ui/dialogs/ScaleDialog.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <set>

namespace
{
using namespace CommandId;
// The fill of every addBox box; the rendering and export checks look for this exact colour.
constexpr QRgb BoxColor = 0xFF2080C0;

class FrameFixture : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // The DXF import's log goes into the test's folder, not the user's cache.
        cacheBefore = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", path("cache").toLocal8Bit());
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        settings().FlickerFree = false;
        resetDrawing();
        frame = std::make_unique<CMainFrame>();
        // Each dialog returns the current value of its answer field, and an empty value acts as a
        // cancelled dialog.
        frame->fileDialogs().openName = [this](QWidget *) { return openAnswer; };
        frame->fileDialogs().importName = [this](QWidget *) { return ImportChoice{importAnswer}; };
        // Suggested names are recorded for the Save As and Export checks of the default name.
        frame->fileDialogs().saveName = [this](QWidget *, const QString &suggested) {
            suggestions << suggested;
            return saveAnswer;
        };
        frame->fileDialogs().exportName = [this](QWidget *, const QString &suggested) {
            suggestions << suggested;
            // The chosen filter is returned with the name, so a test can pick the vector PDF
            // filter for a .pdf name.
            return CMainFrame::FileDialogs::Export{exportAnswer, exportFilter};
        };
        ASSERT_TRUE(frame->NewDocument());
    }
    void TearDown() override
    {
        // The frame is destroyed before the process-wide drawing values are reset, so it cannot
        // write into them afterwards.
        frame.reset();
        resetDrawing();
        if (cacheBefore.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", cacheBefore);
        SettingsFixture::TearDown();
    }
    static void resetDrawing() { ProcessState::ResetDrawingValues(); }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A box from drawing point a to b on the Base layer; the drawing is then modified.
    void addBox(platform::PointF a, platform::PointF b)
    {
        // No pen, only the fill, so the box's pixels are all BoxColor.
        const platform::Brush fill(BoxColor);
        auto box = std::make_unique<CRectangle>(nullptr, &fill);
        box->AddPoint(a);
        box->TrackPoint(b);
        ASSERT_TRUE(box->FinishCreate(true));
        box->SetLayer(0);
        frame->document().store()->lists[0]->Append(box.release());
        // Marked as changed, so that New and Exit ask about saving.
        drawingState().modified = true;
    }
    // Whether the string-table text was shown, alone or leading a message with details.
    bool told(int textId) const
    {
        // Matching on the start also catches a message that adds details after the string-table
        // text.
        for (const RecordedMessage &m : recorder.messages())
            if (m.textId == textId || m.text.startsWith(LoadString(textId)))
                return true;
        return false;
    }
    // Counts only the Base layer, which is where addBox puts its boxes.
    int objectCount() const { return frame->document().store()->lists[0]->count(); }

    // Renders the viewport into an image of its own size, so pixel positions are viewport
    // positions.
    QImage grabView()
    {
        QWidget *port = frame->view()->viewport();
        QImage image(port->size(), QImage::Format_ARGB32);
        port->render(&image);
        return image;
    }

    // Declared before the scope that refers to it, so it outlives the scope.
    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QString openAnswer;
    QString importAnswer;
    QByteArray cacheBefore;
    QString saveAnswer;
    QString exportAnswer;
    QString exportFilter;
    QStringList suggestions;
};

// The keys a menu item shows after its tab, as the accelerator table writes them ("Num" is the
// numeric keypad).
QKeyCombination shownKeys(const QString &shortcut)
{
    // For example, "Ctrl+Num +" loses "Num " to become "Ctrl++", which parses as Ctrl with the
    // plus key; the keypad modifier is then added back.
    QString text = shortcut;
    Qt::KeyboardModifiers keypad = Qt::NoModifier;
    if (text.contains(QStringLiteral("Num "))) {
        text.remove(QStringLiteral("Num "));
        keypad = Qt::KeypadModifier;
    }
    text.replace(QStringLiteral("Del"), QStringLiteral("Delete"));
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Anything other than a single chord gives a default combination. Its key is Key_unknown,
    // which the caller asserts against.
    if (sequence.count() != 1)
        return QKeyCombination();
    const QKeyCombination keys = sequence[0];
    return QKeyCombination(keys.keyboardModifiers() | keypad, keys.key());
}

TEST(CommandTable, AcceleratorsAgreeWithTheMenus)
{
    // No key combination may be bound to two commands.
    std::set<int> keys;
    for (const CCommandTable::Accelerator &a : CCommandTable::accelerators())
        EXPECT_TRUE(keys.insert(a.keys.toCombined()).second)
            << "bound twice: " << QKeySequence(a.keys).toString().toStdString();

    std::set<std::pair<int, int>> table;
    for (const CCommandTable::Accelerator &a : CCommandTable::accelerators())
        table.insert({a.keys.toCombined(), a.command});
    int shown = 0;
    // Every shortcut a menu item shows must be bound to that same command in the accelerator
    // table.
    for (const int command : MainMenus::MenuCommands()) {
        const CommandRecord *record = CCommandTable::find(command);
        ASSERT_NE(record, nullptr) << command;
        if (record->shortcut.isEmpty())
            continue;
        ++shown;
        const QKeyCombination k = shownKeys(record->shortcut);
        ASSERT_NE(k.key(), Qt::Key_unknown) << record->shortcut.toStdString();
        EXPECT_EQ(table.count({k.toCombined(), command}), 1u)
            << "the menu shows " << record->shortcut.toStdString() << " for " << command;
    }
    // At least one shortcut must have been checked, so the loop cannot pass by checking nothing.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(shownKeys(QStringLiteral("Ctrl+Num +")),
              QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))
        << "the helper reads the keypad";
}

TEST(CommandTable, EachCommandIsDeclaredOnceAndEveryMenuItemHasAPrompt)
{
    std::set<int> ids;
    // Command ids in the table must be unique.
    for (const CommandRecord &r : CCommandTable::all())
        EXPECT_TRUE(ids.insert(r.id).second) << "declared twice: " << r.id;
    for (const int command : MainMenus::MenuCommands()) {
        const CommandRecord *record = CCommandTable::find(command);
        ASSERT_NE(record, nullptr) << command;
        EXPECT_FALSE(record->statusText().isEmpty()) << command;
        EXPECT_FALSE(record->statusText().contains(QLatin1Char('\n'))) << command;
        // The recent-file items are exempt from the text check; their text is set from the file
        // list at run time.
        if (command < RecentFirst || command >= RecentFirst + RecentCount)
            EXPECT_FALSE(record->text.isEmpty()) << command;
    }
    // A palette tip: the status text before the line break, the tool tip after it.
    const CommandRecord *palette = CCommandTable::find(ColorPalette);
    EXPECT_EQ(palette->toolTip(), QStringLiteral("Color Palette"));
    EXPECT_FALSE(palette->statusText().contains(QStringLiteral("Color Palette")));
    EXPECT_EQ(CCommandTable::find(CtrlAssist)->text, QStringLiteral("Ctrl")) << "not \"Contrl\"";
}

TEST_F(FrameFixture, EveryMenuCommandHasOneItemAndUnbuiltSubsystemsAreDisabled)
{
    // A command may appear only once across all the menus, and each must have an action.
    std::set<int> seen;
    for (const int command : MainMenus::MenuCommands()) {
        EXPECT_TRUE(seen.insert(command).second) << "twice in the menus: " << command;
        EXPECT_NE(frame->action(command), nullptr) << command;
    }
    struct Case {
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {FileNew, true},
        {FileOpen, true},
        {FileSave, true},
        {FileSaveAs, true},
        {AppExit, true},
        {CommandId::Zoom, true},
        {CommandId::ShowRulers, true},
        {CommandId::LayerBase, true},
        {CommandId::Layer9, true},
        {CommandId::LayerDisplayOrder, true},
        {Preferences, true},
        {Undo, false},
        {Redo, false},
        {FlushUndo, false},
        {RecentFirst, false},
        {FilePrint, true},
        {PageSetup, true},
        {57635, false},
        {FileExport, true},
        {FileImport, true},
        {ColorPalette, true},
        {ToolPalette, true},
        {LinesPalette, true},
        {32826, true},
        {32784, false},
        {40001, true},
        {LibraryPalette, true},
        {ObjectProperties, false},
    };
    // Enabled states are recomputed here before they are read.
    frame->UpdateCommandUi();
    for (const Case &c : cases) {
        EXPECT_EQ(frame->IsEnabled(c.command), c.enabled) << c.command;
        // Some commands have no action; the action check runs only where one exists.
        if (QAction *action = frame->action(c.command))
            EXPECT_EQ(action->isEnabled(), c.enabled) << c.command;
    }
    // A disabled command must return false and leave the zoom untouched.
    const float zoom = viewState().ZoomFactor;
    EXPECT_FALSE(frame->OnCommand(57635)) << "a disabled command does nothing";
    EXPECT_FLOAT_EQ(viewState().ZoomFactor, zoom);
}

TEST_F(FrameFixture, UndoItemsFollowTheHistories)
{
    struct Step {
        const char *label;
        std::function<void()> act;
        bool undo, redo, flush;
    };
    const Step steps[] = {
        {"an edit", [&] { frame->document().EditStart(true); }, true, false, true},
        {"undone", [&] { frame->OnCommand(Undo); }, false, true, true},
        {"redone", [&] { frame->OnCommand(Redo); }, true, false, true},
        {"flushed", [&] { frame->OnCommand(FlushUndo); }, false, false, false},
    };
    // Each step runs before the menus are recomputed, so the states follow from all the steps so
    // far.
    for (const Step &s : steps) {
        s.act();
        frame->UpdateCommandUi();
        EXPECT_EQ(frame->action(Undo)->isEnabled(), s.undo) << s.label;
        EXPECT_EQ(frame->action(Redo)->isEnabled(), s.redo) << s.label;
        EXPECT_EQ(frame->action(FlushUndo)->isEnabled(), s.flush) << s.label;
    }
}

TEST_F(FrameFixture, NewAsksToSaveAChangedDrawing)
{
    struct Case {
        const char *label;
        UiAnswer answer;
        QString saveAs; // the name given when asked for one
        bool renewed;
        bool written;
    };
    const Case cases[] = {
        {"cancel keeps the drawing", UiAnswer::Cancel, {}, false, false},
        {"no drops it", UiAnswer::No, {}, true, false},
        {"yes saves it first", UiAnswer::Yes, QStringLiteral("kept.vdw"), true, true},
        {"yes but no name keeps it", UiAnswer::Yes, {}, false, false},
    };
    for (const Case &c : cases) {
        // Cleared so that this NewDocument does not ask about the previous case's box.
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        addBox({10, 10}, {50, 50});
        recorder.clear();
        recorder.queueAnswer(c.answer);
        // An empty answer makes the save dialog act as cancelled.
        saveAnswer = c.saveAs.isEmpty() ? QString() : path(qPrintable(c.saveAs));
        const bool renewed = frame->OnCommand(FileNew);
        EXPECT_EQ(renewed, c.renewed) << c.label;
        // Every case asks first, because addBox marked the drawing as changed.
        EXPECT_TRUE(recorder.shown(IDS_SAVE_CHANGES)) << c.label;
        EXPECT_EQ(objectCount(), c.renewed ? 0 : 1) << c.label;
        EXPECT_EQ(!saveAnswer.isEmpty() && QFile::exists(saveAnswer), c.written) << c.label;
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - Vellumet")) << c.label;
        // The written file is removed so the next case starts without it.
        if (!saveAnswer.isEmpty())
            QFile::remove(saveAnswer);
    }
    drawingState().modified = false;
    recorder.clear();
    EXPECT_TRUE(frame->OnCommand(FileNew));
    EXPECT_TRUE(recorder.messages().empty()) << "an unchanged drawing is not asked about";
}

TEST_F(FrameFixture, SaveAsOpenAndTheRecentFiles)
{
    addBox({0, 0}, {10, 10});
    // Given without an extension; the frame adds .vdw.
    saveAnswer = path("plan");
    ASSERT_TRUE(frame->OnCommand(FileSaveAs));
    EXPECT_EQ(suggestions.value(0), QStringLiteral("Untitled.vdw"));
    const QString saved = path("plan.vdw");
    EXPECT_TRUE(QFile::exists(saved)) << "the drawing extension is added";
    EXPECT_FALSE(drawingState().modified);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("plan.vdw - Vellumet"));

    // Save goes to the same file without asking.
    suggestions.clear();
    addBox({20, 20}, {30, 30});
    // The drawing now has a file, so Save writes it without suggesting a name.
    ASSERT_TRUE(frame->OnCommand(FileSave));
    EXPECT_TRUE(suggestions.isEmpty());

    ASSERT_TRUE(frame->OnCommand(FileNew));
    EXPECT_EQ(objectCount(), 0);
    openAnswer = saved;
    ASSERT_TRUE(frame->OnCommand(FileOpen));
    EXPECT_EQ(objectCount(), 2);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("plan.vdw - Vellumet"));
    ASSERT_FALSE(frame->recentFiles().files().isEmpty());
    // The opened file heads the recent list under its absolute path.
    EXPECT_EQ(frame->recentFiles().files().front(), QFileInfo(saved).absoluteFilePath());
    frame->UpdateCommandUi();
    QAction *first = frame->action(RecentFirst);
    EXPECT_TRUE(first->isEnabled());
    // The item's text starts with the number 1 as its mnemonic and ends with the file name.
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("&1 "))) << first->text().toStdString();
    EXPECT_TRUE(first->text().endsWith(QStringLiteral("plan.vdw")));

    // A recent file that has gone leaves the list; the drawing stays.
    recorder.clear();
    // The file is removed so that opening it from the recent list fails.
    ASSERT_TRUE(QFile::remove(saved));
    frame->OnCommand(RecentFirst);
    EXPECT_TRUE(told(IDS_FILE_NOT_OPENED));
    EXPECT_TRUE(frame->recentFiles().files().isEmpty());
    EXPECT_EQ(objectCount(), 2);
}

// Export writes the format of the chosen name; a name of no format is refused with the list of
// the supported ones, and a write that fails says so. Neither leaves a file, nor changes the drawing.
TEST_F(FrameFixture, ExportWritesTheChosenFormatOrSaysWhyNot)
{
    addBox({10, 10}, {50, 40});
    // Cleared so the checks can show that export never marks the drawing as changed.
    drawingState().modified = false;
    struct Case {
        const char *name;
        bool written;
        int message; // 0: none
    } cases[] = {
        {"plan.png", true, 0},
        {"plan.emf", true, 0},
        {"plan.xyz", false, IDS_EXPORT_UNKNOWN_FORMAT},
        {"plan", false, IDS_EXPORT_UNKNOWN_FORMAT},
        {"missing/plan.svg", false, IDS_PICTURE_NOT_WRITTEN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        suggestions.clear();
        // Each case starts with empty records, so the message count belongs to this case alone.
        exportAnswer = path(c.name);
        EXPECT_EQ(frame->OnCommand(FileExport), c.written);
        EXPECT_EQ(QFile::exists(exportAnswer), c.written);
        // Exactly one message when one is expected, none otherwise.
        EXPECT_EQ(recorder.messages().size(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_TRUE(told(c.message));
        if (c.message == IDS_EXPORT_UNKNOWN_FORMAT)
            EXPECT_TRUE(
                recorder.messages().front().text.contains(QStringLiteral("png, tif, tiff, gif, emf, wmf, pdf")));
        // An unnamed drawing suggests Untitled.bmp, whatever name is then chosen.
        EXPECT_EQ(suggestions.value(0), QStringLiteral("Untitled.bmp"));
        EXPECT_FALSE(drawingState().modified);
    }
    const QImage picture(path("plan.png"));
    // The picture has the drawing's size, one pixel per unit at pixel units and scale 1.
    EXPECT_EQ(picture.size(), QSize(drawingState().drawingWidth, drawingState().drawingHeight));
    // A drawing with a file suggests its own name beside it.
    saveAnswer = path("house.vdw");
    // Saving gives the drawing a file, so the export suggestion moves beside it.
    ASSERT_TRUE(frame->OnCommand(FileSaveAs));
    suggestions.clear();
    exportAnswer.clear();
    EXPECT_FALSE(frame->OnCommand(FileExport)) << "cancelled";
    EXPECT_EQ(suggestions.value(0), path("house.bmp"));
    // Pixel (30, 25) lies inside the box from (10, 10) to (50, 40), so it has the fill colour.
    EXPECT_EQ(picture.pixel(30, 25), BoxColor);
    // The pages of the vector PDF are a choice of the filter, not of the name; until their writer
    // comes, the filter's name gives the picture PDF.
    recorder.clear();
    exportAnswer = path("plan.pdf");
    // The filter picks the vector PDF while the name stays .pdf; the file must still be written.
    exportFilter = QStringLiteral("PDF (vector, pages) (*.pdf)");
    EXPECT_TRUE(frame->OnCommand(FileExport));
    EXPECT_TRUE(QFile::exists(exportAnswer));
}

TEST_F(FrameFixture, OpeningAFileThatCannotBeReadChangesNothing)
{
    addBox({0, 0}, {10, 10});
    // Cleared so that Open does not first ask about saving the box.
    drawingState().modified = false;
    const QString junk = path("junk.vdw");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a drawing");
    }
    struct Case {
        const char *label;
        QString file;
        int message;
    };
    const Case cases[] = {
        {"missing", path("missing.vdw"), IDS_FILE_NOT_OPENED},
        {"not a drawing", junk, IDS_CORRUPTED},
    };
    // The view stays where the user left it.
    frame->resize(500, 400);
    frame->show();
    // Two zoom steps from 1 give 4, which the loop checks is kept.
    frame->OnCommand(CommandId::Zoom);
    frame->OnCommand(CommandId::Zoom);
    QScrollBar *across = frame->view()->horizontalScrollBar();
    // The scroll position is checked after each failed open, to show that it is untouched.
    across->setValue(40);
    ASSERT_EQ(across->value(), 40);
    for (const Case &c : cases) {
        recorder.clear();
        openAnswer = c.file;
        EXPECT_FALSE(frame->OnCommand(FileOpen)) << c.label;
        EXPECT_TRUE(told(c.message)) << c.label;
        EXPECT_EQ(objectCount(), 1) << c.label;
        // A file that failed to open never enters the recent list.
        EXPECT_TRUE(frame->recentFiles().files().isEmpty()) << c.label;
        EXPECT_EQ(across->value(), 40) << c.label;
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, 4.0f) << c.label;
    }
    // An empty answer is a cancelled dialog, and Open then returns false.
    openAnswer.clear();
    EXPECT_FALSE(frame->OnCommand(FileOpen)) << "a cancelled dialog";
}

TEST_F(FrameFixture, ImportReadsDxfFilesAndPicturesAndRefusesTheRest)
{
    const auto writeFile = [this](const char *name, const QByteArray &bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    };
    // A real 20 by 10 red PNG, so the picture case has something to load.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path("photo.png")));
    // A minimal DXF with one LINE entity on a layer called WALLS.
    const QByteArray plan = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n100\n21\n50\n"
                            "0\nENDSEC\n0\nEOF\n";
    struct Case {
        const char *label;
        QString file;
        bool changed;
        int message; // shown, 0 for none
        int slot;    // where the new object went
    };
    const Case cases[] = {
        {"dxf", writeFile("plan.DXF", plan), true, 0, 1},
        {"picture", path("photo.png"), true, 0, 0},
        {"broken picture", writeFile("broken.png", "not a picture"), false, IDS_INVALID_IMAGE, -1},
        {"metafile", writeFile("drawing.wmf", "x"), false, IDS_IMPORT_NOT_ARCHITECTURE_FILE, -1},
        {"older drawing", writeFile("house.aig", "x"), false, IDS_IMPORT_NOT_ARCHITECTURE_FILE, -1},
        {"four-letter extension", path("photo.jpeg"), false, IDS_IMPORT_NOT_ARCHITECTURE_FILE, -1},
        {"cancelled", QString(), false, 0, -1},
    };
    for (const Case &c : cases) {
        // Each case starts from a new drawing, so undo availability and layer use belong to that
        // case.
        frame->NewDocument();
        recorder.clear();
        importAnswer = c.file;
        EXPECT_EQ(frame->OnCommand(FileImport), c.changed) << c.label;
        // An import that changed the drawing is one undo step, and a refused one leaves no step.
        EXPECT_EQ(frame->document().history().CanUndo(), c.changed) << c.label;
        if (c.message)
            EXPECT_TRUE(told(c.message)) << c.label;
        else
            EXPECT_TRUE(recorder.messages().empty()) << c.label;
        const CLayers &store = *frame->document().store();
        if (c.slot >= 0)
            EXPECT_EQ(store.lists[c.slot]->count(), 1) << c.label;
        if (c.changed) {
            EXPECT_TRUE(frame->OnCommand(Undo));
            EXPECT_EQ(frame->document().store()->lists[0]->count(), 0) << c.label;
            // The same undo also frees layer slot 1.
            EXPECT_FALSE(frame->document().store()->InUse(1)) << c.label;
        }
    }
}

TEST_F(FrameFixture, CancellingTheImportProgressAddsNothing)
{
    const QString file = path("large.dxf");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A file large enough for the import to show its progress dialog.
        out.write(GenerateDxf(20000));
    }
    importAnswer = file;
    // Cancel is pressed as soon as the import first lets events through.
    bool pressed = false;
    // The zero-delay timer runs the first time the import lets events through. If the dialog is
    // not there yet, nothing is pressed and the check below fails.
    QTimer::singleShot(0, frame.get(), [&] {
        if (auto *progress = frame->findChild<QProgressDialog *>(QStringLiteral("ImportProgress"))) {
            progress->cancel();
            pressed = true;
        }
    });
    EXPECT_FALSE(frame->OnCommand(FileImport));
    EXPECT_TRUE(pressed);
    // Cancelling leaves no undo step, no layer in use and no message.
    EXPECT_FALSE(frame->document().history().CanUndo());
    EXPECT_FALSE(frame->document().store()->InUse(1));
    EXPECT_TRUE(recorder.messages().empty());
    // The progress dialog is gone once the import returns.
    EXPECT_EQ(frame->findChild<QProgressDialog *>(QStringLiteral("ImportProgress")), nullptr);
}

TEST_F(FrameFixture, ExitAsksForAChangedDrawing)
{
    frame->show();
    addBox({0, 0}, {10, 10});
    // Cancel keeps the window. The No that follows closes it without saving.
    recorder.queueAnswer(UiAnswer::Cancel);
    frame->OnCommand(AppExit);
    EXPECT_TRUE(recorder.shown(IDS_SAVE_CHANGES));
    EXPECT_TRUE(frame->isVisible()) << "cancel keeps the window";
    recorder.queueAnswer(UiAnswer::No);
    frame->OnCommand(AppExit);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameFixture, TheStartUpOpensTheNamedDrawingInTheFrame)
{
    addBox({0, 0}, {10, 10});
    saveAnswer = path("start.vdw");
    ASSERT_TRUE(frame->OnCommand(FileSaveAs));
    ASSERT_TRUE(frame->OnCommand(FileNew));

    // A palette size of 2 is answered here, so start-up asks no question.
    StartupServices services = EditorServices();
    services.askPaletteSize = [] { return std::optional<int>(2); };
    // The app is started with the saved file as its argument.
    CTarnApp app(services, {saveAnswer});
    ASSERT_TRUE(app.InitInstance());
    auto *started = dynamic_cast<CMainFrame *>(app.mainWindow());
    ASSERT_NE(started, nullptr) << "the editor's own frame, not a bare window";
    EXPECT_EQ(started->windowTitle(), QStringLiteral("start.vdw - Vellumet"));
    EXPECT_EQ(started->document().store()->lists[0]->count(), 1);
    // The frame and the app share one recent-file list object.
    EXPECT_EQ(&started->recentFiles(), &app.recentFiles()) << "one recent-file list";
    ASSERT_FALSE(app.recentFiles().files().isEmpty());
    EXPECT_EQ(QFileInfo(app.recentFiles().files().front()).fileName(), QStringLiteral("start.vdw"));
    EXPECT_TRUE(started->isMaximized());
}

TEST_F(FrameFixture, LayerButtonsShowTheDisplayedLayers)
{
    CLayers &layers = *frame->document().store();
    // Slots 3 and 5 are given lists, so showing those layers asks for no name.
    for (const int slot : {3, 5})
        layers.lists[slot] = std::make_unique<CLinkList>();
    CMainBar *bar = frame->currentBar();
    ASSERT_EQ(bar, frame->largeBar());
    struct Step {
        int pressed;
        std::set<int> checked;
        QString label;
    };
    const Step steps[] = {
        {0, {CommandId::LayerBase}, QStringLiteral("Base")},
        {CommandId::Layer1 + 2, {CommandId::Layer1 + 2}, QStringLiteral("Layer 3")},
        {CommandId::Layer1 + 4, {CommandId::Layer1 + 2, CommandId::Layer1 + 4}, QStringLiteral("Layer 5")},
        {CommandId::LayerBase, {CommandId::LayerBase}, QStringLiteral("Base")},
    };
    for (const Step &s : steps) {
        if (s.pressed)
            bar->button(s.pressed)->click();
        // Starting one below Layer1 lets the loop check the Base button too. This relies on Layer1
        // to Layer9 being consecutive ids.
        for (int command = CommandId::Layer1 - 1; command <= CommandId::Layer9; ++command) {
            const int id = command < CommandId::Layer1 ? CommandId::LayerBase : command;
            const bool expected = s.checked.count(id) == 1;
            EXPECT_EQ(bar->button(id)->isChecked(), expected) << s.pressed << " button " << id;
            EXPECT_EQ(frame->action(id)->isChecked(), expected) << s.pressed << " item " << id;
        }
        EXPECT_EQ(bar->layerLabel(), s.label) << s.pressed;
    }
}

TEST_F(FrameFixture, BarsAndPanes)
{
    EXPECT_TRUE(frame->largeBar()->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->smallBar()->isVisibleTo(frame.get()));
    EXPECT_NE(frame->largeBar()->button(ShiftKey), nullptr) << "key assist on the large bar only";
    EXPECT_EQ(frame->smallBar()->button(ShiftKey), nullptr);
    for (const int palette : {ToolPalette, ColorPalette, PatternPalette, LinesPalette, LibraryPalette})
        EXPECT_TRUE(frame->largeBar()->button(palette)->isEnabled()) << palette;

    // From size 2 to size 1 swaps the large bar for the small one. Asking for the size already in
    // use changes nothing.
    frame->OnPaletteSizeChange(2, 1);
    EXPECT_FALSE(frame->largeBar()->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->smallBar()->isVisibleTo(frame.get()));
    frame->OnPaletteSizeChange(1, 1);
    EXPECT_TRUE(frame->smallBar()->isVisibleTo(frame.get())) << "no change, nothing happens";

    // The disabled backdrop covers the whole bar at any size.
    frame->OnPaletteSizeChange(1, 2);
    frame->resize(1300, 700);
    frame->show();
    const QFrame *backdrop = frame->largeBar()->findChild<QFrame *>(QStringLiteral("Backdrop"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->isEnabled());
    // The backdrop fills its parent exactly after the resize.
    EXPECT_EQ(backdrop->geometry(), backdrop->parentWidget()->rect());

    EXPECT_EQ(frame->statusPaneTexts(), (QStringList{QStringLiteral("Ready"), QStringLiteral("CAP"),
                                                     QStringLiteral("NUM"), QStringLiteral("SCRL")}));
}

TEST_F(FrameFixture, KeysReachTheViewThroughTheAcceleratorTable)
{
    frame->show();
    // The window is made active so key clicks go through the accelerator table.
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    struct Case {
        const char *label;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        float zoomAfter;
    };
    const Case cases[] = {
        {"keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 2},
        {"main-keyboard plus", Qt::Key_Plus, Qt::ControlModifier, 4},
        {"keypad minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 2},
        {"main-keyboard minus", Qt::Key_Minus, Qt::ControlModifier, 1},
        {"equals, the plus key without Shift", Qt::Key_Equal, Qt::ControlModifier, 2},
        {"restore", Qt::Key_E, Qt::ControlModifier, 1},
        {"keypad plus with nothing focused", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 2},
    };
    for (const Case &c : cases) {
        // The last case sends its key to the frame itself, with no view focused.
        QWidget *target = QString::fromLatin1(c.label).contains(QStringLiteral("nothing focused"))
                              ? static_cast<QWidget *>(frame.get())
                              : frame->view();
        QTest::keyClick(target, c.key, c.mods);
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, c.zoomAfter) << c.label;
    }
    const bool grid = settings().ShowGrid;
    // Ctrl with keypad multiply toggles the grid setting.
    QTest::keyClick(frame->view(), Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_NE(settings().ShowGrid, grid) << "keypad multiply shows the grid";
    QTest::keyClick(frame->view(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_NE(viewState().ZoomFactor, 1.0f) << "whole drawing";
}

TEST_F(FrameFixture, AnOpenedDrawingIsShownZoomedScrolledAndWithItsAids)
{
    addBox({0, 0}, {10, 10});
    // Two pages down, so there is a page break to see.
    drawingState().drawingHeight = 2 * drawingState().pageHeight;
    drawingState().pagesDown = 2;
    saveAnswer = path("box.vdw");
    ASSERT_TRUE(frame->OnCommand(FileSaveAs));
    ASSERT_TRUE(frame->OnCommand(FileNew));
    openAnswer = saveAnswer;
    ASSERT_TRUE(frame->OnCommand(FileOpen));
    frame->resize(900, 700);
    frame->show();

    frame->action(CommandId::ShowRulers)->trigger();
    EXPECT_TRUE(frame->action(CommandId::ShowRulers)->isChecked());
    // With rulers shown, drawing 0 is at viewport pixel 18, so the ten-unit box covers pixels 18
    // to 27.
    QImage shown = grabView();
    EXPECT_EQ(shown.pixel(18, 18), BoxColor);
    EXPECT_EQ(shown.pixel(27, 27), BoxColor);
    EXPECT_EQ(shown.pixel(29, 29), 0xFFFFFFFFu);

    frame->OnCommand(CommandId::Zoom);
    shown = grabView();
    EXPECT_EQ(shown.pixel(37, 37), BoxColor) << "ten units are twenty pixels at zoom 2";
    EXPECT_EQ(shown.pixel(39, 39), 0xFFFFFFFFu);

    frame->view()->horizontalScrollBar()->setValue(10);
    shown = grabView();
    // Across, the box now covers 18 + 20 - 10 = 28 columns, ending at 27. Down, it still covers 18
    // to 37.
    EXPECT_EQ(shown.pixel(27, 30), BoxColor);
    EXPECT_EQ(shown.pixel(29, 30), 0xFFFFFFFFu) << "scrolled ten pixels left";

    frame->action(CommandId::ShowGrid)->trigger();
    shown = grabView();
    // Grid 24 at zoom 2, scrolled by 10: the dot of sheet x 48 sits at window 18 + 48 - 10.
    EXPECT_EQ(shown.pixel(18 + 48 - 10, 18 + 48), 0xFF000000u);

    frame->action(CommandId::ShowPageBreaks)->trigger();
    ASSERT_EQ(drawingState().pagesDown, 2);
    // At zoom 2 the break lies 2 × pageHeight pixels down, so this scroll puts it 200 below the
    // top, at 18 + 200.
    frame->view()->verticalScrollBar()->setValue(2 * drawingState().pageHeight - 200);
    shown = grabView();
    const int breakY = 18 + 200;
    int grey = 0;
    for (int x = 40; x < 400; ++x)
        grey += shown.pixel(x, breakY) == 0xFFC0C0C0u;
    EXPECT_GT(grey, 50) << "the page break is drawn dotted";
}

TEST_F(FrameFixture, HoveredItemsAndButtonsShowTheirPrompt)
{
    frame->resize(1300, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    for (const auto &[command, action] : std::map<int, QAction *>{
             {FileOpen, frame->action(FileOpen)}, {Zoom, frame->action(Zoom)}, {Refresh, frame->action(Refresh)}}) {
        // Each item's status tip is its command's status text.
        EXPECT_EQ(action->statusTip(), CCommandTable::find(command)->statusText()) << command;
        // A menu shows the prompt of the item it highlights.
        auto *menu = qobject_cast<QMenu *>(action->parent());
        ASSERT_NE(menu, nullptr) << command;
        // Submenus aside, every menu opens from the menu bar, which the prompt travels up through.
        frame->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(action);
        EXPECT_EQ(frame->statusPaneTexts().front(), CCommandTable::find(command)->statusText()) << command;
        menu->hide();
    }

    struct Case {
        int command;
        QString tip;
    };
    // Each button's tool tip is the part after the line break, and its hover prompt the part
    // before.
    const Case cases[] = {
        {ColorPalette, QStringLiteral("Color Palette")},
        {Layer1 + 2, QStringLiteral("Layer 3")},
        {ShiftKey, QStringLiteral("Shift Key")},
    };
    CMainBar *bar = frame->largeBar();
    for (const Case &c : cases) {
        QAbstractButton *button = bar->button(c.command);
        ASSERT_NE(button, nullptr) << c.command;
        EXPECT_EQ(button->toolTip(), c.tip) << "the part after the line break";
        QTest::mouseMove(button, button->rect().center());
        const QString prompt = frame->statusPaneTexts().front();
        EXPECT_EQ(prompt, CCommandTable::find(c.command)->statusText()) << c.command;
        EXPECT_FALSE(prompt.contains(c.tip)) << "the part before the line break only";
        // Moving onto the view gives back Ready.
        QTest::mouseMove(frame->view()->viewport(), QPoint(300, 300));
        EXPECT_EQ(frame->statusPaneTexts().front(), QStringLiteral("Ready")) << "leaving gives the idle text back";
    }
}

TEST_F(FrameFixture, PanesShowThePointerInUnitsAndTheZoom)
{
    frame->resize(900, 700);
    frame->show();
    EXPECT_EQ(frame->zoomPaneText(), QStringLiteral("100%"));
    struct Case {
        int unit;
        float scale;
        QPoint window;
        QString text;
    };
    // Pixel units at scale 1 show the viewport pixels as they are. At scale 96, 12 pixels show as
    // 12 × 96 = 1152.
    const Case cases[] = {
        {UnitPixel, 1, {120, 45}, QStringLiteral("120 pix, 45 pix")},
        {UnitCentimeter, 1, {96, 192}, QStringLiteral("3 cm, 5 cm")},
        {UnitPixel, 96, {12, 0}, QStringLiteral("1152 pix, 0 pix")},
    };
    for (const Case &c : cases) {
        UnitSetting = c.unit;
        ScaleSetting = c.scale;
        QTest::mouseMove(frame->view()->viewport(), c.window);
        EXPECT_EQ(frame->pointerPaneText(), c.text) << c.unit << " at scale " << c.scale;
    }
    UnitSetting = UnitPixel;
    ScaleSetting = 1;
    frame->OnCommand(Zoom);
    EXPECT_EQ(frame->zoomPaneText(), QStringLiteral("200%"));
    QTest::mouseMove(frame->view()->viewport(), QPoint(120, 46));
    // At zoom 2, viewport (120, 46) is drawing (60, 23).
    EXPECT_EQ(frame->pointerPaneText(), QStringLiteral("60 pix, 23 pix")) << "drawing units, not window pixels";
    frame->OnCommand(Unzoom);
    frame->OnCommand(Unzoom);
    EXPECT_EQ(frame->zoomPaneText(), QStringLiteral("50%"));
}

TEST_F(FrameFixture, LockIndicatorsFollowTheKeyboardOrHide)
{
    frame->show();
    const auto shown = [&] {
        std::vector<int> state;
        for (const char *name : {"CAP", "NUM", "SCRL"}) {
            const auto *pane = frame->findChild<QLabel *>(QString::fromLatin1(name));
            // -1 is a hidden pane, 1 a lit one and 0 a greyed one.
            state.push_back(!pane->isVisible() ? -1 : pane->isEnabled() ? 1 : 0);
        }
        return state;
    };
    // The offscreen platform has no keyboard to ask: hidden, not greyed for ever.
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1}));

    std::optional<LockKeys> keys = LockKeys{true, false, true};
    // With a reader that answers, all three panes show and follow its state.
    frame->setLockKeyReader([&] { return keys; });
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 1}));
    keys = LockKeys{false, true, false};
    QTest::qWait(400); // the indicators look again on their own
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0}));
    // A reader that gives nothing hides the panes again, while their texts stay.
    keys.reset();
    frame->UpdateLockKeys();
    EXPECT_EQ(shown(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(frame->statusPaneTexts(), (QStringList{QStringLiteral("Ready"), QStringLiteral("CAP"),
                                                     QStringLiteral("NUM"), QStringLiteral("SCRL")}));
}

TEST_F(FrameFixture, AManualThatIsNotThereSaysWhereItWasLookedFor)
{
    const QString expected =
        QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("manual.pdf")));
    ASSERT_FALSE(QFile::exists(expected)) << "the test needs the manual to be missing";
    frame->action(Manual)->trigger();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages().front().text.contains(expected)) << recorder.messages().front().text.toStdString();
    EXPECT_EQ(recorder.messages().front().icon, UiIcon::Warning);
}

TEST_F(FrameFixture, TheMainBarShrinksWithoutCuttingOrOverlapping)
{
    frame->show();
    struct Case {
        int width;
        bool large;
        bool compact;
        bool overflow;
    };
    // At 1600 both bars fit. At 800 and 420 each bar turns compact and moves controls into the
    // overflow menu.
    const Case cases[] = {
        {1600, true, false, false},  {800, true, true, true},  {420, true, true, true},
        {1600, false, false, false}, {800, false, true, true}, {420, false, true, true},
    };
    for (const Case &c : cases) {
        // The first argument is the size in use, the second the size wanted; 2 is the large bar.
        // The setting is kept in step.
        frame->OnPaletteSizeChange(c.large ? 1 : 2, c.large ? 2 : 1);
        settings().PaletteZoom = c.large ? 2 : 1;
        frame->resize(c.width, 600);
        // Events are processed so the resize and the bar swap are laid out before measuring.
        QApplication::processEvents();
        CMainBar *bar = frame->currentBar();
        const std::string label = std::to_string(c.width) + (c.large ? " large" : " small");
        EXPECT_EQ(bar->isCompact(), c.compact) << label;
        EXPECT_EQ(bar->overflowButton()->isVisible(), c.overflow) << label;
        EXPECT_EQ(bar->overflowCommands().empty(), !c.overflow) << label;
        // Every control in view shows its whole label, inside the bar, apart from the others.
        std::vector<QRect> taken;
        QWidget *row = bar->overflowButton()->parentWidget();
        // Only direct children of the row are checked. Each visible one must be at least as wide
        // as its hint allows, end inside the row and overlap none checked before it.
        for (QWidget *w : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            EXPECT_GE(w->width(), std::min(w->sizeHint().width(), w->maximumWidth()))
                << label << ": " << w->objectName().toStdString() << " is cut";
            EXPECT_LE(w->geometry().right(), row->width()) << label << ": " << w->objectName().toStdString();
            for (const QRect &other : taken)
                EXPECT_FALSE(other.intersects(w->geometry())) << label << ": " << w->objectName().toStdString();
            taken.push_back(w->geometry());
        }
    }

    // A command moved into the overflow menu still runs from there. Layer 9 is given a list first,
    // so showing it asks for no name.
    frame->document().store()->lists[9] = std::make_unique<CLinkList>();
    CMainBar *bar = frame->currentBar();
    ASSERT_FALSE(bar->overflowCommands().empty());
    const int hidden = bar->overflowCommands().back();
    EXPECT_EQ(hidden, Layer9) << "the rightmost control goes first";
    QMenu *menu = bar->overflowButton()->menu();
    // Emitting aboutToShow fills the menu as opening it would.
    Q_EMIT menu->aboutToShow();
    // Items are found by their command number as object name.
    QAction *item = menu->findChild<QAction *>(QString::number(hidden));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Layer 9")) << "the menu names what the button's digit means";
    // Triggering the item runs the layer command as the button would.
    item->trigger();
    EXPECT_TRUE(CLayerCommands::IsChecked(Layer9, *frame->document().store())) << "layer 9 is displayed";
}

TEST_F(FrameFixture, FileDialogsOpenReadableAndKeepTheirSize)
{
    {
        QFileDialog first;
        FileDialogLayout::restore(first);
        // A dialog with no stored size opens at least 800 by 500.
        EXPECT_GE(first.width(), 800) << "room for the name, size, type and date columns";
        EXPECT_GE(first.height(), 500);
        first.resize(1010, 620);
        // The size is stored when the first dialog is done, and the next one restores it.
        FileDialogLayout::store(first);
    }
    QFileDialog next;
    FileDialogLayout::restore(next);
    // Kept as it was left, never larger than the screen the dialog opens on.
    EXPECT_EQ(next.size(), QSize(1010, 620).boundedTo(next.screen()->availableGeometry().size()));
}

// Drawing Scale from the menu: 1:1 to 1:2 with "Rescale Objects" halves the box, and one Undo
// gives back the scale and the box together; the report lists the box at its new size.
TEST_F(FrameFixture, DrawingScaleAndTheReportFromTheMenu)
{
    addBox({10, 10}, {50, 30});
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->IsEnabled(DrawingScale));
    ASSERT_TRUE(frame->IsEnabled(Reports));
    // The rescale choice outlives the dialog, so it is kept and put back at the end, because the
    // test ticks the box.
    const bool choice = CScaleDialog::RescaleChoice();
    // Runs inside the scale dialog's modal loop: it types 2, ticks the box named 1124 and presses
    // the button named 1.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("1094"))->setText(QStringLiteral("2"));
        dialog->findChild<QCheckBox *>(QStringLiteral("1124"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("1"))->click();
    });
    ASSERT_TRUE(frame->OnCommand(DrawingScale));
    EXPECT_EQ(ScaleSetting, 2);
    const CDrawObject *box = frame->document().store()->lists[0]->head()->object;
    // The box is 40 wide (10 to 50); rescaling to 1:2 halves it to 20.
    EXPECT_NEAR(box->GetBounds().Width, 20.0f, 0.05f);
    // The scale change and the rescale together form a single undo step.
    EXPECT_EQ(frame->document().history().UndoCount(), 1);

    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown = dialog->findChild<QPlainTextEdit *>(QStringLiteral("1110"))->toPlainText();
        dialog->findChild<QPushButton *>(QStringLiteral("1"))->click();
    });
    ASSERT_TRUE(frame->OnCommand(Reports));
    // The 40 by 20 box, now 20 by 10 units, is reported at scale 2 as 40 x 20 pix.
    const QString line = QStringLiteral("\tRectangle -  ( 40 x 20 pix ) 0.00 deg");
    EXPECT_TRUE(shown.contains(line)) << shown.toStdString();

    ASSERT_TRUE(frame->OnCommand(Undo));
    EXPECT_EQ(ScaleSetting, 1);
    box = frame->document().store()->lists[0]->head()->object;
    // One undo brings back both scale 1 and the 40-unit width.
    EXPECT_EQ(box->GetBounds().Width, 40.0f);
    CScaleDialog::RescaleChoice() = choice;
}
} // namespace

// The Arrange items follow the selection: a target enables the turns, flips and restacking, two
// selected objects the alignments and Group, a selected group Ungroup; each runs as one undo step.
TEST_F(FrameFixture, ArrangeItemsFollowTheSelection)
{
    addBox({20, 20}, {80, 80});
    addBox({120, 20}, {180, 80});
    const std::vector<int> single = {BringToFront, SendToBack,   Rotate90Left,   Rotate90Right,
                                     Rotate1Left,  Rotate1Right, FlipHorizontal, FlipVertical};
    const std::vector<int> several = {AlignLeft, AlignRight, AlignTop, AlignBottom, CommandId::Group};
    struct State {
        const char *label;
        int run; // the command that leads to the state, 0 for none
        bool single, several, ungroup;
    };
    // Select All takes both boxes. Group leaves one group, which enables Ungroup but not the
    // alignments. Turning keeps the group. Ungroup gives back two selected objects.
    const State states[] = {
        {"nothing selected", 0, false, false, false},     {"all selected", SelectAll, true, true, false},
        {"grouped", CommandId::Group, true, false, true}, {"turned", Rotate90Right, true, false, true},
        {"ungrouped", Ungroup, true, true, false},
    };
    for (const State &s : states) {
        // The count before the step. Each command except Select All must add exactly one undo
        // step.
        const int steps = frame->document().history().UndoCount();
        if (s.run)
            EXPECT_TRUE(frame->OnCommand(s.run)) << s.label;
        if (s.run && s.run != SelectAll)
            EXPECT_EQ(frame->document().history().UndoCount(), steps + 1) << s.label;
        frame->UpdateCommandUi();
        for (int command : single)
            EXPECT_EQ(frame->action(command)->isEnabled(), s.single) << s.label << " " << command;
        for (int command : several)
            EXPECT_EQ(frame->action(command)->isEnabled(), s.several) << s.label << " " << command;
        EXPECT_EQ(frame->action(Ungroup)->isEnabled(), s.ungroup) << s.label;
    }
    // After grouping and ungrouping, the two boxes stand on their own again.
    EXPECT_EQ(objectCount(), 2);
}
