#include "picture/Canvas.h"
#include "picture/PngEncoder.h"
#include "picture/RecordingArea.h"
#include "platform/Form1Layout.h"
#include "plot/Plot.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

using platform::Double;
using platform::Single;

namespace {

// The independent floor: the curve's three pow calls and its cosine for the 1800 samples, in its
// order, straight into the library, with no test of the flags and nothing handed out. The
// exponents are read from volatiles so that every power stays a real call to pow; benchmark::
// DoNotOptimize would not do here, as GCC lets a constant double behind its register-or-memory
// constraint go unstored.
void BM_Arithmetic(benchmark::State& state) {
    static volatile Double squareExponent = 2;
    static volatile Double rootExponent = Double{3} / 5;
    for (auto _ : state) {
        for (Single x = -9; platform::loopContinues(x, 9, 0.01F); x = x + 0.01F) {
            const Double s = std::pow(Double{x}, squareExponent) + 5;
            const Double t = std::pow(std::cos(s), squareExponent) * 3;
            Single y = static_cast<Single>(t / std::pow(Double{x} + 10, rootExponent));
            benchmark::DoNotOptimize(y);
        }
    }
}
BENCHMARK(BM_Arithmetic)->Unit(benchmark::kMicrosecond);

// The same through the platform's operations, as the plot makes them (a square is a
// multiplication wherever that is pow's answer), still with no test of the flags: the floor of
// what the plot runs.
void BM_PlatformArithmetic(benchmark::State& state) {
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
BENCHMARK(BM_PlatformArithmetic)->Unit(benchmark::kMicrosecond);

// Every sample with all its checks, and nothing drawn.
void BM_SampleSchedule(benchmark::State& state) {
    for (auto _ : state) {
        platform::clearFloatingPointFlags();
        plot::SampleSchedule([](Single x, Single y) {
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        });
    }
}
BENCHMARK(BM_SampleSchedule)->Unit(benchmark::kMicrosecond);

void BM_PlotGraphRecording(benchmark::State& state) {
    for (auto _ : state) {
        picture::RecordingArea area;
        plot::PlotGraph(area);
        benchmark::DoNotOptimize(area.calls().data());
    }
}
BENCHMARK(BM_PlotGraphRecording)->Unit(benchmark::kMicrosecond);

// A click: the plot drawn over the picture already in PicGraph's long-lived area, until the
// picture is ready to be painted.
void BM_PlotGraphRaster(benchmark::State& state) {
    picture::Canvas area(platform::picGraphSize(), 1, picture::CanvasColours{});
    for (auto _ : state) {
        plot::PlotGraph(area);
        benchmark::DoNotOptimize(area.takeChangedDeviceRect());
    }
}
BENCHMARK(BM_PlotGraphRaster)->Unit(benchmark::kMicrosecond);

// Bytes to write between two cold clicks: twice the last-level cache where the system tells its
// size, and never less than 8 MB.
std::size_t bytesThatEvictTheCaches() {
    const long lastLevel = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return std::max<std::size_t>(std::size_t{8} << 20, lastLevel > 0 ? 2 * lastLevel : 0);
}

// A click as the window meets it: between two clicks the program sleeps, and the toolkit, the
// X server and every other program take the caches. Before each click, untimed, other memory is
// written, so that the canvas, the code and the tables of pow and cos come from memory and their
// pages from the page tables, as after an idle gap. Few iterations: each writes tens of MB.
void BM_PlotGraphColdRaster(benchmark::State& state) {
    picture::Canvas area(platform::picGraphSize(), 1, picture::CanvasColours{});
    std::vector<unsigned char> other(bytesThatEvictTheCaches());
    unsigned char turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++turn;
        for (std::size_t index = 0; index < other.size(); index += 64) {
            other[index] = turn;
        }
        benchmark::ClobberMemory();
        state.ResumeTiming();
        plot::PlotGraph(area);
        benchmark::DoNotOptimize(area.takeChangedDeviceRect());
    }
}
BENCHMARK(BM_PlotGraphColdRaster)->Unit(benchmark::kMicrosecond)->Iterations(100);

// --render's own work after the plot: the drawn picture encoded as PNG bytes.
void BM_PngOfAPlot(benchmark::State& state) {
    picture::Canvas area(platform::picGraphSize(), 1, picture::CanvasColours{});
    plot::PlotGraph(area);
    for (auto _ : state) {
        benchmark::DoNotOptimize(picture::pngBytes(area));
    }
}
BENCHMARK(BM_PngOfAPlot)->Unit(benchmark::kMicrosecond);

} // namespace
