#pragma once
#include <QString>
#include <QStringList>

// What the editor's command line asks for: a new drawing, a drawing to open, or one to print.
struct ShellCommand {
    enum Kind { FileNew, FileOpen, FilePrint, Invalid };

    Kind kind = FileNew;
    QString file;  // absolute, for FileOpen and FilePrint
    QString error; // what was wrong, for Invalid

    // The arguments after the program name: none, FILE, "/p FILE" or "--print FILE". Relative
    // names are made absolute against the current folder.
    static ShellCommand parse(const QStringList &arguments);
};
