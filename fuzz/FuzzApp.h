#pragma once

#include <QByteArray>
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
