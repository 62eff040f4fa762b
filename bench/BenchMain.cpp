#include "bench/MedianReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Medians over repetitions unless the command line asks otherwise; later flags win. The
// repetitions of the benchmarks are interleaved, so that a busy spell of the machine does not
// fall on one benchmark alone and skew the ratio.
std::vector<char*> withDefaultFlags(int argc, char* argv[]) {
    static char repetitions[] = "--benchmark_repetitions=20";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments{argv[0], repetitions, interleaving, aggregatesOnly};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return arguments;
}

// The ratio of two medians with both times beside it, so that a figure reads with its size, and
// the goal where the ratio has one.
void printRatio(const MedianReporter& reporter, const char* label, const char* numerator,
                const char* denominator, const char* goal = nullptr) {
    const auto top = reporter.median(numerator);
    const auto bottom = reporter.median(denominator);
    if (top && bottom && *bottom > 0) {
        std::cout << std::left << std::setw(36) << (std::string(label) + " ratio:") << std::fixed
                  << std::setprecision(3) << *top / *bottom << "  (" << std::setprecision(1)
                  << *top * 1e6 << " us / " << *bottom * 1e6 << " us)"
                  << (goal != nullptr ? std::string("  goal ") + goal : std::string()) << std::endl;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // The window's benchmarks need an application, and no screen: Qt's offscreen platform paints
    // into memory as a screen's backing store would.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    std::vector<char*> arguments = withDefaultFlags(argc, argv);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "recording/schedule", "BM_PlotGraphRecording", "BM_SampleSchedule");
    printRatio(reporter, "raster/schedule", "BM_PlotGraphRaster", "BM_SampleSchedule");
    printRatio(reporter, "schedule/arithmetic", "BM_SampleSchedule", "BM_Arithmetic");
    printRatio(reporter, "schedule/platform arithmetic", "BM_SampleSchedule",
               "BM_PlatformArithmetic");
    printRatio(reporter, "raster/arithmetic", "BM_PlotGraphRaster", "BM_Arithmetic");
    printRatio(reporter, "raster/platform arithmetic", "BM_PlotGraphRaster",
               "BM_PlatformArithmetic");
    printRatio(reporter, "cold raster/raster", "BM_PlotGraphColdRaster", "BM_PlotGraphRaster",
               "≤ 1.15");
    printRatio(reporter, "cold raster/arithmetic", "BM_PlotGraphColdRaster", "BM_Arithmetic");
    printRatio(reporter, "sample lookup/arithmetic", "BM_SampleLookup", "BM_Arithmetic");
    printRatio(reporter, "pointer move/arithmetic", "BM_PointerMove", "BM_Arithmetic");
    printRatio(reporter, "pointer move/click", "BM_PointerMove", "BM_PlotGraphRaster");
    // With the samples kept, a move is a lookup; the loupe adds little more than its painting.
    printRatio(reporter, "move with loupe/move", "BM_PointerMoveWithLoupe", "BM_PointerMove",
               "≤ 1.2");
    // The window's thread pays for a hear request about what a click's schedule costs; the sound
    // is made in the player's.
    printRatio(reporter, "hear request/click", "BM_HearRequest", "BM_PlotGraphRaster");
    printRatio(reporter, "curve sound/click", "BM_CurveSound", "BM_PlotGraphRaster");
    benchmark::Shutdown();
    return 0;
}
