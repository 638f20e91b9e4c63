#include "app/CommandLine.h"

#include "app/CommandLineInfo.h"
#include "app/EditorServices.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "app/TarnApp.h"
#include "core/Ui.h"
#include "core/UiScope.h"
#include "document/DrawingFile.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "interchange/PictureExport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace
{
enum ExitStatus { ExitOk = 0, ExitRefused = 1, ExitUsage = 2 };

const char UsageText[] = "usage: vellumet [FILE]\n"
                         "       vellumet convert IN.vdw OUT.{vdw,png,bmp,jpg,tif,gif,pdf}\n"
                         "       vellumet info FILE [--json]\n";

int usageError(const QString &problem)
{
    std::fprintf(stderr, "vellumet: %s\n%s", problem.toLocal8Bit().constData(), UsageText);
    return ExitUsage;
}

bool isDrawingFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("vdw"), Qt::CaseInsensitive) == 0;
}

// Other formats join as their readers and writers do.
int unsupported(const char *direction, const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return usageError(QStringLiteral("%1 %2 files is not supported yet")
                          .arg(QLatin1String(direction),
                               suffix.isEmpty() ? QStringLiteral("extensionless") : QStringLiteral(".") + suffix));
}

int convert(CTarnDoc &doc, const QStringList &args)
{
    if (args.size() != 2)
        return usageError(QStringLiteral("convert takes an input and an output file"));
    if (!isDrawingFile(args[0]))
        return unsupported("reading", args[0]);
    const PictureFormat picture = PictureFormatFor(args[1]);
    if (!isDrawingFile(args[1]) && picture == PictureFormat::None)
        return unsupported("writing", args[1]);
    // The open and the save tell their failures through the console Ui, in the program's words.
    if (!doc.OnOpenDocument(args[0]))
        return ExitRefused;
    if (picture == PictureFormat::None)
        return doc.OnSaveDocument(args[1]) ? ExitOk : ExitRefused;
    if (!ExportPicture(*doc.store(), drawingState().drawingWidth, drawingState().drawingHeight, args[1],
                       picture)) {
        ui().message(LoadString(IDS_PICTURE_NOT_WRITTEN) + QStringLiteral("\n") + args[1]);
        return ExitRefused;
    }
    return ExitOk;
}

int info(CTarnDoc &doc, const QStringList &args)
{
    QStringList files;
    bool json = false;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg.startsWith(QLatin1Char('-')))
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        else
            files.append(arg);
    }
    if (files.size() != 1)
        return usageError(QStringLiteral("info takes one file"));
    if (!isDrawingFile(files[0]))
        return unsupported("reading", files[0]);
    if (!doc.OnOpenDocument(files[0]))
        return ExitRefused;
    if (json) {
        const QByteArray text = CommandLineInfo::Json(doc.store(), doc.fileVersion());
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        std::fputs(CommandLineInfo::Text(files[0], doc.store(), doc.fileVersion()).toLocal8Bit().constData(), stdout);
    }
    return ExitOk;
}

// convert and info need no display: they run on the offscreen platform, which still gives fonts
// and images, and every message goes to stderr instead of a box.
int runHeadless(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Moraze"));
    QCoreApplication::setApplicationName(QStringLiteral("Vellumet"));
    RecordingUi console(RecordingUi::Mode::Console);
    UiScope scope(console);

    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.takeFirst();
    CTarnDoc doc;
    return command == QLatin1String("convert") ? convert(doc, args) : info(doc, args);
}
} // namespace

int vellumetMain(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vellumet 0.1.0\n");
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "convert") == 0 || std::strcmp(argv[1], "info") == 0))
        return runHeadless(argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Moraze"));
    QCoreApplication::setApplicationName(QStringLiteral("Vellumet"));
    return CTarnApp::run(EditorServices(), QCoreApplication::arguments().mid(1));
}
