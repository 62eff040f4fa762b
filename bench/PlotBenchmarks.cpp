#include "platform/RecordingArea.h"
#include "platform/qt/RasterArea.h"
#include "plot/Plot.h"
#include "window/Form1.h"
#include "window/Render.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using platform::Single;

namespace {

// The floor: every sample with all its checks, and nothing drawn.
void BM_SampleSchedule(benchmark::State& state) {
    for (auto _ : state) {
        platform::clearFloatingPointFlags();
        SampleSchedule([](Single x, Single y) {
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        });
    }
}
BENCHMARK(BM_SampleSchedule)->Unit(benchmark::kMicrosecond);

void BM_PlotGraphRecording(benchmark::State& state) {
    for (auto _ : state) {
        platform::RecordingArea area;
        PlotGraph(area);
        benchmark::DoNotOptimize(area.calls().data());
    }
}
BENCHMARK(BM_PlotGraphRecording)->Unit(benchmark::kMicrosecond);

// A click: the plot drawn over the picture already in PicGraph's long-lived area, until the
// picture is ready to be painted.
void BM_PlotGraphRaster(benchmark::State& state) {
    platform::RasterArea area(
        picGraphSize(plotgraphProject()), 1,
        platform::appearanceFrom(QGuiApplication::palette(), QGuiApplication::font()));
    for (auto _ : state) {
        PlotGraph(area);
        benchmark::DoNotOptimize(area.image().constBits());
    }
}
BENCHMARK(BM_PlotGraphRaster)->Unit(benchmark::kMicrosecond);

} // namespace
