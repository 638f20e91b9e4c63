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
#include "ui/MainBar.h"
#include "ui/MainFrame.h"
#include "ui/MainMenus.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace
{
using namespace MainMenus::Command;
constexpr QRgb BoxColor = 0xFF2080C0;

class FrameFixture : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        settings().FlickerFree = false;
        resetDrawing();
        frame = std::make_unique<CMainFrame>();
        frame->fileDialogs().openName = [this](QWidget *) { return openAnswer; };
        frame->fileDialogs().saveName = [this](QWidget *, const QString &suggested) {
            suggestions << suggested;
            return saveAnswer;
        };
        ASSERT_TRUE(frame->NewDocument());
    }
    void TearDown() override
    {
        frame.reset();
        resetDrawing();
        SettingsFixture::TearDown();
    }
    static void resetDrawing() { ProcessState::ResetDrawingValues(); }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A box from drawing point a to b on the Base layer; the drawing is then modified.
    void addBox(platform::PointF a, platform::PointF b)
    {
        const platform::Brush fill(BoxColor);
        auto box = std::make_unique<CRectangle>(nullptr, &fill);
        box->AddPoint(a);
        box->TrackPoint(b);
        ASSERT_TRUE(box->FinishCreate(true));
        box->SetLayer(0);
        frame->document().store()->lists[0]->Append(box.release());
        drawingState().modified = true;
    }
    // Whether the string-table text was shown, alone or leading a message with details.
    bool told(int textId) const
    {
        for (const RecordedMessage &m : recorder.messages())
            if (m.textId == textId || m.text.startsWith(LoadString(textId)))
                return true;
        return false;
    }
    int objectCount() const { return frame->document().store()->lists[0]->count(); }

    QImage grabView()
    {
        QWidget *port = frame->view()->viewport();
        QImage image(port->size(), QImage::Format_ARGB32);
        port->render(&image);
        return image;
    }

    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QString openAnswer;
    QString saveAnswer;
    QStringList suggestions;
};

TEST(MainMenus, AcceleratorsAreTheFramesTable)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                alt = Qt::AltModifier, pad = Qt::KeypadModifier;
    struct Key {
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        int command;
    };
    const Key expected[] = {
        {none, Qt::Key_Delete, 32774},
        {ctrl, Qt::Key_Delete, 32774},
        {none, Qt::Key_F5, 32777},
        {ctrl, Qt::Key_F, 32778},
        {ctrl, Qt::Key_B, 32779},
        {ctrl, Qt::Key_L, 32780},
        {ctrl, Qt::Key_R, 32781},
        {ctrl, Qt::Key_2, 7146},
        {ctrl, Qt::Key_1, 7144},
        {ctrl, Qt::Key_H, 32782},
        {ctrl, Qt::Key_I, 32783},
        {ctrl, Qt::Key_G, 32784},
        {ctrl, Qt::Key_U, 32785},
        {ctrl, Qt::Key_K, 32786},
        {ctrl, Qt::Key_J, 32787},
        {ctrl | pad, Qt::Key_Asterisk, 32813},
        {ctrl | pad, Qt::Key_Plus, 32816},
        {ctrl | pad, Qt::Key_Minus, 32817},
        {ctrl, Qt::Key_W, 32818},
        {ctrl, Qt::Key_E, 32819},
        {ctrl, Qt::Key_N, 57600},
        {ctrl, Qt::Key_O, 57601},
        {ctrl, Qt::Key_S, 57603},
        {ctrl, Qt::Key_P, 57607},
        {ctrl, Qt::Key_C, 57634},
        {ctrl, Qt::Key_Insert, 57634},
        {ctrl, Qt::Key_X, 57635},
        {shift, Qt::Key_Delete, 57635},
        {ctrl, Qt::Key_V, 57637},
        {shift, Qt::Key_Insert, 57637},
        {ctrl, Qt::Key_A, 57642},
        {ctrl, Qt::Key_T, 57645},
        {ctrl | shift, Qt::Key_I, 57646},
        {ctrl, Qt::Key_Z, 57643},
        {alt, Qt::Key_Backspace, 57643},
        {ctrl | shift, Qt::Key_Z, 57644},
        {alt | shift, Qt::Key_Backspace, 57644},
        {ctrl, Qt::Key_D, 57647},
        {none, Qt::Key_F1, 57670},
        {none, Qt::Key_F6, 57680},
        {shift, Qt::Key_F6, 57681},
        {alt, Qt::Key_F4, 32823},
        {shift, Qt::Key_F1, 57666},
    };
    std::set<std::pair<int, int>> table;
    for (const MainMenus::Accelerator &a : MainMenus::Accelerators())
        EXPECT_TRUE(table.insert({a.keys.toCombined(), a.command}).second) << "bound twice: " << a.command;
    for (const Key &k : expected)
        EXPECT_EQ(table.count({QKeyCombination(k.mods, k.key).toCombined(), k.command}), 1u)
            << QKeySequence(QKeyCombination(k.mods, k.key)).toString().toStdString() << " -> " << k.command;
    EXPECT_EQ(table.size(), std::size(expected)) << "keys beyond the table";
}

TEST_F(FrameFixture, EveryMenuCommandHasOneItemAndUnbuiltSubsystemsAreDisabled)
{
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
        {ViewCommand::Zoom, true},
        {ViewCommand::ShowRulers, true},
        {LayerCommand::Base, true},
        {LayerCommand::Layer9, true},
        {LayerCommand::DisplayOrder, true},
        {Preferences, true},
        {Undo, false},
        {Redo, false},
        {FlushUndo, false},
        {RecentFirst, false},
        {FilePrint, false},
        {57635, false},
        {32771, false},
        {217, false},
        {ColorPalette, false},
        {ToolPalette, false},
        {32826, false},
        {32784, false},
        {40001, false},
        {ObjectProperties, false},
    };
    frame->UpdateCommandUi();
    for (const Case &c : cases) {
        EXPECT_EQ(frame->IsEnabled(c.command), c.enabled) << c.command;
        if (QAction *action = frame->action(c.command))
            EXPECT_EQ(action->isEnabled(), c.enabled) << c.command;
    }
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
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        addBox({10, 10}, {50, 50});
        recorder.clear();
        recorder.queueAnswer(c.answer);
        saveAnswer = c.saveAs.isEmpty() ? QString() : path(qPrintable(c.saveAs));
        const bool renewed = frame->OnCommand(FileNew);
        EXPECT_EQ(renewed, c.renewed) << c.label;
        EXPECT_TRUE(recorder.shown(IDS_SAVE_CHANGES)) << c.label;
        EXPECT_EQ(objectCount(), c.renewed ? 0 : 1) << c.label;
        EXPECT_EQ(!saveAnswer.isEmpty() && QFile::exists(saveAnswer), c.written) << c.label;
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - Vellumet")) << c.label;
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
    ASSERT_TRUE(frame->OnCommand(FileSave));
    EXPECT_TRUE(suggestions.isEmpty());

    ASSERT_TRUE(frame->OnCommand(FileNew));
    EXPECT_EQ(objectCount(), 0);
    openAnswer = saved;
    ASSERT_TRUE(frame->OnCommand(FileOpen));
    EXPECT_EQ(objectCount(), 2);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("plan.vdw - Vellumet"));
    ASSERT_FALSE(frame->recentFiles().files().isEmpty());
    EXPECT_EQ(frame->recentFiles().files().front(), QFileInfo(saved).absoluteFilePath());
    frame->UpdateCommandUi();
    QAction *first = frame->action(RecentFirst);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("&1 "))) << first->text().toStdString();
    EXPECT_TRUE(first->text().endsWith(QStringLiteral("plan.vdw")));

    // A recent file that has gone leaves the list; the drawing stays.
    recorder.clear();
    ASSERT_TRUE(QFile::remove(saved));
    frame->OnCommand(RecentFirst);
    EXPECT_TRUE(told(IDS_FILE_NOT_OPENED));
    EXPECT_TRUE(frame->recentFiles().files().isEmpty());
    EXPECT_EQ(objectCount(), 2);
}

TEST_F(FrameFixture, OpeningAFileThatCannotBeReadChangesNothing)
{
    addBox({0, 0}, {10, 10});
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
    frame->OnCommand(ViewCommand::Zoom);
    frame->OnCommand(ViewCommand::Zoom);
    QScrollBar *across = frame->view()->horizontalScrollBar();
    across->setValue(40);
    ASSERT_EQ(across->value(), 40);
    for (const Case &c : cases) {
        recorder.clear();
        openAnswer = c.file;
        EXPECT_FALSE(frame->OnCommand(FileOpen)) << c.label;
        EXPECT_TRUE(told(c.message)) << c.label;
        EXPECT_EQ(objectCount(), 1) << c.label;
        EXPECT_TRUE(frame->recentFiles().files().isEmpty()) << c.label;
        EXPECT_EQ(across->value(), 40) << c.label;
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, 4.0f) << c.label;
    }
    openAnswer.clear();
    EXPECT_FALSE(frame->OnCommand(FileOpen)) << "a cancelled dialog";
}

TEST_F(FrameFixture, ExitAsksForAChangedDrawing)
{
    frame->show();
    addBox({0, 0}, {10, 10});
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

    StartupServices services = EditorServices();
    services.askPaletteSize = [] { return std::optional<int>(2); };
    CTarnApp app(services, {saveAnswer});
    ASSERT_TRUE(app.InitInstance());
    auto *started = dynamic_cast<CMainFrame *>(app.mainWindow());
    ASSERT_NE(started, nullptr) << "the editor's own frame, not a bare window";
    EXPECT_EQ(started->windowTitle(), QStringLiteral("start.vdw - Vellumet"));
    EXPECT_EQ(started->document().store()->lists[0]->count(), 1);
    EXPECT_EQ(&started->recentFiles(), &app.recentFiles()) << "one recent-file list";
    ASSERT_FALSE(app.recentFiles().files().isEmpty());
    EXPECT_EQ(QFileInfo(app.recentFiles().files().front()).fileName(), QStringLiteral("start.vdw"));
    EXPECT_TRUE(started->isMaximized());
}

TEST_F(FrameFixture, LayerButtonsShowTheDisplayedLayers)
{
    CLayers &layers = *frame->document().store();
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
        {0, {LayerCommand::Base}, QStringLiteral("Base")},
        {LayerCommand::Layer1 + 2, {LayerCommand::Layer1 + 2}, QStringLiteral("Layer 3")},
        {LayerCommand::Layer1 + 4, {LayerCommand::Layer1 + 2, LayerCommand::Layer1 + 4}, QStringLiteral("Layer 5")},
        {LayerCommand::Base, {LayerCommand::Base}, QStringLiteral("Base")},
    };
    for (const Step &s : steps) {
        if (s.pressed)
            bar->button(s.pressed)->click();
        for (int command = LayerCommand::Layer1 - 1; command <= LayerCommand::Layer9; ++command) {
            const int id = command < LayerCommand::Layer1 ? LayerCommand::Base : command;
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
    for (const int palette : {ColorPalette, PatternPalette, ToolPalette, LinesPalette, LibraryPalette})
        EXPECT_FALSE(frame->largeBar()->button(palette)->isEnabled()) << palette;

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
    EXPECT_EQ(backdrop->geometry(), backdrop->parentWidget()->rect());

    EXPECT_EQ(frame->statusPaneTexts(), (QStringList{QStringLiteral("Ready"), QStringLiteral("CAP"),
                                                     QStringLiteral("NUM"), QStringLiteral("SCRL")}));
}

TEST_F(FrameFixture, KeysReachTheViewThroughTheAcceleratorTable)
{
    frame->show();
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
        {"main-keyboard plus is no accelerator", Qt::Key_Plus, Qt::ControlModifier, 2},
        {"keypad minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1},
        {"restore", Qt::Key_E, Qt::ControlModifier, 1},
    };
    for (const Case &c : cases) {
        QTest::keyClick(frame->view(), c.key, c.mods);
        EXPECT_FLOAT_EQ(viewState().ZoomFactor, c.zoomAfter) << c.label;
    }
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

    frame->action(ViewCommand::ShowRulers)->trigger();
    EXPECT_TRUE(frame->action(ViewCommand::ShowRulers)->isChecked());
    QImage shown = grabView();
    EXPECT_EQ(shown.pixel(18, 18), BoxColor);
    EXPECT_EQ(shown.pixel(27, 27), BoxColor);
    EXPECT_EQ(shown.pixel(29, 29), 0xFFFFFFFFu);

    frame->OnCommand(ViewCommand::Zoom);
    shown = grabView();
    EXPECT_EQ(shown.pixel(37, 37), BoxColor) << "ten units are twenty pixels at zoom 2";
    EXPECT_EQ(shown.pixel(39, 39), 0xFFFFFFFFu);

    frame->view()->horizontalScrollBar()->setValue(10);
    shown = grabView();
    EXPECT_EQ(shown.pixel(27, 30), BoxColor);
    EXPECT_EQ(shown.pixel(29, 30), 0xFFFFFFFFu) << "scrolled ten pixels left";

    frame->action(ViewCommand::ShowGrid)->trigger();
    shown = grabView();
    // Grid 24 at zoom 2, scrolled by 10: the dot of sheet x 48 sits at window 18 + 48 - 10.
    EXPECT_EQ(shown.pixel(18 + 48 - 10, 18 + 48), 0xFF000000u);

    frame->action(ViewCommand::ShowPageBreaks)->trigger();
    ASSERT_EQ(drawingState().pagesDown, 2);
    frame->view()->verticalScrollBar()->setValue(2 * drawingState().pageHeight - 200);
    shown = grabView();
    const int breakY = 18 + 200;
    int grey = 0;
    for (int x = 40; x < 400; ++x)
        grey += shown.pixel(x, breakY) == 0xFFC0C0C0u;
    EXPECT_GT(grey, 50) << "the page break is drawn dotted";
}

} // namespace
