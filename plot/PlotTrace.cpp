/*
 * Adapts the sample schedule to the platform's trace interface, putting the requested index beside
 * each x and y.
 */
#include "plot/PlotTrace.h"

#include "plot/Plot.h"

namespace plot {

platform::CurveTrace plotCurveTrace() {
    return {.visitSampleXs = SampleScheduleXs,
            .sampleAt = [](int index) -> std::optional<platform::CurveSample> {
                const auto sample = SampleScheduleAt(index);
                if (!sample) {
                    // Negative, or past the last x.
                    return std::nullopt;
                }
                return platform::CurveSample{index, sample->x, sample->y};
            }};
}

} // namespace plot
