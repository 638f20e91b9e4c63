// Importing a large DXF file (the whole command: reading, dxflib's parse into our adapter, the log,
// the fit, the objects and groups, the undo step) against dxflib parsing the same file into an
// empty creation adapter in the same run. Also the memory the imported drawing holds per entity.

#include "BenchMain.h"
#include "BenchTiming.h"
#include "GenerateDrawing.h"
#include "GenerateDxf.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "interchange/DxfReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace
{
constexpr int Entities = 100000;

double bareParseSeconds(const QString &path)
{
    const Clock::time_point start = Clock::now();
    DL_CreationAdapter nothing;
    auto dxf = std::make_unique<DL_Dxf>();
    std::ifstream file(QFile::encodeName(path).toStdString());
    if (!dxf->in(file, &nothing))
        return -1.0;
    return secondsSince(start);
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void ImportAgainstBareParse(benchmark::State &state)
{
    RecordingUi recorder;
    UiScope scope(recorder);
    QTemporaryDir dir;
    // The log goes beside the file, not into the user's cache.
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    {
        QFile out(path);
        const QByteArray bytes = GenerateDxf(Entities);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            state.SkipWithError("the generated DXF file could not be written");
            return;
        }
    }
    double importSeconds = 0.0, parseSeconds = 0.0;
    // The fastest round of each: on a machine shared with other work the slow rounds measure the
    // other work, and the two are taken alternately so both see the same machine.
    double fastestImport = 1e9, fastestParse = 1e9;
    double bytesPerEntity = 0.0;
    for (auto _ : state) {
        // The previous round's import left the sheet modified: no save prompt for a new drawing.
        drawingState().modified = false;
        auto doc = std::make_unique<CTarnDoc>(A4PageHooks());
        doc->OnNewDocument();
        const std::size_t before = heapInUse();
        const Clock::time_point start = Clock::now();
        const bool imported = ImportDxf(*doc, path) == DxfImportResult::Added;
        const double seconds = secondsSince(start);
        // The drawing and the undo step's copy of the (empty) drawing it replaced.
        bytesPerEntity = double(heapInUse() - before) / Entities;
        doc.reset();
        const double bare = bareParseSeconds(path);
        if (!imported || bare < 0) {
            state.SkipWithError(imported ? "the bare parse failed" : "the import failed");
            break;
        }
        importSeconds += seconds;
        parseSeconds += bare;
        fastestImport = std::min(fastestImport, seconds);
        fastestParse = std::min(fastestParse, bare);
        state.SetIterationTime(seconds);
    }
    state.counters["entities"] = Entities;
    state.counters["import_ms"] = benchmark::Counter(importSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["bare_parse_ms"] = benchmark::Counter(parseSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["drawing_bytes_per_entity"] = bytesPerEntity;
    state.counters["import_to_bare_parse_ratio"] = parseSeconds > 0 ? fastestImport / fastestParse : 0.0;
    drawingState() = DrawingState{};
}
BENCHMARK(ImportAgainstBareParse)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
