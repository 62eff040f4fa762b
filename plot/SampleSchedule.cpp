#include "plot/Plot.h"

namespace plot {

using platform::Single;

namespace {

bool checkedConditionRaised() {
    return platform::raisedFloatingPointConditions() != 0;
}

// x + step, made afresh each time: the barrier on x keeps the optimiser from reusing an earlier
// sum, whose conditions the flags no longer hold once they were cleared.
platform::Single advanced(platform::Single x, platform::Single step) {
    platform::computeNow(x);
    platform::Single next = platform::sum(x, step);
    platform::computeNow(next);
    return next;
}

// Hands the sample on; where it raises an error, the flags are cleared before the error goes on,
// so that what the use raised is forgotten there too.
void use(const UseSample& useSample, platform::Single x, platform::Single y) {
    try {
        useSample(x, y);
    } catch (...) {
        platform::clearFloatingPointFlags();
        throw;
    }
}

// One turn of the loop with every check: the loop's test, GraphValue, the sample's use, the
// clearing after it and the advance. False where the loop ends.
bool checkedSample(platform::Single& x, const SampleRange& range, const UseSample& useSample) {
    if (!platform::loopContinues(x, range.end, range.step)) {
        return false;
    }
    use(useSample, x, GraphValue(x));
    platform::clearFloatingPointFlags();
    x = advanced(x, range.step);
    platform::checkFloatingPointFlags();
    return true;
}

// The samples after the first: what the use raised, the advance, the loop's test and the next
// sample's steps are tested together, once. Whatever that test sees, the flags are cleared (as
// after the use) and the advance is made again with its check, then the sample with every check:
// the advance depends on x alone, so the conditions each check meets are the ones it would have met
// had each been tested in its turn. The last test, after the loop's test ends the schedule, stands
// for the last advance's check.
void samplesAfterTheFirst(platform::Single x, platform::Single previous, const SampleRange& range,
                          const UseSample& useSample) {
    for (;;) {
        const bool goesOn = platform::loopContinues(x, range.end, range.step);
        const platform::Single y = goesOn ? GraphValueUnchecked(x) : platform::Single{0};
        if (checkedConditionRaised()) {
            platform::clearFloatingPointFlags();
            x = advanced(previous, range.step);
            platform::checkFloatingPointFlags();
            previous = x;
            if (!checkedSample(x, range, useSample)) {
                return;
            }
            continue;
        }
        if (!goesOn) {
            return;
        }
        use(useSample, x, y);
        previous = x;
        x = advanced(x, range.step);
    }
}

} // namespace

// A test of the flags waits for the powers and the cosine still in flight, and GraphValue makes
// five a sample. Here a sample's y is computed by the same steps without checks and the flags are
// tested once: they only gather conditions, so a clear test means that each of GraphValue's checks
// would have passed. Where a condition is raised, the sample is made again from where it started
// (x unchanged, the flags cleared, as they were clear then) with every check, and stops at
// GraphValue's check with its message, before the sample is used. What a use raises is forgotten
// (a drawing call's), so nothing it raises can stop the schedule, and one test a sample is enough.
// The first sample is made with every check: the flags may hold conditions raised before the
// schedule started, which GraphValue's first check must see; after it, every sample starts with
// the flags clear.
void SampleScheduleOver(SampleRange range, const UseSample& useSample) {
    platform::Single x = range.start;
    if (!checkedSample(x, range, useSample)) {
        return;
    }
    samplesAfterTheFirst(x, range.start, range, useSample);
}

void SampleSchedule(const UseSample& useSample) {
    // x stays a single between steps and each sum is rounded to single: that rounding decides
    // where the samples fall and that the last one is just short of 9.
    SampleScheduleOver(CurveRange, useSample);
}

} // namespace plot
