// What one move of the continuous wall tool costs over a plan of 20,000 walls with wall-end
// snapping on, against a full repaint of that plan in the same run. Every move looks for a wall
// end near the pointer among all the walls of the displayed layers, then repaints the rubber band;
// a search that cost as much as painting the plan would show here as a ratio near 1.

#include "BenchMain.h"
#include "BenchTiming.h"

#include "core/Settings.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "document/UndoHistory.h"
#include "objects/Wall.h"
#include "tools/ToolCode.h"
#include "tools/ToolManager.h"
#include "view/TarnView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int Walls = 20000;
constexpr int RoomsPerRow = 100;
constexpr float Room = 40.0f;

// Rooms in a square grid, a top and a left solid wall each, spread over the Base layer and two
// more.
std::unique_ptr<CLayers> makePlan()
{
    auto layers = std::make_unique<CLayers>();
    for (int slot = 0; slot < 3; ++slot) {
        layers->lists[slot] = std::make_unique<CLinkList>();
        layers->displayFlags[slot] = 1;
        layers->enabledFlags[slot] = 1;
    }
    const platform::Pen pen(0xFF000000, 3.0f);
    const platform::Font font;
    for (int i = 0; i < Walls; ++i) {
        const int room = i / 2;
        const float x = 10.0f + float(room % RoomsPerRow) * Room;
        const float y = 10.0f + float(room / RoomsPerRow) * Room;
        auto wall = std::make_unique<CWall>(&pen, nullptr, &font, 1, true);
        wall->AddPoint({x, y});
        wall->TrackPoint(i % 2 == 0 ? platform::PointF(x + Room, y) : platform::PointF(x, y + Room));
        wall->FinishCreate(false);
        wall->SetLayer(i % 3);
        layers->lists[i % 3]->Append(wall.release());
    }
    return layers;
}

struct Plan {
    Plan()
    {
        settings().FlickerFree = true;
        settings().ShowDimensions = false;
        settings().SnapWallEnds = true;
        settings().SnapWallDistance = 2.0f;
        doc.SetStore(makePlan());
        DrawingState &state = drawingState();
        state.drawingWidth = int(Room * RoomsPerRow) + 40;
        state.drawingHeight = int(Room * float(Walls / 2 / RoomsPerRow)) + 40;
        state.pageWidth = state.drawingWidth / 8;
        state.pageHeight = state.drawingHeight / 8;
        state.pagesAcross = 8;
        state.pagesDown = 8;
        view.resize(1200, 900);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
        view.SetInput(&tools);
    }
    ~Plan() { view.SetInput(nullptr); }

    CTarnDoc doc;
    CTarnView view{doc};
    CToolManager tools{doc, view, view.gesture()};
};

std::unique_ptr<Plan> thePlan;

ViewPointerEvent at(QPoint window, Qt::MouseButtons held)
{
    return {window, window, Qt::LeftButton, held, Qt::NoModifier};
}

void ContinuousWallMoveAgainstFullRepaint(benchmark::State &state)
{
    if (!thePlan)
        thePlan = std::make_unique<Plan>();
    Plan &p = *thePlan;
    p.view.OnWholeDrawing();
    QImage target(p.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto fullRepaint = [&] {
        const auto start = Clock::now();
        QPainter painter(&target);
        p.view.Paint(painter, QRect(QPoint(0, 0), p.view.viewport()->size()));
        return secondsSince(start);
    };
    fullRepaint(); // builds the paint index and the cached pictures
    const double fullSeconds = fullRepaint();

    p.tools.SelectTool(ToolCode::ContinuousWall);
    p.tools.Press(at({403, 301}, Qt::LeftButton));
    p.tools.Release(at({403, 301}, Qt::NoButton));
    p.tools.Move(at({420, 320}, Qt::LeftButton));
    QApplication::processEvents();
    double moveSeconds = 0;
    double searchSeconds = 0;
    int moves = 0;
    for (auto _ : state) {
        const QPoint to(431 + moves % 40, 333 + moves % 30);
        const auto start = Clock::now();
        p.tools.Move(at(to, Qt::LeftButton));
        const double searched = secondsSince(start);
        QApplication::processEvents(); // the repaint of what the move invalidated
        const double t = secondsSince(start);
        moveSeconds += t;
        searchSeconds += searched;
        ++moves;
        state.SetIterationTime(t);
    }
    p.tools.SelectTool(ToolCode::Pointer);
    p.doc.history().Undo();
    const double move = moves > 0 ? moveSeconds / moves : 0;
    state.counters["walls"] = Walls;
    state.counters["move_ms"] = move * 1e3;
    state.counters["move_without_repaint_ms"] = moves > 0 ? searchSeconds / moves * 1e3 : 0;
    state.counters["full_ms"] = fullSeconds * 1e3;
    state.counters["move_to_full_ratio"] = fullSeconds > 0 ? move / fullSeconds : 0.0;
}
BENCHMARK(ContinuousWallMoveAgainstFullRepaint)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { thePlan.reset(); });
}
