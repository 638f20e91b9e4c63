// What a repaint of the view costs on a large drawing, against what the user would wait for
// anyway: QPainter drawing the same outlines bare into an image of the same size (full repaint
// at Whole Drawing zoom), and the full repaint itself (a small scrolled area at zoom 8, where
// every object outside the area must cost next to nothing), and that repaint again right after
// one object moved, when the view's index of where objects paint measures that object again.
// Beside the times: the memory the objects keep for painting against the drawing's own, and how
// long opening the drawing takes to its first full picture against reading and parsing it.

#include "BareShapes.h"
#include "BenchMain.h"
#include "BenchTiming.h"
#include "GenerateDrawing.h"
#include "LargeDrawing.h"

#include "core/RecordingUi.h"
#include "core/Settings.h"
#include "core/UiScope.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "document/EditTransaction.h"
#include "document/LLNode.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "objects/DrawObject.h"
#include "document/TarnDoc.h"
#include "view/TarnView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <malloc.h>
#include <memory>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int DrawingObjects = 100000;

// Bytes the process has taken from the heap and not given back.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

struct Drawing {
    Drawing()
    {
        const double empty = heapBytes();
        ShowLargeDrawing(doc, view, DrawingObjects);
        const double drawn = heapBytes();
        // The first full repaint makes what every object keeps for painting (and the view's
        // index of where they paint, counted with it).
        view.OnWholeDrawing();
        QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        const double before = heapBytes();
        repaint(target);
        drawingBytes = drawn - empty;
        cacheBytes = heapBytes() - before;
    }

    // One paint of the whole client area, composed off-screen as the window gets it.
    double repaint(QImage &target)
    {
        const auto start = Clock::now();
        QPainter painter(&target);
        view.Paint(painter, QRect(QPoint(0, 0), view.viewport()->size()));
        painter.end();
        return secondsSince(start);
    }

    // Moves the object nearest the middle of the sheet by a few units, back and forth.
    void moveOneObject()
    {
        if (!moved) {
            const platform::PointF middle(float(drawingState().drawingWidth) / 2,
                                          float(drawingState().drawingHeight) / 2);
            float best = 1e30f;
            for (const CLLNode *node = doc.store()->lists[0]->head(); node; node = node->next.get()) {
                const platform::PointF c = node->object->GetBounds().GetCenter();
                const float distance = std::hypot(c.X - middle.X, c.Y - middle.Y);
                if (distance < best)
                    best = distance, moved = node->object;
            }
        }
        EditTransaction edit(doc);
        moved->SetHandle(0);
        moved->MoveHandle(platform::PointF(step, step), nullptr, false);
        step = -step;
        edit.Commit();
    }

    CTarnDoc doc;
    CTarnView view{doc};
    CDrawObject *moved = nullptr;
    float step = 3.0f;
    double drawingBytes = 0;
    double cacheBytes = 0;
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
    state.counters["drawing_MB"] = d.drawingBytes / 1e6;
    state.counters["paint_cache_MB"] = d.cacheBytes / 1e6;
    state.counters["paint_cache_to_drawing_memory_ratio"] = d.drawingBytes > 0 ? d.cacheBytes / d.drawingBytes : 0.0;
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
        // One object in the middle of the area moves, as one undo step: the next repaint measures
        // it again in the view's index instead of walking the whole drawing.
        d.moveOneObject();
        afterEditSeconds += d.repaint(target);
    }
    state.counters["zoomed_ms"] = benchmark::Counter(zoomedSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["full_ms"] = benchmark::Counter(fullSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["zoomed_to_full_ratio"] = fullSeconds > 0 ? zoomedSeconds / fullSeconds : 0.0;
    state.counters["after_move_ms"] = benchmark::Counter(afterEditSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["after_move_to_full_ratio"] = fullSeconds > 0 ? afterEditSeconds / fullSeconds : 0.0;
}
BENCHMARK(ZoomedRepaintAgainstFullRepaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// What the user waits for when opening a large drawing: reading and parsing it, then its first
// picture (the whole window composed off-screen as the window gets it), against reading and
// parsing alone. The editor opens a drawing at zoom 1 on the top-left of the sheet; the first
// picture at Whole Drawing zoom, where every object is painted, is reported beside it.
double openAndPaint(const QString &path, bool wholeDrawing)
{
    CTarnDoc doc(A4PageHooks());
    CTarnView view(doc);
    view.resize(1200, 900);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.show();
    const auto start = Clock::now();
    if (!doc.OnOpenDocument(path))
        return -1.0;
    if (wholeDrawing)
        view.OnWholeDrawing();
    else
        view.OnRestore();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    view.Paint(painter, QRect(QPoint(0, 0), view.viewport()->size()));
    painter.end();
    return secondsSince(start);
}

void OpenToFirstPictureAgainstOpen(benchmark::State &state)
{
    RecordingUi recorder;
    UiScope scope(recorder);
    settings().FlickerFree = true;
    settings().ShowDimensions = false;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.vdw"));
    // A drawing left modified by the other benchmarks would make New ask about saving it.
    drawingState() = DrawingState{};
    {
        CTarnDoc source(A4PageHooks());
        if (!source.OnNewDocument() || !source.store()) {
            state.SkipWithError("no new drawing");
            return;
        }
        GenerateDrawing(*source.store(), DrawingObjects);
        if (!source.OnSaveDocument(path)) {
            state.SkipWithError("the generated drawing could not be saved");
            return;
        }
    }
    double openSeconds = 0, pictureSeconds = 0, wholeSeconds = 0;
    for (auto _ : state) {
        {
            CTarnDoc doc(A4PageHooks());
            const auto start = Clock::now();
            const bool opened = doc.OnOpenDocument(path);
            openSeconds += secondsSince(start);
            if (!opened) {
                state.SkipWithError("the drawing could not be opened");
                break;
            }
        }
        const double t = openAndPaint(path, false);
        const double whole = openAndPaint(path, true);
        if (t < 0 || whole < 0) {
            state.SkipWithError("the drawing could not be opened");
            break;
        }
        pictureSeconds += t;
        wholeSeconds += whole;
        state.SetIterationTime(t);
    }
    state.counters["open_ms"] = benchmark::Counter(openSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["first_picture_ms"] = benchmark::Counter(pictureSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["first_picture_to_open_ratio"] = openSeconds > 0 ? pictureSeconds / openSeconds : 0.0;
    state.counters["first_whole_picture_to_open_ratio"] = openSeconds > 0 ? wholeSeconds / openSeconds : 0.0;
    drawingState() = DrawingState{};
}
BENCHMARK(OpenToFirstPictureAgainstOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv, [] { theDrawing.reset(); });
}
