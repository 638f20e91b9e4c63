/*
 * Tests the colour and pattern swatch bars that CStylePalettes manages inside a real CMainFrame:
 * their layout at both palette sizes, how clicks paint the selection or set what new objects take,
 * palette file saving and loading, the editors opened by double click, and where the bars sit and
 * when they show. The palette colours and patterns, the fill descriptor, the CColorShow state and
 * the drawing values are process-wide, so StylePalettesFixture resets them before the frame is
 * built and again after it is destroyed. The frame's file dialog is replaced by a lambda that
 * returns chosenFile, and each editor's modal run is replaced by a lambda that drives the editor
 * and returns whether it was accepted. Messages go to a RecordingUi, so refusals and questions are
 * counted and answered without real boxes.
 */
#include "app/SettingsFixture.h"

#include "core/CommandId.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/DrawingAttributes.h"
#include "document/LLNode.h"
#include "document/LinkList.h"
#include "document/UndoHistory.h"
#include "objects/FillDescriptor.h"
#include "objects/Rectangle.h"
#include "objects/Text.h"
#include "platform/Font.h"
#include "styling/PaletteColors.h"
#include "styling/PaletteFiles.h"
#include "support/SavedBytes.h"
#include "ui/MainBar.h"
#include "ui/MainFrame.h"
#include "ui/StylePalettes.h"
#include "ui/dialogs/ColorEditor.h"
#include "ui/dialogs/PatternEditor.h"
#include "ui/palettes/SwatchBar.h"
#include "ui/widgets/ColorShow.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QPointingDevice>
#include <QTest>

using namespace CommandId;
using platform::ARGB;

namespace
{
// Opaque ARGB values, compared against brush colours and grabbed pixels.
constexpr ARGB Black = 0xFF000000;
constexpr ARGB White = 0xFFFFFFFF;

class StylePalettesFixture : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // The reset comes before makeFrame so the new frame builds its bars from the default
        // colours and patterns.
        resetPalettes();
        makeFrame();
    }
    void TearDown() override
    {
        // The frame goes first, so the reset that follows is what the next test sees, whatever the
        // frame changes while it is being destroyed.
        frame.reset();
        resetPalettes();
        SettingsFixture::TearDown();
    }
    // Static because it touches only process-wide state, not the fixture.
    static void resetPalettes()
    {
        ProcessState::ResetDrawingValues();
        styling::paletteColors() = styling::DefaultColors();
        styling::palettePatterns() = styling::DefaultPatterns();
        fillDescriptor() = FillDescriptor{};
        CColorShow::state() = CColorShow::State{};
    }
    void makeFrame()
    {
        // The old frame is destroyed before the new one is made, so two frames never exist at
        // once; tests call this again to read back settings saved by the previous frame.
        frame.reset();
        frame = std::make_unique<CMainFrame>();
        // An ASSERT here ends only makeFrame, not the test, and leaves the file-dialog hook unset.
        ASSERT_TRUE(frame->NewDocument());
        // The lambda reads chosenFile when it is called, not when it is set up, so a test picks
        // the file just by assigning chosenFile before the command.
        frame->stylePalettes().fileDialog() = [this](QWidget *, const QString &, const QString &, bool) {
            return chosenFile;
        };
    }
    CStylePalettes &palettes() { return frame->stylePalettes(); }
    CTarnDoc &doc() { return frame->document(); }

    // A selected box with a red fill and a blue outline, and a selected text with a white
    // background, both on the Base layer.
    void addSelectedObjects()
    {
        const platform::Pen outline(0xFF0000FF, 2.0f);
        const platform::Brush fill(ARGB(0xFFFF0000));
        auto box = std::make_unique<CRectangle>(&outline, &fill);
        box->AddPoint({10, 10});
        box->TrackPoint({80, 60});
        // The box must finish creating; the text's result below is not checked.
        ASSERT_TRUE(box->FinishCreate(true));
        const platform::Pen background(White, 1.0f);
        const platform::Brush ink(Black);
        const platform::Font font(QStringLiteral("Arial"), 16.0f, platform::FontStyleRegular, platform::UnitPixel);
        // The pen is the text's background and the brush its ink, which the click cases rely on
        // when they check text pen and brush separately.
        auto text = std::make_unique<CText>(&background, &ink, &font, 0, false);
        text->AddPoint({100, 100});
        text->TrackPoint({200, 130});
        text->FinishCreate(true);
        // Raw pointers are kept before release, because afterwards the unique_ptrs no longer refer
        // to the objects and only list 0 holds them.
        this->box = box.get();
        this->text = text.get();
        for (CDrawObject *object : {static_cast<CDrawObject *>(box.release()), static_cast<CDrawObject *>(text.release())}) {
            object->SetLayer(0);
            doc().store()->lists[0]->Append(object);
            // Both the object's own selected mark and the document's selection list are set, so
            // the object counts as selected from either side.
            object->Select(true);
            doc().selection().SelectionList.push_back(object);
        }
    }
    // A left or right click on swatch `index` of `bar`, as the mouse gives it.
    static void clickSwatch(CSwatchBar *bar, int index, Qt::MouseButton button)
    {
        // The swatch list is a std::vector, hence the size_t index; an index past the end throws.
        QWidget *swatch = bar->swatches().at(size_t(index));
        QTest::mouseClick(swatch, button, Qt::NoModifier, swatch->rect().center());
    }
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        // A failed open is a non-fatal expectation, so the path is still returned and the later
        // load fails on its own terms.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    RecordingUi recorder;
    UiScope scope{recorder};
    // The temporary directory and every file written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString chosenFile;
    std::unique_ptr<CMainFrame> frame;
    CDrawObject *box = nullptr;
    CDrawObject *text = nullptr;
};

ARGB solidColor(const platform::Brush *brush)
{
    // Returns 0 for a null or non-solid brush, which never equals the opaque colours compared
    // against.
    return brush && brush->GetType() == platform::BrushTypeSolidColor ? brush->GetColor() : 0;
}
} // namespace

TEST_F(StylePalettesFixture, BarsLayTheirSwatchesOutFourToARowInBothSizes)
{
    const struct {
        int paletteSize;
        QSize window;
        int side;
    } sizes[] = {{1, {110, 300}, 20}, {2, {192, 440}, 40}};
    for (const auto &s : sizes) {
        // Relayout is called directly for each size on the same frame, so the layout must come
        // purely from the size given.
        palettes().Relayout(s.paletteSize);
        for (CSwatchBar *bar : {palettes().colorBar(), palettes().patternBar()}) {
            EXPECT_EQ(bar->size(), s.window);
            const std::vector<QWidget *> &swatches = bar->swatches();
            EXPECT_EQ(swatches[0]->geometry(), QRect(3, 5, s.side, s.side));
            // With side 20, swatch 3 sits at x = 3 + 3×22 = 69, and swatch 4 wraps to the second
            // row at y = 5 + 22 = 27, with 2-pixel gaps.
            EXPECT_EQ(swatches[3]->geometry(), QRect(3 + 3 * (s.side + 2), 5, s.side, s.side));
            EXPECT_EQ(swatches[4]->geometry(), QRect(3, 5 + s.side + 2, s.side, s.side));
            EXPECT_FALSE(bar->windowFlags() & Qt::WindowCloseButtonHint);
            // Many more swatches than the window holds: it scrolls, a third of the overflow a page.
            QScrollBar *scroll = bar->scrollArea()->verticalScrollBar();
            // Overflow is the scrolled content's height minus the window's; for an overflow of 900
            // the page step must be 300.
            const int overflow = bar->scrollArea()->widget()->height() - s.window.height();
            EXPECT_GT(overflow, 0);
            EXPECT_EQ(scroll->pageStep(), overflow / 3);
        }
        // The counts are the same at both sizes: 256 colours and 55 pattern items.
        EXPECT_EQ(palettes().colorBar()->swatches().size(), 256u);
        EXPECT_EQ(palettes().patternBar()->swatches().size(), 55u);
    }
    EXPECT_EQ(palettes().colorBar()->swatches()[7]->objectName(), QStringLiteral("45050"));
    EXPECT_EQ(palettes().colorBar()->swatches()[7]->toolTip(), LoadString(IDS_COLOR_BAR_TIP));
    EXPECT_EQ(palettes().patternBar()->swatches()[0]->objectName(), QStringLiteral("46043"));
    EXPECT_EQ(palettes().patternBar()->swatches()[0]->toolTip(), LoadString(IDS_PATTERN_BAR_TIP));
    // Hovering a swatch puts the instruction into the frame's status bar.
    frame->show();
    QWidget *swatch = palettes().patternBar()->swatches()[3];
    // The status tip event is sent straight to the swatch, so no real mouse hover is needed;
    // value(0) gives an empty string if the status bar has no panes.
    QStatusTipEvent tip(swatch->statusTip());
    QCoreApplication::sendEvent(swatch, &tip);
    EXPECT_EQ(frame->statusPaneTexts().value(0), QStringLiteral("Left click to apply patterns to objects and text."));
}

TEST_F(StylePalettesFixture, RelayoutKeepsTheScrollPlace)
{
    palettes().Relayout(1);
    CSwatchBar *bar = palettes().colorBar();
    bar->show();
    // The bar must be shown for the scroll bar to hold a value of 100 before the rebuild.
    bar->scrollArea()->verticalScrollBar()->setValue(100);
    palettes().RebuildColorBar();
    EXPECT_EQ(bar->scrollArea()->verticalScrollBar()->value(), 100);
}

// Each click paints the selection as one undo step; Undo gives back the drawing exactly.
TEST_F(StylePalettesFixture, ClicksPaintTheSelectionAsOneUndoStep)
{
    // Index 6 in the default colours matches the swatch clicked in the colour cases.
    const ARGB green = styling::DefaultColors()[6];
    const struct {
        const char *name;
        bool pattern;
        int index;
        Qt::MouseButton button;
        // The four words expected in the fill descriptor, checked only for left clicks.
        std::array<quint32, 4> descriptor;
        std::function<void(CDrawObject &box, CDrawObject &text)> check;
    } cases[] = {
        {"colour, left: box fill and text background",
         false, 6, Qt::LeftButton, {0, 0, green, 6},
         [&](CDrawObject &b, CDrawObject &t) {
             EXPECT_EQ(solidColor(b.GetBrush()), green);
             EXPECT_EQ(b.GetPen()->GetColor(), 0xFF0000FFu);
             ASSERT_NE(t.GetPen(), nullptr);
             EXPECT_EQ(t.GetPen()->GetColor(), green);
             EXPECT_EQ(t.GetPen()->GetWidth(), 1.0f);
             EXPECT_EQ(solidColor(t.GetBrush()), Black);
         }},
        {"colour, right: box outline and text colour",
         false, 6, Qt::RightButton, {0, 0, 0, 0},
         [&](CDrawObject &b, CDrawObject &t) {
             EXPECT_EQ(b.GetPen()->GetColor(), green);
             // Only the colour of the outline changes; its width of 2 from addSelectedObjects
             // stays.
             EXPECT_EQ(b.GetPen()->GetWidth(), 2.0f) << "the outline keeps its width";
             EXPECT_EQ(solidColor(b.GetBrush()), 0xFFFF0000u);
             EXPECT_EQ(solidColor(t.GetBrush()), green);
             EXPECT_EQ(t.GetPen()->GetColor(), White);
         }},
        {"pattern: box and text filled with it",
         true, 2, Qt::LeftButton, {2, White, Black, 2},
         [&](CDrawObject &b, CDrawObject &t) {
             // Pattern swatch 2 is the second pattern, because swatch 0 of the pattern bar is the
             // no-pattern item.
             for (CDrawObject *o : {&b, &t}) {
                 ASSERT_NE(o->GetBrush(), nullptr);
                 ASSERT_EQ(o->GetBrush()->GetType(), platform::BrushTypeTextureFill);
                 // The second item is the horizontal hatch: row 3 black, the rest white.
                 const QImage image = o->GetBrush()->GetImage()->ToQImage();
                 EXPECT_EQ(image.pixel(0, 3), Black);
                 EXPECT_EQ(image.pixel(0, 0), White);
             }
         }},
        {"no pattern: no fill, no text background",
         true, 0, Qt::LeftButton, {0, 0, 0, 0},
         [&](CDrawObject &b, CDrawObject &t) {
             EXPECT_EQ(b.GetBrush(), nullptr);
             EXPECT_EQ(t.GetPen(), nullptr);
             EXPECT_EQ(solidColor(t.GetBrush()), Black);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new document with a cleared fill descriptor and newly added
        // objects, so undo counts and descriptor words from earlier cases don't carry over.
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        fillDescriptor() = FillDescriptor{};
        addSelectedObjects();
        // The saved bytes before the click must differ from those after it and match exactly again
        // after Undo.
        const QByteArray before = SavedBytes(doc());
        const int steps = doc().history().UndoCount();
        clickSwatch(c.pattern ? palettes().patternBar() : palettes().colorBar(), c.index, c.button);
        // Two objects change, yet the history grows by exactly one step.
        EXPECT_EQ(doc().history().UndoCount(), steps + 1);
        c.check(*box, *text);
        // The right-click case expects zeros but is never checked against them.
        if (c.button == Qt::LeftButton)
            EXPECT_EQ(fillDescriptor().words, c.descriptor);
        EXPECT_NE(SavedBytes(doc()), before);
        // Undo goes through the frame's command, the same path the menu uses.
        ASSERT_TRUE(frame->OnCommand(Undo));
        EXPECT_EQ(SavedBytes(doc()), before);
    }
}

TEST_F(StylePalettesFixture, ClicksSetWhatNewObjectsTakeAndTheFillDisplays)
{
    // Nothing selected: no undo step, only the current attributes and the displays change.
    const int steps = doc().history().UndoCount();
    // Indexes 2 and 5 of the default colours match the swatches clicked below.
    const ARGB red = styling::DefaultColors()[2];
    const ARGB navy = styling::DefaultColors()[5];
    clickSwatch(palettes().colorBar(), 2, Qt::LeftButton);
    // The right click sets both the outline pen and the text brush, which is why navy is expected
    // in both.
    clickSwatch(palettes().colorBar(), 5, Qt::RightButton);
    // With nothing selected the history does not grow.
    EXPECT_EQ(doc().history().UndoCount(), steps);
    const DrawingAttributes &a = drawingAttributes();
    EXPECT_EQ(solidColor(&a.CurrentFill), red);
    EXPECT_EQ(a.CurrentPen.GetColor(), navy);
    EXPECT_EQ(solidColor(&a.TextBrush), navy);
    EXPECT_EQ(CColorShow::state().fill, red);
    EXPECT_EQ(CColorShow::state().outline, navy);

    // The displays paint the fill inside a frame of the outline colour.
    frame->resize(1400, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    CColorShow *display = frame->currentBar()->findChild<CColorShow *>();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->isVisible());
    QImage shown = display->grab().toImage();
    // The left edge at mid-height lies in the outline frame and the centre in the fill.
    EXPECT_EQ(shown.pixel(0, shown.height() / 2), navy);
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), red);

    // Pattern swatch 0 is the no-pattern item, so it clears the current fill and the new-text
    // background together.
    clickSwatch(palettes().patternBar(), 0, Qt::LeftButton);
    EXPECT_EQ(a.CurrentFill.GetType(), platform::BrushTypeNone);
    EXPECT_EQ(a.TextBackground(), nullptr);
    EXPECT_TRUE(CColorShow::state().noFill);
    shown = display->grab().toImage();
    // The no-fill sign: white with a black bar across the middle.
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() * 8 / 15), Black);
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 4), White);

    // A colour gives new text its background back.
    clickSwatch(palettes().colorBar(), 2, Qt::LeftButton);
    // The colour clicked after no-fill puts the text background back, with that colour.
    ASSERT_NE(a.TextBackground(), nullptr);
    EXPECT_EQ(a.TextBackground()->GetColor(), red);
}

TEST_F(StylePalettesFixture, PaletteFilesSaveAndLoad)
{
    chosenFile = dir.filePath(QStringLiteral("mine.pal"));
    // Saving goes through the hooked file dialog, which returns chosenFile.
    ASSERT_TRUE(frame->OnCommand(SaveColorPalette));
    // The exact sizes of files written from the default palettes.
    EXPECT_EQ(QFileInfo(chosenFile).size(), 1032);
    chosenFile = dir.filePath(QStringLiteral("mine.ptp"));
    ASSERT_TRUE(frame->OnCommand(SavePatternPalette));
    EXPECT_EQ(QFileInfo(chosenFile).size(), 13832);

    // Each case names the command, the file's bytes, how many swatches the bar shows afterwards
    // and whether the load is refused.
    const struct {
        const char *name;
        int command;
        QByteArray bytes;
        size_t swatches; // of the bar afterwards
        bool refused;
    } cases[] = {
        {"8 colours", LoadColorPalette, styling::ColorPaletteFileBytes(std::vector<ARGB>(8, 0xFF123456)), 8, false},
        {"300 colours show the first 256", LoadColorPalette,
         styling::ColorPaletteFileBytes(std::vector<ARGB>(300, 0xFF123456)), 256, false},
        {"3 patterns show 4 items", LoadPatternPalette,
         styling::PatternPaletteFileBytes(std::vector<styling::Pattern>(3, styling::DefaultPatterns()[5])), 4, false},
        {"a pattern file as colours", LoadColorPalette, styling::PatternPaletteFileBytes(styling::DefaultPatterns()),
         256, true},
        {"a count past the end", LoadPatternPalette, styling::PatternPaletteFileBytes(styling::DefaultPatterns()).left(300),
         55, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default palettes, rebuilt bars and an empty recorder, so
        // counts refer to this case alone.
        styling::paletteColors() = styling::DefaultColors();
        styling::palettePatterns() = styling::DefaultPatterns();
        palettes().RebuildColorBar();
        palettes().RebuildPatternBar();
        recorder.clear();
        chosenFile = writeFile("in.bin", c.bytes);
        // The command returns false exactly when the file is refused.
        EXPECT_EQ(frame->OnCommand(c.command), !c.refused);
        CSwatchBar *bar = c.command == LoadColorPalette ? palettes().colorBar() : palettes().patternBar();
        EXPECT_EQ(bar->swatches().size(), c.swatches);
        // A refused file says so, and leaves the palette as it was.
        EXPECT_EQ(recorder.messages().size(), c.refused ? 1u : 0u);
    }
    // The last case loads patterns and is refused, so the colours must still be the defaults.
    EXPECT_EQ(styling::paletteColors(), styling::DefaultColors());
}

TEST_F(StylePalettesFixture, TheDefaultPatternPaletteIsTheUsersOwnAtTheNextStart)
{
    std::vector<styling::Pattern> three(3, styling::DefaultPatterns()[9]);
    styling::palettePatterns() = three;
    // The answer is queued before the command, so the recorded question returns No and no file is
    // written.
    recorder.queueAnswer(UiAnswer::No);
    EXPECT_FALSE(frame->OnCommand(SetDefaultPalette));
    EXPECT_FALSE(QFile::exists(CStylePalettes::UserDefaultPatternFile()));
    recorder.queueAnswer(UiAnswer::Yes);
    ASSERT_TRUE(frame->OnCommand(SetDefaultPalette));
    // The question asked before saving is the last message recorded.
    EXPECT_EQ(recorder.messages().back().textId, IDS_SAVE_DEFAULT_PATTERNS);
    // Beside the settings, not in the program's folder.
    EXPECT_EQ(QFileInfo(CStylePalettes::UserDefaultPatternFile()).absolutePath(),
              QFileInfo(iniPath()).absolutePath());

    // The live patterns go back to the defaults first, so the three patterns seen after the
    // rebuild can only come from the saved file.
    styling::palettePatterns() = styling::DefaultPatterns();
    makeFrame();
    EXPECT_EQ(styling::palettePatterns(), three);
    // Three patterns plus the no-pattern item give 4 swatches.
    EXPECT_EQ(palettes().patternBar()->swatches().size(), 4u);
}

TEST_F(StylePalettesFixture, MainBarAndViewMenuShowAndHideTheBars)
{
    for (const int command : {ColorPalette, PatternPalette}) {
        CSwatchBar *bar = command == ColorPalette ? palettes().colorBar() : palettes().patternBar();
        // Both bars start hidden on a new frame.
        EXPECT_FALSE(bar->isVisible());
        QAbstractButton *button = frame->currentBar()->button(command);
        ASSERT_NE(button, nullptr);
        // The main bar's button and the frame's command both toggle the same bar and keep the
        // button's check state in step.
        button->click();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(frame->IsChecked(command));
        EXPECT_TRUE(button->isChecked());
        ASSERT_TRUE(frame->OnCommand(command));
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(button->isChecked());
    }
}

TEST_F(StylePalettesFixture, PlacesSurviveARestartAndComeBackOnScreen)
{
    // The available area of the primary screen, excluding panels such as the taskbar.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    CSwatchBar *colors = palettes().colorBar();
    colors->show();
    const QPoint place = work.topLeft() + QPoint(200, 150);
    colors->setPlace(place);
    palettes().patternBar()->setPlace(work.topLeft() + QPoint(400, 160));
    // Closing the frame writes the bar places into the settings that the next frame reads.
    frame->close();
    EXPECT_EQ(settings().ColorNBar_X, place.x());
    EXPECT_EQ(settings().PatternNBar_Y, work.top() + 160);

    makeFrame();
    EXPECT_EQ(palettes().colorBar()->place(), place);
    // A place off every screen is brought back when the bar shows.
    settings().PatternNBar_X = work.right() + 5000;
    settings().PatternNBar_Y = work.bottom() + 5000;
    makeFrame();
    palettes().patternBar()->show();
    // The bar is brought back only when it is shown, so the check follows show().
    EXPECT_TRUE(work.contains(palettes().patternBar()->frameGeometry().topLeft()));
}

TEST_F(StylePalettesFixture, PaletteSizeChangeRelaysTheBarsAndKeepsThemShown)
{
    // The frame is built at size 2, and the change to size 1 must resize the shown bar to the
    // size-1 values of 110×300 and 20-pixel swatches.
    settings().PaletteZoom = 2;
    makeFrame();
    palettes().colorBar()->show();
    frame->OnPaletteSizeChange(2, 1);
    EXPECT_TRUE(palettes().colorBar()->isVisible());
    EXPECT_EQ(palettes().colorBar()->size(), QSize(110, 300));
    EXPECT_EQ(palettes().colorBar()->swatches()[0]->size(), QSize(20, 20));
}


TEST_F(StylePalettesFixture, ColorEditorChangesThePaletteOnlyWithOk)
{
    // A double click opens the editor on the clicked colour; typing and Save replace it.
    palettes().colorEditorRun() = [](CColorEditor &editor) {
        // Double-clicking swatch 2 opens the editor with colour 2 selected.
        EXPECT_EQ(editor.editing().selected(), 2);
        auto *red = editor.findChild<QLineEdit *>(QStringLiteral("1056"));
        auto *green = editor.findChild<QLineEdit *>(QStringLiteral("1057"));
        red->selectAll();
        QTest::keyClicks(red, QStringLiteral("300"));
        QTest::keyClick(red, Qt::Key_Return);
        // Return limits the typed 300 to 255.
        EXPECT_EQ(red->text(), QStringLiteral("255"));
        green->selectAll();
        QTest::keyClicks(green, QStringLiteral("64"));
        QTest::keyClick(green, Qt::Key_Return);
        editor.findChild<QPushButton *>(QStringLiteral("1048"))->click();
        return true;
    };
    QWidget *swatch = palettes().colorBar()->swatches()[2];
    QTest::mouseDClick(swatch, Qt::LeftButton, Qt::NoModifier, swatch->rect().center());
    // Red 255 and green 64 give 0xFF, 0x40 and an unchanged blue of 0x00, so 0xFFFF4000.
    EXPECT_EQ(styling::paletteColors()[2], 0xFFFF4000u);
    // The colour was replaced in place; the count stays 256.
    EXPECT_EQ(styling::paletteColors().size(), 256u);

    // Cancel leaves the palette; a click in the editor's strip selects, Delete removes.
    palettes().colorEditorRun() = [](CColorEditor &editor) {
        // x = 12 + 16×5 + 8 is the centre of the sixth 16-pixel cell of the strip, so colour 5 is
        // selected.
        QTest::mouseClick(editor.canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(12 + 16 * 5 + 8, 285));
        EXPECT_EQ(editor.editing().selected(), 5);
        editor.findChild<QPushButton *>(QStringLiteral("1051"))->click();
        EXPECT_EQ(editor.colors().size(), 255u);
        // Returning false stands for Cancel, so the deletion inside the editor never reaches the
        // palette.
        return false;
    };
    EXPECT_TRUE(frame->OnCommand(EditColor));
    EXPECT_EQ(styling::paletteColors().size(), 256u);
    palettes().colorEditorRun() = [](CColorEditor &editor) {
        editor.findChild<QPushButton *>(QStringLiteral("1049"))->click();
        return true;
    };
    EXPECT_TRUE(frame->OnCommand(EditColor));
    // With the editor accepted, the palette grows to 257.
    EXPECT_EQ(styling::paletteColors().size(), 257u);
    // The bar shows at most 256 swatches, so it stays at 256.
    EXPECT_EQ(palettes().colorBar()->swatches().size(), 256u) << "the bar shows at most 256";
}

TEST_F(StylePalettesFixture, PatternEditorChangesThePaletteOnlyWithOk)
{
    // A double click on a pattern opens the editor on it; a click on a grid cell paints in the
    // chosen colour, made opaque, and Save puts the pattern back in its place.
    const styling::Pattern horizontal = styling::palettePatterns()[1];
    palettes().patternEditorRun() = [](CPatternEditor &editor) {
        EXPECT_EQ(editor.editing().selected(), 1);
        // The chooser returns a half-transparent colour; the painted pixel is stored opaque as
        // 0xFF123456.
        editor.chooseColor = [](const QColor &, QWidget *) { return QColor(0x12, 0x34, 0x56, 0x80); };
        editor.findChild<QPushButton *>(QStringLiteral("1044"))->click();
        // With 32-pixel cells this is the centre of column 3, row 2.
        const QPoint cell = CPatternEditor::GridArea.topLeft() + QPoint(32 * 3 + 16, 32 * 2 + 16);
        QTest::mouseClick(editor.canvas(), Qt::LeftButton, Qt::NoModifier, cell);
        editor.findChild<QPushButton *>(QStringLiteral("1042"))->click();
        return true;
    };
    // Swatch 2 stands for pattern 1, because swatch 0 is the no-pattern item; the editor's
    // selected index of 1 confirms this.
    QWidget *swatch = palettes().patternBar()->swatches()[2];
    QTest::mouseDClick(swatch, Qt::LeftButton, Qt::NoModifier, swatch->rect().center());
    styling::Pattern expected = horizontal;
    // Patterns are stored row by row, 8 pixels wide, so row 2 and column 3 give index 19.
    expected[2 * 8 + 3] = 0xFF123456;
    EXPECT_EQ(styling::palettePatterns()[1], expected);
    EXPECT_EQ(styling::palettePatterns().size(), 54u);

    // The no-pattern item has no editor.
    bool ran = false;
    // ran stays false only if the double click on the no-pattern swatch never runs the editor.
    palettes().patternEditorRun() = [&ran](CPatternEditor &) { return ran = true; };
    swatch = palettes().patternBar()->swatches()[0];
    QTest::mouseDClick(swatch, Qt::LeftButton, Qt::NoModifier, swatch->rect().center());
    EXPECT_FALSE(ran);

    // From the menu command: Cancel leaves the palette; a strip click and Delete, then OK, remove
    // the pattern clicked and the bar follows.
    palettes().patternEditorRun() = [](CPatternEditor &editor) {
        editor.findChild<QPushButton *>(QStringLiteral("1043"))->click();
        return false;
    };
    // The command UI is refreshed so the action's enabled state is current before it is checked.
    frame->UpdateCommandUi();
    ASSERT_TRUE(frame->action(EditPattern)->isEnabled());
    EXPECT_TRUE(frame->OnCommand(EditPattern));
    EXPECT_EQ(styling::palettePatterns().size(), 54u);
    palettes().patternEditorRun() = [](CPatternEditor &editor) {
        // The strip's cells are 16 pixels wide, so this hits the centre of the fifth cell, pattern
        // 4.
        const QPoint strip = CPatternEditor::StripArea.topLeft() + QPoint(16 * 4 + 8, 8);
        QTest::mouseClick(editor.canvas(), Qt::LeftButton, Qt::NoModifier, strip);
        EXPECT_EQ(editor.editing().selected(), 4);
        editor.findChild<QPushButton *>(QStringLiteral("1040"))->click();
        return true;
    };
    const styling::Pattern fifth = styling::palettePatterns()[5];
    EXPECT_TRUE(frame->OnCommand(EditPattern));
    // One pattern fewer, 53, so the old pattern 5 moves to index 4.
    ASSERT_EQ(styling::palettePatterns().size(), 53u);
    EXPECT_EQ(styling::palettePatterns()[4], fifth);
    // The bar follows with 53 patterns plus the no-pattern item.
    EXPECT_EQ(palettes().patternBar()->swatches().size(), 54u);
}

TEST_F(StylePalettesFixture, KeyAssistTogglesFromMenuAndBarAndDeleteRemovesTheSelection)
{
    const struct {
        int menu;
        int button;
        bool (CTarnView::*on)() const;
    } assists[] = {{ShiftAssist, ShiftKey, &CTarnView::ShiftAssist}, {CtrlAssist, CtrlKey, &CTarnView::CtrlAssist}};
    for (const auto &a : assists) {
        EXPECT_FALSE((frame->view()->*a.on)());
        ASSERT_TRUE(frame->OnCommand(a.menu));
        EXPECT_TRUE((frame->view()->*a.on)());
        // The checks on the menu action are refreshed only through UpdateCommandUi, so it runs
        // before they are read.
        frame->UpdateCommandUi();
        // The menu item and the large bar's button show the same state.
        EXPECT_TRUE(frame->action(a.menu)->isChecked()) << a.menu;
        EXPECT_TRUE(frame->largeBar()->button(a.button)->isChecked()) << a.button;
        // Clicking the large bar's button turns the assist off again, and the menu follows.
        frame->largeBar()->button(a.button)->click();
        EXPECT_FALSE((frame->view()->*a.on)());
        EXPECT_FALSE(frame->action(a.menu)->isChecked());
    }
    for (const int command : {DeleteAssist, DeleteKey}) {
        // Objects are added again for each command, since the previous command deleted them.
        addSelectedObjects();
        const int steps = doc().history().UndoCount();
        ASSERT_TRUE(frame->OnCommand(command));
        EXPECT_EQ(doc().history().UndoCount(), steps + 1);
        // Both selected objects are gone from list 0 after a single undo step.
        EXPECT_EQ(doc().store()->lists[0]->head(), nullptr) << command;
        EXPECT_TRUE(doc().selection().SelectionList.empty());
    }
}

TEST_F(StylePalettesFixture, ATouchDragWithTheShiftAssistDrawsASquare)
{
    frame->resize(1000, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ASSERT_TRUE(frame->OnCommand(ToolRectangle));
    ASSERT_TRUE(frame->OnCommand(ShiftAssist));
    QPointingDevice *screen = QTest::createTouchDevice();
    QWidget *viewport = frame->view()->viewport();
    const QPoint from = viewport->rect().center() - QPoint(100, 100);
    QTest::touchEvent(viewport, screen).press(0, from);
    // Four moves of 40 right and 15 down reach the release point, 160 by 60 from the start.
    for (int step = 1; step <= 4; ++step)
        QTest::touchEvent(viewport, screen).move(0, from + QPoint(40 * step, 15 * step));
    QTest::touchEvent(viewport, screen).release(0, from + QPoint(160, 60));
    const CLLNode *node = doc().store()->lists[0]->head();
    ASSERT_NE(node, nullptr) << "the drag drew a rectangle";
    const platform::RectF bounds = node->object->GetBounds();
    EXPECT_GT(bounds.Width, 10.0f);
    // The drag is 160 by 60, but with the Shift assist on the rectangle's width and height must
    // come out equal.
    EXPECT_FLOAT_EQ(bounds.Width, bounds.Height);
}
