#include "plot/Plot.h"
#include "tests/support/FaultyRecordingArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using picture::RecordedCall;
using platform::DrawingOperation;
using platform::Single;

namespace {

constexpr plot::SampleRange plotRange{.start = -9, .end = 9, .step = 0.01F};
constexpr Single infinity = std::numeric_limits<Single>::infinity();
constexpr Single quietNaN = std::numeric_limits<Single>::quiet_NaN();
constexpr platform::Status failedStatus = -5;
constexpr int none = -1;

// The schedule as it reads with every check in place: GraphValue's five, the flags cleared after
// each use (also one that raises an error), as after a drawing call, and one check after each
// advance. The schedule under test must stop where this one stops, with the same error.
void referenceSchedule(plot::SampleRange range, const plot::UseSample& useSample) {
    Single x = range.start;
    while (platform::loopContinues(x, range.end, range.step)) {
        const Single y = plot::GraphValue(x);
        try {
            useSample(x, y);
        } catch (...) {
            platform::clearFloatingPointFlags();
            throw;
        }
        platform::clearFloatingPointFlags();
        x = platform::sum(x, range.step);
        platform::computeNow(x);
        platform::checkFloatingPointFlags();
    }
}

// Where conditions come from: raised before the schedule starts, left raised by the user of a
// sample after its drawing call, or raised inside a drawing call; the range can lead x out of the
// curve's domain or past the largest single.
struct Injection {
    const char* name;
    plot::SampleRange range = plotRange;
    int raisedBefore = 0;
    int userRaisesAfterSample = none;
    int userConditions = 0;
    int drawingCallRaisingEveryCondition = none;
    int failingDrawingCall = none;
    // What the fully checked schedule does, so that a row shows it reaches the place it is for.
    std::size_t samplesDrawn;
    const char* error;
};

void PrintTo(const Injection& injection, std::ostream* out) {
    *out << injection.name;
}

struct Outcome {
    // "error N: message", or empty where the schedule ran to its end.
    std::string error;
    std::vector<RecordedCall> calls;
    // The checked conditions still raised when the schedule returned or stopped.
    int conditionsLeft = 0;
};

void injectDrawingFaults(const Injection& injection, FaultyRecordingArea& area) {
    if (injection.drawingCallRaisingEveryCondition != none) {
        area.raiseConditionsIn(FaultyRecordingArea::CallKind::PSet,
                               injection.drawingCallRaisingEveryCondition,
                               platform::CheckedConditions);
    }
    if (injection.failingDrawingCall != none) {
        area.failCall(DrawingOperation::PSet, injection.failingDrawingCall, failedStatus);
    }
}

using Schedule = std::function<void(plot::SampleRange, const plot::UseSample&)>;

// Each sample drawn as the plot draws it, and then the injected conditions of the user raised
// after the chosen sample.
Outcome run(const Injection& injection, const Schedule& schedule) {
    FaultyRecordingArea area;
    injectDrawingFaults(injection, area);
    int samplesUsed = 0;
    const plot::UseSample drawSample = [&](Single x, Single y) {
        platform::checkStatus(area.PSet(x, y, platform::Colour{255}), DrawingOperation::PSet);
        if (samplesUsed++ == injection.userRaisesAfterSample) {
            platform::raiseFloatingPointConditions(injection.userConditions);
        }
    };
    Outcome outcome;
    platform::clearFloatingPointFlags();
    platform::raiseFloatingPointConditions(injection.raisedBefore);
    try {
        schedule(injection.range, drawSample);
    } catch (const platform::RuntimeError& error) {
        outcome.error = platform::describeError(error);
    }
    outcome.conditionsLeft = platform::raisedFloatingPointConditions();
    platform::clearFloatingPointFlags();
    outcome.calls = area.calls();
    return outcome;
}

::testing::AssertionResult sameCalls(const std::vector<RecordedCall>& actual,
                                     const std::vector<RecordedCall>& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << actual.size() << " calls made, expected " << expected.size();
    }
    for (std::size_t index = 0; index < actual.size(); ++index) {
        if (actual[index] != expected[index]) {
            return ::testing::AssertionFailure()
                   << "call " << index << ": " << picture::describeCall(actual[index])
                   << ", expected " << picture::describeCall(expected[index]);
        }
    }
    return ::testing::AssertionSuccess();
}

class FlagReplay : public ::testing::TestWithParam<Injection> {};

} // namespace

TEST_P(FlagReplay, StopsWhereTheFullyCheckedScheduleStopsWithItsErrorAndItsSamples) {
    const Injection& injection = GetParam();
    const Outcome reference = run(injection, referenceSchedule);
    ASSERT_EQ(reference.error, injection.error);
    ASSERT_EQ(reference.calls.size(), injection.samplesDrawn);

    const Outcome replayed = run(injection, plot::SampleScheduleOver);
    EXPECT_EQ(replayed.error, reference.error);
    EXPECT_EQ(replayed.conditionsLeft, reference.conditionsLeft);
    EXPECT_TRUE(sameCalls(replayed.calls, reference.calls));
}

namespace {

// GraphValue's checks after the exponent and after the shifted x never see a condition of their
// own: both steps are exact for every x that the first check lets through. The other positions:
// the first check (conditions raised before the start, or by the loop's test), the cosine's,
// the last (power and quotient), the check after each advance (the user's conditions, an x that
// overflows) and the loop's test that ends the schedule.
const Injection injections[] = {
    Injection{.name = "NothingRaised", .samplesDrawn = 1800, .error = ""},
    Injection{.name = "UnderflowAndInexactBefore",
              .raisedBefore = platform::UncheckedConditions,
              .samplesDrawn = 1800,
              .error = ""},
    Injection{.name = "InvalidBefore",
              .raisedBefore = platform::InvalidOperation,
              .samplesDrawn = 0,
              .error = "error 16: Floating-point error: invalid operation"},
    Injection{.name = "DivisionByZeroBefore",
              .raisedBefore = platform::DivisionByZero,
              .samplesDrawn = 0,
              .error = "error 16: Floating-point error: division by zero"},
    Injection{.name = "OverflowBefore",
              .raisedBefore = platform::FloatingPointOverflow,
              .samplesDrawn = 0,
              .error = "error 16: Floating-point error: overflow"},
    Injection{.name = "EveryConditionBefore",
              .raisedBefore = platform::CheckedConditions,
              .samplesDrawn = 0,
              .error = "error 16: Floating-point error: invalid operation and division by "
                       "zero and overflow"},
    Injection{.name = "OverflowBeforeAFirstSampleThatDividesByZero",
              .range = {.start = -10, .end = 9, .step = 0.01F},
              .raisedBefore = platform::FloatingPointOverflow,
              .samplesDrawn = 0,
              .error = "error 16: Floating-point error: overflow"},
    Injection{.name = "LoopTestRaisesAndGoesOn",
              .range = {.start = -9, .end = -20, .step = quietNaN},
              .samplesDrawn = 0,
              .error = "error 16: Floating-point error: invalid operation"},
    Injection{.name = "LoopTestRaisesAndEnds",
              .range = {.start = -9, .end = quietNaN, .step = 0.01F},
              .samplesDrawn = 0,
              .error = ""},
    Injection{.name = "CosineOfInfinityAtTheSecondSample",
              .range = {.start = -9, .end = infinity, .step = infinity},
              .samplesDrawn = 1,
              .error = "error 16: Floating-point error: invalid operation"},
    Injection{.name = "DivisionByZeroAtMinus10",
              .range = {.start = -9, .end = -12, .step = -0.5F},
              .samplesDrawn = 2,
              .error = "error 16: Floating-point error: division by zero"},
    Injection{.name = "PowerOfANegativeBaseBelowMinus10",
              .range = {.start = -9, .end = -12, .step = -0.3F},
              .samplesDrawn = 4,
              .error = "error 16: Floating-point error: invalid operation"},
    Injection{.name = "XOverflows",
              .range = {.start = 1e38F, .end = infinity, .step = 1e38F},
              .samplesDrawn = 3,
              .error = "error 16: Floating-point error: overflow"},
    Injection{.name = "ForgottenInvalidLeftByTheFirstUser",
              .userRaisesAfterSample = 0,
              .userConditions = platform::InvalidOperation,
              .samplesDrawn = 1800,
              .error = ""},
    Injection{.name = "ForgottenDivisionByZeroLeftByAMiddleUser",
              .userRaisesAfterSample = 900,
              .userConditions = platform::DivisionByZero,
              .samplesDrawn = 1800,
              .error = ""},
    Injection{.name = "ForgottenOverflowLeftByTheLastUser",
              .userRaisesAfterSample = 1799,
              .userConditions = platform::FloatingPointOverflow,
              .samplesDrawn = 1800,
              .error = ""},
    Injection{.name = "ForgottenInvalidAndOverflowLeftByAUser",
              .userRaisesAfterSample = 41,
              .userConditions = platform::InvalidOperation | platform::FloatingPointOverflow,
              .samplesDrawn = 1800,
              .error = ""},
    Injection{.name = "ForgottenOverflowLeftByTheUserBeforeADivisionByZero",
              .range = {.start = -9, .end = -12, .step = -0.5F},
              .userRaisesAfterSample = 1,
              .userConditions = platform::FloatingPointOverflow,
              .samplesDrawn = 2,
              .error = "error 16: Floating-point error: division by zero"},
    Injection{.name = "ForgottenDivisionByZeroLeftByTheUserBeforeCosineOfInfinity",
              .range = {.start = -9, .end = infinity, .step = infinity},
              .userRaisesAfterSample = 0,
              .userConditions = platform::DivisionByZero,
              .samplesDrawn = 1,
              .error = "error 16: Floating-point error: invalid operation"},
    Injection{.name = "ForgottenInvalidLeftByTheUserAsXOverflows",
              .range = {.start = 1e38F, .end = infinity, .step = 1e38F},
              .userRaisesAfterSample = 2,
              .userConditions = platform::InvalidOperation,
              .samplesDrawn = 3,
              .error = "error 16: Floating-point error: overflow"},
    Injection{.name = "EveryConditionInsideADrawingCall",
              .drawingCallRaisingEveryCondition = 700,
              .samplesDrawn = 1800,
              .error = ""},
    Injection{.name = "EveryConditionInsideAFailingDrawingCall",
              .drawingCallRaisingEveryCondition = 700,
              .failingDrawingCall = 700,
              .samplesDrawn = 701,
              .error = "error 480: Drawing call PSet failed with status -5"},
    Injection{.name = "ForgottenOverflowLeftByTheUserAfterADrawingCallRaisedEveryCondition",
              .userRaisesAfterSample = 300,
              .userConditions = platform::FloatingPointOverflow,
              .drawingCallRaisingEveryCondition = 300,
              .samplesDrawn = 1800,
              .error = ""}};

std::string nameOf(const ::testing::TestParamInfo<Injection>& info) {
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryCheckPosition, FlagReplay, ::testing::ValuesIn(injections), nameOf);
