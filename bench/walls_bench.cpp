// What joining hollow walls costs a repaint: a plan of 2,000 hollow walls that meet at their
// corners, painted through the drawing's paint traversal, against QPainter filling and outlining
// the same band paths bare in the same run. A join search that compared every wall with every
// other would show here as a ratio that grows with the plan.

#include "BareShapes.h"
#include "BenchMain.h"
#include "BenchTiming.h"
#include "document/LayerPainter.h"
#include "document/Layers.h"
#include "objects/FillDescriptor.h"
#include "objects/HollowWall.h"
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace
{

// Rooms of 40 x 40 pixels in a square grid: a top and a left wall per room, so every wall meets
// four others at its ends. Spread over the Base layer and two more.
std::unique_ptr<CLayers> makePlan(int walls)
{
    auto layers = std::make_unique<CLayers>();
    for (int slot = 0; slot < 3; ++slot) {
        layers->lists[slot] = std::make_unique<CLinkList>();
        layers->displayFlags[slot] = 1;
        layers->enabledFlags[slot] = 1;
    }
    const platform::Pen pen(0xFF000000, 1.0f);
    const platform::Brush brush(0xFFE0E0E0);
    const platform::Font font;
    fillDescriptor().words = {0, 0, 0xFFE0E0E0, 5};
    const int side = 32;
    for (int i = 0; i < walls; ++i) {
        const int room = i / 2;
        const float x = 10.0f + float(room % side) * 40.0f;
        const float y = 10.0f + float(room / side) * 40.0f;
        auto wall = std::make_unique<CHollowWall>(&pen, &brush, &font, 1, true);
        wall->SetThickness(6.0f);
        wall->AddPoint({x, y});
        wall->TrackPoint(i % 2 == 0 ? platform::PointF(x + 40.0f, y) : platform::PointF(x, y + 40.0f));
        wall->FinishCreate(false);
        wall->SetLayer(i % 3);
        layers->lists[i % 3]->Append(wall.release());
    }
    return layers;
}

void JoinedHollowWallsAgainstBarePaths(benchmark::State &state)
{
    const int walls = int(state.range(0));
    std::unique_ptr<CLayers> plan = makePlan(walls);
    QImage canvas(1300, 1300, QImage::Format_ARGB32_Premultiplied);
    double ours = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        // Fresh Qt paths each time, as our paint converts its outlines each time.
        const double baseline = PaintBare(BareShapes(*plan), 1.0f, canvas);

        canvas.fill(Qt::white);
        const Clock::time_point start = Clock::now();
        {
            platform::Graphics g(&canvas);
            PaintLayers(g, *plan);
        }
        const double painted = secondsSince(start);
        ours += painted;
        bare += baseline;
        state.SetIterationTime(painted);
    }
    state.counters["walls"] = walls;
    state.counters["paint_ms"] = benchmark::Counter(ours * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["paint_to_bare_ratio"] = bare > 0.0 ? ours / bare : 0.0;
    for (auto &list : plan->lists)
        if (list)
            list->DeleteObjects();
}
BENCHMARK(JoinedHollowWallsAgainstBarePaths)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
