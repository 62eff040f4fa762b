#include "plot/Plot.h"

using platform::Single;

void SampleSchedule(const std::function<void(Single x, Single y)>& useSample) {
    constexpr Single start = -9;
    constexpr Single end = 9;
    constexpr Single step = 0.01F;

    // x stays a single between steps and each sum is rounded to single: that rounding decides
    // where the samples fall and that the last one is just short of 9.
    Single x = start;
    while (platform::loopContinues(x, end, step)) {
        useSample(x, GraphValue(x));
        x = x + step;
        platform::computeNow(x);
        platform::checkFloatingPointFlags();
    }
}
