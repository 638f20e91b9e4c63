/*
 * Tests the start-up of CTarnApp against a FakeDocument whose StartupServices callbacks record
 * each palette-size question, new drawing, open and print. A test builds the app from those
 * services and a command line, calls InitInstance, and checks the main window, the exit code, the
 * recent files and the settings. The stored settings file is inspected only after ExitInstance or
 * the app's destruction, because nothing is written before then. A command line with an unknown
 * switch or two file names ends with exit code 2, before any question is asked and without
 * touching the stored settings.
 */
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QSplashScreen>
#include <QUrl>
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "app/TarnApp.h"
#include "core/BuildInfo.h"
#include "core/Settings.h"

namespace
{
// Stands in for the document and the frame, recording what the start-up asked of them.
struct FakeDocument {
    // What the palette-size question answers; std::nullopt acts as Cancel and makes InitInstance
    // fail.
    std::optional<int> paletteAnswer = 1;
    // Returned by openDocument, so false stands for a file that fails to load.
    bool opens = true;
    // Returned by printDocument; a failed print ends the run with exit code 1.
    bool prints = true;
    int asked = 0;
    int newDrawings = 0;
    QStringList opened;
    int printed = 0;
    // Set by OR when the question runs, so it stays true once any call found a visible splash
    // screen.
    bool splashDuringQuestion = false;

    StartupServices services()
    {
        StartupServices s;
        // Each lambda captures this, so the FakeDocument must outlive the app that holds these
        // services.
        s.askPaletteSize = [this] {
            ++asked;
            for (QWidget *w : QApplication::topLevelWidgets())
                splashDuringQuestion |= qobject_cast<QSplashScreen *>(w) && w->isVisible();
            return paletteAnswer;
        };
        s.newDocument = [this] {
            ++newDrawings;
            return true;
        };
        s.openDocument = [this](const QString &path) {
            opened.append(path);
            return opens;
        };
        s.printDocument = [this] {
            ++printed;
            return prints;
        };
        return s;
    }
};

// Counts any splash screen that still exists, even a hidden one, so passing needs the splash gone
// and not just hidden.
bool anySplashLeft()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QSplashScreen *>(w))
            return true;
    return false;
}

using TarnAppStart = SettingsFixture<>;
} // namespace

// The fresh fixture settings lead to the question; the answer and a cleared Wizard value reach the
// file only when the app is destroyed, and the instance pointer is then cleared.
TEST_F(TarnAppStart, FirstRunAsksForThePaletteSizeAndTheExitMarksItDone)
{
    FakeDocument document;
    document.paletteAnswer = 1;
    {
        CTarnApp app(document.services(), {});
        EXPECT_EQ(CTarnApp::instance(), &app);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(document.asked, 1);
        EXPECT_TRUE(document.splashDuringQuestion);
        EXPECT_FALSE(anySplashLeft());
        EXPECT_EQ(document.newDrawings, 1);
        ASSERT_NE(app.mainWindow(), nullptr);
        EXPECT_TRUE(app.mainWindow()->isVisible());
        EXPECT_TRUE(app.mainWindow()->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(settings().PaletteZoom, 1);
        EXPECT_EQ(UnitSetting, UnitFeetInches);
        EXPECT_EQ(ScaleSetting, 96);
        // The file exists only after the block ends.
        EXPECT_FALSE(QFile::exists(iniPath())) << "nothing is written before the exit";
    }
    EXPECT_EQ(stored("Wizard").toInt(), 0);
    EXPECT_EQ(stored("PaletteZoom").toInt(), 1);
    EXPECT_EQ(CTarnApp::instance(), nullptr);

    // The next run reads the size instead of asking.
    settings() = AppSettings();
    FakeDocument second;
    CTarnApp app(second.services(), {});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(second.asked, 0);
    EXPECT_EQ(settings().PaletteZoom, 1);
}

// The splash shows the floor-plan picture, drawn for the screen's pixel ratio, and the version.
TEST_F(TarnAppStart, TheSplashShowsThePictureAndTheVersion)
{
    FakeDocument document;
    QPixmap shown;
    QString message;
    StartupServices services = document.services();
    // Captures the splash from inside the question, the only moment the test can see it while it
    // is shown.
    services.askPaletteSize = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *splash = qobject_cast<QSplashScreen *>(w)) {
                shown = splash->pixmap();
                message = splash->message();
            }
        return std::optional<int>(1);
    };
    CTarnApp app(services, {});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_FALSE(shown.isNull());
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(480, 300));
    EXPECT_EQ(message, QStringLiteral("Version %1").arg(BuildInfo::ProgramVersion()));
    const QImage image = shown.toImage();
    // Maps device-independent coordinates to image pixels; with a ratio of 2, the point (100, 72)
    // reads pixel (200, 144).
    const auto at = [&](int x, int y) { return QColor(image.pixel(int(x * ratio), int(y * ratio))); };
    EXPECT_GT(at(100, 72).lightness(), 220) << "a wall of the plan";
    EXPECT_LT(at(400, 40).lightness(), 110) << "the blue ground";
    EXPECT_GT(at(400, 40).blue(), at(400, 40).red());
}

// Even with a file named on the command line, cancelling ends before anything is opened, and the
// exit code stays 0.
TEST_F(TarnAppStart, CancellingTheFirstRunEndsItAndWritesNothing)
{
    FakeDocument document;
    document.paletteAnswer = std::nullopt;
    {
        CTarnApp app(document.services(), {QStringLiteral("plan.vdw")});
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(app.startCancelled());
        EXPECT_EQ(app.exitCode(), 0);
        EXPECT_EQ(app.mainWindow(), nullptr);
        EXPECT_FALSE(anySplashLeft());
        app.ExitInstance();
    }
    EXPECT_TRUE(document.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// Wizard 1 asks and stores the answer 2; wizards 0 and 7 skip the question and keep the stored
// PaletteZoom of 1.
TEST_F(TarnAppStart, OnlyAWizardOfOneAsks)
{
    const struct {
        int wizard;
        int asked;
    } cases[] = {{1, 1}, {0, 0}, {7, 0}};
    for (const auto &c : cases) {
        store("Wizard", c.wizard);
        store("PaletteZoom", 1);
        settings() = AppSettings();
        FakeDocument document;
        document.paletteAnswer = 2;
        CTarnApp app(document.services(), {});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(document.asked, c.asked) << c.wizard;
        EXPECT_EQ(settings().PaletteZoom, c.asked ? 2 : 1) << c.wizard;
    }
}

// One command line, what the fake open and print return, and the expected start result, exit code
// and call counts.
struct CommandCase {
    QStringList arguments;
    bool opens;
    bool prints;
    bool started;
    int exitCode;
    int openCalls;
    int printCalls;
};

class TarnAppCommandLine : public SettingsFixture<testing::TestWithParam<CommandCase>>
{
};

TEST_P(TarnAppCommandLine, RunsTheCommandAndEndsWhenItFails)
{
    const CommandCase &c = GetParam();
    store("Wizard", 0);
    FakeDocument document;
    document.opens = c.opens;
    document.prints = c.prints;
    {
        CTarnApp app(document.services(), c.arguments);
        EXPECT_EQ(app.InitInstance(), c.started);
        EXPECT_EQ(app.exitCode(), c.exitCode);
        EXPECT_EQ(document.opened.size(), c.openCalls);
        EXPECT_EQ(document.printed, c.printCalls);
        if (!c.started)
            EXPECT_FALSE(app.mainWindow() && app.mainWindow()->isVisible());
        // A path joins the recent files only when its open succeeds, so a failed open leaves the
        // list empty.
        EXPECT_EQ(app.recentFiles().files().size(), c.opens ? c.openCalls : 0);
    }
    // A command line refused before the settings were read leaves the stored ones alone.
    EXPECT_EQ(stored("HandleSize").isValid(), c.exitCode != 2);
}

// A plain path opens and starts; "--print" and "/p" open, print and end, with 0 on success and 1
// on a failed print; a failed open skips the print; a switch without a file, or an unknown one,
// gives 2.
INSTANTIATE_TEST_SUITE_P(
    Start, TarnAppCommandLine,
    testing::Values(CommandCase{{QStringLiteral("/tmp/plan.vdw")}, true, true, true, 0, 1, 0},
                    CommandCase{{QStringLiteral("/tmp/broken.vdw")}, false, true, false, 1, 1, 0},
                    CommandCase{
                        {QStringLiteral("--print"), QStringLiteral("/tmp/plan.vdw")}, true, true, false, 0, 1, 1},
                    CommandCase{{QStringLiteral("/p"), QStringLiteral("/tmp/plan.vdw")}, true, false, false, 1, 1, 1},
                    CommandCase{{QStringLiteral("/p"), QStringLiteral("/tmp/broken.vdw")}, false, true, false, 1, 1, 0},
                    CommandCase{{QStringLiteral("--print")}, true, true, false, 2, 0, 0},
                    CommandCase{{QStringLiteral("--bogus")}, true, true, false, 2, 0, 0}));

// Two file names are refused like an unknown switch.
TEST_F(TarnAppStart, AMeaninglessCommandLineEndsBeforeAnyQuestion)
{
    FakeDocument document;
    CTarnApp app(document.services(), {QStringLiteral("a.vdw"), QStringLiteral("b.vdw")});
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.exitCode(), 2);
    EXPECT_EQ(document.asked, 0);
    EXPECT_EQ(app.mainWindow(), nullptr);
    app.ExitInstance();
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// ExitInstance writes 20; the 30 set afterwards is not written when the app is destroyed, so the
// write happens only once.
TEST_F(TarnAppStart, SettingsAreWrittenOnceAtExit)
{
    store("Wizard", 0);
    FakeDocument document;
    {
        CTarnApp app(document.services(), {});
        ASSERT_TRUE(app.InitInstance());
        settings().HandleSize = 20;
        app.ExitInstance();
        EXPECT_EQ(stored("HandleSize").toInt(), 20);
        settings().HandleSize = 30;
    }
    EXPECT_EQ(stored("HandleSize").toInt(), 20);
}

TEST_F(TarnAppStart, FilesDroppedOnTheWindowOpen)
{
    store("Wizard", 0);
    FakeDocument document;
    StartupServices services = document.services();
    QMainWindow *frame = nullptr;
    // Replaces the frame factory so that the test can compare pointers and see that the app keeps
    // the frame it was given.
    services.createMainWindow = [&frame] {
        auto window = std::make_unique<QMainWindow>();
        window->setWindowTitle(QStringLiteral("plan.vdw - Vellumet"));
        frame = window.get();
        return window;
    };
    CTarnApp app(std::move(services), {});
    ASSERT_TRUE(app.InitInstance());
    QMainWindow *window = app.mainWindow();
    ASSERT_EQ(window, frame);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("plan.vdw - Vellumet"));
    EXPECT_TRUE(window->acceptDrops());

    const struct {
        QList<QUrl> urls;
        bool accepted;
        QStringList opened;
    } drops[] = {
        {{QUrl::fromLocalFile(QStringLiteral("/tmp/a.vdw")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.vdw"))},
         true,
         {QStringLiteral("/tmp/a.vdw"), QStringLiteral("/tmp/b.vdw")}},
        {{QUrl(QStringLiteral("https://example.com/c.vdw"))}, false, {}},
        {{}, false, {}},
    };
    // Local files are accepted and opened in order; a web URL or an empty list is refused at
    // drag-enter, and the drop that follows opens nothing.
    for (const auto &d : drops) {
        document.opened.clear();
        QMimeData data;
        data.setUrls(d.urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        EXPECT_EQ(enter.isAccepted(), d.accepted);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        EXPECT_EQ(document.opened, d.opened);
    }
    // The last file opened, b.vdw, is at the front of the recent files.
    EXPECT_EQ(app.recentFiles().files().front(), QStringLiteral("/tmp/b.vdw"));
}
