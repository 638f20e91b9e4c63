// What the pointer and the drawing tools cost over a large drawing, each against a full repaint of
// that drawing at Whole Drawing zoom in the same run:
// - one step of a rubber band while a rectangle is drawn: the move repaints only around the shape,
//   and the objects under it come from the view's index of where they paint, so the step must cost
//   a small fraction of the full picture;
// - a rubber band of the pointer over the whole drawing that selects every object, from the press
//   to the release, and apart from it the repaint that follows, which draws every object with its
//   handles (at this zoom four squares of screen size per object, far more pixels than the
//   objects themselves);
// - one step of dragging all those selected objects.

#include "BenchMain.h"
#include "BenchTiming.h"
#include "LargeDrawing.h"

#include "core/Settings.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "document/TarnDoc.h"
#include "objects/DrawObject.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "tools/SelectionCommands.h"
#include "tools/ToolCode.h"
#include "tools/ToolManager.h"
#include "view/TarnView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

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

// The seconds of one full repaint at Whole Drawing zoom, after one that builds the paint index
// and the cached pictures.
double FullRepaintSeconds(Drawing &d)
{
    d.view.OnWholeDrawing();
    QImage target(d.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto once = [&] {
        const auto start = Clock::now();
        QPainter painter(&target);
        d.view.Paint(painter, QRect(QPoint(0, 0), d.view.viewport()->size()));
        return secondsSince(start);
    };
    once();
    return once();
}

void Report(benchmark::State &state, const char *name, double seconds, double fullSeconds)
{
    state.counters[std::string(name) + "_ms"] = seconds * 1e3;
    state.counters["full_ms"] = fullSeconds * 1e3;
    state.counters[std::string(name) + "_to_full_ratio"] = fullSeconds > 0 ? seconds / fullSeconds : 0.0;
}

// The window point just beyond the sheet's far corner (nothing lies there), and the window's
// origin: a band between them touches every object.
QPoint BeyondTheSheet(Drawing &d)
{
    const DrawingState &s = drawingState();
    const platform::PointF corner = d.view.DrawingToWindow(platform::PointF(float(s.drawingWidth), float(s.drawingHeight)));
    return QPoint(int(corner.X) + 2, int(corner.Y) + 2);
}

// The pointer's rubber band from beyond the sheet to the window's origin: every object selected.
// The seconds from the press to the release, and those of the repaint after it; none when the
// press grabbed an object instead.
struct SelectionTimes {
    double gesture = 0;
    double repaint = 0;
};
std::optional<SelectionTimes> SelectEverything(Drawing &d)
{
    d.tools.SelectTool(ToolCode::Pointer);
    const QPoint from = BeyondTheSheet(d);
    SelectionTimes times;
    auto start = Clock::now();
    d.tools.Press(at(from, Qt::LeftButton));
    if (!d.view.gesture().Creating)
        return std::nullopt;
    d.tools.Move(at(from / 2, Qt::LeftButton));
    d.tools.Move(at(QPoint(0, 0), Qt::LeftButton));
    d.tools.Release(at(QPoint(0, 0), Qt::NoButton));
    times.gesture = secondsSince(start);
    start = Clock::now();
    QApplication::processEvents(); // the repaint with every object selected
    times.repaint = secondsSince(start);
    return times;
}

size_t ObjectCount(CTarnDoc &doc)
{
    size_t count = 0;
    for (const auto &list : doc.store()->lists)
        if (list)
            count += size_t(list->count());
    return count;
}

void SelectEverythingAgainstFullRepaint(benchmark::State &state)
{
    if (!theDrawing)
        theDrawing = std::make_unique<Drawing>();
    Drawing &d = *theDrawing;
    const double fullSeconds = FullRepaintSeconds(d);
    SelectionTimes sum;
    int runs = 0;
    for (auto _ : state) {
        SelectionCommands::DeselectList(d.tools.context());
        QApplication::processEvents();
        const std::optional<SelectionTimes> times = SelectEverything(d);
        if (!times) {
            state.SkipWithError("the band's corner hit an object");
            return;
        }
        sum.gesture += times->gesture;
        sum.repaint += times->repaint;
        ++runs;
        state.SetIterationTime(times->gesture);
    }
    if (d.doc.selection().SelectionList.size() != ObjectCount(d.doc))
        state.SkipWithError("the band did not select every object");
    SelectionCommands::DeselectList(d.tools.context());
    Report(state, "select", runs > 0 ? sum.gesture / runs : 0, fullSeconds);
    Report(state, "selected_repaint", runs > 0 ? sum.repaint / runs : 0, fullSeconds);
}
BENCHMARK(SelectEverythingAgainstFullRepaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A window point over a selected object that a press there grabs.
std::optional<QPoint> OverASelectedObject(Drawing &d)
{
    for (CDrawObject *object : d.doc.selection().SelectionList) {
        const platform::PointF centre = object->GetBounds().GetCenter();
        const platform::PointF w = d.view.DrawingToWindow(centre);
        const QPoint window(int(std::lround(w.X)), int(std::lround(w.Y)));
        if (object->HitTest(d.view.ToDrawingPoint(window, false), 0))
            return window;
    }
    return std::nullopt;
}

void DragEverythingStepAgainstFullRepaint(benchmark::State &state)
{
    if (!theDrawing)
        theDrawing = std::make_unique<Drawing>();
    Drawing &d = *theDrawing;
    const double fullSeconds = FullRepaintSeconds(d);
    const std::optional<QPoint> grab = SelectEverything(d) ? OverASelectedObject(d) : std::nullopt;
    if (!grab) {
        state.SkipWithError("no selected object to grab");
        return;
    }
    d.tools.Press(at(*grab, Qt::LeftButton));
    if (!d.view.gesture().GrabbedExisting) {
        state.SkipWithError("the press did not grab the selection");
        return;
    }
    // The first step opens the undo bracket, which copies the drawing once per drag. A window pixel
    // is some twenty drawing units here, more than the room the cells leave to the sheet's edges:
    // each step moves the selection as far as that room lets it, to and fro.
    const QPoint there = *grab + QPoint(4, 4), back = *grab - QPoint(4, 4);
    d.tools.Move(at(there, Qt::LeftButton));
    QApplication::processEvents();
    const CDrawObject &watched = *d.doc.selection().SelectionList.front();
    double seconds = 0;
    int steps = 0;
    bool moved = true;
    for (auto _ : state) {
        const float x = watched.GetBounds().X;
        const auto start = Clock::now();
        d.tools.Move(at(steps % 2 == 0 ? back : there, Qt::LeftButton));
        QApplication::processEvents(); // the repaint of what the move invalidated
        const double t = secondsSince(start);
        moved = moved && watched.GetBounds().X != x;
        seconds += t;
        ++steps;
        state.SetIterationTime(t);
    }
    d.tools.Release(at(*grab, Qt::NoButton));
    d.doc.history().Undo();
    SelectionCommands::DeselectList(d.tools.context());
    if (!moved)
        state.SkipWithError("a step did not move the selection");
    Report(state, "drag_step", steps > 0 ? seconds / steps : 0, fullSeconds);
}
BENCHMARK(DragEverythingStepAgainstFullRepaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void RubberBandStepAgainstFullRepaint(benchmark::State &state)
{
    if (!theDrawing)
        theDrawing = std::make_unique<Drawing>();
    Drawing &d = *theDrawing;
    const double fullSeconds = FullRepaintSeconds(d);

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
    Report(state, "step", steps > 0 ? stepSeconds / steps : 0, fullSeconds);
}
BENCHMARK(RubberBandStepAgainstFullRepaint)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { theDrawing.reset(); });
}
