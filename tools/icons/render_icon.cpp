// Draws the application's SVG icon as the PNG sizes desktops look for: render_icon IN.svg OUT_DIR
// SIZE... writes OUT_DIR/SIZExSIZE/apps/vellumet.png for each size (the hicolor theme's layout).

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    // The icon holds no text, so no fonts and no window system are needed.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icon IN.svg OUT_DIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: %s is not a picture\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString &text : args.mid(3)) {
        const int size = text.toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
        }
        if (size <= 0 || !QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/vellumet.png"))) {
            std::fprintf(stderr, "render_icon: %s was not written\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
