// Writes drawings for benchmarks and the shipped samples:
//   make-drawing generate OUT.vdw COUNT [SEED]   COUNT objects of every kind on a grid
//   make-drawing samples DIR [LIBRARIES]         the sample drawings of samples/
//   make-drawing libraries DIR                   the shipped libraries of resources/Library/
//   make-drawing textures DIR                    the shipped textures of resources/Textures/
//   make-drawing dxf OUT.dxf COUNT [SEED]        COUNT lines, arcs, circles and polylines as DXF
//   make-drawing legacy DIR                      drawings and a library of the older program

#include "GenerateDrawing.h"
#include "GenerateDxf.h"
#include "GenerateLegacy.h"
#include "SampleDrawings.h"
#include "ShippedLibraries.h"
#include "ShippedTextures.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace
{
int generate(const QStringList &args)
{
    bool countOk = false, seedOk = true;
    const int count = args.value(1).toInt(&countOk);
    const unsigned seed = args.size() > 2 ? args[2].toUInt(&seedOk) : 1u;
    if (args.size() < 2 || !countOk || count < 0 || !seedOk)
        return 2;
    CTarnDoc doc(A4PageHooks());
    if (!doc.OnNewDocument())
        return 1;
    const QSize sheet = GenerateDrawing(*doc.store(), count, seed);
    drawingState().drawingWidth = std::max(sheet.width(), drawingState().drawingWidth);
    drawingState().drawingHeight = std::max(sheet.height(), drawingState().drawingHeight);
    return doc.OnSaveDocument(args[0]) ? 0 : 1;
}

int generateDxf(const QStringList &args)
{
    bool countOk = false, seedOk = true;
    const int count = args.value(1).toInt(&countOk);
    const unsigned seed = args.size() > 2 ? args[2].toUInt(&seedOk) : 1u;
    if (args.size() < 2 || !countOk || count < 0 || !seedOk)
        return 2;
    QFile out(args[0]);
    const QByteArray bytes = GenerateDxf(count, seed);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RecordingUi console(RecordingUi::Mode::Console);
    UiScope scope(console);
    QStringList args = QGuiApplication::arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("generate"))
        return generate(args);
    if (command == QLatin1String("dxf"))
        return generateDxf(args);
    if (command == QLatin1String("samples") && (args.size() == 1 || args.size() == 2)) {
        // The plans take their furniture from the shipped libraries: those of the source tree
        // that DIR (its samples/) belongs to, unless a folder is named.
        const QDir dir(args[0]);
        const QString libraries = args.value(1, dir.filePath(QStringLiteral("../resources/Library")));
        if (SampleDrawings::WriteShapes(dir.filePath(QStringLiteral("shapes.vdw"))) &&
            SampleDrawings::WriteHouse(libraries, dir.filePath(QStringLiteral("house.vdw"))) &&
            SampleDrawings::WriteApartment(libraries, dir.filePath(QStringLiteral("apartment.vdw"))))
            return 0;
        std::fprintf(stderr, "make-drawing: the samples were not written into %s (libraries from %s)\n",
                     qPrintable(dir.path()), qPrintable(libraries));
        return 1;
    }
    if (command == QLatin1String("libraries") && args.size() == 1)
        return WriteShippedLibraries(args[0]) ? 0 : 1;
    if (command == QLatin1String("textures") && args.size() == 1)
        return WriteShippedTextures(args[0]) ? 0 : 1;
    if (command == QLatin1String("legacy") && args.size() == 1) {
        const QDir dir(args[0]);
        for (const auto &[name, bytes] : LegacyBuild::SampleFiles()) {
            QFile out(dir.filePath(QString::fromStdString(name)));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: make-drawing generate OUT.vdw COUNT [SEED]\n"
                         "       make-drawing samples DIR [LIBRARIES]\n"
                         "       make-drawing libraries DIR\n"
                         "       make-drawing dxf OUT.dxf COUNT [SEED]\n"
                         "       make-drawing legacy DIR\n");
    return 2;
}
