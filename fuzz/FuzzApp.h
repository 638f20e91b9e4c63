#pragma once

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>

// The application every fuzz target needs once, on the offscreen platform: drawing, fonts and
// pictures work without a display. It lives until the process ends.
inline void StartFuzzApp(const char *programName)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programName), nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// Qt trims its font caches from a timer, and a fuzz target runs no event loop, so every font size
// and family an input asks for would stay cached for good and the process would grow without
// bound. Dropping the caches after each input keeps one input's fonts from outliving it.
inline void EndFuzzRun()
{
    QFont::cleanup();
}
