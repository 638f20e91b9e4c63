#include "app/TarnApp.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <cstdio>

#include "app/SettingsStorage.h"
#include "app/ShellCommand.h"
#include "core/BuildInfo.h"
#include "core/Settings.h"
#include "core/SettingsSection.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "platform/SvgPicture.h"
#include "ui/QtUi.h"
#include "ui/dialogs/ObjectDialogs.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"
#include "ui/dialogs/StartupSettingDialog.h"
#include "ui/dialogs/TextureDialog.h"
#include "ui/widgets/FileDropFilter.h"

namespace
{
CTarnApp *theApp = nullptr;
}

CTarnApp::CTarnApp(StartupServices services, QStringList arguments)
    : m_services(std::move(services)), m_arguments(std::move(arguments))
{
    if (!theApp)
        theApp = this;
}

CTarnApp::~CTarnApp()
{
    ExitInstance();
    if (theApp == this)
        theApp = nullptr;
}

CTarnApp *CTarnApp::instance()
{
    return theApp;
}

bool CTarnApp::InitInstance()
{
    // The usage, the version and a command line that makes no sense are answered before any
    // window or question appears.
    const ShellCommand command = ShellCommand::parse(m_arguments);
    if (const std::optional<int> status = command.answerWithoutWindow()) {
        m_exitCode = *status;
        return false;
    }
    showSplash();

    const std::unique_ptr<QSettings> store = SettingsSection::openStore();
    {
        const SettingsSection section(*store);
        const bool firstRun = ReadWizard(section) == 1;
        if (firstRun) {
            const std::optional<int> paletteZoom = askPaletteSize();
            if (!paletteZoom) {
                // Nothing is written, so the next run asks again.
                m_startCancelled = true;
                closeSplash();
                return false;
            }
            settings().PaletteZoom = *paletteZoom;
        }
        LoadSettings(section, !firstRun);
        m_settingsLoaded = true;
    }
    m_recentFiles.load(*store);

    m_mainWindow = m_services.createMainWindow ? m_services.createMainWindow() : nullptr;
    if (!m_mainWindow) {
        m_mainWindow = std::make_unique<QMainWindow>();
        m_mainWindow->setWindowTitle(LoadString(IDS_APP_TITLE));
    }

    if (!runShellCommand(command)) {
        closeSplash();
        return false;
    }

    m_mainWindow->showMaximized();
    m_mainWindow->update();
    new CFileDropFilter(m_mainWindow.get(), [this](const QString &path) { return openFile(path); });
    closeSplash();
    return true;
}

bool CTarnApp::runShellCommand(const ShellCommand &command)
{
    switch (command.kind) {
    case ShellCommand::Help:
    case ShellCommand::Version:
    case ShellCommand::Invalid:
        return false;
    case ShellCommand::FileNew:
        if (m_services.newDocument && !m_services.newDocument()) {
            m_exitCode = 1;
            return false;
        }
        return true;
    case ShellCommand::FileOpen:
        if (!openFile(command.file)) {
            m_exitCode = 1;
            return false;
        }
        return true;
    case ShellCommand::FilePrint:
        // Printing from the command line ends the run once the drawing has gone to the printer.
        m_exitCode = openFile(command.file) && m_services.printDocument && m_services.printDocument() ? 0 : 1;
        return false;
    }
    return false;
}

bool CTarnApp::openFile(const QString &path)
{
    if (!m_services.openDocument) {
        std::fprintf(stderr, "vellumet: cannot open %s: drawings cannot be opened in this build\n", qPrintable(path));
        return false;
    }
    if (!m_services.openDocument(path))
        return false;
    m_recentFiles.add(path);
    return true;
}

void CTarnApp::ExitInstance()
{
    // Settings never read must not overwrite the stored ones with defaults.
    if (!m_settingsLoaded || m_exited)
        return;
    m_exited = true;
    const std::unique_ptr<QSettings> store = SettingsSection::openStore();
    {
        SettingsSection section(*store);
        SaveSettings(section);
    }
    m_recentFiles.save(*store);
    store->sync();
    if (store->status() != QSettings::NoError)
        std::fprintf(stderr, "vellumet: the settings could not be written to %s\n", qPrintable(store->fileName()));
}

std::optional<int> CTarnApp::askPaletteSize()
{
    if (m_services.askPaletteSize)
        return m_services.askPaletteSize();
    CStartupSettingDialog dialog;
    // Window managers tend to keep splash windows above others; the question must not hide behind it.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.paletteZoom();
}

void CTarnApp::showSplash()
{
    // Drawn for the screen it opens on, so that it is sharp on high-density screens too.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QString path = QStringLiteral(":/pictures/splash.svg");
    const QImage picture =
        platform::RenderSvg(path, platform::SvgDefaultSize(path), screen ? screen->devicePixelRatio() : 1.0);
    m_splash = std::make_unique<QSplashScreen>(QPixmap::fromImage(picture));
    m_splash->showMessage(QStringLiteral("Version %1").arg(QString::fromLatin1(BuildInfo::ProgramVersion())),
                          Qt::AlignRight | Qt::AlignBottom, QColor(0xa9, 0xc8, 0xe8));
    m_splash->show();
    // Paint it now: the first-run dialog and the file open run before the event loop does.
    QApplication::processEvents();
}

void CTarnApp::closeSplash()
{
    if (!m_splash)
        return;
    m_splash->hide();
    m_splash.reset();
}

int CTarnApp::run(StartupServices services, QStringList arguments)
{
    // The editor answers with message boxes; the console interface is for the headless commands.
    QtUi boxes;
    const UiScope scope(boxes);
    ObjectDialogs dialogs;
    const ObjectPromptsScope prompts(dialogs);
    // Object Properties' "Texture" button runs the texture dialog.
    CObjectPropertiesDialog::setTextureChooser(&CTextureDialog::Choose);
    CTarnApp app(std::move(services), std::move(arguments));
    if (!app.InitInstance())
        return app.exitCode();
    const int status = QApplication::exec();
    app.ExitInstance();
    return status;
}
