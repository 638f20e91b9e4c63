// What a repaint of the view costs on a large drawing, against what the user would wait for
// anyway: QPainter drawing the same outlines bare into an image of the same size (full repaint
// at Whole Drawing zoom), and the full repaint itself (a small scrolled area at zoom 8, where
// every object outside the area must cost next to nothing), and that repaint again right after
// an edit, when the view's index of where objects paint is rebuilt.

#include "BareShapes.h"
#include "BenchMain.h"
#include "BenchTiming.h"
#include "GenerateDrawing.h"
#include "LargeDrawing.h"

#include "core/Settings.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "document/Layers.h"
#include "objects/DrawObject.h"
#include "document/TarnDoc.h"
#include "view/TarnView.h"

#include <QApplication>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <memory>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int DrawingObjects = 100000;

struct Drawing {
    Drawing() { ShowLargeDrawing(doc, view, DrawingObjects); }

    // One paint of the whole client area, composed off-screen as the window gets it.
    double repaint(QImage &target)
    {
        const auto start = Clock::now();
        QPainter painter(&target);
        view.Paint(painter, QRect(QPoint(0, 0), view.viewport()->size()));
        painter.end();
        return secondsSince(start);
    }

    CTarnDoc doc;
    CTarnView view{doc};
};

// Made on first use and destroyed in main while the application still exists: the view is a
// widget, which must not outlive it.
std::unique_ptr<Drawing> theDrawing;

Drawing &drawing()
{
    if (!theDrawing)
        theDrawing = std::make_unique<Drawing>();
    return *theDrawing;
}

void FullRepaintAgainstBareQPainter(benchmark::State &state)
{
    Drawing &d = drawing();
    d.view.OnWholeDrawing();
    const float zoom = viewState().ZoomFactor;
    QImage ours(d.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage bare(ours.size(), ours.format());
    double oursSeconds = 0, bareSeconds = 0, warmSeconds = 0;
    for (auto _ : state) {
        const double t = d.repaint(ours);
        oursSeconds += t;
        // Our repaint turns every outline into a Qt path afresh, so the baseline draws paths it
        // has not drawn before (converted before its clock starts). Drawn a second time, QPainter
        // has kept what it measured of each path: the warm figure is a second, stricter baseline.
        const std::vector<BareShape> shapes = BareShapes(*d.doc.store());
        bareSeconds += PaintBare(shapes, zoom, bare);
        warmSeconds += PaintBare(shapes, zoom, bare);
        state.SetIterationTime(t);
    }
    state.counters["zoom"] = zoom;
    state.counters["repaint_ms"] = benchmark::Counter(oursSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["qpainter_ms"] = benchmark::Counter(bareSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["repaint_to_qpainter_ratio"] = bareSeconds > 0 ? oursSeconds / bareSeconds : 0.0;
    state.counters["repaint_to_warm_qpainter_ratio"] = warmSeconds > 0 ? oursSeconds / warmSeconds : 0.0;
}
BENCHMARK(FullRepaintAgainstBareQPainter)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void ZoomedRepaintAgainstFullRepaint(benchmark::State &state)
{
    Drawing &d = drawing();
    QImage target(d.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double zoomedSeconds = 0, fullSeconds = 0, afterEditSeconds = 0;
    for (auto _ : state) {
        // Each zoom discards the ruler and grid images; the first paint after it rebuilds them,
        // once. What is compared is the repaint that scrolling and editing then cause.
        d.view.OnWholeDrawing();
        d.repaint(target);
        fullSeconds += d.repaint(target);
        d.view.OnRestore();
        for (int i = 0; i < 3; ++i)
            d.view.OnZoom();
        // The middle of the sheet; the scroll bars are hidden, so set the range it needs.
        QScrollBar *h = d.view.horizontalScrollBar();
        QScrollBar *v = d.view.verticalScrollBar();
        h->setRange(0, int(float(drawingState().drawingWidth) * 8));
        v->setRange(0, int(float(drawingState().drawingHeight) * 8));
        h->setValue(int(float(drawingState().drawingWidth) * 4));
        v->setValue(int(float(drawingState().drawingHeight) * 4));
        d.repaint(target);
        const double t = d.repaint(target);
        zoomedSeconds += t;
        state.SetIterationTime(t);
        // After an edit the view's index of where objects paint is built again by the next
        // repaint, which therefore walks the whole drawing once.
        d.doc.NoteDrawingChanged();
        afterEditSeconds += d.repaint(target);
    }
    state.counters["zoomed_ms"] = benchmark::Counter(zoomedSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["full_ms"] = benchmark::Counter(fullSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["zoomed_to_full_ratio"] = fullSeconds > 0 ? zoomedSeconds / fullSeconds : 0.0;
    state.counters["after_edit_ms"] = benchmark::Counter(afterEditSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["after_edit_to_full_ratio"] = fullSeconds > 0 ? afterEditSeconds / fullSeconds : 0.0;
}
BENCHMARK(ZoomedRepaintAgainstFullRepaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { theDrawing.reset(); });
}
