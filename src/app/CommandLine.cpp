#include "app/CommandLine.h"
#include "app/TarnApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <cstdio>
#include <cstring>

int vellumetMain(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vellumet 0.1.0\n");
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Moraze"));
    QCoreApplication::setApplicationName(QStringLiteral("Vellumet"));
    StartupServices services;
    services.createMainWindow = [] {
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QLabel(QStringLiteral("Vellumet")));
        return window;
    };
    return CTarnApp::run(std::move(services), QCoreApplication::arguments().mid(1));
}
