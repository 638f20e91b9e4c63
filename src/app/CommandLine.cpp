#include "app/CommandLine.h"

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
    QLabel placeholder(QStringLiteral("Vellumet"));
    placeholder.show();
    return app.exec();
}
