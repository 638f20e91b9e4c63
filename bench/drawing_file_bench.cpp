// Opening and saving a large drawing of every kind, against reading and writing the same number
// of bytes with plain file I/O on the same disk in the same run.

#include "BenchMain.h"
#include "BenchTiming.h"
#include "GenerateDrawing.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingState.h"
#include "document/TarnDoc.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr int DrawingObjects = 100000;

// What the disk costs for the same bytes: one write through a buffered file and one read back.
double plainFileSeconds(const QString &path, const QByteArray &bytes)
{
    // The clock spans opening, writing, closing, reopening and reading, so the figure includes
    // both file opens, not just the transfer; -1 signals any failure to the caller.
    const Clock::time_point start = Clock::now();
    {
        // This inner scope closes the file before it is read back, so the read sees every written
        // byte.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return -1.0;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly) || in.readAll().size() != bytes.size())
        return -1.0;
    return secondsSince(start);
}

void OpenAndSaveAgainstPlainIO(benchmark::State &state)
{
    RecordingUi recorder;
    UiScope scope(recorder);
    QTemporaryDir dir;
    const QString drawingPath = dir.filePath(QStringLiteral("plan.vdw"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.bin"));
    CTarnDoc doc(A4PageHooks());
    doc.OnNewDocument();
    GenerateDrawing(*doc.store(), DrawingObjects);
    // One save before the loop gives each round a file to open; every later save overwrites that
    // same path.
    if (!doc.OnSaveDocument(drawingPath)) {
        state.SkipWithError("the generated drawing could not be saved");
        return;
    }
    // The saved file's bytes are kept so the plain I/O moves exactly as many bytes as the drawing
    // file holds.
    QFile written(drawingPath);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();

    double drawingSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        // Only open plus save is reported as the iteration time; the plain I/O is timed after it,
        // outside that figure.
        const Clock::time_point start = Clock::now();
        const bool opened = doc.OnOpenDocument(drawingPath);
        const bool saved = doc.OnSaveDocument(drawingPath);
        const double seconds = secondsSince(start);
        const double plain = plainFileSeconds(plainPath, bytes);
        if (!opened || !saved || plain < 0) {
            state.SkipWithError("open, save or the plain file I/O failed");
            break;
        }
        drawingSeconds += seconds;
        plainSeconds += plain;
        state.SetIterationTime(seconds);
    }
    state.counters["file_MB"] = bytes.size() / 1e6;
    // With 3 rounds taking 1.5 s of open and save in all, this gives 100000 * 3 / 1.5 = 200000
    // objects per second.
    state.counters["objects_per_s"] =
        drawingSeconds > 0 ? DrawingObjects * double(state.iterations()) / drawingSeconds : 0.0;
    // kAvgIterations divides these summed times by the number of rounds.
    state.counters["open_save_ms"] = benchmark::Counter(drawingSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["plain_io_ms"] = benchmark::Counter(plainSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["open_save_to_plain_io_ratio"] = plainSeconds > 0 ? drawingSeconds / plainSeconds : 0.0;
    // Puts the shared drawing state back to its defaults after the rounds changed it.
    drawingState() = DrawingState{};
}
BENCHMARK(OpenAndSaveAgainstPlainIO)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
