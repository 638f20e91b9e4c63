#include "app/CommandLine.h"

#include "app/CommandLineInfo.h"
#include "app/DxfCommandLine.h"
#include "app/LegacyCommandLine.h"
#include "app/EditorServices.h"
#include "app/LibraryCommandLine.h"
#include "app/PaletteInfo.h"
#include "app/ShellCommand.h"
#include "app/TarnApp.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "core/UiScope.h"
#include "document/DrawingFile.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "interchange/ExportFormats.h"
#include "interchange/PagePrinting.h"
#include "interchange/PictureExport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace
{
enum ExitStatus { ExitOk = 0, ExitRefused = 1 };

// The largest picture side --size asks for (a thumbnail is a few hundred pixels).
constexpr int MaxPictureSide = 16384;

// Whether Qt can open a window here. Without this check a missing display ends the process in
// Qt's platform-plugin abort. A platform named in QT_QPA_PLATFORM other than xcb and wayland
// (offscreen, minimal, vnc, eglfs, ...) needs no display server; a list is tried in order.
bool displayAvailable()
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.trimmed().isEmpty())
        return x11 || wayland;
    for (const QByteArray &entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (name == "xcb" ? x11 : name.startsWith("wayland") ? wayland : !name.isEmpty())
            return true;
    }
    return false;
}

bool isDrawingFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("vdw"), Qt::CaseInsensitive) == 0;
}

// Other formats join as their readers and writers do.
int unsupported(const char *direction, const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return ShellCommand::usageError(QStringLiteral("%1 %2 files is not supported yet")
                                        .arg(QLatin1String(direction), suffix.isEmpty()
                                                                           ? QStringLiteral("extensionless")
                                                                           : QStringLiteral(".") + suffix));
}

// The drawing's printer pages as a vector PDF at exact scale.
int printPages(CTarnDoc &doc, const QString &drawing, const QString &pdf)
{
    if (!isDrawingFile(drawing))
        return unsupported("reading", drawing);
    if (QFileInfo(pdf).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        return ShellCommand::usageError(QStringLiteral("the pages are written to a .pdf file"));
    if (!doc.OnOpenDocument(drawing))
        return ExitRefused;
    QString reason;
    if (!ExportVectorPdf(*doc.store(), drawingState(), pdf, &reason)) {
        ui().message(LoadString(IDS_NOT_PRINTED) + QStringLiteral("\n") + pdf + QStringLiteral("\n") + reason);
        return ExitRefused;
    }
    return ExitOk;
}

int print(CTarnDoc &doc, const QStringList &args)
{
    if (args.size() != 2)
        return ShellCommand::usageError(QStringLiteral("print takes a drawing and a .pdf file"));
    return printPages(doc, args[0], args[1]);
}

// The options of convert and info that follow the file names anywhere.
struct ConvertOptions {
    QStringList files;
    bool trueScale = false;
    bool json = false;
    bool pages = false;
    int size = 0; // --size N: pictures N pixels on their longer side
};

// Splits the arguments into files and the options `allowed`; false after a usage error.
bool parseOptions(const QStringList &args, const QStringList &allowed, ConvertOptions &options, int *status)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(QLatin1Char('-'))) {
            options.files.append(arg);
            continue;
        }
        if (!allowed.contains(arg)) {
            *status = ShellCommand::usageError(QStringLiteral("unknown option %1").arg(arg));
            return false;
        }
        if (arg == QLatin1String("--size")) {
            bool number = false;
            options.size = i + 1 < args.size() ? args[++i].toInt(&number) : 0;
            if (!number || options.size < 1 || options.size > MaxPictureSide) {
                *status = ShellCommand::usageError(
                    QStringLiteral("--size takes a number of pixels from 1 to %1").arg(MaxPictureSide));
                return false;
            }
            continue;
        }
        options.trueScale |= arg == QLatin1String("--true-scale");
        options.json |= arg == QLatin1String("--json");
        options.pages |= arg == QLatin1String("--pages");
    }
    return true;
}

// What reads an input file into the document, by its extension; null for formats not read.
using Reader = std::function<bool(CTarnDoc &, const QString &, const ConvertOptions &)>;
Reader readerFor(const QString &path)
{
    if (isDrawingFile(path))
        return [](CTarnDoc &doc, const QString &in, const ConvertOptions &) { return doc.OnOpenDocument(in); };
    if (DxfCommandLine::IsDxfFile(path))
        return [](CTarnDoc &doc, const QString &in, const ConvertOptions &options) {
            return DxfCommandLine::Read(doc, in, options.trueScale);
        };
    if (LegacyCommandLine::IsLegacyFile(path))
        return [](CTarnDoc &doc, const QString &in, const ConvertOptions &) { return LegacyCommandLine::Read(doc, in); };
    return {};
}

// What writes the document to an output file, by its extension; null for formats not written.
using Writer = std::function<bool(CTarnDoc &, const QString &, const ConvertOptions &)>;
Writer writerFor(const QString &path)
{
    if (isDrawingFile(path))
        return [](CTarnDoc &doc, const QString &out, const ConvertOptions &) { return doc.OnSaveDocument(out); };
    if (DxfCommandLine::IsDxfFile(path))
        return [](CTarnDoc &doc, const QString &out, const ConvertOptions &options) {
            return DxfCommandLine::Write(doc, out, options.trueScale);
        };
    const ExportFormat *format = ExportFormatForPath(path);
    if (!format)
        return {};
    return [format](CTarnDoc &doc, const QString &out, const ConvertOptions &options) {
        QString reason;
        const ExportSheet sheet{*doc.store(), drawingState().drawingWidth, drawingState().drawingHeight, options.size};
        if (format->write(sheet, out, &reason))
            return true;
        ui().message(LoadString(IDS_PICTURE_NOT_WRITTEN) + QStringLiteral("\n") + out + QStringLiteral("\n") + reason);
        return false;
    };
}

int convert(CTarnDoc &doc, const QStringList &args)
{
    ConvertOptions options;
    int status = ExitOk;
    if (!parseOptions(args, {QStringLiteral("--true-scale"), QStringLiteral("--pages"), QStringLiteral("--size")},
                      options, &status))
        return status;
    if (options.files.size() != 2)
        return ShellCommand::usageError(QStringLiteral("convert takes an input and an output file"));
    // A size is a number of pixels: it means something for pictures only.
    if (options.size > 0 && (options.pages || PictureFormatFor(options.files[1]) == PictureFormat::None))
        return ShellCommand::usageError(QStringLiteral("--size is for pictures (png, bmp, jpg, tif, gif, pdf)"));
    if (options.pages)
        return printPages(doc, options.files[0], options.files[1]);
    if (LibraryCommandLine::IsLibraryFile(options.files[0]))
        return options.size > 0 ? ShellCommand::usageError(QStringLiteral("--size is not for library contact sheets"))
                                : LibraryCommandLine::ContactSheet(options.files[0], options.files[1]);
    const Reader read = readerFor(options.files[0]);
    if (!read)
        return unsupported("reading", options.files[0]);
    const Writer write = writerFor(options.files[1]);
    if (!write)
        return ShellCommand::usageError(QStringLiteral("%1 names no format a drawing can be written in; use vdw, %2")
                                            .arg(options.files[1], SupportedExportExtensions()));
    // The reading and the writing tell their failures through the console Ui, in the program's words.
    if (!read(doc, options.files[0], options))
        return ExitRefused;
    return write(doc, options.files[1], options) ? ExitOk : ExitRefused;
}

int info(CTarnDoc &doc, const QStringList &args)
{
    ConvertOptions options;
    int status = ExitOk;
    if (!parseOptions(args, {QStringLiteral("--json"), QStringLiteral("--true-scale")}, options, &status))
        return status;
    if (options.files.size() != 1)
        return ShellCommand::usageError(QStringLiteral("info takes one file"));
    const QString &file = options.files[0];
    if (LibraryCommandLine::IsLibraryFile(file))
        return LibraryCommandLine::Info(file, options.json);
    if (PaletteInfo::IsPaletteFile(file))
        return PaletteInfo::Print(file, options.json);
    const bool dxf = DxfCommandLine::IsDxfFile(file);
    const Reader read = readerFor(file);
    if (!read)
        return unsupported("reading", file);
    if (!read(doc, file, options))
        return ExitRefused;
    if (options.json) {
        QByteArray text = CommandLineInfo::Json(doc.store(), doc.fileVersion());
        if (dxf)
            text = DxfCommandLine::AddToJson(text, doc);
        if (LegacyCommandLine::IsLegacyFile(file))
            text = LegacyCommandLine::AddToJson(text);
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        QString text = CommandLineInfo::Text(file, doc.store(), doc.fileVersion());
        if (dxf)
            text += DxfCommandLine::Summary(doc);
        if (LegacyCommandLine::IsLegacyFile(file))
            text += LegacyCommandLine::Summary();
        std::fputs(text.toLocal8Bit().constData(), stdout);
    }
    return ExitOk;
}

// convert, print and info need no display: they run on the offscreen platform, which still gives fonts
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
    if (command == QLatin1String("print"))
        return print(doc, args);
    return command == QLatin1String("convert") ? convert(doc, args) : info(doc, args);
}
} // namespace

int vellumetMain(int argc, char **argv)
{
    // The whole command line is answered here, before any Qt platform starts, so that the usage,
    // the version and every mistake reach the terminal even where no window can open.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const bool headless = !args.isEmpty() && (args[0] == QLatin1String("convert") || args[0] == QLatin1String("info") ||
                                              args[0] == QLatin1String("print"));
    if (headless) {
        if (ShellCommand::asksForHelp(args.mid(1))) {
            std::fputs(ShellCommand::usage(), stdout);
            return ExitOk;
        }
        return runHeadless(argc, argv);
    }
    const ShellCommand command = ShellCommand::parse(args);
    if (const std::optional<int> status = command.answerWithoutWindow())
        return *status;
    if (!displayAvailable()) {
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed();
        const QString why = platform.isEmpty() ? QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set")
                                               : QStringLiteral("none for QT_QPA_PLATFORM=%1").arg(platform);
        std::fprintf(stderr, "vellumet: %s needs a display, and there is none (%s)\n%s",
                     command.kind == ShellCommand::FilePrint ? "--print" : "the editor", why.toLocal8Bit().constData(),
                     "convert and info work without one; see vellumet --help\n");
        return ExitRefused;
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Moraze"));
    QCoreApplication::setApplicationName(QStringLiteral("Vellumet"));
    // The desktop entry's name ties the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellumet"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/vellumet.svg")));
    return CTarnApp::run(EditorServices(), QCoreApplication::arguments().mid(1));
}
