#include "plot/Plot.h"

namespace plot {

using platform::Single;

void SampleScheduleXs(const std::function<bool(platform::Single x)>& visit) {
    // The schedule's own steps: each sum rounded to single, from the start while the loop's test
    // holds, so that every x is the one the schedule hands out.
    for (platform::Single x = CurveRange.start;
         platform::loopContinues(x, CurveRange.end, CurveRange.step); x = x + CurveRange.step) {
        if (!visit(x)) {
            return;
        }
    }
}

// The schedule is run again over a range that ends at the sample's own x: its loop then stops
// right after that sample, having made every sample before it exactly as a plot does.
std::optional<ScheduledSample> SampleScheduleAt(int index) {
    std::optional<platform::Single> end;
    int place = 0;
    SampleScheduleXs([&end, &place, index](platform::Single x) {
        if (place++ < index) {
            return true;
        }
        end = x;
        return false;
    });
    if (index < 0 || !end) {
        return std::nullopt;
    }
    ScheduledSample made{};
    // A plot's schedule starts with the flags clear, after Scale.
    platform::clearFloatingPointFlags();
    SampleScheduleOver({.start = CurveRange.start, .end = *end, .step = CurveRange.step},
                       [&made](platform::Single x, platform::Single y) {
                           made = {x, y};
                       });
    return made;
}

} // namespace plot
