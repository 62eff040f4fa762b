#include "plot/Plot.h"

#include <cfenv>

using platform::Single;

namespace {

bool checkedConditionRaised() {
    return std::fetestexcept(platform::CheckedConditions) != 0;
}

// x + step, made afresh each time: the barrier on x keeps the optimiser from reusing an earlier
// sum, whose conditions the flags no longer hold once they were cleared.
Single advanced(Single x, Single step) {
    platform::computeNow(x);
    Single next = x + step;
    platform::computeNow(next);
    return next;
}

// Hands the sample on; where the use's conditions are to be forgotten, the flags are cleared
// right after it, also when it raises an error.
void use(const UseSample& useSample, Single x, Single y, AfterEachUse afterEachUse) {
    if (afterEachUse == AfterEachUse::KeepFlags) {
        useSample(x, y);
        return;
    }
    try {
        useSample(x, y);
    } catch (...) {
        platform::clearFloatingPointFlags();
        throw;
    }
}

// One turn of the loop with every check: the loop's test, GraphValue, the sample's use, the
// clearing after it where asked, and the advance. False where the loop ends.
bool checkedSample(Single& x, const SampleRange& range, const UseSample& useSample,
                   AfterEachUse afterEachUse) {
    if (!platform::loopContinues(x, range.end, range.step)) {
        return false;
    }
    use(useSample, x, GraphValue(x), afterEachUse);
    if (afterEachUse == AfterEachUse::ClearFlags) {
        platform::clearFloatingPointFlags();
    }
    x = advanced(x, range.step);
    platform::checkFloatingPointFlags();
    return true;
}

// The check after an advance. What it sees, when a condition is raised, is the use's and the
// advance's together; where the use's are to be forgotten, the flags are cleared and the advance,
// which depends on x alone, is made again so that the check sees only its own.
void checkAdvance(Single& x, Single previous, Single step, AfterEachUse afterEachUse) {
    if (!checkedConditionRaised()) {
        return;
    }
    if (afterEachUse == AfterEachUse::ClearFlags) {
        platform::clearFloatingPointFlags();
        x = advanced(previous, step);
    }
    platform::checkFloatingPointFlags();
}

} // namespace

// A test of the flags waits for the powers and the cosine still in flight, and GraphValue makes
// five a sample. Here a sample's y is computed by the same steps without checks and the flags are
// tested once: they only gather conditions, so a clear test means that each of GraphValue's checks
// would have passed. Where a condition is raised, the sample is made again from where it started
// (x unchanged, the flags cleared, as they were clear then) with every check, and stops at
// GraphValue's check with its message, before the sample is used.
//
// The check after each advance stays: it is the one place that sees a condition left raised by
// the use of the sample apart from the next sample's own, and such a condition stops the schedule
// before the next sample with a message of its own. A single test for both could not tell which
// to report. Where the use's conditions are forgotten (a drawing call's), that check also stands
// for the clearing after the use, which then costs nothing unless a condition is raised. The first
// sample is made with every check: the flags may hold conditions raised before the schedule
// started, which GraphValue's first check must see; after it, every sample starts with the flags
// clear.
void SampleScheduleOver(SampleRange range, const UseSample& useSample, AfterEachUse afterEachUse) {
    Single x = range.start;
    if (!checkedSample(x, range, useSample, afterEachUse)) {
        return;
    }
    while (platform::loopContinues(x, range.end, range.step)) {
        const Single y = GraphValueUnchecked(x);
        if (checkedConditionRaised()) {
            platform::clearFloatingPointFlags();
            if (!checkedSample(x, range, useSample, afterEachUse)) {
                return;
            }
            continue;
        }
        use(useSample, x, y, afterEachUse);
        const Single previous = x;
        x = advanced(x, range.step);
        checkAdvance(x, previous, range.step, afterEachUse);
    }
}

void SampleSchedule(const UseSample& useSample, AfterEachUse afterEachUse) {
    // x stays a single between steps and each sum is rounded to single: that rounding decides
    // where the samples fall and that the last one is just short of 9.
    SampleScheduleOver({.start = -9, .end = 9, .step = 0.01F}, useSample, afterEachUse);
}
