#include "picture/DrawnCurve.h"
#include "picture/NearestSample.h"
#include "picture/RecordingArea.h"
#include "plot/Plot.h"
#include "window/Form.h"
#include "window/Form1.h"
#include "window/Loupe.h"
#include "window/PictureBox.h"
#include "window/PictureTrace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Moves the pointer to a pixel of the box's picture as the window system would, then lets the
// window repaint what the move changed.
void movePointer(window::PictureBox& box, QPoint pixel) {
    const QPointF at = box.contentsRect().topLeft() + pixel;
    QMouseEvent move(QEvent::MouseMove, at, box.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QApplication::processEvents();
}

// A move of the pointer over the far right of PicGraph after a click, where the curve is densest.
// Each move goes to another sample, and ends with the overlay's rectangles repainted; with the
// loupe shown, its square too, where the curve is densest.
void pointerMoves(benchmark::State& state, bool withLoupe) {
    auto form = window::buildForm(plotgraphProject());
    form->show();
    form->findChild<QPushButton*>("Command1")->click();
    window::PictureBox& box = form->pictureBox("PicGraph");
    if (withLoupe) {
        box.loupe()->toggle();
    }
    movePointer(box, {699, 100});
    bool right = true;
    for (auto _ : state) {
        movePointer(box, {right ? 700 : 699, 100});
        right = !right;
        benchmark::DoNotOptimize(box.trace()->shownSample());
    }
}
void BM_PointerMove(benchmark::State& state) {
    pointerMoves(state, false);
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveWithLoupe(benchmark::State& state) {
    pointerMoves(state, true);
}
BENCHMARK(BM_PointerMoveWithLoupe)->Unit(benchmark::kMicrosecond);

// What a move to the far right costs below the toolkit: the nearest among the samples the click
// kept, and the sample itself.
void BM_SampleLookup(benchmark::State& state) {
    picture::UserCoordinates coordinates(platform::picGraphSize());
    picture::RecordingArea recorded;
    picture::CurveKeepingArea keeping(recorded);
    plot::PlotGraph(keeping);
    const picture::DrawnCurve curve = keeping.takeCurve();
    coordinates.scale(-9, 9, 9, -9);
    bool right = true;
    for (auto _ : state) {
        const auto index =
            picture::nearestSampleIndex(curve.points(), coordinates, right ? 700 : 699);
        benchmark::DoNotOptimize(curve.sampleAt(*index));
        right = !right;
    }
}
BENCHMARK(BM_SampleLookup)->Unit(benchmark::kMicrosecond);

} // namespace
