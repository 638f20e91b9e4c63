// What one step of a rubber band costs while a rectangle is drawn over a large drawing, against a
// full repaint of that drawing at Whole Drawing zoom: the move repaints only around the shape, and
// the objects under it come from the view's index of where they paint, so the step must cost a
// small fraction of the full picture.

#include "BenchMain.h"
#include "BenchTiming.h"
#include "LargeDrawing.h"

#include "core/Settings.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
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
constexpr int DrawingObjects = 100000;

struct Drawing {
    Drawing()
    {
        ShowLargeDrawing(doc, view, DrawingObjects);
        view.SetInput(&tools);
    }
    ~Drawing() { view.SetInput(nullptr); }

    CTarnDoc doc;
    CTarnView view{doc};
    CToolManager tools{doc, view, view.gesture()};
};

std::unique_ptr<Drawing> theDrawing;

ViewPointerEvent at(QPoint window, Qt::MouseButtons held)
{
    return {window, window, Qt::LeftButton, held, Qt::NoModifier};
}

void RubberBandStepAgainstFullRepaint(benchmark::State &state)
{
    if (!theDrawing)
        theDrawing = std::make_unique<Drawing>();
    Drawing &d = *theDrawing;
    d.view.OnWholeDrawing();
    QImage target(d.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto fullRepaint = [&] {
        const auto start = Clock::now();
        QPainter painter(&target);
        d.view.Paint(painter, QRect(QPoint(0, 0), d.view.viewport()->size()));
        return secondsSince(start);
    };
    fullRepaint(); // builds the paint index and the cached pictures
    const double fullSeconds = fullRepaint();

    d.tools.SelectTool(ToolCode::Rectangle);
    d.tools.Press(at({400, 300}, Qt::LeftButton));
    d.tools.Move(at({420, 320}, Qt::LeftButton));
    QApplication::processEvents();
    double stepSeconds = 0;
    int steps = 0;
    for (auto _ : state) {
        const QPoint to(430 + steps % 40, 330 + steps % 30);
        const auto start = Clock::now();
        d.tools.Move(at(to, Qt::LeftButton));
        QApplication::processEvents(); // the repaint of what the move invalidated
        const double t = secondsSince(start);
        stepSeconds += t;
        ++steps;
        state.SetIterationTime(t);
    }
    d.tools.Release(at({460, 350}, Qt::NoButton));
    d.doc.history().Undo();
    const double step = steps > 0 ? stepSeconds / steps : 0;
    state.counters["step_ms"] = step * 1e3;
    state.counters["full_ms"] = fullSeconds * 1e3;
    state.counters["step_to_full_ratio"] = fullSeconds > 0 ? step / fullSeconds : 0.0;
}
BENCHMARK(RubberBandStepAgainstFullRepaint)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { theDrawing.reset(); });
}
