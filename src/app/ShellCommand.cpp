/*
 * Turns the editor's arguments into one ShellCommand and answers the forms that need no window.
 * parse checks asksForHelp first. It then walks the arguments once, collecting at most one file
 * and at most one print flag, and returns an Invalid command at the first mistake.
 * answerWithoutWindow later prints the usage, the version or the error with the matching exit
 * status.
 */
#include "app/ShellCommand.h"

#include "core/BuildInfo.h"

#include <QFileInfo>
#include <cstdio>

namespace
{
ShellCommand invalid(const QString &error)
{
    // Starts as FileNew with an empty file; only kind and error are set.
    ShellCommand command;
    command.kind = ShellCommand::Invalid;
    command.error = error;
    return command;
}

bool isPrintFlag(const QString &argument)
{
    // Exact matches only: "/p" and "/P" count, no other slash form does.
    return argument == QLatin1String("--print") || argument == QLatin1String("/p") || argument == QLatin1String("/P");
}

// "/name" is an absolute path here, so only the print flag counts as a slash option.
bool looksLikeOption(const QString &argument)
{
    // A lone "-" is left as a file name.
    return argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
}
} // namespace

const char *ShellCommand::usage()
{
    return "usage: vellumet [FILE]                   the editor, with FILE open\n"
           "       vellumet --print FILE             print FILE on the default printer (also /p FILE)\n"
           "       vellumet convert IN OUT [--true-scale]\n"
           "                                         write IN (.vdw .dxf) as OUT, in the format of OUT's\n"
           "                                         extension: .vdw .dxf .png .bmp .jpg .jpeg .tif .tiff .gif\n"
           "                                         .pdf .emf .wmf .svg; --true-scale: DXF units, text and\n"
           "                                         blocks kept, at the drawing's scale\n"
           "       vellumet convert IN.vlb OUT.png   a contact sheet of the library IN: each object and its name\n"
           "       vellumet info FILE [--json] [--true-scale]\n"
           "                                         the object report of FILE (.vdw .dxf .vlb)\n"
           "       vellumet print IN.vdw OUT.pdf     the printer pages of IN as a vector PDF at exact scale\n"
           "       vellumet convert IN.vdw OUT.pdf --pages   the same\n"
           "       vellumet convert --size N IN OUT.png      the whole sheet as a picture N pixels on its\n"
           "                                         longer side (the file managers' thumbnails)\n"
           "       vellumet --help | -h              this text\n"
           "       vellumet --version                the version\n"
           "The editor and --print need a display; convert, print, info, --help and --version do not.\n"
           "Exit status: 0 done, 1 input refused or no display, 2 a command line that makes no sense.\n";
}

int ShellCommand::usageError(const QString &problem)
{
    // The problem comes first, then the whole usage text, both on stderr.
    std::fprintf(stderr, "vellumet: %s\n%s", problem.toLocal8Bit().constData(), usage());
    return 2;
}

std::optional<int> ShellCommand::answerWithoutWindow() const
{
    switch (kind) {
    case Help:
        std::fputs(usage(), stdout);
        return 0;
    case Version:
        std::printf("vellumet %s\n", BuildInfo::ProgramVersion());
        return 0;
    case Invalid:
        return usageError(error);
    case FileNew:
    case FileOpen:
    case FilePrint:
        break;
    }
    // Reached for FileNew, FileOpen and FilePrint, which the window has to carry out.
    return std::nullopt;
}

bool ShellCommand::asksForHelp(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        // Arguments after "--" are file names, so a "-h" there does not ask for help.
        if (argument == QLatin1String("--"))
            return false;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

ShellCommand ShellCommand::parse(const QStringList &arguments)
{
    ShellCommand command;
    // Asking for the usage wins over any mistake around it.
    if (asksForHelp(arguments)) {
        command.kind = Help;
        return command;
    }
    bool print = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (isPrintFlag(argument)) {
            // A second flag in any of the three spellings is refused: for "/p a --print" the
            // message names "--print".
            if (print)
                return invalid(QStringLiteral("%1 given twice").arg(argument));
            print = true;
            continue;
        }
        if (argument == QLatin1String("--")) {
            // Everything after "--" is a file name, even when it starts with "-".
            for (++i; i < arguments.size(); ++i) {
                if (arguments[i].isEmpty())
                    return invalid(QStringLiteral("empty file name"));
                if (!command.file.isEmpty())
                    return invalid(QStringLiteral("more than one file: %1").arg(arguments[i]));
                command.file = arguments[i];
            }
            break;
        }
        if (argument == QLatin1String("--version")) {
            // The count covers every argument, earlier ones included: "a.vdw --version" is
            // refused.
            if (arguments.size() != 1)
                return invalid(QStringLiteral("--version takes nothing else"));
            command.kind = Version;
            return command;
        }
        if (looksLikeOption(argument))
            return invalid(QStringLiteral("unknown option %1").arg(argument));
        if (argument.isEmpty())
            return invalid(QStringLiteral("empty file name"));
        if (!command.file.isEmpty())
            return invalid(QStringLiteral("more than one file: %1").arg(argument));
        command.file = argument;
    }
    if (print && command.file.isEmpty())
        return invalid(QStringLiteral("--print needs a file"));
    // With no file and no print flag, the default FileNew stands.
    if (command.file.isEmpty())
        return command;
    command.kind = print ? FilePrint : FileOpen;
    // Made absolute against the current folder when parsing: "plans/a.vdw" becomes the current
    // folder followed by "/plans/a.vdw".
    command.file = QFileInfo(command.file).absoluteFilePath();
    return command;
}
