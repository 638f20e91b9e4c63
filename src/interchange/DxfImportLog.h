#pragma once

#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstring>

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

    // A number as "%.<precision>f" writes it.
    struct Fixed {
        double value;
        int precision = 6;
    };
    // A number as "%x" writes it.
    struct Hex {
        unsigned value;
    };
    // The lines of the frequent entities, built without printf's format parsing: text pieces and
    // numbers as printf writes them.
    class Line
    {
    public:
        explicit Line(CDxfImportLog &log) : m_log(log) {}
        ~Line();
        Line(const Line &) = delete;
        Line &operator=(const Line &) = delete;
        Line &operator<<(const char *text)
        {
            Append(text, std::strlen(text));
            return *this;
        }
        Line &operator<<(const Fixed &number);
        // As "%d" writes it.
        Line &operator<<(int number);
        Line &operator<<(const Hex &number);

    private:
        void Append(const char *text, std::size_t size);
        void Flush();

        CDxfImportLog &m_log;
        // Every line of the import fits; a longer one goes out in pieces.
        char m_text[256];
        std::size_t m_size = 0;
    };

    static QString FileName() { return QStringLiteral("DXFImport.log"); }
    // Where the log goes: the application's cache folder, created when missing.
    static QString Path();

private:
    std::FILE *m_file = nullptr;
};
