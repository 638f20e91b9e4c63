#include "app/ShellCommand.h"

#include <QFileInfo>

namespace
{
ShellCommand invalid(const QString &error)
{
    ShellCommand command;
    command.kind = ShellCommand::Invalid;
    command.error = error;
    return command;
}

bool isPrintFlag(const QString &argument)
{
    return argument == QLatin1String("--print") || argument == QLatin1String("/p") || argument == QLatin1String("/P");
}

// "/name" is an absolute path here, so only the print flag counts as a slash option.
bool looksLikeOption(const QString &argument)
{
    return argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
}
} // namespace

ShellCommand ShellCommand::parse(const QStringList &arguments)
{
    ShellCommand command;
    bool print = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (isPrintFlag(argument)) {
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
    if (command.file.isEmpty())
        return command;
    command.kind = print ? FilePrint : FileOpen;
    command.file = QFileInfo(command.file).absoluteFilePath();
    return command;
}
