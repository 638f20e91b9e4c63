/*
 * Tests the main frame's two floating tool palettes, with 24-pixel and 40-pixel buttons, against
 * the Tools table: order, tips, icons, checks, and how clicks reach commands. PaletteFixture makes
 * no frame in SetUp, so each test sets settings() first and then calls makeFrame. restart() closes
 * the frame so it writes palette places and dock states into settings, then saves the settings to
 * the store, resets them and loads them back, so a test sees only what survives between runs.
 * Later tests cover the main bar's toggle, placement on first start and after a restore, size
 * changes, and docking.
 */
#include "app/SettingsFixture.h"

#include "app/SettingsStorage.h"
#include "core/RecordingUi.h"
#include "core/SettingsSection.h"
#include "core/UiScope.h"
#include "platform/SvgPicture.h"
#include "ui/CommandTable.h"
#include "ui/MainBar.h"
#include "ui/MainFrame.h"
#include "ui/StylePalettes.h"
#include "support/WidgetInput.h"
#include "ui/palettes/CapToolBar.h"
#include "ui/palettes/SwatchBar.h"
#include "ui/palettes/ToolPalette.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolButton>

namespace
{
using namespace CommandId;

// The tools in the palette's order, with the tool tips their buttons show.
const struct {
    // Command ids, compared in order with palette->commands() and looked up in CCommandTable for
    // the status text.
    int command;
    const char *tip;
} Tools[] = {
    {32841, "Mouse Pointer"},
    {32897, "Rotation"},
    {32826, "Text"},
    {32941, "Vector Text"},
    {32827, "Line"},
    {32828, "Angle Line"},
    {32829, "Rectangle"},
    {32830, "Round Rectangle"},
    {32835, "Ellipse"},
    {32836, "Arc"},
    {32944, "Arc Tangent"},
    {32945, "Arc Pie"},
    {32831, "Polygon"},
    {32943, "Regular Polygon"},
    {32898, "Closed Curve"},
    {32832, "Free-hand Drawing"},
    {32842, "Wall"},
    {40014, "Hollow Wall"},
    {40020, "Continuous Solid Wall"},
    {40022, "Continuous Hollow Wall"},
    {32874, "Hollow Line"},
    {40031, "Door"},
    {32843, "Scale"},
    {32837, "Magnifier"},
    {32876, "Library/Image"},
    {40016, "Stamp"},
    {40030, "Eyedropper"},
    {32875, "Duplicate"},
};

// The frame is made by each test, after it has put the settings the frame starts from in place.
class PaletteFixture : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        ProcessState::ResetDrawingValues();
    }
    void TearDown() override
    {
        // The frame is destroyed first, before the drawing values are reset and the settings
        // fixture tears down.
        frame.reset();
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }
    // Replaces any earlier frame; a failed NewDocument is only recorded, so the test goes on and
    // can report more.
    CMainFrame &makeFrame()
    {
        frame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(frame->NewDocument());
        return *frame;
    }
    // The primary screen's available geometry, which is the area a restored palette must fit
    // inside.
    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Closes the frame and starts the next one from the settings file, as between two runs.
    CMainFrame &restart()
    {
        // Closing writes the palettes' places and dock states into settings(), which the save
        // below then stores.
        EXPECT_TRUE(frame->close());
        frame.reset();
        {
            const std::unique_ptr<QSettings> store = SettingsSection::openStore();
            SettingsSection section(*store);
            SaveSettings(section);
        }
        // Back to defaults in memory, so only what the store kept comes back through LoadSettings.
        settings() = AppSettings();
        {
            const std::unique_ptr<QSettings> store = SettingsSection::openStore();
            const SettingsSection section(*store);
            LoadSettings(section, true);
        }
        return makeFrame();
    }

    RecordingUi recorder;
    UiScope scope{recorder};
    std::unique_ptr<CMainFrame> frame;
};

// Counts pixels with any alpha above zero, whatever their colour, as a measure of how much of an
// icon is drawn.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}
} // namespace

TEST_F(PaletteFixture, BothSizesHoldTheToolsInOrderTwoToARow)
{
    CMainFrame &f = makeFrame();
    const struct {
        CFloatingToolBar *palette;
        int side;
    } sizes[] = {{f.smallToolPalette(), 24}, {f.largeToolPalette(), 40}};
    for (const auto &size : sizes) {
        CFloatingToolBar *palette = size.palette;
        ASSERT_EQ(palette->commands().size(), std::size(Tools));
        EXPECT_FALSE(palette->isVisible()) << "palettes start hidden";
        EXPECT_TRUE(palette->isWindow());
        // Customised decorations with a title and nothing else: no close box.
        EXPECT_TRUE(palette->windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_FALSE(palette->windowFlags() & Qt::WindowCloseButtonHint);
        // Lays the buttons out, so their sizes and positions can be read without showing the
        // window.
        palette->adjustSize();
        for (size_t i = 0; i < std::size(Tools); ++i) {
            const int command = Tools[i].command;
            EXPECT_EQ(palette->commands()[i], command) << i;
            QAbstractButton *button = palette->button(command);
            ASSERT_NE(button, nullptr) << command;
            EXPECT_EQ(button->toolTip(), QString::fromLatin1(Tools[i].tip)) << command;
            // The status tip must be the command table's text and a single line, with no newline
            // in it.
            EXPECT_EQ(button->statusTip(), CCommandTable::find(command)->statusText()) << command;
            EXPECT_FALSE(button->statusTip().contains(QLatin1Char('\n'))) << command;
            EXPECT_EQ(button->size(), QSize(size.side, size.side)) << command;
            // Two to a row: the second of a pair sits right of the first; the next pair below.
            if (i % 2 == 1) {
                const QWidget *left = palette->button(Tools[i - 1].command);
                EXPECT_EQ(button->y(), left->y()) << command;
                EXPECT_GT(button->x(), left->x()) << command;
            } else if (i > 0) {
                EXPECT_GT(button->y(), palette->button(Tools[i - 2].command)->y()) << command;
            }
        }
    }
}

TEST_F(PaletteFixture, EveryIconIsDrawnSharpAtEachPixelRatio)
{
    CMainFrame &f = makeFrame();
    std::vector<QImage> seen;
    for (CFloatingToolBar *palette : {f.smallToolPalette(), f.largeToolPalette()}) {
        for (const CFloatingToolBar::Button &b : CToolPalette::Buttons()) {
            const auto *button = qobject_cast<QToolButton *>(palette->button(b.command));
            ASSERT_NE(button, nullptr);
            for (const qreal ratio : {1.0, 2.0}) {
                // Asks the icon for each pixel ratio; at 2.0 an icon of 24 must come back 48
                // pixels square.
                const QPixmap pixmap = button->icon().pixmap(button->iconSize(), ratio);
                const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(image.size(), button->iconSize() * ratio) << b.command << " at " << ratio;
                // More than a tenth of the pixels must carry ink, so a blank or nearly blank
                // picture fails.
                EXPECT_GT(inkedPixels(image), image.width() * image.height() / 10) << b.command << " at " << ratio;
                // The picture drawn for the ratio itself, not a smaller one scaled up.
                const QImage drawn = platform::RenderSvg(b.picture, button->iconSize(), ratio)
                                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(image, drawn) << b.command << " at " << ratio;
                // Only the small palette at ratio 1 is collected, one image per entry of
                // Buttons(), for the distinctness check below.
                if (palette == f.smallToolPalette() && ratio == 1.0)
                    seen.push_back(image);
            }
        }
    }
    // Every tool has a picture of its own.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << Tools[i].tip << " and " << Tools[j].tip;
}

TEST_F(PaletteFixture, AClickRunsTheCommandAndOneButtonShowsTheCheckedOne)
{
    // A palette wired as the frame wires its own, to a stand-in for the tool records: a click
    // runs the command, then the buttons show what the commands report.
    makeFrame();
    // The real palette's first four buttons, in a palette this test owns, so onCommand and the
    // update callbacks are under its control.
    const std::vector<CFloatingToolBar::Button> buttons(CToolPalette::Buttons().begin(),
                                                        CToolPalette::Buttons().begin() + 4);
    CFloatingToolBar palette(QStringLiteral("Test"), buttons, {2, 24, 18}, frame.get());
    // The fourth button is disabled and the first starts as current.
    const int disabled = buttons[3].command;
    int current = buttons[0].command;
    std::vector<int> ran;
    const auto enabled = [&](int command) { return command != disabled; };
    const auto checked = [&](int command) { return command == current; };
    // Records each command, makes it current unless it is the third button, then refreshes every
    // button from enabled and checked.
    palette.onCommand = [&](int command) {
        ran.push_back(command);
        if (command != buttons[2].command) // this one leaves the current tool as it is
            current = command;
        palette.updateButtons(enabled, checked);
    };
    palette.updateButtons(enabled, checked);

    const auto pressedButtons = [&] {
        std::vector<int> on;
        for (const int command : palette.commands())
            if (palette.button(command)->isChecked())
                on.push_back(command);
        return on;
    };
    EXPECT_EQ(pressedButtons(), std::vector<int>{buttons[0].command});
    EXPECT_FALSE(palette.button(disabled)->isEnabled());

    clickOn(palette.button(buttons[1].command));
    EXPECT_EQ(ran, std::vector<int>{buttons[1].command});
    EXPECT_EQ(pressedButtons(), std::vector<int>{buttons[1].command}) << "the group moves to the new tool";

    // Clicking the checked button again must leave it checked, instead of toggling it off.
    clickOn(palette.button(buttons[1].command));
    EXPECT_EQ(pressedButtons(), std::vector<int>{buttons[1].command}) << "a second click does not release it";

    // buttons[2] runs but leaves current at buttons[1], so after the update its own button must
    // not stay pressed from the click.
    clickOn(palette.button(buttons[2].command));
    EXPECT_EQ(pressedButtons(), std::vector<int>{buttons[1].command})
        << "a command that does not become current is not shown pressed";

    // ran holds buttons[1] twice and buttons[2] once; a command from the disabled button would
    // make a fourth entry.
    clickOn(palette.button(disabled));
    EXPECT_EQ(ran.size(), 3u) << "a disabled button sends nothing";

    // Should two commands claim the check, the group still shows one.
    palette.updateButtons(enabled, [&](int command) { return command != disabled; });
    EXPECT_EQ(pressedButtons(), std::vector<int>{buttons[0].command});
}

TEST_F(PaletteFixture, ToolButtonsFollowTheirRecordsInTheFrame)
{
    CMainFrame &f = makeFrame();
    // After the palette command, each button of both sizes must match the frame's IsEnabled and
    // IsChecked for its tool.
    f.OnCommand(ToolPalette);
    for (CFloatingToolBar *palette : {f.smallToolPalette(), f.largeToolPalette()}) {
        for (const auto &tool : Tools) {
            QAbstractButton *button = palette->button(tool.command);
            EXPECT_EQ(button->isEnabled(), f.IsEnabled(tool.command)) << tool.command;
            EXPECT_EQ(button->isChecked(), f.IsChecked(tool.command)) << tool.command;
        }
    }
    // Each enabled tool, chosen from the palette, runs through the frame's commands.
    CFloatingToolBar *palette = f.toolPalette();
    for (const auto &tool : Tools) {
        QAbstractButton *button = palette->button(tool.command);
        // Disabled tools send nothing, so they are skipped, and ToolDuplicate is left out of the
        // clicks.
        if (!button->isEnabled() || tool.command == ToolDuplicate)
            continue;
        clickOn(button);
        EXPECT_EQ(button->isChecked(), f.IsChecked(tool.command)) << tool.command;
        int pressed = 0;
        for (const int command : palette->commands())
            pressed += palette->button(command)->isChecked();
        // At most one button may be pressed after any click, and none if the clicked tool does not
        // become checked.
        EXPECT_LE(pressed, 1) << tool.command;
    }
}

TEST_F(PaletteFixture, ButtonPromptsShowInTheFrameStatusBar)
{
    CMainFrame &f = makeFrame();
    f.show();
    QAbstractButton *button = f.largeToolPalette()->button(ToolEllipse);
    // A status-tip event sent to the button carries its prompt, and the frame's first status pane
    // must show ToolEllipse's text.
    QStatusTipEvent tip(button->statusTip());
    QCoreApplication::sendEvent(button, &tip);
    EXPECT_EQ(f.statusPaneTexts().value(0), QStringLiteral("Draw ellipses and circles"));
}

TEST_F(PaletteFixture, TheMainBarButtonShowsAndHidesThePaletteOfTheCurrentSize)
{
    // The frame reads PaletteZoom when it is made, so it is set before makeFrame and the frame is
    // reset at the end of each pass.
    for (const int size : {1, 2}) {
        settings().PaletteZoom = size;
        CMainFrame &f = makeFrame();
        f.show();
        CFloatingToolBar *shown = size == 1 ? f.smallToolPalette() : f.largeToolPalette();
        CFloatingToolBar *other = size == 1 ? f.largeToolPalette() : f.smallToolPalette();
        QAbstractButton *barButton = f.currentBar()->button(ToolPalette);
        ASSERT_TRUE(barButton->isEnabled());
        // The bar button starts unchecked because the palettes start hidden.
        EXPECT_FALSE(barButton->isChecked());

        clickOn(barButton);
        EXPECT_TRUE(shown->isVisible()) << size;
        EXPECT_FALSE(other->isVisible()) << size;
        EXPECT_TRUE(f.IsChecked(ToolPalette));
        EXPECT_TRUE(barButton->isChecked()) << size;
        EXPECT_TRUE(f.action(ToolPalette)->isChecked()) << size;

        // Toggling through the frame command rather than the button must still update both the
        // button and the action.
        f.OnCommand(ToolPalette);
        EXPECT_FALSE(shown->isVisible()) << size;
        EXPECT_FALSE(barButton->isChecked()) << size;
        EXPECT_FALSE(f.action(ToolPalette)->isChecked()) << size;

        // Hidden some other way, the check mark still follows.
        f.OnCommand(ToolPalette);
        // Hiding the window directly, without the command, must uncheck the bar button too.
        shown->hide();
        EXPECT_FALSE(barButton->isChecked()) << size;
        frame.reset();
    }
}

TEST_F(PaletteFixture, FirstStartPlacesBothSizesTogether)
{
    settings().PaletteZoom = 1;
    CMainFrame &f = makeFrame();
    // On first start both palettes sit a seventh of the frame's width to the right and 140 pixels
    // down from the work area's corner; a 700-wide frame puts them 100 across.
    const QPoint expected = workArea().topLeft() + QPoint(f.width() / 7, 140);
    EXPECT_EQ(f.largeToolPalette()->place(), expected);
    EXPECT_EQ(f.smallToolPalette()->place(), expected);
    // The small palette fits below there on the test screen, so it shows exactly there.
    f.show();
    f.OnCommand(ToolPalette);
    EXPECT_EQ(f.smallToolPalette()->place(), expected);
}

TEST_F(PaletteFixture, EachSizeComesBackWhereItWasLeft)
{
    // ToolBar1 holds the large palette's place and ToolBar2 the small palette's.
    settings().ToolBar1_X = 210;
    settings().ToolBar1_Y = 150;
    settings().ToolBar2_X = 330;
    settings().ToolBar2_Y = 160;
    CMainFrame &f = makeFrame();
    EXPECT_EQ(f.largeToolPalette()->place(), QPoint(210, 150));
    EXPECT_EQ(f.smallToolPalette()->place(), QPoint(330, 160));

    f.show();
    // Only the small palette moves before the close, so the large one must keep 210, 150.
    f.smallToolPalette()->setPlace(QPoint(250, 180));
    ASSERT_TRUE(f.close());
    EXPECT_EQ(QPoint(settings().ToolBar2_X, settings().ToolBar2_Y), QPoint(250, 180));
    EXPECT_EQ(QPoint(settings().ToolBar1_X, settings().ToolBar1_Y), QPoint(210, 150));
    frame.reset();

    // Through the settings file, as between two runs.
    {
        const std::unique_ptr<QSettings> store = SettingsSection::openStore();
        SettingsSection section(*store);
        SaveSettings(section);
    }
    settings() = AppSettings();
    {
        const std::unique_ptr<QSettings> store = SettingsSection::openStore();
        const SettingsSection section(*store);
        LoadSettings(section, true);
    }
    CMainFrame &again = makeFrame();
    EXPECT_EQ(again.smallToolPalette()->place(), QPoint(250, 180));
    EXPECT_EQ(again.largeToolPalette()->place(), QPoint(210, 150));
}

TEST_F(PaletteFixture, ARestoredPlaceIsKeptOnScreenAndOffTheMenu)
{
    const QRect work = workArea();
    const struct {
        const char *label;
        QPoint saved;
    } cases[] = {
        {"far off to the bottom right", QPoint(5000, 5000)},
        {"off to the top left", QPoint(-400, -300)},
        {"over the menu", QPoint(200, 0)},
    };
    // Each pass builds a fresh frame from a saved small-palette place that lies off screen or over
    // the menu bar.
    for (const auto &c : cases) {
        settings().PaletteZoom = 1;
        settings().ToolBar2_X = c.saved.x();
        settings().ToolBar2_Y = c.saved.y();
        CMainFrame &f = makeFrame();
        // Moved to the work area's corner, so the menu bar lies along the top, where the "over the
        // menu" case aims.
        f.move(work.topLeft());
        f.show();
        f.OnCommand(ToolPalette);
        CFloatingToolBar *palette = f.smallToolPalette();
        const QRect placed(palette->place(), palette->frameGeometry().size());
        // The palette's whole frame rectangle, title bar included, must fit in the work area.
        EXPECT_TRUE(work.contains(placed)) << c.label << ": at " << placed.x() << ", " << placed.y();
        // The menu bar in global coordinates, so it can be compared with the palette's global
        // place.
        const QRect menu(f.menuBar()->mapToGlobal(QPoint(0, 0)), f.menuBar()->size());
        EXPECT_FALSE(placed.intersects(menu)) << c.label;
        frame.reset();
    }
}

TEST_F(PaletteFixture, ASizeChangeSwapsThePalettes)
{
    CMainFrame &f = makeFrame();
    f.show();
    f.OnCommand(ToolPalette);
    ASSERT_TRUE(f.largeToolPalette()->isVisible());

    // Large (2) to small (1): the new size's bar shows the check before PaletteZoom is set and the
    // UI refreshed.
    f.OnPaletteSizeChange(2, 1);
    // As Preferences leaves it: the bar of the new size shows the palette checked at once.
    EXPECT_TRUE(f.smallBar()->button(ToolPalette)->isChecked());
    settings().PaletteZoom = 1;
    f.UpdateCommandUi();
    EXPECT_FALSE(f.largeToolPalette()->isVisible());
    EXPECT_TRUE(f.smallToolPalette()->isVisible());
    EXPECT_TRUE(f.IsChecked(ToolPalette)) << "the palette shown is the new size's";

    // Hides the small palette before changing back, so the change must not show the large one.
    f.OnCommand(ToolPalette);
    f.OnPaletteSizeChange(1, 2);
    settings().PaletteZoom = 2;
    EXPECT_FALSE(f.largeToolPalette()->isVisible()) << "a hidden palette stays hidden in the new size";
    EXPECT_FALSE(f.smallToolPalette()->isVisible());
}

TEST_F(PaletteFixture, DockedAndFloatingPalettesComeBackAsTheyWereLeft)
{
    CMainFrame &f = makeFrame();
    f.show();
    // Checks every CFloatingPalette child of the frame.
    for (CFloatingPalette *palette : f.findChildren<CFloatingPalette *>()) {
        EXPECT_TRUE(palette->isFloating()) << "floating is where every palette starts";
        EXPECT_FALSE(palette->features() & QDockWidget::DockWidgetClosable) << "no close box, docked or not";
        EXPECT_EQ(palette->allowedAreas(), Qt::AllDockWidgetAreas);
    }
    // The user drags the tool palette onto the frame's left edge, and the lines palette elsewhere.
    f.OnCommand(ToolPalette);
    CFloatingToolBar *tools = f.largeToolPalette();
    const QPoint floatedAt = tools->place();
    // Docking moves the window, but place() must keep the floating position read just before.
    f.addDockWidget(Qt::LeftDockWidgetArea, tools);
    tools->setFloating(false);
    ASSERT_TRUE(tools->isVisible());
    EXPECT_TRUE(f.IsChecked(ToolPalette)) << "a docked palette counts as shown";
    EXPECT_EQ(tools->place(), floatedAt) << "docked, it keeps the place it floats at";
    // A right click on a docked palette offers no menu that would hide it.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), tools->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(tools, &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    f.OnCommand(LinesPalette);
    f.linesPalette()->setPlace(QPoint(260, 190));
    // A place that lies off every screen by the next start (a monitor taken away).
    f.OnCommand(ColorPalette);
    // Far off any screen, so the next start must pull it back into the work area.
    f.stylePalettes().colorBar()->setPlace(QPoint(9000, 7000));

    CMainFrame &again = restart();
    // Dock state is saved per size: ToolBar1_Dock holds the large palette's area as an int, and 0
    // once it floats.
    EXPECT_EQ(settings().ToolBar1_Dock, int(Qt::LeftDockWidgetArea));
    tools = again.largeToolPalette();
    EXPECT_FALSE(tools->isFloating());
    EXPECT_EQ(again.dockWidgetArea(tools), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(tools->isVisible()) << "every palette starts hidden, docked ones too";
    EXPECT_TRUE(again.smallToolPalette()->isFloating()) << "the other size keeps its own state";
    again.show();
    again.OnCommand(ToolPalette);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_FALSE(tools->isFloating());
    EXPECT_TRUE(again.linesPalette()->isFloating());
    EXPECT_EQ(again.linesPalette()->place(), QPoint(260, 190));
    CFloatingPalette *colors = again.stylePalettes().colorBar();
    again.OnCommand(ColorPalette);
    EXPECT_TRUE(workArea().contains(QRect(colors->place(), colors->frameGeometry().size())))
        << colors->place().x() << ", " << colors->place().y();

    // Floated again, it goes back to where it floated before it was docked.
    tools->setFloating(true);
    EXPECT_EQ(tools->place(), floatedAt);
    restart();
    // Floating again saves the dock as 0, so the next start brings the large palette back
    // floating.
    EXPECT_EQ(settings().ToolBar1_Dock, 0);
    EXPECT_TRUE(frame->largeToolPalette()->isFloating());
}
