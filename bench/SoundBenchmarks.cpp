#include "picture/DrawnCurve.h"
#include "plot/Plot.h"
#include "sound/CurveSound.h"
#include "sound/WaveFile.h"

#include <benchmark/benchmark.h>

namespace {

// What "Hear the curve" costs the window's thread: the click drawn again for its samples. The
// sound itself is made in the player's thread.
void BM_HearRequest(benchmark::State& state) {
    for (auto _ : state) {
        const auto drawn =
            picture::curveDrawnBy([](platform::DrawingArea& area) { plot::PlotGraph(area); });
        benchmark::DoNotOptimize(drawn.curve.points().data());
    }
}
BENCHMARK(BM_HearRequest)->Unit(benchmark::kMicrosecond);

// The player's thread: the 4.5 s of sound made from the samples.
void BM_CurveSound(benchmark::State& state) {
    const auto drawn =
        picture::curveDrawnBy([](platform::DrawingArea& area) { plot::PlotGraph(area); });
    for (auto _ : state) {
        const sound::StereoSound sound = sound::curveSound(drawn.curve.points());
        benchmark::DoNotOptimize(sound.values.data());
    }
}
BENCHMARK(BM_CurveSound)->Unit(benchmark::kMicrosecond);

// --render FILE.wav without the file: the sound encoded by libsndfile in memory.
void BM_WaveBytes(benchmark::State& state) {
    const auto drawn =
        picture::curveDrawnBy([](platform::DrawingArea& area) { plot::PlotGraph(area); });
    const sound::StereoSound sound = sound::curveSound(drawn.curve.points());
    for (auto _ : state) {
        const std::string bytes = sound::waveBytes(sound);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WaveBytes)->Unit(benchmark::kMicrosecond);

} // namespace
