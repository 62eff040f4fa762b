#include "platform/RecordingArea.h"
#include "platform/picture/Canvas.h"
#include "plot/Plot.h"
#include "window/Form1.h"

#include <benchmark/benchmark.h>

using platform::Double;
using platform::Single;

namespace {

// What no schedule can beat: the curve's power and cosine calls for the 1800 samples, in its
// order, with no test of the flags and nothing handed out. The exponents are read from volatiles
// so that every power stays a real call to pow; benchmark::DoNotOptimize would not do here, as
// GCC lets a constant double behind its register-or-memory constraint go unstored.
void BM_Arithmetic(benchmark::State& state) {
    static volatile Double squareExponent = 2;
    static volatile Double rootExponent = Double{3} / 5;
    for (auto _ : state) {
        for (Single x = -9; platform::loopContinues(x, 9, 0.01F); x = x + 0.01F) {
            const Double s = platform::power(x, squareExponent) + 5;
            const Double t = platform::power(platform::cosine(s), squareExponent) * 3;
            Single y = static_cast<Single>(t / platform::power(Double{x} + 10, rootExponent));
            benchmark::DoNotOptimize(y);
        }
    }
}
BENCHMARK(BM_Arithmetic)->Unit(benchmark::kMicrosecond);

// Every sample with all its checks, and nothing drawn.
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
    platform::Canvas area(picGraphSize(), 1, platform::CanvasColours{});
    for (auto _ : state) {
        PlotGraph(area);
        benchmark::DoNotOptimize(area.takeChangedDeviceRect());
    }
}
BENCHMARK(BM_PlotGraphRaster)->Unit(benchmark::kMicrosecond);

} // namespace
