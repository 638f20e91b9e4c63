// What a drawing costs in memory: a plain rectangle as drawn and as read from a file, against
// the bytes its record takes in the file, counted from the heap's own statistics.

#include "BenchMain.h"
#include "HeapInUse.h"
#include "ObjectMakers.h"

#include "document/Layers.h"
#include "objects/Rectangle.h"
#include "platform/File.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace
{
constexpr int Rectangles = 100000;

// A Base list of plain rectangles in a grid, each drawn with the same pen and brush, as a user
// draws them with the tool's current attributes.
void drawRectangles(CLayers &layers, int count)
{
    layers.lists[0] = std::make_unique<CLinkList>();
    layers.displayFlags[0] = layers.enabledFlags[0] = 1;
    const platform::Pen pen(0xFF000000, 1.0f);
    const platform::Brush brush(0xFFFFFFFF);
    for (int i = 0; i < count; ++i) {
        const float x = float(i % 300) * 40.0f, y = float(i / 300) * 40.0f;
        std::unique_ptr<CDrawObject> box = DragOut<CRectangle>({x, y}, {x + 30.0f, y + 20.0f}, &pen, &brush);
        if (box)
            layers.lists[0]->Append(box.release());
    }
}

QByteArray writeLayers(CLayers &layers)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    return layers.Write(file) ? bytes : QByteArray();
}

// Heap bytes per rectangle of a drawing of plain rectangles, drawn and read back from its file;
// the ratios are those heap bytes over the bytes of the file.
void PlainRectangleMemory(benchmark::State &state)
{
    for (auto _ : state) {
        malloc_trim(0);
        std::size_t start = heapInUse();
        auto drawn = std::make_unique<CLayers>();
        drawRectangles(*drawn, Rectangles);
        const double drawnBytes = double(heapInUse() - start);
        QByteArray bytes = writeLayers(*drawn);
        drawn.reset();
        if (bytes.isEmpty()) {
            state.SkipWithError("the rectangles did not write");
            break;
        }

        malloc_trim(0);
        start = heapInUse();
        auto read = std::make_unique<CLayers>();
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            CFile file(&buffer);
            if (!read->Read(file)) {
                state.SkipWithError("the rectangles did not read back");
                break;
            }
        }
        const double readBytes = double(heapInUse() - start);
        const double fileBytes = double(bytes.size());
        state.counters["drawn_rectangle_bytes"] = drawnBytes / Rectangles;
        state.counters["read_rectangle_bytes"] = readBytes / Rectangles;
        state.counters["file_record_bytes"] = fileBytes / Rectangles;
        state.counters["drawn_heap_to_file_ratio"] = drawnBytes / fileBytes;
        state.counters["read_heap_to_file_ratio"] = readBytes / fileBytes;
    }
}
BENCHMARK(PlainRectangleMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
