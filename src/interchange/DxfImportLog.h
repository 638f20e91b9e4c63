#pragma once

#include <QString>

#include <cstdio>

// The import's log: one line per parser callback, written to "DXFImport.log" in the user's own
// cache folder. That folder is the user's alone, so no other local user can plant the fixed name
// there as a link to one of the user's files; the file is still opened without following a link
// and with the user's permissions only.
class CDxfImportLog
{
public:
    // Creates the log anew; IsOpen tells whether that worked.
    CDxfImportLog();
    ~CDxfImportLog();

    CDxfImportLog(const CDxfImportLog &) = delete;
    CDxfImportLog &operator=(const CDxfImportLog &) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // printf-style, written as given (the lines carry their own "\n").
    void Write(const char *format, ...) __attribute__((format(printf, 2, 3)));

    static QString FileName() { return QStringLiteral("DXFImport.log"); }
    // Where the log goes: the application's cache folder, created when missing.
    static QString Path();

private:
    std::FILE *m_file = nullptr;
};
