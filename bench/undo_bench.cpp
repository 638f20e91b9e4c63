// What an undo snapshot costs on a large drawing, against the baselines a user already waits
// for: reading the same drawing back from memory (time), and the live drawing itself (memory).

#include "BenchMain.h"
#include "BenchTiming.h"
#include "GenerateDrawing.h"
#include "HeapInUse.h"

#include "document/DrawingState.h"
#include "document/TarnDoc.h"
#include "platform/File.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace
{
constexpr int DrawingObjects = 100000;
constexpr int SnapshotsKept = 10;

// The layer block and slot sections of a drawing file, as CLayers writes them.
QByteArray writeDrawing(CLayers &layers)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    if (!layers.Write(file))
        return {};
    return bytes;
}

std::unique_ptr<CLayers> readDrawing(QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    auto layers = std::make_unique<CLayers>();
    if (!layers->Read(file))
        return nullptr;
    return layers;
}

// One EditStart snapshot against reading the drawing from an in-memory buffer; the ratio is
// snapshot time over load time. The Undo of that snapshot is timed against the load as well.
void SnapshotAgainstLoad(benchmark::State &state)
{
    CTarnDoc doc;
    doc.SetStore(std::make_unique<CLayers>());
    GenerateDrawing(*doc.store(), DrawingObjects);
    QByteArray fileBytes = writeDrawing(*doc.store());
    CUndoHistory &history = doc.history();
    double snapshotSeconds = 0.0;
    double loadSeconds = 0.0;
    double undoSeconds = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        std::unique_ptr<CLayers> loaded = readDrawing(fileBytes);
        const double load = secondsSince(start);
        if (!loaded) {
            state.SkipWithError("the drawing did not read back");
            break;
        }
        loaded.reset();
        // The heap tidies up after the drawing just read outside the timing; otherwise the first
        // large allocation of whatever comes next pays for gathering its freed blocks.
        malloc_trim(0);

        start = Clock::now();
        history.EditStart(true);
        const double snapshot = secondsSince(start);
        // Undo keeps the live drawing for Redo and makes the kept one live again.
        start = Clock::now();
        const bool undone = history.Undo();
        const double undo = secondsSince(start);
        history.FlushUndo();
        if (!undone) {
            state.SkipWithError("the snapshot did not undo");
            break;
        }

        loadSeconds += load;
        snapshotSeconds += snapshot;
        undoSeconds += undo;
        state.SetIterationTime(snapshot);
    }
    state.counters["load_ms"] = benchmark::Counter(loadSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["snapshot_ms"] = benchmark::Counter(snapshotSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["snapshot_to_load_ratio"] = loadSeconds > 0.0 ? snapshotSeconds / loadSeconds : 0.0;
    state.counters["undo_ms"] = benchmark::Counter(undoSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["undo_to_load_ratio"] = loadSeconds > 0.0 ? undoSeconds / loadSeconds : 0.0;
    state.counters["file_MB"] = fileBytes.size() / 1e6;
}
BENCHMARK(SnapshotAgainstLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The heap that a full undo history holds, relative to the heap of the live drawing.
void TenSnapshotsMemory(benchmark::State &state)
{
    for (auto _ : state) {
        CTarnDoc doc;
        malloc_trim(0);
        const std::size_t empty = heapInUse();
        doc.SetStore(std::make_unique<CLayers>());
        GenerateDrawing(*doc.store(), DrawingObjects);
        const std::size_t live = heapInUse() - empty;

        CUndoHistory &history = doc.history();
        const std::size_t before = heapInUse();
        for (int i = 0; i < SnapshotsKept; ++i)
            history.EditStart(true);
        const std::size_t held = heapInUse() - before;

        state.counters["live_MB"] = live / 1e6;
        state.counters["snapshots_MB"] = held / 1e6;
        state.counters["snapshots"] = history.UndoCount();
        state.counters["memory_ratio"] = live > 0 ? static_cast<double>(held) / static_cast<double>(live) : 0.0;
        history.FlushUndo();
    }
}
BENCHMARK(TenSnapshotsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
