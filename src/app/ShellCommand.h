#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What the editor's command line asks for: a new drawing, a drawing to open, or one to print; or
// the usage or the version, which need no window.
struct ShellCommand {
    enum Kind { FileNew, FileOpen, FilePrint, Help, Version, Invalid };

    Kind kind = FileNew;
    QString file;  // absolute, for FileOpen and FilePrint
    QString error; // what was wrong, for Invalid

    // The arguments after the program name: none, FILE, "/p FILE" or "--print FILE". Relative
    // names are made absolute against the current folder. "--help" or "-h" anywhere before "--"
    // asks for the usage, "--version" for the version.
    static ShellCommand parse(const QStringList &arguments);

    // Whether the arguments ask for the usage: "--help" or "-h" before any "--".
    static bool asksForHelp(const QStringList &arguments);

    // Every form of the command line, for --help and after a usage error.
    static const char *usage();
    // Prints the problem and the usage on stderr; answers the exit status of a usage error, 2.
    static int usageError(const QString &problem);
    // Answers the usage, the version and a command that makes no sense on the terminal, with the
    // exit status; none for the commands that need the window.
    std::optional<int> answerWithoutWindow() const;
};
