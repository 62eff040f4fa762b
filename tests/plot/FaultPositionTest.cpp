#include "plot/Plot.h"
#include "tests/support/ErrorExpectations.h"
#include "tests/support/FaultyRecordingArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using picture::RecordedCall;
using platform::DrawingOperation;
using platform::ErrorNumber;
using platform::Single;

namespace {

std::vector<RecordedCall> callsOfACleanPlot() {
    FaultyRecordingArea area;
    platform::clearFloatingPointFlags();
    plot::PlotGraph(area);
    return area.calls();
}

// A status-checked call of a plot: which operation, its count among calls of that operation, and
// its place among all the plot's calls.
struct CheckedCall {
    DrawingOperation operation;
    int ordinal;
    std::size_t position;
};

std::vector<CheckedCall> checkedCallsOf(const std::vector<RecordedCall>& calls) {
    std::vector<CheckedCall> checked;
    int ordinals[3] = {};
    for (std::size_t position = 0; position < calls.size(); ++position) {
        // Print reports no status; the other alternatives line up with DrawingOperation.
        if (std::holds_alternative<picture::PrintCall>(calls[position])) {
            continue;
        }
        const auto operation = static_cast<DrawingOperation>(calls[position].index());
        checked.push_back({operation, ordinals[calls[position].index()]++, position});
    }
    return checked;
}

int countOf(const std::vector<CheckedCall>& calls, DrawingOperation operation) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [operation](const auto& c) {
        return c.operation == operation;
    }));
}

// Fails the call and checks that the plot stopped right there with that call's status error,
// having made every call before it and none after.
::testing::AssertionResult stopsAtTheFailingCall(const CheckedCall& failing,
                                                 const std::vector<RecordedCall>& cleanCalls) {
    // A status of its own for every position, so that a status reported from another call shows.
    const platform::Status status = -1 - static_cast<int>(failing.position);
    FaultyRecordingArea area;
    area.failCall(failing.operation, failing.ordinal, status);
    const std::string expected = std::string("Drawing call ") +
                                 platform::operationName(failing.operation) +
                                 " failed with status " + std::to_string(status);
    try {
        platform::clearFloatingPointFlags();
        plot::PlotGraph(area);
        return ::testing::AssertionFailure() << "no error; expected: " << expected;
    } catch (const platform::RuntimeError& error) {
        if (error.number() != ErrorNumber::DrawingCallFailed || error.what() != expected) {
            return ::testing::AssertionFailure()
                   << "error " << static_cast<int>(error.number()) << " '" << error.what()
                   << "', expected " << expected;
        }
    }
    const auto& calls = area.calls();
    if (calls.size() != failing.position + 1 ||
        !std::equal(calls.begin(), calls.end(), cleanCalls.begin())) {
        return ::testing::AssertionFailure() << calls.size() << " calls made, expected the first "
                                             << failing.position + 1 << " calls of a clean plot";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PlotGraphFaultAtEveryCall, StopsAtTheFailingCallWithItsStatusAndKeepsEveryCallBefore) {
    const auto cleanCalls = callsOfACleanPlot();
    const auto checked = checkedCallsOf(cleanCalls);
    ASSERT_EQ(countOf(checked, DrawingOperation::Scale), 1);
    ASSERT_EQ(countOf(checked, DrawingOperation::PSet), 1838);
    ASSERT_EQ(countOf(checked, DrawingOperation::Line), 2);
    for (const CheckedCall& failing : checked) {
        ASSERT_TRUE(stopsAtTheFailingCall(failing, cleanCalls))
            << platform::operationName(failing.operation) << " " << failing.ordinal
            << " at position " << failing.position;
    }
}

TEST(PlotGraphFaultAtEveryCall, ConditionsRaisedInsideEveryDrawingCallNeverStopThePlot) {
    using Kind = FaultyRecordingArea::CallKind;
    const auto cleanCalls = callsOfACleanPlot();
    FaultyRecordingArea area;
    int ordinals[4] = {};
    for (const RecordedCall& call : cleanCalls) {
        area.raiseConditionsIn(static_cast<Kind>(call.index()), ordinals[call.index()]++,
                               platform::CheckedConditions);
    }
    platform::clearFloatingPointFlags();
    plot::PlotGraph(area);
    EXPECT_EQ(area.calls(), cleanCalls);
    platform::clearFloatingPointFlags();
}

namespace {

struct Condition {
    int flag;
    const char* message;
};

const Condition checkedConditions[] = {
    {platform::InvalidOperation, "Floating-point error: invalid operation"},
    {platform::DivisionByZero, "Floating-point error: division by zero"},
    {platform::FloatingPointOverflow, "Floating-point error: overflow"},
};

// Runs the schedule as the plot does, each sample drawn, but raises the condition once sample
// number `at` has been drawn.
void scheduleRaisingAt(int at, int condition, FaultyRecordingArea& area) {
    int samplesSeen = 0;
    plot::SampleSchedule([&](Single x, Single y) {
        area.PSet(x, y, platform::Colour{255});
        if (samplesSeen++ == at) {
            platform::raiseFloatingPointConditions(condition);
        }
    });
}

} // namespace

// A sample's use stands for its drawing call, whose conditions the plot forgets: a condition it
// raises, after any sample, must neither stop the schedule nor outlive it.
TEST(SampleScheduleFaultAtEverySample, ForgetsTheConditionAUseRaisesAfterAnySample) {
    const auto cleanCalls = callsOfACleanPlot();
    const auto firstPoint = cleanCalls.begin() + 1;
    for (const Condition& condition : checkedConditions) {
        for (int at = 0; at < 1800; ++at) {
            SCOPED_TRACE(std::string(condition.message) + " after sample " + std::to_string(at));
            FaultyRecordingArea area;
            platform::clearFloatingPointFlags();
            ASSERT_NO_THROW(scheduleRaisingAt(at, condition.flag, area));
            ASSERT_EQ(platform::raisedFloatingPointConditions(), 0);
            ASSERT_EQ(area.calls().size(), 1800U);
            ASSERT_TRUE(std::equal(area.calls().begin(), area.calls().end(), firstPoint));
        }
    }
    platform::clearFloatingPointFlags();
}

namespace {

struct GraphValueFault {
    const char* name;
    Single x;
    // Raised before GraphValue is called.
    int raisedBefore;
    const char* message;
};

void PrintTo(const GraphValueFault& fault, std::ostream* out) {
    *out << fault.name;
}

class GraphValueFaultAtEachCheck : public ::testing::TestWithParam<GraphValueFault> {
  protected:
    void TearDown() override { platform::clearFloatingPointFlags(); }
};

} // namespace

TEST_P(GraphValueFaultAtEachCheck, StopsWithTheConditionOfTheStepThatRaisedIt) {
    const auto& fault = GetParam();
    platform::clearFloatingPointFlags();
    platform::raiseFloatingPointConditions(fault.raisedBefore);
    expectRuntimeError([&fault] { plot::GraphValue(fault.x); }, ErrorNumber::FloatingPoint,
                       fault.message);
}

// A condition raised before the call is seen at the first check, before the curve's own
// arithmetic at an out-of-range x could add its own; an out-of-range x is stopped at the step that
// raises: the conversion to double, the cosine or the power and quotient.
INSTANTIATE_TEST_SUITE_P(
    Table, GraphValueFaultAtEachCheck,
    ::testing::Values(
        GraphValueFault{"InvalidBefore", 0.5F, platform::InvalidOperation,
                        "Floating-point error: invalid operation"},
        GraphValueFault{"DivisionByZeroBefore", 0.5F, platform::DivisionByZero,
                        "Floating-point error: division by zero"},
        GraphValueFault{"OverflowBefore", 0.5F, platform::FloatingPointOverflow,
                        "Floating-point error: overflow"},
        GraphValueFault{"OverflowBeforeAPowerOfANegativeBase", -11.0F,
                        platform::FloatingPointOverflow, "Floating-point error: overflow"},
        GraphValueFault{"DivisionByZeroBeforeAPowerOfANegativeBase", -11.0F,
                        platform::DivisionByZero, "Floating-point error: division by zero"},
        GraphValueFault{"InvalidBeforeADivisionByZero", -10.0F, platform::InvalidOperation,
                        "Floating-point error: invalid operation"},
        GraphValueFault{"EveryConditionBefore", 0.5F, platform::CheckedConditions,
                        "Floating-point error: invalid operation and division by zero and "
                        "overflow"},
        GraphValueFault{"SignallingNaNConvertedToDouble",
                        std::numeric_limits<Single>::signaling_NaN(), 0,
                        "Floating-point error: invalid operation"},
        GraphValueFault{"CosineOfInfinity", std::numeric_limits<Single>::infinity(), 0,
                        "Floating-point error: invalid operation"},
        GraphValueFault{"PowerOfTheMostNegativeSingle", -std::numeric_limits<Single>::max(), 0,
                        "Floating-point error: invalid operation"},
        GraphValueFault{"PowerOfASmallNegativeBase", -10.000001F, 0,
                        "Floating-point error: invalid operation"}),
    [](const auto& info) { return std::string(info.param.name); });
